#include "engine/platform/AssetsFolderLookup.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

AssetsFolderLookup::Found AssetsFolderLookup::Find(const Places& places) {
    if (!places.requested.empty()) {
        return {places.requested, Origin::kCommandLine};
    }
    const std::string installed = InstalledFolderFor(places.executablePath);
    if (IsFolder(installed)) {
        return {installed, Origin::kInstalled};
    }
    if (places.environment) {
        const std::string value = places.environment(kEnvironmentVariable).value_or("");
        if (!value.empty() && value.front() == '/' && IsFolder(value)) {
            return {value, Origin::kEnvironment};
        }
        if (!value.empty()) {
            Log::Warning(std::string("[Assets] ") + kEnvironmentVariable +
                         " is not an absolute path to a folder; it is ignored");
        }
    }
    if (IsFolder(places.stagedFolder)) {
        return {places.stagedFolder, Origin::kStaged};
    }
    return {places.stagedFolder.empty() ? installed : places.stagedFolder, Origin::kNotFound};
}

std::string AssetsFolderLookup::InstalledFolderFor(const std::string& executablePath) {
    if (executablePath.empty()) {
        return {};
    }
    const fs::path prefix = fs::path(executablePath).parent_path().parent_path();
    return (prefix / "share" / "kinquest").string();
}

std::string AssetsFolderLookup::RunningExecutable() {
    std::error_code error;
    const fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string{} : path.string();
}

const char* AssetsFolderLookup::Describe(Origin origin) {
    switch (origin) {
        case Origin::kCommandLine:
            return "named by --assets";
        case Origin::kInstalled:
            return "installed beside the executable";
        case Origin::kEnvironment:
            return "named by $KINQUEST_ASSETS";
        case Origin::kStaged:
            return "the build's staged folder";
        case Origin::kNotFound:
            break;
    }
    return "not found";
}

}  // namespace engine
