#include "engine/platform/FakeDevice.h"

namespace engine {

void FakeDevice::SetScreenSize(int width, int height) {
    // Same contract as the desktop: a size below 1 x 1 is refused, so AspectRatio never divides by
    // zero in a test either.
    if (width < 1 || height < 1) {
        return;
    }
    m_screenWidth = width;
    m_screenHeight = height;
}

bool FakeDevice::OpenUrl(const std::string& url) {
    m_openedUrls.push_back(url);
    return m_openUrlResult;
}

}  // namespace engine
