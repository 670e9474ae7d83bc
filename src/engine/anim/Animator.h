#pragma once
// Animator: plays animation clips on its node and the node's descendants. Bool parameters choose
// the clip: the states are tried in order and the first whose conditions all hold plays (a state
// without conditions always holds, so it belongs last, as the fallback); with no states the first
// clip plays. When the choice changes, the new clip starts from its beginning.
//
//   content: "m_clips": [{"asset": "anim/idle.anim"}, {"asset": "anim/pulse.anim"}],
//            "m_parameters": {"Signal": false},
//            "m_states": [{"clip": "pulse", "when": {"Signal": true}}, {"clip": "idle"}]
//
// Each Update advances the playhead by deltaTime x speed, fires the events it passed and samples
// every track. A looping clip wraps; a clip played once stops on its last frame. Events fire once
// per pass over their time: a playhead moving from t0 to t1 fires the events in [t0, t1), and a
// clip reaching its end also fires those exactly at its end. An event calls the method of that
// name on every component of the animator's node whose registered type declares it; when none
// does, one warning names the node and the method. A state naming a clip the animator does not
// have plays nothing, with one warning.
//
// Disabled, the animator is frozen where it is (no sampling, no events); enabled again it goes
// on from there. An event handler may disable or destroy the animator, or switch its clip: the
// rest of that frame's events are then dropped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
template <class T>
class TypeBuilder;

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorState {
    std::string clip;
    std::vector<AnimatorCondition> when;
};

class Animator : public Component {
public:
    // A stable number for a parameter name, for callers that look the name up once.
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;

    // Awoken with at least one clip to play.
    bool IsInitialized() const;
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    void AddClip(Ref<AnimationClip> clip);
    void AddState(AnimatorState state);
    void AddParameter(std::string name, bool value);

    const AnimationClip* CurrentClip() const { return m_current.Get(); }
    // True when it was given clips and every one is a stand-in of a broken file (or gone).
    bool HasOnlyStandIns() const;
    // The playhead in the current clip, seconds.
    float ClipTime() const { return m_time; }

    void Update() override;

    static void RegisterType(TypeBuilder<Animator>& type);

private:
    struct Parameter {
        std::string name;
        int id;
        bool value;
    };
    struct Binding {
        Ref<Node> node;
        Ref<Graphic> graphic;
    };

    Parameter* FindParameter(int id);
    const Parameter* FindParameter(int id) const;
    AnimationClip* ChooseClip();
    AnimationClip* ClipNamed(std::string_view name) const;
    void Switch(AnimationClip* clip);
    void Bind(const AnimationClip& clip);
    // False when an event handler disabled, destroyed or switched the animator.
    bool Advance(AnimationClip& clip, float dt);
    bool FireEvents(AnimationClip& clip, float from, float to, bool includeEnd);
    void CallMethod(const AnimationEvent& event);
    // One warning per `key` for the animator's life: a content mistake is told, not repeated.
    void ReportOnce(const std::string& key, const std::string& message);
    void Sample(const AnimationClip& clip, float time);

    std::vector<Ref<AnimationClip>> m_clips;
    std::vector<AnimatorState> m_states;
    std::vector<Parameter> m_parameters;
    float m_speed = 1.0f;

    Ref<AnimationClip> m_current;
    std::vector<Binding> m_bindings;
    float m_time = 0.0f;
    bool m_finished = false;
    uint64_t m_switches = 0;
    std::vector<std::string> m_reported;
};

}  // namespace engine
