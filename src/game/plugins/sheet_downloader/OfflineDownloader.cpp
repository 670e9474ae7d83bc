#include "game/plugins/sheet_downloader/OfflineDownloader.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace Vendra::Plugins::SheetDownloader {

namespace {

const char* const kMissingFilePrefix = "Data file does not exist: ";

std::string ParentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

engine::Generator<DownloadStep> OfflineDownloader::DownloadData(engine::Platform platform,
                                                                int /*supportedLanguages*/) {
    engine::Generator<DownloadStep> steps =
        GetDataFromPath(platform.files, offlineProductsDataPath);
    while (steps.Next()) {
        DownloadStep step = steps.Current();
        co_yield step;
    }
}

engine::Generator<DownloadStep> OfflineDownloader::GetDataFromPath(
    std::shared_ptr<engine::Files> files, std::string data) {
    if (!files) {
        DownloadStep failure(DownloadResult(
            false, "", std::string(kMissingFilePrefix) + "no packaged assets folder"));
        co_yield failure;
        co_return;
    }
    const std::string path = files->AssetPath(data);
    std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) {
        DownloadStep failure(
            DownloadResult(false, "", std::string(kMissingFilePrefix) + "cannot read " + path));
        co_yield failure;
        co_return;
    }
    DownloadStep success(DownloadResult(true, std::move(*text), ""));
    co_yield success;
}

bool OfflineDownloader::SaveData(const engine::Files* files, const std::string& data) {
    if (!files) {
        engine::Log::Error("[Downloaded] Cannot save the offline table: no packaged assets folder");
        return false;
    }
    return SaveAtPath(files->AssetPath(offlineProductsDataPath), data);
}

bool OfflineDownloader::SaveAtPath(const std::string& path, const std::string& data) {
    if (!engine::Files::Exists(path) && !engine::Files::EnsureFolder(ParentFolder(path))) {
        return false;
    }
    return engine::Files::WriteTextAtomic(path, data);
}

}  // namespace Vendra::Plugins::SheetDownloader
