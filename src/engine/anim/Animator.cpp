#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// A clip much shorter than a frame would otherwise loop thousands of times in one update.
constexpr int kMaxPassesPerUpdate = 16;

}  // namespace

int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

Animator::Parameter* Animator::FindParameter(int id) {
    for (Parameter& p : m_parameters) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(int id) const {
    return const_cast<Animator*>(this)->FindParameter(id);
}

void Animator::AddParameter(std::string name, bool value) {
    const int id = StringToHash(name);
    if (Parameter* existing = FindParameter(id)) {
        existing->value = value;
        return;
    }
    m_parameters.push_back({std::move(name), id, value});
}

void Animator::SetBool(std::string_view name, bool value) {
    if (!FindParameter(StringToHash(name))) {
        Log::Warning("Animator on '" + GetNode().GetName() + "': no parameter \"" +
                     std::string(name) + "\"; it is added");
        AddParameter(std::string(name), value);
        return;
    }
    SetBool(StringToHash(name), value);
}

void Animator::SetBool(int id, bool value) {
    if (Parameter* p = FindParameter(id)) {
        p->value = value;
        return;
    }
    Log::Warning("Animator on '" + GetNode().GetName() + "': no parameter with id " +
                 std::to_string(id));
}

bool Animator::GetBool(std::string_view name) const {
    return GetBool(StringToHash(name));
}

bool Animator::GetBool(int id) const {
    const Parameter* p = FindParameter(id);
    return p && p->value;
}

bool Animator::IsInitialized() const {
    return IsAwake() && std::any_of(m_clips.begin(), m_clips.end(),
                                    [](const Ref<AnimationClip>& c) { return c.Get() != nullptr; });
}

bool Animator::HasOnlyStandIns() const {
    return !m_clips.empty() &&
           std::none_of(m_clips.begin(), m_clips.end(),
                        [](const Ref<AnimationClip>& clip) { return clip && !clip->IsStandIn(); });
}

void Animator::AddClip(Ref<AnimationClip> clip) {
    m_clips.push_back(std::move(clip));
}

void Animator::AddState(AnimatorState state) {
    m_states.push_back(std::move(state));
}

AnimationClip* Animator::ClipNamed(std::string_view name) const {
    for (const Ref<AnimationClip>& clip : m_clips) {
        if (clip && clip->ClipName() == name) {
            return clip.Get();
        }
    }
    return nullptr;
}

AnimationClip* Animator::ChooseClip() {
    if (m_states.empty()) {
        for (const Ref<AnimationClip>& clip : m_clips) {
            if (clip) {
                return clip.Get();
            }
        }
        return nullptr;
    }
    for (const AnimatorState& state : m_states) {
        const bool holds = std::all_of(
            state.when.begin(), state.when.end(),
            [this](const AnimatorCondition& c) { return GetBool(c.parameter) == c.value; });
        if (holds) {
            AnimationClip* clip = ClipNamed(state.clip);
            if (!clip) {
                ReportOnce("state clip:" + state.clip,
                           "the state's clip \"" + state.clip +
                               "\" is not one of its clips; nothing plays");
            }
            return clip;
        }
    }
    return nullptr;
}

void Animator::Switch(AnimationClip* clip) {
    m_current = clip;
    m_time = 0.0f;
    m_finished = false;
    ++m_switches;
    m_bindings.clear();
    if (clip) {
        Bind(*clip);
    }
}

void Animator::Bind(const AnimationClip& clip) {
    m_bindings.clear();
    for (const AnimationTrack& track : clip.Tracks()) {
        Node* node = track.path.empty() ? &GetNode() : GetNode().Find(track.path);
        Binding binding;
        binding.node = node;
        if (node && AnimatedProperties::NeedsGraphic(track.property)) {
            binding.graphic = node->GetComponent<Graphic>();
        }
        m_bindings.push_back(binding);
    }
}

void Animator::Update() {
    World* world = GetWorld();
    AnimationClip* chosen = ChooseClip();
    if (chosen != m_current.Get()) {
        Switch(chosen);
    }
    AnimationClip* clip = m_current.Get();
    if (!clip || !world) {
        return;
    }
    if (m_bindings.size() != clip->Tracks().size()) {
        Bind(*clip);
    }
    const Ref<Animator> self(this);
    const float dt = world->GetTime().deltaTime * m_speed;
    if (!Advance(*clip, dt > 0.0f ? dt : 0.0f) || !self) {
        return;
    }
    Sample(*clip, m_time);
}

bool Animator::Advance(AnimationClip& clip, float dt) {
    const float length = clip.Length();
    const uint64_t switches = m_switches;
    if (m_finished) {
        return true;
    }
    if (length <= 0.0f) {
        // A clip of no length is a pose: its events at 0 fire once, when it starts.
        m_finished = true;
        return FireEvents(clip, 0.0f, 0.0f, true) && switches == m_switches;
    }
    float from = m_time;
    float to = m_time + dt;
    for (int pass = 0; pass < kMaxPassesPerUpdate; ++pass) {
        if (to < length) {
            m_time = to;
            return FireEvents(clip, from, to, false);
        }
        if (!FireEvents(clip, from, length, true)) {
            return false;
        }
        if (!clip.IsLooping()) {
            m_time = length;
            m_finished = true;
            return true;
        }
        to -= length;
        from = 0.0f;
        m_time = 0.0f;
    }
    m_time = std::fmod(to, length);
    return true;
}

bool Animator::FireEvents(AnimationClip& clip, float from, float to, bool includeEnd) {
    const Ref<Animator> self(this);
    const Ref<AnimationClip> clipRef(&clip);
    const uint64_t switches = m_switches;
    // Copied: a handler may change the clip's event list.
    const std::vector<AnimationEvent> events = clip.Events();
    for (const AnimationEvent& event : events) {
        const bool passed =
            event.time >= from && (event.time < to || (includeEnd && event.time == to));
        if (!passed) {
            continue;
        }
        CallMethod(event);
        if (!self || !clipRef || !IsActiveAndEnabled() || switches != m_switches) {
            return false;
        }
    }
    return true;
}

void Animator::CallMethod(const AnimationEvent& event) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    std::vector<Ref<Component>> receivers;
    std::vector<const MethodInfo*> methods;
    for (const auto& component : GetNode().Components()) {
        const TypeInfo* type = registry.FindFor(*component);
        const MethodInfo* method = type ? type->FindMethod(event.method) : nullptr;
        if (method && method->invoke) {
            receivers.emplace_back(component.get());
            methods.push_back(method);
        }
    }
    if (receivers.empty()) {
        ReportOnce("method:" + event.method,
                   "no component has a method \"" + event.method + "\" for the animation event");
        return;
    }
    std::vector<ListenerArgument> arguments;
    if (!std::holds_alternative<std::monostate>(event.argument)) {
        arguments.push_back(event.argument);
    }
    for (size_t i = 0; i < receivers.size(); ++i) {
        if (Component* receiver = receivers[i].Get()) {
            methods[i]->invoke(*receiver, arguments);
        }
    }
}

