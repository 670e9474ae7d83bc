#include "game/plugins/sheet_downloader/Downloader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/LogQuote.h"
#include "engine/scene/World.h"
#include "engine/tasks/TaskWaits.h"
#include "game/plugins/sheet_downloader/OfflineDownloader.h"
#include "game/plugins/sheet_downloader/PrivateGoogleDriveDownloader.h"
#include "game/plugins/sheet_downloader/Unescape.h"

namespace Vendra::Plugins::SheetDownloader {

namespace {

// The last language column must be a single letter from B to Z.
constexpr int kMinLanguages = 1;
constexpr int kMaxLanguages = 25;
// A key is a short name; a row error quotes no more of a cell than this.
constexpr size_t kQuotedCellLimit = 200;

// Sheet cells arrive as strings; a hand-edited packaged file may hold a number or a boolean,
// which reads as its JSON text. Anything else reads as an empty cell.
std::string CellText(const nlohmann::json& cell) {
    if (cell.is_string()) {
        return cell.get<std::string>();
    }
    if (cell.is_number() || cell.is_boolean()) {
        return cell.dump();
    }
    return {};
}

std::string StringMember(const nlohmann::json& document, const char* name) {
    const auto found = document.find(name);
    return found != document.end() && found->is_string() ? found->get<std::string>()
                                                         : std::string();
}

}  // namespace

void Downloader::RegisterType(engine::TypeBuilder<Downloader>& type) {
    type.Field("m_SupportedLanguages", &Downloader::m_SupportedLanguages);
}
KQ_REGISTER_COMPONENT(Downloader);
[[maybe_unused]] static const bool kDataSourceRegistered =
    engine::TypeRegistry::Instance().RegisterEnum<Downloader::DataSource>(
        "DataSource", {{"Offline", Downloader::DataSource::Offline},
                       {"PrivateGoogleSheet", Downloader::DataSource::PrivateGoogleSheet}});

void Downloader::Download(DataSource dataSource) {
    if (IsDownloading()) {
        engine::Log::Error("Downloading in progress!");
        return;
    }
    // The task's first step never ends the download, so the handle is in place before anything
    // could ask for another one.
    m_runningDownload = StartCoroutine(DownloadData(dataSource));
    if (!m_runningDownload.IsValid()) {
        const std::string error = "the downloader is not in a running world";
        engine::Log::Error("[Downloaded] " + error);
        EndDownloading(DownloadResult(false, {}, error));
    }
}

bool Downloader::IsDownloading() const {
    if (!m_runningDownload.IsValid()) {
        return false;
    }
    // A download whose coroutine was stopped (its node deactivated or destroyed) is over.
    engine::World* world = GetWorld();
    return world && world->Tasks().IsRunning(m_runningDownload);
}

engine::Task<> Downloader::DownloadData(DataSource dataSource) {
    const std::unique_ptr<IDownloader> reader = GetDownloader(dataSource);
    if (!reader) {
        const std::string error =
            "Unknown data source " + std::to_string(static_cast<int>(dataSource));
        engine::Log::Error("[Downloaded] " + error);
        co_await engine::NextFrame{};
        EndDownloading(DownloadResult(false, {}, error));
        co_return;
    }
    const int languages = std::clamp(m_SupportedLanguages, kMinLanguages, kMaxLanguages);
    if (languages != m_SupportedLanguages) {
        engine::Log::Error("[Downloaded] m_SupportedLanguages " +
                           std::to_string(m_SupportedLanguages) + " is outside 1 to 25; using " +
                           std::to_string(languages));
    }

    std::optional<SheetDownloader::DownloadResult> outcome;
    engine::Generator<DownloadStep> steps = reader->DownloadData(GetServices().platform, languages);
    while (steps.Next()) {
        if (steps.Current()) {
            outcome = *steps.Current();
        }
        co_await engine::NextFrame{};
    }

    if (!outcome) {
        EndDownloading(DownloadResult(false, {}, "the source gave no result"));
    } else if (outcome->IsSuccess) {
        EndDownloading(ReadDownloadedTable(outcome->Data));
    } else {
        EndDownloading(DownloadResult(false, {}, outcome->Error));
    }
}

std::unique_ptr<IDownloader> Downloader::GetDownloader(DataSource dataSource) {
    switch (dataSource) {
        case DataSource::PrivateGoogleSheet:
            return std::make_unique<PrivateGoogleDriveDownloader>();
        case DataSource::Offline:
            return std::make_unique<OfflineDownloader>();
    }
    return nullptr;
}

void Downloader::EndDownloading(const DownloadResult& result) {
    m_runningDownload.Reset();
    m_downloaded.Invoke(result);
}

Downloader::DownloadResult Downloader::ReadDownloadedTable(const std::string& body) const {
    std::unique_ptr<SheetData> sheet;
    std::string error;
    Table table;
    size_t rows = 0;
    if (body.empty()) {
        error = "the document is empty";
    } else if (ReadSheetData(body, sheet, error)) {
        rows = sheet->Values().size();
        table = TableOf(*sheet);
        error = EmptyTableReason(rows, table);
    } else if (error.empty()) {
        error = "the document has no \"values\" list";
    }
    // Facts about the answer, never the answer: a server may echo the request, key and all.
    engine::Log::Info("[Downloaded] Translations: " + std::to_string(body.size()) + " bytes, " +
                      std::to_string(rows) + " rows, " + std::to_string(table.size()) + " entries");
    if (!error.empty()) {
        engine::Log::Error("[Downloaded] The table is refused: " + error);
        return DownloadResult(false, {}, error);
    }
    return DownloadResult(true, std::move(table), "");
}

std::string Downloader::EmptyTableReason(size_t rows, const Table& table) {
    if (rows == 0) {
        return "the table has no rows";
    }
    if (table.empty()) {
        return "no row of the table holds a translation";
    }
    // The translators' sheet starts with the heading row "key, en, pl, es" (the form of
    // content/translations/all.csv): a table of that row alone is a sheet without its texts.
    const bool onlyTheHeading = std::all_of(table.begin(), table.end(), [](const auto& entry) {
        std::string key = entry.first;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return key == "key";
    });
    return onlyTheHeading ? "the table holds only its heading row" : std::string();
}

bool Downloader::ReadSheetData(const std::string& json, std::unique_ptr<SheetData>& sheet,
                               std::string& parseError) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& error) {
        parseError = "JSON parse error at byte " + std::to_string(error.byte);
        return false;
    } catch (const nlohmann::json::exception& error) {
        // A number beyond the range of a double is refused as out_of_range, not as parse_error;
        // left uncaught it would end the game over one bad cell.
        const std::string what = error.what();
        const size_t tag = what.find("] ");
        parseError =
            "JSON parse error: " + (tag == std::string::npos ? what : what.substr(tag + 2));
        return false;
    }
    if (!document.is_object()) {
        return false;
    }
    const auto values = document.find("values");
    if (values == document.end() || !values->is_array()) {
        return false;
    }
    std::vector<std::vector<std::string>> rows;
    rows.reserve(values->size());
    for (const nlohmann::json& row : *values) {
        std::vector<std::string> cells;
        if (row.is_array()) {
            cells.reserve(row.size());
            for (const nlohmann::json& cell : row) {
                cells.push_back(CellText(cell));
            }
        }
        rows.push_back(std::move(cells));
    }
    sheet = std::make_unique<SheetData>(StringMember(document, "range"),
                                        StringMember(document, "majorDimension"), std::move(rows));
    return true;
}

