#pragma once
// ReadOnlyFile: makes one file read-only for this process for the life of a test: its permission
// bits, and for root (whom permission bits do not stop) the file system's immutable flag. Ok() is
// false when neither binds, e.g. root on a file system without the flag; the test then skips.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "StoreFiles.h"

namespace kq_reliability {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(std::string path) : m_path(std::move(path)) {
        ::chmod(m_path.c_str(), 0444);
        if (PermissionsBindUs()) {
            m_ok = true;
            return;
        }
        m_immutable = SetImmutable(true);
        m_ok = m_immutable;
    }
    ~ReadOnlyFile() {
        if (m_immutable) {
            SetImmutable(false);
        }
        ::chmod(m_path.c_str(), 0644);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool Ok() const { return m_ok; }

private:
    bool SetImmutable(bool on) {
        const int fd = ::open(m_path.c_str(), O_RDONLY);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::string m_path;
    bool m_ok = false;
    bool m_immutable = false;
};

}  // namespace kq_reliability
