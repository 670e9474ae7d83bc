#include "app/AppServices.h"

#include <unistd.h>

#include "engine/platform/AssetsFolderLookup.h"
#include "engine/platform/CurlHttp.h"
#include "engine/platform/DesktopAppShortcuts.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/DesktopReview.h"
#include "engine/platform/DesktopShare.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/OtlpExporter.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SqlitePrefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/UploadingAnalytics.h"

#ifndef KQ_GAME_VERSION
#define KQ_GAME_VERSION "0.0.0"
#endif

#ifndef KQ_SOURCE_ASSETS
#define KQ_SOURCE_ASSETS ""
#endif

namespace app {

std::string AppServices::DataFolderOf(const Options& options) {
    return options.dataDir.empty() ? engine::Files::DefaultDataFolder() : options.dataDir;
}

engine::AssetsFolderLookup::Found AppServices::LookUpAssets(const std::string& requested) {
    return engine::AssetsFolderLookup::Find(
        {requested, engine::AssetsFolderLookup::RunningExecutable(),
         engine::SystemLanguage::ProcessEnvironment, KQ_SOURCE_ASSETS});
}

AppServices::AppServices(const Options& options) {
    m_dataFolder = DataFolderOf(options);
    if (!engine::Files::EnsureFolder(m_dataFolder)) {
        engine::Log::Error("Data folder " + m_dataFolder +
                           " cannot be created; progress is kept in memory only");
    }
    const std::string logPath = options.logFile.empty()
                                    ? engine::Files::JoinPath(m_dataFolder, "kinquest.log")
                                    : options.logFile;
    m_logSink = std::make_shared<engine::FileLogSink>(logPath);
    if (m_logSink->IsOpen()) {
        engine::Log::AddSink(m_logSink);
    } else {
        engine::Log::Warning("Log file " + logPath + " cannot be opened; logging to stderr only");
    }
    // After the log file is open, so that its warnings reach the file too.
    const engine::AssetsFolderLookup::Found assets = LookUpAssets(options.assetsDir);
    m_assetsFolder = assets.folder;
    const std::string assetsLine = "[Assets] " + m_assetsFolder + " (" +
                                   engine::AssetsFolderLookup::Describe(assets.origin) + ")";
    if (assets.origin == engine::AssetsFolderLookup::Origin::kNotFound) {
        engine::Log::Error(assetsLine + ": no assets folder found; start with --assets DIR");
    } else {
        engine::Log::Info(assetsLine);
    }

    engine::DesktopDevice::Options deviceOptions;
    if (!options.language.empty()) {
        deviceOptions.languageOverride = options.language;
    }
    deviceOptions.screenWidth = options.screenWidth;
    deviceOptions.screenHeight = options.screenHeight;
    m_device = std::make_shared<engine::DesktopDevice>(deviceOptions);

    auto settings = std::make_shared<engine::Settings>(engine::Settings::Load(m_assetsFolder));
    m_http = std::make_shared<engine::CurlHttp>(engine::CurlHttp::Options{});
    m_shortcuts =
        std::make_shared<engine::DesktopAppShortcuts>(engine::DesktopAppShortcuts::Options{
            m_dataFolder, engine::DesktopAppShortcuts::DefaultApplicationsFolder(),
            settings->ApplicationId()});
    if (!options.shortcut.empty()) {
        m_shortcuts->SetLaunchShortcut(options.shortcut);
    }
    m_review = std::make_shared<engine::DesktopReview>();

    engine::Platform platform;
    platform.prefs = std::make_shared<engine::SqlitePrefs>(m_dataFolder);
    platform.device = m_device;
    platform.files = std::make_shared<engine::Files>(m_assetsFolder, m_dataFolder);
    platform.http = m_http;
    platform.share = std::make_shared<engine::DesktopShare>();
    platform.shortcuts = m_shortcuts;
    platform.review = m_review;
    platform.customAnalytics = std::make_shared<engine::JsonLinesAnalytics>(
        engine::JsonLinesAnalytics::CustomEvents(m_dataFolder));
    if (!settings->OtlpEndpoint().empty()) {
        engine::OtlpExporter::Options upload;
        upload.endpoint = settings->OtlpEndpoint();
        upload.dataFolder = m_dataFolder;
        upload.serviceVersion = KQ_GAME_VERSION;
        upload.batchInterval = std::chrono::seconds(settings->OtlpBatchSeconds());
        platform.analyticsUpload = std::make_shared<engine::OtlpExporter>(std::move(upload));
        // The custom-event service's form is the one uploaded: typed values, one event each.
        platform.customAnalytics = std::make_shared<engine::UploadingAnalytics>(
            platform.customAnalytics, platform.analyticsUpload);
    }
    platform.sdkAnalytics = std::make_shared<engine::JsonLinesAnalytics>(
        engine::JsonLinesAnalytics::SdkEvents(m_dataFolder));
    platform.settings = settings;
    m_platform = std::move(platform);
}

AppServices::~AppServices() {
    // The upload worker's last words go to the log file, so the platform goes first.
    m_platform = {};
    if (m_logSink) {
        engine::Log::RemoveSink(m_logSink);
    }
}

void AppServices::Update() {
    m_http->Update();
    m_review->Update();
}

}  // namespace app
