#include "engine/platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Closes the descriptor when the scope ends, unless Close() already did and reported the result.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // close() can report a delayed write error, so the writer checks it.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

std::string ErrorText(int error) {
    return std::system_category().message(error);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Hidden, and unique per process and call, so concurrent writers never share one.
    return folder + "." + name + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

template <class Buffer>
std::optional<Buffer> ReadWhole(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        return std::nullopt;
    }
    struct stat info {};
    // Only regular files: a folder cannot be read, and a pipe or device could block for ever.
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    Buffer buffer;
    buffer.reserve(static_cast<size_t>(info.st_size));
    char chunk[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return buffer;
        }
        buffer.insert(buffer.end(), chunk, chunk + got);
    }
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL); the file is in
// place by then, so this only ever warns.
void SyncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen() || (::fsync(fd.Get()) != 0 && errno != EINVAL)) {
        Log::Warning("[Files] Could not flush the folder " + folder + ": " + ErrorText(errno));
    }
}

}  // namespace

Files::Files(std::string assetsFolder, std::string dataFolder)
    : m_assetsFolder(std::move(assetsFolder)), m_dataFolder(std::move(dataFolder)) {}

std::string Files::AssetPath(std::string_view relative) const {
    return JoinPath(m_assetsFolder, relative);
}

std::string Files::DataPath(std::string_view relative) const {
    return JoinPath(m_dataFolder, relative);
}

std::string Files::DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {
        return JoinPath(dataHome, "kinquest");
    }
    std::string home;
    if (const char* homeVariable = std::getenv("HOME"); homeVariable && homeVariable[0]) {
        home = homeVariable;
    } else {
        struct passwd entry {};
        struct passwd* found = nullptr;
        char text[4096];
        if (::getpwuid_r(::getuid(), &entry, text, sizeof text, &found) == 0 && found &&
            found->pw_dir) {
            home = found->pw_dir;
        }
    }
    if (home.empty()) {
        home = ".";
    }
    return JoinPath(JoinPath(home, ".local/share"), "kinquest");
}

std::string Files::JoinPath(std::string_view folder, std::string_view relative) {
    while (!relative.empty() && relative.front() == '/') {
        relative.remove_prefix(1);
    }
    if (folder.empty()) {
        return std::string(relative);
    }
    std::string joined(folder);
    if (joined.back() != '/') {
        joined.push_back('/');
    }
    joined.append(relative);
    return joined;
}

bool Files::EnsureFolder(const std::string& path) {
    if (path.empty()) {
        Log::Error("[Files] Could not create a folder: the path is empty");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (std::filesystem::is_directory(path)) {
        return true;
    }
    if (!error) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    Log::Error("[Files] Could not create the folder " + path + ": " + error.message());
    return false;
}

bool Files::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    return ReadWhole<std::string>(path);
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(const std::string& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

bool Files::WriteTextAtomic(const std::string& path, std::string_view text) {
    return WriteAtomic(path, text.data(), text.size());
}

bool Files::WriteBytesAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    return WriteAtomic(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::WriteAtomic(const std::string& path, const char* data, size_t size) {
    const std::string temporary = TemporaryPathBeside(path);
    const auto fail = [&](const char* step, int error) {
        ::unlink(temporary.c_str());
        Log::Error("[Files] Could not write " + path + " (" + step + "): " + ErrorText(error) +
                   "; the old file is unchanged");
        return false;
    };

    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.IsOpen()) {
        return fail("creating a temporary file beside it", errno);
    }
    if (!WriteAll(fd.Get(), data, size)) {
        return fail("writing", errno);
    }
    if (::fsync(fd.Get()) != 0) {
        return fail("flushing to disk", errno);
    }
    if (!fd.Close()) {
        return fail("closing", errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("replacing the old file", errno);
    }
    SyncFolder(FolderOf(path));
    return true;
}

}  // namespace engine