void Animator::ReportOnce(const std::string& key, const std::string& message) {
    if (std::find(m_reported.begin(), m_reported.end(), key) != m_reported.end()) {
        return;
    }
    m_reported.push_back(key);
    Log::Warning("Animator on '" + GetNode().GetName() + "': " + message);
}

void Animator::Sample(const AnimationClip& clip, float time) {
    const std::vector<AnimationTrack>& tracks = clip.Tracks();
    for (size_t i = 0; i < tracks.size() && i < m_bindings.size(); ++i) {
        Node* node = m_bindings[i].node.Get();
        if (!node) {
            continue;
        }
        AnimatedProperties::Apply(tracks[i].property, tracks[i].curve.Evaluate(time), *node,
                                  m_bindings[i].graphic.Get());
    }
}

namespace {

std::optional<std::vector<std::pair<std::string, bool>>> ParseParameters(const ContentJson& json,
                                                                         std::string& error) {
    if (!json.is_object()) {
        error = "expected {\"name\": true or false, ...}, got " + ContentError::Describe(json);
        return std::nullopt;
    }
    std::vector<std::pair<std::string, bool>> parameters;
    for (const auto& [name, value] : json.items()) {
        if (!value.is_boolean()) {
            error = "parameter \"" + name + "\": expected true or false, got " +
                    ContentError::Describe(value);
            return std::nullopt;
        }
        parameters.emplace_back(name, value.get<bool>());
    }
    return parameters;
}

std::optional<std::vector<AnimatorState>> ParseStates(const ContentJson& json, std::string& error) {
    if (!json.is_array()) {
        error = "expected a list of {\"clip\": NAME, \"when\": {...}}, got " +
                ContentError::Describe(json);
        return std::nullopt;
    }
    std::vector<AnimatorState> states;
    for (const ContentJson& entry : json) {
        if (!entry.is_object() || !entry.contains("clip") || !entry["clip"].is_string()) {
            error = "expected a state {\"clip\": NAME}, got " + ContentError::Describe(entry);
            return std::nullopt;
        }
        AnimatorState state;
        state.clip = entry["clip"].get<std::string>();
        if (entry.contains("when")) {
            const std::optional<std::vector<std::pair<std::string, bool>>> conditions =
                ParseParameters(entry["when"], error);
            if (!conditions) {
                return std::nullopt;
            }
            for (const auto& [parameter, value] : *conditions) {
                state.when.push_back({parameter, value});
            }
        }
        states.push_back(std::move(state));
    }
    return states;
}

}  // namespace

void Animator::RegisterType(TypeBuilder<Animator>& type) {
    type.Field("m_clips", &Animator::m_clips)
        .CustomField<std::vector<std::pair<std::string, bool>>>(
            "m_parameters", ParseParameters,
            [](Animator& animator, const std::vector<std::pair<std::string, bool>>& parameters) {
                for (const auto& [name, value] : parameters) {
                    animator.AddParameter(name, value);
                }
            })
        .CustomField<std::vector<AnimatorState>>(
            "m_states", ParseStates,
            [](Animator& animator, const std::vector<AnimatorState>& states) {
                animator.m_states = states;
            })
        .Field("m_speed", &Animator::m_speed)
        .Method("SetEnabled", &Component::SetEnabled);
}

KQ_REGISTER_COMPONENT(Animator);

}  // namespace engine
