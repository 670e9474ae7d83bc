#pragma once
// AnalyticsConsent: the player's answer to "may the game send its analytics to the studio?",
// kept in the preferences store as "AnalyticsUploadConsent" ("true" or "false"; anything else,
// or no entry, is no answer). Only a "true" lets the upload exporter keep and send events; the
// local JSON-lines files are written whatever the answer.
//
// Who calls it: AnalyticsManager::Initialize applies the stored answer at start-up; the consent
// question (after the first finished scene) and the settings' "Your data" page set it, each with
// the platform of its world, whose preferences keep the answer. All static, main thread only.
// Without an exporter (settings.json names no collector) there is nothing to ask: UploadConfigured
// is false and the question never shows.
#include <optional>

namespace engine {
struct Platform;
}

namespace Vendra::AnalyticsStuff {

class AnalyticsConsent {
public:
    static constexpr const char* kPrefsKey = "AnalyticsUploadConsent";

    AnalyticsConsent() = delete;

    // nullopt until the player has answered.
    static std::optional<bool> Answer(const engine::Platform& platform);
    // Stores the answer and tells the exporter at once.
    static void SetAnswer(const engine::Platform& platform, bool allowed);
    // Hands the stored answer to the exporter (no answer: no upload).
    static void Apply(const engine::Platform& platform);
    static bool UploadConfigured(const engine::Platform& platform);
    // An exporter is configured and the player has not answered yet.
    static bool ShouldAsk(const engine::Platform& platform);
};

}  // namespace Vendra::AnalyticsStuff
