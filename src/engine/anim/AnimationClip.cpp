#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/ui/JsonValues.h"

namespace engine {
namespace {

std::string StemOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::optional<ListenerArgument> ArgumentOf(const ContentJson& json) {
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    if (json.is_number_integer()) {
        return json.get<int>();
    }
    if (json.is_number()) {
        return json.get<float>();
    }
    if (json.is_string()) {
        return json.get<std::string>();
    }
    return std::nullopt;
}

bool ParseTrack(const ContentJson& json, const std::string& at, AnimationClip& clip,
                ContentError& error) {
    if (!json.is_object()) {
        return error.Set(at, "expected a track object, got " + ContentError::Describe(json));
    }
    AnimationTrack track;
    if (json.contains("path")) {
        if (!json["path"].is_string()) {
            return error.Set(at + "/path", "expected a node path, got " +
                                               ContentError::Describe(json["path"]));
        }
        track.path = json["path"].get<std::string>();
    }
    const ContentJson property = json.contains("property") ? json["property"] : ContentJson();
    const std::optional<AnimatedProperty> parsed =
        property.is_string() ? AnimatedProperties::FromName(property.get<std::string>())
                             : std::nullopt;
    if (!parsed) {
        return error.Set(at + "/property",
                         "expected an animated property such as \"localScale.x\", got " +
                             ContentError::Describe(property));
    }
    track.property = *parsed;
    std::string message;
    const std::optional<Curve> curve =
        JsonValues::ParseCurve(json.contains("keys") ? json["keys"] : ContentJson(), message);
    if (!curve) {
        return error.Set(at + "/keys", message);
    }
    track.curve = *curve;
    clip.AddTrack(std::move(track));
    return true;
}

bool ParseEvent(const ContentJson& json, const std::string& at, AnimationClip& clip,
                ContentError& error) {
    if (!json.is_object()) {
        return error.Set(at, "expected an event object, got " + ContentError::Describe(json));
    }
    std::string message;
    const std::optional<float> time =
        JsonValues::Number(json.contains("time") ? json["time"] : ContentJson(), message);
    if (!time || *time < 0) {
        return error.Set(at + "/time", time ? "an event time cannot be negative" : message);
    }
    if (!json.contains("method") || !json["method"].is_string() ||
        json["method"].get<std::string>().empty()) {
        return error.Set(at + "/method", "expected the name of a method");
    }
    AnimationEvent event;
    event.time = *time;
    event.method = json["method"].get<std::string>();
    if (json.contains("argument")) {
        const std::optional<ListenerArgument> argument = ArgumentOf(json["argument"]);
        if (!argument) {
            return error.Set(at + "/argument", "expected a bool, number or string, got " +
                                                   ContentError::Describe(json["argument"]));
        }
        event.argument = *argument;
    }
    clip.AddEvent(std::move(event));
    return true;
}

template <class Parse>
bool ParseList(const ContentJson& json, const char* key, AnimationClip& clip, ContentError& error,
               Parse parse) {
    if (!json.contains(key)) {
        return true;
    }
    const ContentJson& list = json[key];
    const std::string at = std::string("/root/") + key;
    if (!list.is_array()) {
        return error.Set(at, "expected a list, got " + ContentError::Describe(list));
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (!parse(list[i], at + "/" + std::to_string(i), clip, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

AnimationClip::AnimationClip(std::string path, std::string clipName)
    : Asset(std::move(path)), m_clipName(std::move(clipName)) {}

std::unique_ptr<AnimationClip> AnimationClip::FromJson(const std::string& path,
                                                       const ContentJson& json,
                                                       ContentError& error) {
    if (!json.is_object()) {
        error.Set("/root", "expected a clip object, got " + ContentError::Describe(json));
        return nullptr;
    }
    std::string name = StemOf(path);
    if (json.contains("name")) {
        if (!json["name"].is_string()) {
            error.Set("/root/name", "expected a name, got " + ContentError::Describe(json["name"]));
            return nullptr;
        }
        name = json["name"].get<std::string>();
    }
    auto clip = std::make_unique<AnimationClip>(path, name);
    if (json.contains("loop")) {
        if (!json["loop"].is_boolean()) {
            error.Set("/root/loop", "expected true or false, got " +
                                        ContentError::Describe(json["loop"]));
            return nullptr;
        }
        clip->SetLooping(json["loop"].get<bool>());
    }
    if (json.contains("length")) {
        std::string message;
        const std::optional<float> length = JsonValues::Number(json["length"], message);
        if (!length || *length < 0) {
            error.Set("/root/length", length ? "a length cannot be negative" : message);
            return nullptr;
        }
        clip->SetLength(*length);
    }
    if (!ParseList(json, "tracks", *clip, error, ParseTrack) ||
        !ParseList(json, "events", *clip, error, ParseEvent)) {
        return nullptr;
    }
    return clip;
}

float AnimationClip::Length() const {
    if (m_length >= 0.0f) {
        return m_length;
    }
    float length = 0.0f;
    for (const AnimationTrack& track : m_tracks) {
        if (!track.curve.Empty()) {
            length = std::max(length, track.curve.Keys().back().time);
        }
    }
    for (const AnimationEvent& event : m_events) {
        length = std::max(length, event.time);
    }
    return length;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    const auto at = std::upper_bound(
        m_events.begin(), m_events.end(), event.time,
        [](float time, const AnimationEvent& other) { return time < other.time; });
    m_events.insert(at, std::move(event));
}

}  // namespace engine
