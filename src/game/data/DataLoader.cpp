#include "game/data/DataLoader.h"

#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/LogQuote.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"

namespace Vendra::Data {
namespace {

// The stored value as text. The store is typed, so a key that holds an integer (never written by
// the game) reads as an empty string; its number is kept instead so that it can be kept aside.
std::string StoredText(engine::Prefs& prefs, const std::string& key) {
    std::string text = prefs.GetString(key);
    if (text.empty()) {
        const int low = prefs.GetInt(key, std::numeric_limits<int>::min());
        const int high = prefs.GetInt(key, std::numeric_limits<int>::max());
        if (low == high) {
            text = std::to_string(low);
        }
    }
    return text;
}

// The dropped fields for the log line, at most a handful of them named.
std::string NameFields(const std::vector<std::string>& fields) {
    constexpr size_t kNamed = 8;
    std::string text;
    for (size_t i = 0; i < fields.size() && i < kNamed; ++i) {
        text += (i ? ", " : "") + fields[i];
    }
    if (fields.size() > kNamed) {
        text += " and " + std::to_string(fields.size() - kNamed) + " more";
    }
    return text;
}

}  // namespace

void DataLoader::SaveData(engine::Prefs* prefs, const DataBase& data) {
    const std::string json = data.ToJson();
    // Stored (and committed) before the line is written: whoever reads "Save data: " in the log
    // may take the record as safe on disk, even if the process is killed a moment later. A store
    // that could not write it keeps it for its next write, and the line waits for that save.
    if (!prefs) {
        engine::Log::Error("[Save] There is no preferences store; the progress is not saved");
        return;
    }
    prefs->SetString(m_prefsKey, json);
    if (!prefs->Ok()) {
        engine::Log::Error("[Save] The progress is not saved to disk (" + prefs->LastError() +
                           "); it is kept for this run");
        return;
    }
    engine::Log::Info("Save data: " + json);
}

std::optional<DataBase> DataLoader::LoadData(engine::Prefs* prefs) {
    if (!prefs || !prefs->HasKey(m_prefsKey)) {
        engine::Log::Info("No saved games");
        return std::nullopt;
    }
    const std::string text = StoredText(*prefs, m_prefsKey);
    // The stored text is outside input: a damaged or planted record of megabytes must not fill
    // the log, nor forge lines of its own.
    engine::Log::Info("Load saved data: " + engine::LogQuote(text));
    std::string error;
    std::vector<std::string> dropped;
    std::optional<DataBase> record = DataBase::FromJson(text, error, &dropped);
    if (record && !dropped.empty()) {
        // The record stays where it is (it still reads the same way until the next save replaces
        // it); the copy keeps the exact text for whoever wants to see what went wrong.
        const std::string aside = m_prefsKey + kCorruptSuffix;
        prefs->SetString(aside, text);
        engine::Log::Error("The saved progress has fields that do not read (" +
                           NameFields(dropped) +
                           "); they start at their defaults, the rest is applied, and the text was "
                           "kept as \"" +
                           aside + "\"");
    }
    if (!record) {
        const std::string aside = m_prefsKey + kCorruptSuffix;
        prefs->SetString(aside, text);
        prefs->DeleteKey(m_prefsKey);
        engine::Log::Error("The saved progress is not a valid record (" + error +
                           "); it was kept as \"" + aside +
                           "\" and the game starts without saved progress");
    }
    return record;
}

void DataLoader::ClearProgress(engine::Prefs* prefs) {
    if (prefs) {
        prefs->DeleteKey(m_prefsKey);
    }
}

}  // namespace Vendra::Data
