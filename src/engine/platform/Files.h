#pragma once
// Files: the two folders the game reads and writes, and the file operations on them.
//   - the packaged assets folder: read only (scenes, bundles, art, the offline translation table);
//   - the writable data folder: preferences, logs, analytics, the shared screenshot.
// The app builds one Files from its command line (the assets folder AssetsFolderLookup finds, the
// data folder of --data-dir, else DefaultDataFolder()) and hands it to the game. The path operations are static so that services needing only a path
// (the preferences store) do not need an instance.
//
// Writes are atomic: the new contents go to a temporary file beside the target, are flushed to the
// disk, and are then renamed over the target, and the folder is flushed too. A reader, a crash or
// a power cut sees either the old file or the new one, never a mix. On failure the old file is
// left as it was, no temporary file is left behind, an error line is logged and false returned.
// Reads log nothing: whether a missing file is an error is for the caller to say.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    Files(std::string assetsFolder, std::string dataFolder);

    const std::string& AssetsFolder() const { return m_assetsFolder; }
    const std::string& DataFolder() const { return m_dataFolder; }
    // A path inside the assets / data folder; see JoinPath for how `relative` is read.
    std::string AssetPath(std::string_view relative) const;
    std::string DataPath(std::string_view relative) const;

    // $XDG_DATA_HOME/kinquest, or $HOME/.local/share/kinquest when that is unset, empty or not
    // absolute (as the XDG rules say), or the account's home from the password database when
    // $HOME is unset too.
    static std::string DefaultDataFolder();

    // `folder` + "/" + `relative`, with exactly one slash between them. `relative` is always
    // taken as inside `folder`, even with a leading slash: asset names are written "/name.json".
    static std::string JoinPath(std::string_view folder, std::string_view relative);

    // Creates the folder and any missing parents (mkdir -p). True when it exists as a folder
    // afterwards; otherwise logs why and returns false.
    static bool EnsureFolder(const std::string& path);

    static bool Exists(const std::string& path);

    // The whole file; nullopt when it is missing, is a folder, or cannot be read.
    static std::optional<std::string> ReadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);

    // Replaces the file at `path` atomically (see above). The folder must exist.
    static bool WriteTextAtomic(const std::string& path, std::string_view text);
    static bool WriteBytesAtomic(const std::string& path, std::span<const uint8_t> bytes);

private:
    static bool WriteAtomic(const std::string& path, const char* data, size_t size);

    std::string m_assetsFolder;
    std::string m_dataFolder;
};

}  // namespace engine
