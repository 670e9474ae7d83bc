#pragma once
// PrivateGoogleDriveDownloader: fetches the translation sheet live from the spreadsheet service
// (Sheets API v4 values endpoint) with one HTTP GET through the platform Http, using the base
// URL, spreadsheet id and API key of the platform Settings.
//
// The range asked for is the whole columns A (the keys) to the column of the last language of
// the sheet named Translations: every row the sheet has comes, however many scenes the table
// grows to (a fixed row count would cut the newest rows off without a word). The content check
// holds the packaged table to the same range (RangeHolds). The request URL holds the API key: it
// is never written to a log, only its redacted form.
//
// Outcome: a network error gives (false, "", the request's error text); an answer with a status
// outside 200-299 gives (false, "", "HTTP <code>") rather than parsing an error page as a table;
// any other answer gives (true, body, ""). Without an Http or Settings service the download fails
// at once with a readable text.
#include <cstddef>
#include <string>

#include "game/plugins/sheet_downloader/IDownloader.h"

namespace engine {
class Settings;
}

namespace Vendra::Plugins::SheetDownloader {

class PrivateGoogleDriveDownloader : public IDownloader {
public:
    engine::Generator<DownloadStep> DownloadData(engine::Platform platform,
                                                 int supportedLanguages) override;

    // The request URL for `supportedLanguages` language columns (the last column is the letter
    // 'A' + supportedLanguages: "D" for 3).
    static std::string BuildRequestUrl(const engine::Settings& settings, int supportedLanguages);
    // "Translations!A:D" for 3 languages: whole columns, keys to the last language.
    static std::string RequestRange(int supportedLanguages);
    // Whether a table `columns` cells wide (the key included) comes whole through that range;
    // any number of rows does.
    static bool RangeHolds(int supportedLanguages, size_t columns);
};

}  // namespace Vendra::Plugins::SheetDownloader
