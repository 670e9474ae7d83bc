#include "game/analytics/AnalyticsConsent.h"

#include "engine/core/Log.h"
#include "engine/platform/OtlpExporter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"

namespace Vendra::AnalyticsStuff {

std::optional<bool> AnalyticsConsent::Answer(const engine::Platform& platform) {
    engine::Prefs* prefs = platform.prefs.get();
    if (!prefs || !prefs->HasKey(kPrefsKey)) {
        return std::nullopt;
    }
    const std::string value = prefs->GetString(kPrefsKey);
    if (value == "true") {
        return true;
    }
    if (value == "false") {
        return false;
    }
    return std::nullopt;
}

void AnalyticsConsent::SetAnswer(const engine::Platform& platform, bool allowed) {
    if (engine::Prefs* prefs = platform.prefs.get()) {
        prefs->SetString(kPrefsKey, allowed ? "true" : "false");
    }
    engine::Log::Info(std::string("Analytics upload ") + (allowed ? "allowed" : "declined") +
                      " by the player");
    Apply(platform);
}

void AnalyticsConsent::Apply(const engine::Platform& platform) {
    if (const auto& upload = platform.analyticsUpload) {
        upload->SetUploadAllowed(Answer(platform) == true);
    }
}

bool AnalyticsConsent::UploadConfigured(const engine::Platform& platform) {
    return platform.analyticsUpload != nullptr;
}

bool AnalyticsConsent::ShouldAsk(const engine::Platform& platform) {
    return UploadConfigured(platform) && !Answer(platform).has_value();
}

}  // namespace Vendra::AnalyticsStuff
