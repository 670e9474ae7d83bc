#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

}  // namespace

Node::Node(std::string name) : Object(std::move(name)) {}

Node::~Node() {
    // Children first, then components, so that a component never outlives its node's subtree.
    m_children.clear();
    m_components.clear();
}

World* Node::GetWorld() const { return m_world; }

// --- hierarchy ---------------------------------------------------------------------------------

Node& Node::AddChild(std::unique_ptr<Node> child) { return AddChild(std::move(child), m_children.size()); }

Node& Node::AddChild(std::unique_ptr<Node> child, size_t index) {
    Node& ref = *child;
    child->m_parent = this;
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    ref.UpdateActiveInHierarchy(m_activeInHierarchy);
    if (m_live && m_world) {
        ref.AttachToWorld(*m_world);
    }
    MarkStructureChanged();
    return ref;
}

Node& Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

std::unique_ptr<Node> Node::DetachChild(Node& child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == &child; });
    if (it == m_children.end()) {
        return nullptr;
    }
    std::unique_ptr<Node> detached = std::move(*it);
    m_children.erase(it);
    detached->m_parent = nullptr;
    MarkStructureChanged();
    return detached;
}

void Node::SetParent(Node& newParent, bool worldPositionStays) {
    if (&newParent == m_parent || newParent.IsDescendantOf(*this) || &newParent == this) {
        if (&newParent != m_parent) {
            Log::Error("Node::SetParent: cannot move '" + GetName() + "' under its own descendant");
        }
        return;
    }
    if (!m_parent) {
        Log::Error("Node::SetParent: '" + GetName() + "' is a root; use AddChild with the owned node");
        return;
    }
    const Vector3 worldPosition = WorldPosition();
    const bool wasActive = m_activeInHierarchy;
    const bool wasLive = m_live;
    std::unique_ptr<Node> self = m_parent->DetachChild(*this);
    self->m_parent = &newParent;
    newParent.m_children.push_back(std::move(self));
    UpdateActiveInHierarchy(newParent.m_activeInHierarchy);
    if (wasLive && !newParent.m_live) {
        if (wasActive) {
            m_activeInHierarchy = true;  // deliver OnDisable as the node leaves the world
            PropagateDeactivation();
            UpdateActiveInHierarchy(newParent.m_activeInHierarchy);
        }
        PropagateDetachFromWorld();
    } else if (!wasLive && newParent.m_live && newParent.m_world) {
        AttachToWorld(*newParent.m_world);
    } else if (m_live) {
        if (!wasActive && m_activeInHierarchy) {
            PropagateActivation();
        } else if (wasActive && !m_activeInHierarchy) {
            PropagateDeactivation();
        }
    }
    if (worldPositionStays) {
        SetWorldPosition(worldPosition);
    }
    newParent.MarkStructureChanged();
}

int Node::GetSiblingIndex() const {
    if (!m_parent) {
        return 0;
    }
    const auto& siblings = m_parent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!m_parent) {
        return;
    }
    auto& siblings = m_parent->m_children;
    const int current = GetSiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = std::clamp(index, 0, last);
    if (target == current) {
        return;
    }
    std::unique_ptr<Node> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
    MarkStructureChanged();
}

void Node::SetAsLastSibling() {
    if (m_parent) {
        SetSiblingIndex(static_cast<int>(m_parent->m_children.size()) - 1);
    }
}

Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) {
            continue;
        }
        const Node* next = nullptr;
        for (const auto& child : node->m_children) {
            if (child->GetName() == name) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<Node*>(node);
}

std::string Node::Path() const {
    if (!m_parent) {
        return GetName();
    }
    return m_parent->Path() + "/" + GetName();
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* node = m_parent; node; node = node->m_parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

// --- activation --------------------------------------------------------------------------------

void Node::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    const bool wasActive = m_activeInHierarchy;
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
    MarkStructureChanged();
    if (!m_live) {
        return;
    }
    if (!wasActive && m_activeInHierarchy) {
        PropagateActivation();
    } else if (wasActive && !m_activeInHierarchy) {
        PropagateDeactivation();
    }
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
    m_activeInHierarchy = parentActive && m_activeSelf;
    for (const auto& child : m_children) {
        child->UpdateActiveInHierarchy(m_activeInHierarchy);
    }
}

void Node::AttachToWorld(World& world) {
    // Mark the whole subtree live before any Awake runs, so that lookups from Awake see a live tree.
    struct Marker {
        static void Mark(Node& node, World& w) {
            node.m_world = &w;
            node.m_live = true;
            for (const auto& child : node.m_children) {
                Mark(*child, w);
            }
        }
    };
    Marker::Mark(*this, world);
    if (m_activeInHierarchy) {
        PropagateActivation();
    }
}

void Node::PropagateDetachFromWorld() {
    m_live = false;
    m_world = nullptr;
    for (const auto& child : m_children) {
        child->PropagateDetachFromWorld();
    }
}

void Node::PropagateActivation() {
    // Index loops: a component's Awake may add components or children; those are activated by
    // AddComponent/AddChild themselves and their flags keep them from being visited twice.
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (!m_activeInHierarchy || !m_live) {
            return;
        }
        Component& component = *m_components[i];
        if (component.m_destroyRequested) {
            continue;
        }
        component.DeliverAwake();
        if (component.m_enabled && m_activeInHierarchy) {
            component.DeliverEnable();
        }
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        Node& child = *m_children[i];
        if (child.m_activeInHierarchy && !child.m_destroyRequested) {
            child.PropagateActivation();
        }
    }
}

