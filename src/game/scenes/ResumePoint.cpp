/*
 * Turns a resume point into JSON text and back, refusing stored text that breaks the form, and
 * hands a resumed view its words. The word count lives in two file-wide counters rather than in
 * the struct: SetResumeWords fills the pending one, ArmResumeWords moves it to the armed one, and
 * TakeResumeWords draws that down, so the three must be called in this order.
 */
#include "game/scenes/ResumePoint.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/Prefs.h"

namespace Vendra::Scene {
namespace {

int g_pendingWords = 0;
int g_resumeWords = 0;

// A level path as the registry writes it: "Category/Name", letters, digits and '_' only.
bool IsLevelPath(const std::string& path) {
    // Exactly one slash with text on both sides: "A/b" passes, while "A", "/b", "A/" and "A/b/c"
    // fail.
    const size_t slash = path.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size() ||
        path.find('/', slash + 1) != std::string::npos || path.size() > 200) {
        return false;
    }
    return std::all_of(path.begin(), path.end(), [](char c) {
        return c == '/' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
               (c >= 'a' && c <= 'z');
    });
}

}  // namespace

std::optional<ResumePoint> ResumePoint::Parse(std::string_view json) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends in nullopt below.
    const nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto integer = [&](const char* key, int low, int high) -> std::optional<int> {
        const auto it = value.find(key);
        if (it == value.end() || !it->is_number_integer()) {
            return std::nullopt;
        }
        // The range is checked before narrowing, so 4294967296 is refused instead of wrapping to 0
        // as an int.
        const auto number = it->get<long long>();
        if (number < low || number > high) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    };
    const auto level = value.find("level");
    const auto phase = integer("phase", -1, 99);
    const auto view = integer("view", 0, 999);
    const auto word = integer("word", 0, 99999);
    if (level == value.end() || !level->is_string() || !phase || !view || !word ||
        !IsLevelPath(level->get<std::string>())) {
        return std::nullopt;
    }
    return ResumePoint{level->get<std::string>(), *phase, *view, *word};
}

std::string ResumePoint::ToJson() const {
    // The ordered type keeps the keys in insertion order. No ranges are checked here: a point
    // outside Parse's limits is written but reads back as none.
    nlohmann::ordered_json json;
    json["level"] = level;
    json["phase"] = phase;
    json["view"] = view;
    json["word"] = word;
    return json.dump();
}

std::optional<ResumePoint> ResumePoint::Read(engine::Prefs& prefs, std::string_view key) {
    return Parse(prefs.GetString(key, ""));
}

void ResumePoint::Write(engine::Prefs& prefs, std::string_view key) const {
    const std::string json = ToJson();
    if (prefs.GetString(key, "") != json) {
        prefs.SetString(key, json);
    }
}

void ResumePoint::Clear(engine::Prefs& prefs, std::string_view key) {
    if (prefs.HasKey(key)) {
        prefs.DeleteKey(key);
    }
}

void ResumePoint::SetResumeWords(int words) {
    // Also drops armed words left from an earlier resume.
    g_pendingWords = std::max(0, words);
    g_resumeWords = 0;
}

void ResumePoint::ArmResumeWords() {
    g_resumeWords = g_pendingWords;
    g_pendingWords = 0;
}

int ResumePoint::TakeResumeWords(int parts) {
    // With 5 armed, a text of 3 parts takes 3 and the next takes at most 2. The inner max keeps
    // the upper bound from falling below the lower one, which clamp requires.
    const int taken = std::clamp(g_resumeWords, 0, std::max(0, parts));
    g_resumeWords -= taken;
    return taken;
}

}  // namespace Vendra::Scene
