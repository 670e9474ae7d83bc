#pragma once
// AssetsFolderLookup: where the game reads its packaged assets from. The app calls Find once at
// start-up with what it knows of the run; every other part of the game asks Files.
//
// The first of these that applies wins:
//
//   place                                  applies when                        origin
//   --assets DIR                           given, even when DIR is missing      kCommandLine
//   <executable's folder>/../share/kinquest a folder: an installed game, at any  kInstalled
//                                          prefix, also one extracted elsewhere
//   $KINQUEST_ASSETS                       set, absolute and a folder           kEnvironment
//   the build's staged assets folder       a folder: a developer's build        kStaged
//   none of these                          the staged folder if there is one,   kNotFound
//                                          else the installed place
//
// --assets is kept even when missing so that the error screen names the folder the player gave;
// kNotFound names a real candidate for the same reason. An installed game comes before the
// variable so that a stray $KINQUEST_ASSETS can never make the packaged game read other files:
// --assets is the one way to override an install. A variable that is set but unusable is skipped
// with a warning.
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace engine {

class AssetsFolderLookup {
public:
    static constexpr const char* kEnvironmentVariable = "KINQUEST_ASSETS";

    enum class Origin { kCommandLine, kInstalled, kEnvironment, kStaged, kNotFound };

    struct Places {
        std::string requested;       // --assets, empty when not given
        std::string executablePath;  // the running executable, empty when unknown
        SystemLanguage::Environment environment;
        std::string stagedFolder;  // the build's staged folder, empty in a build without one
    };

    struct Found {
        std::string folder;
        Origin origin = Origin::kNotFound;
    };

    static Found Find(const Places& places);

    // Where an installed executable at `executablePath` keeps its assets; empty for an empty path.
    static std::string InstalledFolderFor(const std::string& executablePath);

    // The running process's executable (/proc/self/exe), empty when it cannot be read.
    static std::string RunningExecutable();

    // A few words for the log line that says which folder was chosen.
    static const char* Describe(Origin origin);
};

}  // namespace engine
