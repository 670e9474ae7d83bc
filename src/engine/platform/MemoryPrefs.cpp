#include "engine/platform/MemoryPrefs.h"

namespace engine {

bool MemoryPrefs::DoHasKey(std::string_view key) {
    return m_values.find(key) != m_values.end();
}

int MemoryPrefs::DoGetInt(std::string_view key, int defaultValue) {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return defaultValue;
    }
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

std::string MemoryPrefs::DoGetString(std::string_view key, std::string_view defaultValue) {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return std::string(defaultValue);
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

void MemoryPrefs::DoSetInt(std::string_view key, int value) {
    m_values.insert_or_assign(std::string(key), value);
    m_writes.push_back("SetInt " + std::string(key) + " " + std::to_string(value));
}

void MemoryPrefs::DoSetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), std::string(value));
    m_writes.push_back("SetString " + std::string(key) + " " + std::string(value));
}

void MemoryPrefs::DoDeleteKey(std::string_view key) {
    const auto found = m_values.find(key);
    if (found != m_values.end()) {
        m_values.erase(found);
    }
    m_writes.push_back("DeleteKey " + std::string(key));
}

}  // namespace engine
