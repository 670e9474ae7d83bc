#include "engine/ui/KeyboardNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {

bool HasArea(const Rect& r) { return r.width > 0.0f && r.height > 0.0f; }

// A scroll view whose content holds `node` and whose viewport is on screen: the control can be
// scrolled into view even while its mask hides it.
ScrollRect* ScrollableAncestor(const Node& node) {
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        if (ScrollRect* scroll = n->GetComponent<ScrollRect>()) {
            const Node* content = scroll->Content();
            if (scroll->IsActiveAndEnabled() && content &&
                (content == &node || node.IsDescendantOf(*content))) {
                return scroll;
            }
        }
    }
    return nullptr;
}

// Rows top to bottom (a control joins the row whose first control's centre is within half that
// control's height of its own), each row left to right.
void SortInReadingOrder(std::vector<KeyboardNavigator::Candidate>& items) {
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a.bounds.Center().y < b.bounds.Center().y;
    });
    std::vector<KeyboardNavigator::Candidate> sorted;
    sorted.reserve(items.size());
    size_t rowStart = 0;
    while (rowStart < items.size()) {
        const Rect& first = items[rowStart].bounds;
        size_t rowEnd = rowStart + 1;
        while (rowEnd < items.size() &&
               items[rowEnd].bounds.Center().y - first.Center().y <= first.height * 0.5f) {
            ++rowEnd;
        }
        std::vector<KeyboardNavigator::Candidate> row(items.begin() + rowStart,
                                                      items.begin() + rowEnd);
        std::stable_sort(row.begin(), row.end(), [](const auto& a, const auto& b) {
            return a.bounds.Center().x < b.bounds.Center().x;
        });
        sorted.insert(sorted.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    items = std::move(sorted);
}

// True when a graphic of another branch of the tree catches the pointer at `point`: a panel
// drawn over the control. The control's own children and its ancestors (a button holding a badge
// that has no graphic of its own) do not hide it.
bool IsCovered(World& world, const Node& node, Vector2 point) {
    const RaycastHit hit = UiRaycaster::Raycast(world, point);
    return hit.node && hit.node.Get() != &node && !hit.node->IsDescendantOf(node) &&
           !node.IsDescendantOf(*hit.node);
}

}  // namespace

std::vector<KeyboardNavigator::Candidate> KeyboardNavigator::Candidates() const {
    const Vector2 screen = Canvas::ScreenSize();
    const Rect screenRect{0, 0, screen.x, screen.y};
    std::vector<Candidate> items;
    CanvasWalker::Walk(m_world, [&](const CanvasWalker::Visit& visit) {
        for (Selectable* selectable : visit.node.GetComponents<Selectable>()) {
            if (!selectable->IsEnabled() || !selectable->IsInteractable()) {
                continue;
            }
            const Rect bounds = CanvasSpace::Bounds(visit.toDevice, visit.node.LocalRect());
            Rect visible = CanvasSpace::Intersect(bounds, screenRect);
            if (visit.clipped) {
                visible = CanvasSpace::Intersect(visible, visit.clip);
            }
            if (HasArea(visible)) {
                // A control behind a panel (a settings or card window over a menu) is out of the
                // player's reach: the pointer would land on the panel, so the keyboard skips it.
                if (!IsCovered(m_world, visit.node, visible.Center())) {
                    items.push_back({selectable, bounds});
                }
                continue;
            }
            if (ScrollRect* scroll = ScrollableAncestor(visit.node)) {
                const Rect view = CanvasSpace::DeviceBounds(scroll->ViewRect());
                if (HasArea(CanvasSpace::Intersect(view, screenRect))) {
                    items.push_back({selectable, bounds});
                }
            }
        }
    });
    SortInReadingOrder(items);
    return items;
}

bool KeyboardNavigator::IsUsable(const Selectable* selectable) const {
    if (!selectable || !selectable->IsActiveAndEnabled() || !selectable->IsInteractable()) {
        return false;
    }
    for (const Candidate& c : Candidates()) {
        if (c.selectable == selectable) {
            return true;
        }
    }
    return false;
}

Selectable* KeyboardNavigator::Focused() const {
    Selectable* focused = m_focused.Get();
    return focused && focused->IsActiveAndEnabled() && focused->IsInteractable() ? focused
                                                                                 : nullptr;
}

void KeyboardNavigator::SetFocus(Selectable* selectable) {
    Selectable* old = m_focused.Get();
    if (old == selectable) {
        return;
    }
    if (old) {
        old->SetFocused(false);
    }
    m_focused = selectable;
    if (!selectable) {
        return;
    }
    selectable->SetFocused(true);
    if (ScrollRect* scroll = ScrollableAncestor(selectable->GetNode())) {
        scroll->ScrollToShow(selectable->GetNode());
    }
}

void KeyboardNavigator::ClearFocus() { SetFocus(nullptr); }

bool KeyboardNavigator::HandleKey(NavigationKey key) {
    Selectable* focused = Focused();
    if (!focused || !IsUsable(focused)) {
        const std::vector<Candidate> items = Candidates();
        if (items.empty()) {
            ClearFocus();
            return false;
        }
        SetFocus(items.front().selectable);
        return true;
    }
    switch (key) {
        case NavigationKey::Submit:
            focused->OnSubmit();
            return true;
        case NavigationKey::Next:
            return MoveInReadingOrder(1);
        case NavigationKey::Previous:
            return MoveInReadingOrder(-1);
        case NavigationKey::Up:
        case NavigationKey::Down:
        case NavigationKey::Left:
        case NavigationKey::Right:
            return focused->OnNavigateKey(key) || MoveInDirection(key);
    }
    return false;
}

bool KeyboardNavigator::MoveInReadingOrder(int step) {
    const std::vector<Candidate> items = Candidates();
    const Selectable* focused = m_focused.Get();
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const Candidate& c) { return c.selectable == focused; });
    if (it == items.end()) {
        return false;
    }
    const int count = static_cast<int>(items.size());
    const int index = static_cast<int>(it - items.begin());
    SetFocus(items[static_cast<size_t>(((index + step) % count + count) % count)].selectable);
    return true;
}

bool KeyboardNavigator::MoveInDirection(NavigationKey key) {
    const std::vector<Candidate> items = Candidates();
    const Selectable* focused = m_focused.Get();
    const auto self = std::find_if(items.begin(), items.end(),
                                   [&](const Candidate& c) { return c.selectable == focused; });
    if (self == items.end()) {
        return false;
    }
    // Device y grows downwards.
    Vector2 direction{0, 0};
    switch (key) {
        case NavigationKey::Up:
            direction = {0, -1};
            break;
        case NavigationKey::Down:
            direction = {0, 1};
            break;
        case NavigationKey::Left:
            direction = {-1, 0};
            break;
        default:
            direction = {1, 0};
            break;
    }
    const Vector2 from = self->bounds.Center();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : items) {
        if (c.selectable == focused) {
            continue;
        }
        const Vector2 offset = c.bounds.Center() - from;
        const float along = offset.x * direction.x + offset.y * direction.y;
        if (along <= 0.5f) {
            continue;
        }
        const float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = c.selectable;
        }
    }
    if (!best) {
        return false;
    }
    SetFocus(best);
    return true;
}

}  // namespace engine
