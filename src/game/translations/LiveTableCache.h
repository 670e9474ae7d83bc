#pragma once
// LiveTableCache: the last good table of the live sheet, kept in the data folder so that a start
// without a network (or with a slow one) shows it rather than the packaged table. I18n writes it
// after every good live load and reads it when a start with the live sheet has no table yet, in the
// data folder of the platform it is handed (its files service).
//
// The file is "translations-live.json" in the data folder:
//   {"languages":3,"table":{"Menu_Play":["Play","Graj","Jugar"],...}}
// It holds the parsed table (texts already unescaped), so it is read back exactly as it was
// written. A file that is missing, unreadable, not of this form, empty, or written for another
// number of languages (a game that reads more columns now) is not used: Read says so in one line
// and gives none, and the caller falls back to the packaged table.
#include <optional>
#include <string>

#include "game/plugins/sheet_downloader/Downloader.h"

namespace engine {
struct Platform;
}

namespace Vendra::Translations {

class LiveTableCache {
public:
    using Table = Plugins::SheetDownloader::Downloader::Table;

    static constexpr const char* kFileName = "translations-live.json";

    // The cached table, when there is a usable one for `languages` columns.
    static std::optional<Table> Read(const engine::Platform& platform, int languages);
    // Replaces the cached table (atomically); false, after an error line, when it cannot be
    // written (no data folder, a read-only folder).
    static bool Write(const engine::Platform& platform, const Table& table, int languages);

private:
    static std::optional<std::string> FilePath(const engine::Platform& platform);
};

}  // namespace Vendra::Translations
