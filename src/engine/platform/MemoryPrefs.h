#pragma once
// MemoryPrefs: a Prefs that keeps its values in memory only. Tests of game code use it as the
// store (and read its write log to see what was saved); SqlitePrefs falls back to one when its
// folder cannot be written, so that the session still reads back what it set.
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/Prefs.h"

namespace engine {

class MemoryPrefs : public Prefs {
public:
    bool Ok() const override { return true; }
    const std::string& LastError() const override { return m_noError; }

    // Every set and delete in call order, written "SetInt key 3", "SetString key text",
    // "DeleteKey key".
    const std::vector<std::string>& Writes() const { return m_writes; }
    void ClearWrites() { m_writes.clear(); }

protected:
    bool DoHasKey(std::string_view key) override;
    int DoGetInt(std::string_view key, int defaultValue) override;
    std::string DoGetString(std::string_view key, std::string_view defaultValue) override;
    void DoSetInt(std::string_view key, int value) override;
    void DoSetString(std::string_view key, std::string_view value) override;
    void DoDeleteKey(std::string_view key) override;

private:
    using Value = std::variant<int, std::string>;
    std::map<std::string, Value, std::less<>> m_values;
    std::vector<std::string> m_writes;
    std::string m_noError;
};

}  // namespace engine
