#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/LogQuote.h"
#include "engine/platform/Files.h"

namespace engine {

DataFolderLock::DataFolderLock(std::string folder) : m_folder(std::move(folder)) {}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

DataFolderLock::Result DataFolderLock::Acquire() {
    const std::string path = Files::JoinPath(m_folder, kLockFileName);
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (m_fd < 0) {
        m_problem = path + " cannot be opened: " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        return Result::Held;
    }
    const int error = errno;
    ::close(m_fd);
    m_fd = -1;
    if (error == EWOULDBLOCK) {
        return Result::HeldElsewhere;
    }
    m_problem = path + " cannot be locked: " + std::strerror(error);
    return Result::Unavailable;
}

bool DataFolderLock::ForwardShortcut(const std::string& type) const {
    return Files::WriteTextAtomic(Files::JoinPath(m_folder, kShortcutFileName), type);
}

std::optional<std::string> DataFolderLock::TakeForwardedShortcut() const {
    const std::string path = Files::JoinPath(m_folder, kShortcutFileName);
    if (!Files::Exists(path)) {
        return std::nullopt;
    }
    std::optional<std::string> text = Files::ReadText(path);
    std::remove(path.c_str());
    if (!text) {
        return std::nullopt;
    }
    const bool printable =
        !text->empty() && text->size() <= kMaxShortcutBytes &&
        std::all_of(text->begin(), text->end(), [](char c) { return c > 0x20 && c < 0x7f; });
    if (!printable) {
        Log::Warning("[Data folder] Dropped a forwarded shortcut that is not one: \"" +
                     LogQuote(*text, kMaxShortcutBytes) + "\"");
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
