#include "engine/platform/Platform.h"

namespace engine {
namespace {

Platform g_empty;
Platform* g_current = nullptr;

}  // namespace

Platform& Platform::Current() { return g_current ? *g_current : g_empty; }

ScopedPlatform::ScopedPlatform(Platform platform) : m_platform(std::move(platform)), m_previous(g_current) {
    g_current = &m_platform;
}

ScopedPlatform::~ScopedPlatform() { g_current = m_previous; }

}  // namespace engine
