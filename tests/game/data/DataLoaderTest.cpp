// The save's log line is a promise: when "Save data: " is written, the record is already in the
// store (a crash test kills the game the moment it reads that line).
#include "game/data/DataLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefs.h"
#include "game/data/DataBase.h"

namespace Vendra::Data {
namespace {

// Reads the store at the moment the save line is written.
class StoreAtSaveLine : public engine::LogSink {
public:
    explicit StoreAtSaveLine(std::shared_ptr<engine::Prefs> prefs) : m_prefs(std::move(prefs)) {}
    void Write(engine::LogLevel, std::string_view line) override {
        if (line.rfind("Save data: ", 0) == 0) {
            storedThen = m_prefs->GetString("KQData", "<nothing>");
        }
    }
    std::string storedThen;

private:
    std::shared_ptr<engine::Prefs> m_prefs;
};

TEST(DataLoaderTest, TheSaveLineIsWrittenOnlyOnceTheRecordIsStored) {
    auto prefs = std::make_shared<engine::MemoryPrefs>();
    auto sink = std::make_shared<StoreAtSaveLine>(prefs);
    engine::Log::AddSink(sink);

    DataBase record;
    CategoryData category(ECategoryMenu::HandlingEmotions);
    category.Levels.emplace_back(0, true, false);
    record.Categories.push_back(category);
    DataLoader().SaveData(prefs.get(), record);
    engine::Log::RemoveSink(sink);

    EXPECT_EQ(sink->storedThen, record.ToJson());
}

// A store whose disk refuses the record: the record is handed to it, and the log never says saved.
class RefusingPrefs : public engine::MemoryPrefs {
public:
    bool Ok() const override { return false; }
    const std::string& LastError() const override { return m_error; }

private:
    std::string m_error = "database or disk is full";
};

TEST(DataLoaderTest, ARecordTheStoreCouldNotSaveIsNeverLoggedAsSaved) {
    auto prefs = std::make_shared<RefusingPrefs>();
    engine::ScopedLogCapture log;

    DataLoader().SaveData(prefs.get(), DataBase());
    EXPECT_FALSE(log.Contains("Save data: "));
    EXPECT_TRUE(
        log.Contains("[Save] The progress is not saved to disk (database or disk is full)"));
    EXPECT_TRUE(prefs->HasKey("KQData")) << "the store keeps it for its next write";
}

}  // namespace
}  // namespace Vendra::Data
