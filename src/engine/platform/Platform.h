#pragma once
// Platform: the set of platform services the game reaches from its components - preferences,
// device, files, HTTP, sharing, launcher shortcuts, store review, the two analytics services, the
// settings and the analytics upload. The app builds one with the desktop implementations; tests
// build one with the test doubles. Whoever builds it owns it and installs it for its lifetime with
// ScopedPlatform.
//
// Game code reads services through Platform::Current(); a service that was not provided is null,
// and callers treat that as "not available" (tests provide only what they use).
#include <memory>

namespace engine {

class Prefs;
class Device;
class Files;
class Http;
class Share;
class AppShortcuts;
class Review;
class AnalyticsService;
class Settings;
class OtlpExporter;

struct Platform {
    std::shared_ptr<Prefs> prefs;
    std::shared_ptr<Device> device;
    std::shared_ptr<Files> files;
    std::shared_ptr<Http> http;
    std::shared_ptr<Share> share;
    std::shared_ptr<AppShortcuts> shortcuts;
    std::shared_ptr<Review> review;
    std::shared_ptr<AnalyticsService> customAnalytics;
    std::shared_ptr<AnalyticsService> sdkAnalytics;
    std::shared_ptr<Settings> settings;
    // The analytics upload to the studio's collector; null when settings.json names none.
    std::shared_ptr<OtlpExporter> analyticsUpload;

    // The installed platform; an empty one when none is installed.
    static Platform& Current();
};

// Installs a platform for the life of the scope and restores the previous one afterwards.
class ScopedPlatform {
public:
    explicit ScopedPlatform(Platform platform);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;
    Platform& Get() { return m_platform; }

private:
    Platform m_platform;
    Platform* m_previous;
};

}  // namespace engine
