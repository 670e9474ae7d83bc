#include "engine/ui/DamageTracker.h"

#include <algorithm>

namespace engine {
namespace {

bool HasArea(const Rect& r) {
    return r.width > 0.0f && r.height > 0.0f;
}

Rect Union(const Rect& a, const Rect& b) {
    if (!HasArea(a)) {
        return b;
    }
    if (!HasArea(b)) {
        return a;
    }
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

bool Contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.XMax() >= inner.XMax() &&
           outer.YMax() >= inner.YMax();
}

}  // namespace

Rect DamageTracker::Compare(std::span<const Entry> entries, const Rect& screen) {
    ++m_frame;
    const bool whole = m_whole || !(screen == m_screen);
    m_whole = false;
    m_screen = screen;
    Rect damage;
    // Draws still there keep their order: one drawn before a draw it used to follow has moved
    // in the drawing order (what overlaps changed), which damages it as a change would.
    size_t lastOrder = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        auto found = m_previous.find(entry.key);
        if (found == m_previous.end()) {
            damage = Union(damage, entry.bounds);
            m_previous[entry.key] = {entry.signature, entry.bounds, i, m_frame};
            continue;
        }
        Previous& previous = found->second;
        const bool reordered = previous.order < lastOrder;
        lastOrder = std::max(lastOrder, previous.order);
        if (previous.frame == m_frame || reordered || previous.signature != entry.signature ||
            !(previous.bounds == entry.bounds)) {
            damage = Union(Union(damage, previous.bounds), entry.bounds);
        }
        previous = {entry.signature, entry.bounds, i, m_frame};
    }
    for (auto it = m_previous.begin(); it != m_previous.end();) {
        if (it->second.frame != m_frame) {
            damage = Union(damage, it->second.bounds);
            it = m_previous.erase(it);
        } else {
            ++it;
        }
    }
    if (whole) {
        return screen;
    }
    damage = Intersection(damage, screen);
    // A blur over part of the damage would read its own last result outside it: it is redrawn
    // whole, which can in turn reach another blur.
    for (bool grew = HasArea(damage); grew;) {
        grew = false;
        for (const Entry& entry : entries) {
            const Rect bounds = Intersection(entry.bounds, screen);
            if (entry.readsBehind && HasArea(Intersection(bounds, damage)) &&
                !Contains(damage, bounds)) {
                damage = Union(damage, bounds);
                grew = true;
            }
        }
    }
    return damage;
}

}  // namespace engine
