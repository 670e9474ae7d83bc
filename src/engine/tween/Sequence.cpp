#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

Sequence& Sequence::Insert(float atTime, Tween tween) {
    Child child;
    child.playable = std::make_unique<Tween>(std::move(tween));
    AddChild(ValidStart(atTime, "Insert"), std::move(child), "Insert");
    return *this;
}

Sequence& Sequence::Insert(float atTime, Sequence sequence) {
    Child child;
    child.playable = std::make_unique<Sequence>(std::move(sequence));
    AddChild(ValidStart(atTime, "Insert"), std::move(child), "Insert");
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    Child child;
    child.playable = std::make_unique<Tween>(std::move(tween));
    AddChild(m_duration, std::move(child), "Append");
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    Child child;
    child.callback = std::move(callback);
    AddChild(ValidStart(atTime, "InsertCallback"), std::move(child), "InsertCallback");
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Child child;
    child.callback = std::move(callback);
    AddChild(m_duration, std::move(child), "AppendCallback");
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> handler) {
    if (CanConfigure("OnUpdate")) {
        m_onUpdate = std::move(handler);
    }
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> handler) {
    if (CanConfigure("OnComplete")) {
        m_onComplete = std::move(handler);
    }
    return *this;
}

Sequence& Sequence::OnKill(std::function<void()> handler) {
    if (CanConfigure("OnKill")) {
        m_onKill = std::move(handler);
    }
    return *this;
}

Sequence& Sequence::SetId(std::string id) {
    if (CanConfigure("SetId")) {
        m_id = std::move(id);
    }
    return *this;
}

Sequence& Sequence::SetLink(Ref<Object> owner) {
    if (CanConfigure("SetLink")) {
        m_link = std::move(owner);
        m_linked = true;
    }
    return *this;
}

double Sequence::ValidStart(float atTime, const char* what) {
    if (std::isfinite(atTime) && atTime >= 0.0f) {
        return atTime;
    }
    Log::Warning(std::string("Tween: Sequence::") + what +
                 " needs a finite time >= 0; placing the child at 0");
    return 0.0;
}

// Append passes the running end in double, so a chain of short tweens ends where its frames do.
void Sequence::AddChild(double start, Child child, const char* what) {
    if (!CanConfigure(what)) {
        return;
    }
    child.start = start;
    child.begin = start + (child.playable ? child.playable->Delay() : 0.0);
    const double end = start + (child.playable ? child.playable->TotalLength() : 0.0);
    m_duration = std::max(m_duration, end);
    // Stable order: after every child that begins at the same time or earlier.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), child.begin,
                               [](double time, const Child& c) { return time < c.begin; });
    m_children.insert(at, std::move(child));
}

void Sequence::Step(double playTime) {
    // At the end every child is taken to its own end, even where the sum of start and length
    // rounds a hair past the sequence's clock.
    const bool atEnd = playTime >= m_duration;
    for (Child& child : m_children) {
        if (HasStopped() || child.begin > playTime) {
            return;
        }
        if (child.playable) {
            double local = playTime - child.start;
            if (atEnd) {
                local = std::max(local, child.playable->TotalLength());
            }
            child.playable->AdvanceTo(local);
        } else if (!child.callbackDone) {
            child.callbackDone = true;
            if (child.callback) {
                child.callback();
            }
        }
    }
}

void Sequence::KillChildren() {
    for (Child& child : m_children) {
        if (child.playable) {
            child.playable->Kill(false);
        }
    }
}

}  // namespace engine
