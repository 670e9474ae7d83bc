#pragma once
// DownloadResult: the raw outcome of one source reader (OfflineDownloader,
// PrivateGoogleDriveDownloader): whether the document text arrived, the text, and otherwise why
// not. Downloader turns it into the parsed Downloader::DownloadResult its listeners get.
#include <string>
#include <utility>

namespace Vendra::Plugins::SheetDownloader {

struct DownloadResult {
    DownloadResult(bool isSuccess, std::string data, std::string error)
        : IsSuccess(isSuccess), Data(std::move(data)), Error(std::move(error)) {}

    bool IsSuccess;
    std::string Data;
    std::string Error;
};

}  // namespace Vendra::Plugins::SheetDownloader
