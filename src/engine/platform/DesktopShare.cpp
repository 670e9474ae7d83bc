#include "engine/platform/DesktopShare.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopShare::ShareImage(const std::string& text, const std::string& imagePath) {
    Log::Info("[Share] " + text);
    if (imagePath.empty()) {
        Log::Error("[Share] no picture to open");
        return;
    }
    // A relative path that starts with '-' would read as an option of the viewer.
    const std::string path = imagePath.front() == '-' ? "./" + imagePath : imagePath;
    m_launcher.Launch({m_opener, path});
}

}  // namespace engine
