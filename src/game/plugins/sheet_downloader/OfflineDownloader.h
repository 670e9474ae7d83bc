#pragma once
// OfflineDownloader: reads the translation document packaged with the game, the file
// "/offlineData.json" of the packaged assets folder (engine::Files, from the platform). The file
// is read straight from the folder; on the desktop there is no package archive to go through.
//
// SaveData / SaveAtPath turn a downloaded document into the packaged copy; the game itself never
// calls them (a content tool does).
#include <memory>
#include <string>

#include "game/plugins/sheet_downloader/IDownloader.h"

namespace Vendra::Plugins::SheetDownloader {

class OfflineDownloader : public IDownloader {
public:
    static inline const std::string offlineProductsDataPath = "/offlineData.json";

    // The count of languages does not matter to a file read.
    engine::Generator<DownloadStep> DownloadData(engine::Platform platform,
                                                 int supportedLanguages) override;

    // Reads the packaged file named `data` ("/name.json") of `files`. One step, the read, yields
    // the text, or a failure "Data file does not exist: <why>" when the file is missing or there
    // is no files service.
    static engine::Generator<DownloadStep> GetDataFromPath(std::shared_ptr<engine::Files> files,
                                                           std::string data);

    // Writes `data` as the packaged "/offlineData.json" of `files`. False (with an error line) on
    // failure, or without a files service.
    static bool SaveData(const engine::Files* files, const std::string& data);
    // Creates the packaged assets folder when no file is at `path` yet, then replaces the whole
    // file with `data`.
    static bool SaveAtPath(const std::string& path, const std::string& data);
};

}  // namespace Vendra::Plugins::SheetDownloader