void Node::PropagateDeactivation() {
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        component.DeliverDisable();
        component.StopAllCoroutines();
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        Node& child = *m_children[i];
        if (child.m_activeSelf) {
            child.PropagateDeactivation();
        }
    }
}

// --- components --------------------------------------------------------------------------------

Component& Node::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.m_node = this;
    if (ref.GetName().empty()) {
        ref.SetName(GetName());
    }
    m_components.push_back(std::move(component));
    if (m_live && m_activeInHierarchy) {
        ref.DeliverAwake();
        if (ref.m_enabled && m_activeInHierarchy) {
            ref.DeliverEnable();
        }
    }
    MarkStructureChanged();
    return ref;
}

// --- transform ---------------------------------------------------------------------------------

Rect Node::ParentLocalRect() const { return m_parent ? m_parent->LocalRect() : Rect{}; }

Vector2 Node::ParentRectSize() const { return ParentLocalRect().Size(); }

Vector2 Node::AnchorReferencePoint() const {
    const Rect parent = ParentLocalRect();
    const Vector2 anchor{m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
                         m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y};
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Vector3 Node::LocalPosition() const {
    const Vector2 position = AnchorReferencePoint() + m_anchoredPosition;
    return {position.x, position.y, m_localZ};
}

void Node::SetLocalPosition(Vector3 position) {
    const Vector2 anchored = position.XY() - AnchorReferencePoint();
    if (anchored == m_anchoredPosition && position.z == m_localZ) {
        return;
    }
    m_anchoredPosition = anchored;
    m_localZ = position.z;
    MarkChanged();
}

void Node::SetLocalRotation(float degrees) {
    if (degrees == m_localRotation) {
        return;
    }
    m_localRotation = degrees;
    MarkChanged();
}

void Node::SetLocalScale(Vector3 scale) {
    // Setters that write the value already there (a per-frame step holding a pose) leave the
    // picture as it is, so the frame need not be drawn again.
    if (scale == m_localScale) {
        return;
    }
    m_localScale = scale;
    MarkChanged();
}

Vector3 Node::TransformPoint(Vector3 local) const {
    const Vector2 scaled{local.x * m_localScale.x, local.y * m_localScale.y};
    const Vector2 inParent = Rotate(scaled, m_localRotation) + LocalPosition().XY();
    const Vector3 result{inParent.x, inParent.y, local.z * m_localScale.z + m_localZ};
    return m_parent ? m_parent->TransformPoint(result) : result;
}

Vector3 Node::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vector3 local = LocalPosition();
    const Vector2 unrotated = Rotate(inParent.XY() - local.XY(), -m_localRotation);
    return {SafeDivide(unrotated.x, m_localScale.x), SafeDivide(unrotated.y, m_localScale.y),
            SafeDivide(inParent.z - local.z, m_localScale.z)};
}

Vector3 Node::WorldPosition() const {
    const Vector3 local = LocalPosition();
    return m_parent ? m_parent->TransformPoint(local) : local;
}

void Node::SetWorldPosition(Vector3 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

float Node::WorldRotation() const {
    return m_parent ? m_parent->WorldRotation() + m_localRotation : m_localRotation;
}

Vector3 Node::WorldScale() const {
    return m_parent ? Vector3::Scale(m_parent->WorldScale(), m_localScale) : m_localScale;
}

// --- rectangle ---------------------------------------------------------------------------------

void Node::SetAnchorMin(Vector2 v) {
    if (v == m_anchorMin) {
        return;
    }
    m_anchorMin = v;
    MarkChanged();
}
void Node::SetAnchorMax(Vector2 v) {
    if (v == m_anchorMax) {
        return;
    }
    m_anchorMax = v;
    MarkChanged();
}
void Node::SetAnchoredPosition(Vector2 v) {
    if (v == m_anchoredPosition) {
        return;
    }
    m_anchoredPosition = v;
    MarkChanged();
}
void Node::SetSizeDelta(Vector2 v) {
    if (v == m_sizeDelta) {
        return;
    }
    m_sizeDelta = v;
    MarkChanged();
}
void Node::SetPivot(Vector2 v) {
    if (v == m_pivot) {
        return;
    }
    m_pivot = v;
    MarkChanged();
}

Rect Node::LocalRect() const {
    const Vector2 parentSize = ParentRectSize();
    const Vector2 size{parentSize.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
                       parentSize.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
    return {-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
}

void Node::SetSizeWithCurrentAnchors(Vector2 size) {
    const Vector2 parentSize = ParentRectSize();
    SetSizeDelta({size.x - parentSize.x * (m_anchorMax.x - m_anchorMin.x),
                  size.y - parentSize.y * (m_anchorMax.y - m_anchorMin.y)});
}

void Node::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = LocalRect();
    corners[0] = TransformPoint({r.x, r.y, 0});
    corners[1] = TransformPoint({r.x, r.YMax(), 0});
    corners[2] = TransformPoint({r.XMax(), r.YMax(), 0});
    corners[3] = TransformPoint({r.XMax(), r.y, 0});
}

void Node::MarkChanged() const {
    if (m_world) {
        m_world->MarkDirty();
    }
}

void Node::MarkStructureChanged() const {
    if (m_world) {
        m_world->MarkStructureChanged();
    }
}

}  // namespace engine
