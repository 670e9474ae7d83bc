#pragma once
// AnimationClip: keyframed curves on node properties, plus events at points in time. Authored in
// content as a .anim file (UiAssetLoaders registers the loader), or built in code:
//
//   {
//     "name": "pulse",              optional; the file name without its extension by default
//     "loop": true,                 optional; false plays once and holds the last frame
//     "length": 1.0,                optional; by default the last key's or event's time
//     "tracks": [ {"path": "Icon", "property": "localScale.x",
//                  "keys": [{"t": 0, "v": 1}, {"t": 0.5, "v": 1.2}, {"t": 1, "v": 1}]} ],
//     "events": [ {"time": 1.0, "method": "OnCompleted", "argument": true} ]   argument optional
//   }
//
// Property names are AnimatedProperty's; key tangents as in scene files ("in", "out", "inf").
// The animator samples a clip; the clip itself holds no playback state, so one clip may play on
// many animators at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationTrack.h"
#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentJson.h"

namespace engine {

class AnimationClip : public Asset {
public:
    AnimationClip(std::string path, std::string clipName);

    // Null with the problem in `error` (JSON path and message) when the description is wrong.
    static std::unique_ptr<AnimationClip> FromJson(const std::string& path, const ContentJson& json,
                                                   ContentError& error);

    const std::string& ClipName() const { return m_clipName; }
    bool IsLooping() const { return m_loop; }
    void SetLooping(bool loop) { m_loop = loop; }
    // The explicit length when one was set, else the last key's or event's time.
    float Length() const;
    void SetLength(float seconds) { m_length = seconds; }

    const std::vector<AnimationTrack>& Tracks() const { return m_tracks; }
    void AddTrack(AnimationTrack track) { m_tracks.push_back(std::move(track)); }
    // A clip made in place of one whose file cannot be loaded: nothing to play. A component
    // whose animation is a stand-in goes to the state the animation would have ended in.
    bool IsStandIn() const { return m_standIn; }
    void MarkStandIn() { m_standIn = true; }
    // Events in time order (ties keep the order they were added in).
    const std::vector<AnimationEvent>& Events() const { return m_events; }
    void AddEvent(AnimationEvent event);

private:
    std::string m_clipName;
    bool m_loop = false;
    bool m_standIn = false;
    float m_length = -1.0f;
    std::vector<AnimationTrack> m_tracks;
    std::vector<AnimationEvent> m_events;
};

}  // namespace engine