Downloader::Table Downloader::DeserializeData(const std::string& json,
                                              std::string* parseError) const {
    Table table;
    if (json.empty()) {
        return table;
    }
    std::unique_ptr<SheetData> sheet;
    std::string error;
    if (!ReadSheetData(json, sheet, error)) {
        if (parseError) {
            *parseError = error;
        }
        return table;
    }
    return TableOf(*sheet);
}

Downloader::Table Downloader::TableOf(const SheetData& sheet) const {
    Table table;
    for (size_t i = 0; i < sheet.Values().size(); ++i) {
        AddRow(table, sheet.Values()[i], i + 1);
    }
    return table;
}

void Downloader::AddRow(Table& table, const std::vector<std::string>& row, size_t rowNumber) const {
    const size_t languages =
        static_cast<size_t>(std::clamp(m_SupportedLanguages, kMinLanguages, kMaxLanguages));
    if (row.empty()) {
        engine::Log::Error("[Multilang] There is no key in a row - " + std::to_string(rowNumber));
        return;
    }
    if (row.size() < languages) {
        engine::Log::Error("[Multilang] There is a missing translation in a row - " +
                           engine::LogQuote(row[0], kQuotedCellLimit));
        return;
    }
    // The key and the first languages - 1 texts must be there; the last text may be missing.
    for (size_t i = 0; i < languages; ++i) {
        if (row[i].empty()) {
            return;
        }
    }
    std::vector<std::string> texts;
    texts.reserve(languages);
    for (size_t i = 1; i <= languages; ++i) {
        texts.push_back(Unescape(i < row.size() ? row[i] : row[0]));
    }
    std::string key = Unescape(row[0]);
    if (table.contains(key)) {
        engine::Log::Error("[Translations] Dictionary has already contains key - " +
                           engine::LogQuote(key, kQuotedCellLimit));
        return;
    }
    table.emplace(std::move(key), std::move(texts));
}

}  // namespace Vendra::Plugins::SheetDownloader
