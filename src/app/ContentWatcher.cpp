/*
 * Watches the content and art folders through inotify on a thread of its own and runs a build
 * there once a burst of changes has settled. Work sleeps in poll, ReadEvents sorts the events, and
 * the finished result waits in m_ready under the mutex until TakeUpdate collects it. The folder
 * map needs no lock: the constructor fills it before the thread starts, and after that only the
 * thread uses it.
 */
#include "app/ContentWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <initializer_list>

#include "engine/core/Log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Editors save through a temporary file and a rename, sometimes in several writes: a build starts
// once the folder has been quiet this long.
constexpr int kSettleMilliseconds = 40;
// IN_CLOSE_WRITE reports a file once its writer has closed it, and the move events catch saves
// made by renaming. IN_ONLYDIR makes adding a watch fail on anything but a folder.
constexpr uint32_t kEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ONLYDIR;

bool EndsWithOneOf(const std::string& name, std::initializer_list<const char*> endings) {
    for (const char* ending : endings) {
        const std::string suffix(ending);
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return name.front() != '.';  // an editor's hidden scratch file is not one
        }
    }
    return false;
}

bool IsSource(const std::string& name) {
    return EndsWithOneOf(name, {".scene", ".csv", ".json", ".md", ".anim"});
}

bool IsPicture(const std::string& name) {
    return EndsWithOneOf(name, {".svg", ".png"});
}

}  // namespace

ContentWatcher::ContentWatcher(kq_content::LiveBuildFolders folders,
                               std::unique_ptr<kq_content::LiveContentBuild> build)
    : m_folders(std::move(folders)), m_build(std::move(build)) {
    // Both descriptors are non-blocking: ReadEvents depends on it to stop once the queue is empty.
    // If either cannot be made, no thread starts and TakeUpdate stays empty.
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_inotify < 0 || m_wake < 0) {
        engine::Log::Error("--watch: cannot watch " + m_folders.content + " (inotify)");
        if (m_inotify >= 0) {
            close(m_inotify);
            m_inotify = -1;
        }
        return;
    }
    WatchTree(m_folders.content);
    // ReadEvents cuts this prefix off a watched folder to name a picture: with "/g/art" here,
    // b.png in "/g/art/ui" becomes "art/ui/b.png".
    m_art = (fs::path(m_folders.sourceAssets) / "art").lexically_normal().string();
    WatchTree(m_art);
    m_thread = std::thread([this] { Work(); });
}

ContentWatcher::~ContentWatcher() {
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof one);
        // The wake event ends the thread's poll, but a build already running is finished first, so
        // this can wait. The descriptors are closed only after the join because the thread still
        // uses them.
        m_thread.join();
    }
    if (m_inotify >= 0) {
        close(m_inotify);
    }
    if (m_wake >= 0) {
        close(m_wake);
    }
}

std::optional<ContentWatcher::Update> ContentWatcher::TakeUpdate() {
    std::lock_guard lock(m_mutex);
    std::optional<Update> update = std::move(m_ready);
    // A moved-from optional still holds a value, so without the reset the next call would hand out
    // an emptied update.
    m_ready.reset();
    return update;
}

void ContentWatcher::WatchTree(const std::string& folder) {
    const int watch = inotify_add_watch(m_inotify, folder.c_str(), kEvents);
    if (watch < 0) {
        engine::Log::Warning("--watch: cannot watch " + folder);
        return;
    }
    m_folderOf[watch] = folder;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // inotify does not watch subfolders by itself, hence the recursion. Symbolic links are
        // skipped, which keeps a link to a parent folder from recursing forever.
        if (entry.is_directory(error) && !entry.is_symlink(error)) {
            WatchTree(entry.path().string());
        }
    }
}

// Drains the queue, appends changed pictures to `art` and returns whether anything seen calls for
// a build.
bool ContentWatcher::ReadEvents(std::vector<std::string>& art) {
    bool relevant = false;
    alignas(inotify_event) std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t length = read(m_inotify, buffer.data(), buffer.size());
        if (length <= 0) {
            return relevant;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            // Records vary in length: the name that follows the header takes event->len bytes,
            // padding included.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const std::string name = event->len > 0 ? std::string(event->name) : std::string();
            const auto folder = m_folderOf.find(event->wd);
            fprintf(stderr, "EVENT %s %s %x\n",
                    folder != m_folderOf.end() ? folder->second.c_str() : "?", name.c_str(),
                    event->mask);
            if ((event->mask & IN_ISDIR) != 0) {
                // A new category folder (or one moved in) is watched as well.
                if ((event->mask & (IN_CREATE | IN_MOVED_TO)) != 0 && folder != m_folderOf.end() &&
                    name != "." && name != "..") {
                    WatchTree(folder->second + "/" + name);
                }
                relevant = true;
            } else if (folder != m_folderOf.end() && IsPicture(name) &&
                       folder->second.rfind(m_art, 0) == 0) {
                // The asset's path in the assets folder: what the levels' cache knows it by.
                art.push_back("art" + folder->second.substr(m_art.size()) + "/" + name);
                relevant = true;
            } else if (IsSource(name)) {
                relevant = true;
            }
        }
    }
}

void ContentWatcher::Work() {
    std::optional<Clock::time_point> firstChange;
    std::vector<std::string> art;
    for (;;) {
        std::array<pollfd, 2> fds{pollfd{m_inotify, POLLIN, 0}, pollfd{m_wake, POLLIN, 0}};
        // Without a pending change the wait has no limit. With one, each new event restarts the 40
        // ms: changes at 0, 30 and 60 ms start the build at about 100 ms, with firstChange still
        // at 0.
        const int ready = poll(fds.data(), fds.size(), firstChange ? kSettleMilliseconds : -1);
        if (ready < 0 && errno != EINTR) {
            return;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            return;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            if (ReadEvents(art) && !firstChange) {
                firstChange = Clock::now();
            }
            continue;  // wait until the folder is quiet
        }
        if (!firstChange) {
            continue;
        }
        // The build runs outside the lock so that TakeUpdate never waits for it. Braced
        // initialisers are evaluated in order, so the last time is taken after the build. Changes
        // made meanwhile queue up in inotify and start another round.
        Update update{m_build->Run(), std::move(art), *firstChange, Clock::now()};
        art.clear();
        firstChange.reset();
        std::lock_guard lock(m_mutex);
        // Replacing an uncollected update outright would lose its changed levels and pictures, so
        // they are joined to the new one; a name may then appear twice.
        if (m_ready) {
            // The frame loop has not taken the last one yet: this one includes it.
            update.firstChange = std::min(update.firstChange, m_ready->firstChange);
            update.build.tableChanged = update.build.tableChanged || m_ready->build.tableChanged;
            update.build.changedLevels.insert(update.build.changedLevels.end(),
                                              m_ready->build.changedLevels.begin(),
                                              m_ready->build.changedLevels.end());
            update.changedArt.insert(update.changedArt.end(), m_ready->changedArt.begin(),
                                     m_ready->changedArt.end());
        }
        m_ready = std::move(update);
    }
}

}  // namespace app
