#include "game/plugins/sheet_downloader/PrivateGoogleDriveDownloader.h"

#include <memory>
#include <utility>

#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

namespace Vendra::Plugins::SheetDownloader {

namespace {

DownloadStep Failure(std::string error) {
    return DownloadStep(DownloadResult(false, "", std::move(error)));
}

bool IsSuccessStatus(long status) {
    return status >= 200 && status <= 299;
}

}  // namespace

std::string PrivateGoogleDriveDownloader::RequestRange(int supportedLanguages) {
    return std::string("Translations!A:") + static_cast<char>('A' + supportedLanguages);
}

bool PrivateGoogleDriveDownloader::RangeHolds(int supportedLanguages, size_t columns) {
    return supportedLanguages >= 0 && columns <= static_cast<size_t>(supportedLanguages) + 1;
}

std::string PrivateGoogleDriveDownloader::BuildRequestUrl(const engine::Settings& settings,
                                                          int supportedLanguages) {
    std::string url = settings.SheetsBaseUrl();
    if (!url.empty() && url.back() != '/') {
        url += '/';
    }
    url += settings.SpreadsheetId();
    url += "/values/";
    url += RequestRange(supportedLanguages);
    url += "?key=";
    url += settings.SheetsApiKey();
    return url;
}

engine::Generator<DownloadStep> PrivateGoogleDriveDownloader::DownloadData(
    engine::Platform platform, int supportedLanguages) {
    // The copy of the platform keeps the services alive for the whole download.
    const std::shared_ptr<engine::Http> http = platform.http;
    const std::shared_ptr<engine::Settings> settings = platform.settings;
    if (!http || !settings) {
        DownloadStep failure = Failure(http ? "no spreadsheet settings" : "no HTTP service");
        co_yield failure;
        co_return;
    }
    const engine::HttpRequestHandle request =
        http->Get(BuildRequestUrl(*settings, supportedLanguages));
    while (!request->IsDone()) {
        DownloadStep waiting;
        co_yield waiting;
    }
    const engine::HttpResult& result = request->Result();
    if (result.networkError) {
        DownloadStep failure = Failure(result.error);
        co_yield failure;
    } else if (!IsSuccessStatus(result.status)) {
        DownloadStep failure = Failure("HTTP " + std::to_string(result.status));
        co_yield failure;
    } else {
        DownloadStep success(DownloadResult(true, result.body, ""));
        co_yield success;
    }
}

}  // namespace Vendra::Plugins::SheetDownloader
