#pragma once
// DataFolderLock: one game per data folder. The app takes it before anything opens the folder's
// store; a second start on the same folder finds it held and ends, so two games never write the
// same progress (the last writer would win and the other's successes would be lost).
//
// The lock is an exclusive flock on "<folder>/kinquest.lock", held for the life of the object and
// released by the kernel when the process ends in any way, a kill included; the file itself stays.
//
//   Acquire finds                         | result
//   --------------------------------------+-------------------------------------------------------
//   no other holder                       | Held
//   another process holding it            | HeldElsewhere
//   a folder where the file cannot be     | Unavailable: the caller goes on without it (nothing
//   made (read-only, missing)             | can be saved there, so nothing can be lost)
//
// Shortcut hand-over: a second start given a launcher shortcut writes its type to
// "<folder>/shortcut-request" (ForwardShortcut) instead of dropping it; the running game polls
// TakeForwardedShortcut and routes it as if it had been started with it. The file is outside
// input: a type that is not a short run of printable ASCII is dropped with a warning line.
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Result { Held, HeldElsewhere, Unavailable };
    static constexpr const char* kLockFileName = "kinquest.lock";
    static constexpr const char* kShortcutFileName = "shortcut-request";
    static constexpr size_t kMaxShortcutBytes = 256;

    explicit DataFolderLock(std::string folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Result Acquire();
    // The reason the lock is unavailable, for a warning line; empty otherwise.
    const std::string& Problem() const { return m_problem; }

    // From the second start: hands `type` to the game holding the folder. False when the file
    // cannot be written.
    bool ForwardShortcut(const std::string& type) const;
    // In the game holding the folder: a shortcut forwarded since the last call, once.
    std::optional<std::string> TakeForwardedShortcut() const;

private:
    std::string m_folder;
    int m_fd = -1;
    std::string m_problem;
};

}  // namespace engine
