#pragma once
// FuzzScratchFolder: the one folder a fuzz target's iterations work in, made on first use under
// /dev/shm when the system has it (the stores sync every write to the disk, which memory makes
// cheap) and removed with everything in it when the fuzzer exits.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

#include "engine/platform/Files.h"

namespace fuzz {

class FuzzScratchFolder {
public:
    explicit FuzzScratchFolder(const std::string& prefix) {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            __builtin_trap();
        }
        m_path = pattern;
    }
    ~FuzzScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    FuzzScratchFolder(const FuzzScratchFolder&) = delete;
    FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }

    // An emptied folder "data" in the scratch folder holding `bytes` as `fileName`, as a store
    // would find its file at start; empty when the file cannot be written.
    std::string FreshDataFolderHolding(const std::string& fileName,
                                       std::span<const uint8_t> bytes) const {
        const std::string folder = m_path + "/data";
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::create_directory(folder, ignored);
        return engine::Files::WriteBytesAtomic(folder + "/" + fileName, bytes) ? folder
                                                                               : std::string();
    }

private:
    std::string m_path;
};

}  // namespace fuzz
