#include "game/analytics/AnalyticsConsent.h"

#include "engine/core/Log.h"
#include "engine/platform/OtlpExporter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"

namespace Vendra::AnalyticsStuff {

std::optional<bool> AnalyticsConsent::Answer() {
    engine::Prefs* prefs = engine::Platform::Current().prefs.get();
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

void AnalyticsConsent::SetAnswer(bool allowed) {
    if (engine::Prefs* prefs = engine::Platform::Current().prefs.get()) {
        prefs->SetString(kPrefsKey, allowed ? "true" : "false");
    }
    engine::Log::Info(std::string("Analytics upload ") + (allowed ? "allowed" : "declined") +
                      " by the player");
    Apply();
}

void AnalyticsConsent::Apply() {
    if (const auto& upload = engine::Platform::Current().analyticsUpload) {
        upload->SetUploadAllowed(Answer() == true);
    }
}

bool AnalyticsConsent::UploadConfigured() {
    return engine::Platform::Current().analyticsUpload != nullptr;
}

bool AnalyticsConsent::ShouldAsk() {
    return UploadConfigured() && !Answer().has_value();
}

}  // namespace Vendra::AnalyticsStuff
