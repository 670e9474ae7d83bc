#include "engine/render/SpriteResidency.h"

#include <algorithm>
#include <chrono>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

SpriteResidency::SpriteResidency()
    : m_clock([] {
          return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {
    m_now = m_clock();
}

void SpriteResidency::SetClock(Clock clock) {
    if (clock) {
        m_clock = std::move(clock);
        m_now = m_clock();
    }
}

void SpriteResidency::SetIdleLimits(uint64_t frames, double seconds) {
    m_idleFrames = frames;
    m_idleSeconds = seconds;
}

void SpriteResidency::SetBudget(size_t bytes, uint64_t idleFrames, double idleSeconds) {
    m_budgetBytes = bytes;
    m_budgetIdleFrames = idleFrames;
    m_budgetIdleSeconds = idleSeconds;
}

void SpriteResidency::BeginFrame() {
    ++m_frame;
    m_now = m_clock();
}

void SpriteResidency::Track(Sprite& sprite) {
    const bool known = std::any_of(m_sprites.begin(), m_sprites.end(),
                                   [&](const Ref<Sprite>& s) { return s.Get() == &sprite; });
    if (!known) {
        m_sprites.emplace_back(&sprite);
    }
}

int SpriteResidency::Sweep(const Renderer& renderer) {
    int released = 0;
    std::erase_if(m_sprites, [&](const Ref<Sprite>& entry) {
        Sprite* sprite = entry.Get();
        if (!sprite) {
            return true;
        }
        sprite->DropReplaced();
        if (!sprite->HoldsTextureOf(renderer)) {
            sprite->ForgetTracking(renderer);
            return true;
        }
        if (!IsIdle(*sprite, m_idleFrames, m_idleSeconds)) {
            return false;
        }
        sprite->Release();
        sprite->ForgetTracking(renderer);
        ++released;
        return true;
    });
    return released + ReleaseOverBudget(renderer);
}

bool SpriteResidency::IsIdle(const Sprite& sprite, uint64_t frames, double seconds) const {
    return m_frame - std::min(m_frame, sprite.LastDrawnFrame()) >= frames &&
           m_now - sprite.LastDrawnTime() >= seconds;
}

int SpriteResidency::ReleaseOverBudget(const Renderer& renderer) {
    size_t held = ResidentBytes(renderer);
    if (held <= m_budgetBytes) {
        return 0;
    }
    std::vector<Sprite*> idle;
    for (const Ref<Sprite>& entry : m_sprites) {
        if (Sprite* sprite = entry.Get();
            sprite && sprite->HoldsTextureOf(renderer) &&
            IsIdle(*sprite, m_budgetIdleFrames, m_budgetIdleSeconds)) {
            idle.push_back(sprite);
        }
    }
    std::sort(idle.begin(), idle.end(), [](const Sprite* a, const Sprite* b) {
        return a->LastDrawnFrame() < b->LastDrawnFrame();
    });
    int released = 0;
    for (Sprite* sprite : idle) {
        if (held <= m_budgetBytes) {
            break;
        }
        held -= std::min(held, sprite->TextureBytes());
        sprite->Release();
        ++released;
    }
    // Released sprites no longer hold a texture: the next sweep forgets them.
    return released;
}

size_t SpriteResidency::ResidentBytes(const Renderer& renderer) const {
    size_t bytes = 0;
    for (const Ref<Sprite>& entry : m_sprites) {
        if (const Sprite* sprite = entry.Get(); sprite && sprite->HoldsTextureOf(renderer)) {
            bytes += sprite->TextureBytes();
        }
    }
    return bytes;
}

}  // namespace engine
