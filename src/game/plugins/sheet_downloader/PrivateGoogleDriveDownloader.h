#pragma once
// PrivateGoogleDriveDownloader: fetches the translation sheet live from the spreadsheet service
// (Sheets API v4 values endpoint) with one HTTP GET through the platform Http, using the base
// URL, spreadsheet id and API key of the platform Settings.
//
// The range asked for is rows 1 to 1000 of columns A (the keys) to the column of the last
// language of the sheet named Translations. The request URL holds the API key: it is never
// written to a log, only its redacted form.
//
// Outcome: a network error gives (false, "", the request's error text); an answer with a status
// outside 200-299 gives (false, "", "HTTP <code>") rather than parsing an error page as a table;
// any other answer gives (true, body, ""). Without an Http or Settings service the download fails
// at once with a readable text.
#include <string>

#include "game/plugins/sheet_downloader/IDownloader.h"

namespace engine {
class Settings;
}

namespace Vendra::Plugins::SheetDownloader {

class PrivateGoogleDriveDownloader : public IDownloader {
public:
    engine::Generator<DownloadStep> DownloadData(int supportedLanguages) override;

    // The request URL for `supportedLanguages` language columns (the last column is the letter
    // 'A' + supportedLanguages: "D" for 3).
    static std::string BuildRequestUrl(const engine::Settings& settings, int supportedLanguages);
};

}  // namespace Vendra::Plugins::SheetDownloader
