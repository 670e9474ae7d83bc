#pragma once
// DesktopShare: the desktop has no share sheet, so the picture is opened with the system's viewer
// (`xdg-open PATH`, the path as one argument) and the text goes to the log as "[Share] TEXT". The
// app creates one; main thread only.
#include <string>

#include "engine/platform/ProcessLauncher.h"
#include "engine/platform/Share.h"

namespace engine {

class DesktopShare : public Share {
public:
    explicit DesktopShare(std::string opener = "xdg-open") : m_opener(std::move(opener)) {}

    void ShareImage(const std::string& text, const std::string& imagePath) override;

    // Blocks until the viewers started so far have exited; for tests.
    void WaitForLaunchedPrograms() { m_launcher.WaitForAll(); }

private:
    std::string m_opener;
    ProcessLauncher m_launcher;
};

}  // namespace engine
