#pragma once
// FuzzScratchFolder: the one folder a fuzz target's iterations work in, made on first use under
// /dev/shm when the system has it (the stores sync every write to the disk, which memory makes
// cheap) and removed with everything in it when the fuzzer exits.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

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

private:
    std::string m_path;
};

}  // namespace fuzz
