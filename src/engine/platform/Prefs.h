#pragma once
// Prefs: the persistent preferences store the game keeps its settings and progress in: integers
// and strings by key. SqlitePrefs is the desktop store, MemoryPrefs the in-memory one for tests.
//
// The store is typed: a key holds either an int or a string. Getting an int from a key that holds
// a string (or the reverse) gives the default, as does a missing key; HasKey is true for either
// type. A set replaces the value and its type. Deleting a missing key does nothing.
//
// Every set is saved before it returns; there is no Save() to call. Failures never throw: the
// store logs an error line, keeps serving values and reports the problem through Ok() and
// LastError().
//
// The calls are not const because any of them may record a failure. Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    virtual ~Prefs() = default;

    bool HasKey(std::string_view key) { return DoHasKey(key); }
    int GetInt(std::string_view key, int defaultValue = 0) { return DoGetInt(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return DoGetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) { DoSetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) { DoSetString(key, value); }
    void DeleteKey(std::string_view key) { DoDeleteKey(key); }

    // True while values are being kept for the next run. False while the store cannot save: its
    // folder cannot be written (it works from memory for this run), or a write is waiting for the
    // disk (another program holds the store, the disk is full) and will be saved with a later one.
    virtual bool Ok() const = 0;
    // The most recent problem in words, kept after a recovery; empty when there was none.
    virtual const std::string& LastError() const = 0;

protected:
    // The defaults live on the public wrappers above, so an override cannot change them.
    virtual bool DoHasKey(std::string_view key) = 0;
    virtual int DoGetInt(std::string_view key, int defaultValue) = 0;
    virtual std::string DoGetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void DoSetInt(std::string_view key, int value) = 0;
    virtual void DoSetString(std::string_view key, std::string_view value) = 0;
    virtual void DoDeleteKey(std::string_view key) = 0;
};

}  // namespace engine
