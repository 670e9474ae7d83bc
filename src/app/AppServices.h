#pragma once
// AppServices: the desktop platform services of one run of the game, built from the command line:
// the assets and data folders, the log file, the preferences store, the device, HTTP, sharing,
// launcher shortcuts, the store review, the two analytics services and the settings. GameApp hands
// its Platform() to the world (Services); AppServices keeps them for the run and pumps the polled
// ones once a frame.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetsFolderLookup.h"
#include "engine/platform/Platform.h"

namespace engine {
class CurlHttp;
class DesktopDevice;
class DesktopAppShortcuts;
class DesktopReview;
}  // namespace engine

namespace app {

class AppServices {
public:
    // Never fails: a service that cannot start logs why and the game goes on without it (a data
    // folder that cannot be written leaves the preferences in memory for the run).
    explicit AppServices(const Options& options);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    engine::Platform& Platform() { return m_platform; }
    const std::string& AssetsFolder() const { return m_assetsFolder; }
    const std::string& DataFolder() const { return m_dataFolder; }
    engine::DesktopDevice& Device() { return *m_device; }
    engine::DesktopAppShortcuts& Shortcuts() { return *m_shortcuts; }

    // Advances HTTP requests and review flows; called once a frame.
    void Update();

    // --data-dir, else the desktop's default data folder.
    static std::string DataFolderOf(const Options& options);
    // The assets folder the services take: `requested` (--assets), else the lookup's order.
    static engine::AssetsFolderLookup::Found LookUpAssets(const std::string& requested);

private:
    std::string m_assetsFolder;
    std::string m_dataFolder;
    std::shared_ptr<engine::FileLogSink> m_logSink;
    std::shared_ptr<engine::DesktopDevice> m_device;
    std::shared_ptr<engine::CurlHttp> m_http;
    std::shared_ptr<engine::DesktopAppShortcuts> m_shortcuts;
    std::shared_ptr<engine::DesktopReview> m_review;
    engine::Platform m_platform;
};

}  // namespace app
