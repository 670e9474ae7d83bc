#pragma once
// Downloader: fetches the translation document from the chosen source (the packaged file or the
// spreadsheet service), parses it into a table from key to texts (one per language, in column
// order), and hands the result to the translation store through Downloaded. It sits on I18n's
// node or below it; I18n finds it there and calls Download on every language set.
//
// States: idle (no running-download handle) or downloading. Download while downloading logs
// "Downloading in progress!" and drops the request (no queue). EndDownloading returns to idle just
// before Downloaded fires, so a listener may start the next download from its handler. Every
// download ends with exactly one Downloaded, whatever went wrong: the store fires LanguageChanged
// only then, and the menus wait for that.
//
// Failures end the download with Success false and an empty table: a missing packaged file, a
// network error, an HTTP error status ("HTTP <code>"), a document that is not valid JSON
// ("JSON parse error at byte <n>"; "JSON parse error: number overflow ..." for a number beyond a
// double), a data source outside the enumeration, and a document that holds no table: empty, not
// an object, without a "values" list, with no rows, with no row that gives an entry, or with
// the sheet's heading row (key "key", any case) alone. Such a document is refused rather than handed on, so the store keeps
// the last good table instead of turning every text into its key.
//
// What a download logs is facts about the answer: its size in bytes, its rows and entries, and the
// reason for a refusal. Never the body: a server may echo the request, API key and all.
//
// Deactivating or destroying the node stops a running download without Downloaded (its coroutine
// is stopped with it); the downloader then counts as idle, so the next Download is not refused.
//
// Parse rules (DeserializeData, m = SupportedLanguages):
//   row                                      | outcome
//   -----------------------------------------+------------------------------------------------------
//   no cells                                 | error "[Multilang] There is no key in a row - <n>"
//   fewer than m cells                       | error "[Multilang] There is a missing translation in
//                                            | a row - <raw first cell>"
//   one of the first m cells empty           | skipped silently
//   exactly m cells                          | the key doubles as the last language's text
//   key already in the table                 | error "[Translations] Dictionary has already
//                                            | contains key - <key>"; the first row wins
//   cells after cell m                       | ignored
// Every used cell is unescaped (see Unescape.h); rows are numbered from 1 and a heading row is an
// ordinary entry.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "game/plugins/sheet_downloader/IDownloader.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::Plugins::SheetDownloader {

class Downloader : public engine::Component {
public:
    using Table = std::map<std::string, std::vector<std::string>>;

    enum class DataSource : int32_t { Offline = 0, PrivateGoogleSheet = 1 };

    // The JSON document of both sources; other members of the document are ignored.
    class SheetData {
    public:
        SheetData(std::string range, std::string majorDimension, std::vector<std::vector<std::string>> values)
            : m_range(std::move(range)), m_majorDimension(std::move(majorDimension)), m_values(std::move(values)) {}
        const std::string& Range() const { return m_range; }
        const std::string& MajorDimension() const { return m_majorDimension; }
        const std::vector<std::vector<std::string>>& Values() const { return m_values; }

    private:
        std::string m_range;
        std::string m_majorDimension;
        std::vector<std::vector<std::string>> m_values;
    };

    // The parsed result handed to Downloaded's listeners.
    class DownloadResult {
    public:
        DownloadResult(bool success, Table dictionary, std::string error)
            : m_success(success), m_dictionary(std::move(dictionary)), m_error(std::move(error)) {}
        bool Success() const { return m_success; }
        const Table& Dictionary() const { return m_dictionary; }
        const std::string& Error() const { return m_error; }

    private:
        bool m_success;
        Table m_dictionary;
        std::string m_error;
    };

    static void RegisterType(engine::TypeBuilder<Downloader>& type);

    // Fired once at the end of every download, on the main thread.
    engine::Event<const DownloadResult&>& Downloaded() { return m_downloaded; }

    int SupportedLanguages() const { return m_SupportedLanguages; }
    void SetSupportedLanguages(int count) { m_SupportedLanguages = count; }
    // True from Download until EndDownloading, or until the download's coroutine is stopped.
    bool IsDownloading() const;

    // Starts a download unless one is running (see the class comment).
    void Download(DataSource dataSource);
    // The stepwise download: pulls the reader's steps once per frame, parses, EndDownloading.
    engine::Task<> DownloadData(DataSource dataSource);
    // A fresh reader for the source; null for a value outside the enumeration.
    static std::unique_ptr<IDownloader> GetDownloader(DataSource dataSource);
    // Clears the running-download handle, then fires Downloaded.
    void EndDownloading(const DownloadResult& result);

    // The table of `json` (rules above). Invalid JSON gives an empty table and, when `parseError`
    // is given, a short text of what was wrong; it stays empty otherwise.
    Table DeserializeData(const std::string& json, std::string* parseError = nullptr) const;

    // The outcome of a download's body: its table, or the reason it is refused (see above).
    DownloadResult ReadDownloadedTable(const std::string& body) const;
    // Why a parsed sheet of `rows` rows giving `table` is no table; empty when it is one.
    static std::string EmptyTableReason(size_t rows, const Table& table);

private:
    // Reads "range", "majorDimension" and "values"; false when the document has no "values".
    static bool ReadSheetData(const std::string& json, std::unique_ptr<SheetData>& sheet, std::string& parseError);
    Table TableOf(const SheetData& sheet) const;
    void AddRow(Table& table, const std::vector<std::string>& row, size_t rowNumber) const;

    engine::Event<const DownloadResult&> m_downloaded;
    int m_SupportedLanguages = 3;
    engine::TaskHandle m_runningDownload;
};

}  // namespace Vendra::Plugins::SheetDownloader
