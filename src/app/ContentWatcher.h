#pragma once
// ContentWatcher: the worker of live authoring (`kinquest --watch DIR`). It watches the content
// folder and the checkout's art folder, and every folder below them, through inotify; when a source
// changes (a scene, a table, a template piece, the art catalogue, a picture), it waits until the
// writes have settled for a moment, runs the whole content pipeline (LiveContentBuild) on its own
// thread and leaves the result in a mailbox that the frame loop empties with TakeUpdate. Changes
// made while a build runs start the next build once it ends; an update not yet taken is merged into
// the next one, keeping the earliest change time. The names of changed files are only compared with
// the sources' endings; none becomes part of a command.
//
// Who calls it: LiveReload, on the main thread: construction, TakeUpdate once a frame, the end.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LiveContentBuild.h"

namespace app {

class ContentWatcher {
public:
    using Clock = std::chrono::steady_clock;

    struct Update {
        kq_content::LiveBuildResult build;
        std::vector<std::string> changedArt;  // "art/bg/kitchen.svg": pictures saved since
        Clock::time_point firstChange;        // the earliest change this build includes
        Clock::time_point built;
    };

    // Starts watching `folders.content`; Watching() says whether inotify could be set up.
    // `build` is the one that staged the first version: it remembers what it measured, so the
    // first reload measures only what the edit changed. It runs on the worker from here on.
    ContentWatcher(kq_content::LiveBuildFolders folders,
                   std::unique_ptr<kq_content::LiveContentBuild> build);
    ~ContentWatcher();
    ContentWatcher(const ContentWatcher&) = delete;
    ContentWatcher& operator=(const ContentWatcher&) = delete;

    bool Watching() const { return m_inotify >= 0; }
    std::optional<Update> TakeUpdate();

private:
    void Work();
    void WatchTree(const std::string& folder);
    // Reads the pending events; true when one of them concerns a source. Pictures go to `art`.
    bool ReadEvents(std::vector<std::string>& art);

    kq_content::LiveBuildFolders m_folders;
    std::unique_ptr<kq_content::LiveContentBuild> m_build;  // the worker's
    int m_inotify = -1;
    int m_wake = -1;                        // an eventfd that ends the worker's wait
    std::string m_art;                      // the checkout's assets/art
    std::map<int, std::string> m_folderOf;  // inotify watch -> folder; worker only after start
    std::mutex m_mutex;
    std::optional<Update> m_ready;
    std::thread m_thread;
};

}  // namespace app
