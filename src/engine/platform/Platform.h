#pragma once
// Platform: the set of platform services the game reaches from its components - preferences,
// device, files, HTTP, sharing, launcher shortcuts, store review, the two analytics services, the
// settings and the analytics upload. The app builds one with the desktop implementations; tests
// build one with the test doubles. It travels in the world's Services: a component reads it as
// GetServices().platform, code that is not a component is handed it (or the one service it needs).
//
// A service that was not provided is null, and callers treat that as "not available" (tests
// provide only what they use). Copies share the services (every member is a shared pointer).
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
};

}  // namespace engine
