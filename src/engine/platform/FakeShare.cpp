#include "engine/platform/FakeShare.h"

namespace engine {

void FakeShare::ShareImage(const std::string& text, const std::string& imagePath) {
    m_shares.push_back({text, imagePath});
}

}  // namespace engine
