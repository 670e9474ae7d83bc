#pragma once
// ScratchMount: a file system mounted over a test's folder for the life of the test: a small
// tmpfs (a disk that fills up), or a read-only bind of the folder onto itself (a read-only data
// folder that stops root too, whom permission bits do not stop). Unmounted in the destructor.
//
// Needs the right to mount (root, or a kernel that lets this user); Ok() is false where the kernel
// refuses, with the reason in Why(), and the test then skips.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kq_reliability {

class ScratchMount {
public:
    // A tmpfs of `bytes` over `folder` (which must exist).
    static ScratchMount Tmpfs(const std::string& folder, size_t bytes) {
        ScratchMount mount(folder);
        const std::string options = "size=" + std::to_string(bytes);
        mount.Check(::mount("kq-test", folder.c_str(), "tmpfs", 0, options.c_str()), "tmpfs");
        return mount;
    }
    // `folder` as it is, read-only: a bind onto itself, then remounted read-only.
    static ScratchMount ReadOnly(const std::string& folder) {
        ScratchMount mount(folder);
        if (mount.Check(::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr),
                        "bind")) {
            mount.Check(::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                                nullptr),
                        "read-only remount");
        }
        return mount;
    }

    ScratchMount(ScratchMount&& other) noexcept
        : m_folder(std::move(other.m_folder)), m_mounted(other.m_mounted), m_why(other.m_why) {
        other.m_mounted = false;
    }
    ScratchMount& operator=(ScratchMount&&) = delete;
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;
    ~ScratchMount() {
        if (m_mounted) {
            ::umount2(m_folder.c_str(), MNT_DETACH);
        }
    }

    bool Ok() const { return m_mounted && m_why.empty(); }
    const std::string& Why() const { return m_why; }

private:
    explicit ScratchMount(std::string folder) : m_folder(std::move(folder)) {}

    bool Check(int result, const char* what) {
        if (result == 0) {
            m_mounted = true;
            return true;
        }
        m_why = std::string("the kernel refused the ") + what + " mount: " + std::strerror(errno);
        return false;
    }

    std::string m_folder;
    bool m_mounted = false;
    std::string m_why;
};

}  // namespace kq_reliability
