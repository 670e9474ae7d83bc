#pragma once
// DataLoader: reads and writes the saved progress record (DataBase) under the preferences key
// "KQData" of the preferences store it is handed (null: the platform has none). Owned by
// ScenesDataBase for the run, which hands it its world's store.
//
// A stored text that is not a valid record is never thrown away silently: LoadData moves it to
// the key "KQData.corrupt" (replacing an older copy there), logs an error line, and answers as if
// nothing were stored, so the game starts with no progress and the next save writes a fresh
// record. A record with only some fields of the wrong kind is applied as far as it reads (see
// DataBase.h): its text is copied to "KQData.corrupt" too, one error line names the dropped
// fields, and "KQData" stays until the next save rewrites it whole. A platform without a
// preferences store reads as "no saved games" and saves nothing.
#include <optional>
#include <string>

#include "game/data/DataBase.h"

namespace engine {
class Prefs;
}

namespace Vendra::Data {

class DataLoader {
public:
    static constexpr const char* kCorruptSuffix = ".corrupt";

    // Stores the JSON text, then logs "Save data: <json>" once the store says it is on disk; a
    // store that cannot save (Ok() false) gets an error line instead, never the save line.
    void SaveData(engine::Prefs* prefs, const DataBase& data);
    // "No saved games" and none when nothing is stored; else "Load saved data: <text>" (quoted by
    // LogQuote: bounded, control bytes escaped) and the record parsed from the text (none when it
    // is not a record, see above).
    std::optional<DataBase> LoadData(engine::Prefs* prefs);
    // Deletes the stored record.
    void ClearProgress(engine::Prefs* prefs);

    const std::string& PrefsKey() const { return m_prefsKey; }

private:
    std::string m_prefsKey = "KQData";
};

}  // namespace Vendra::Data
