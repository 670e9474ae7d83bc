#pragma once
// Node: one element of the scene tree. A node has a name, an active flag, a parent, ordered children
// and components (both owned), a transform (local position, rotation about z in degrees, local
// scale) and the rectangle data of a UI element (anchors, anchored position, size delta, pivot).
//
// Every node is a rectangle node: its rectangle is derived from its parent's rectangle, and its
// local position and anchored position are two views of one state (see LocalPosition). A root node
// has no parent rectangle: its size is its size delta (a Canvas sets it to the canvas size).
//
// Lifecycle (see Component.h for the full table): attaching a subtree to a live world and
// activating a node walk the subtree with PropagateActivation, node before children, components
// in order, giving each component Awake and at once OnEnable before moving on. Deactivation walks
// the same order with OnDisable and stops the coroutines of the components it passes.
//
// Tree changes during the world's update walk are safe: the walk iterates over a snapshot of Refs,
// and Destroy is deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class World;

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    // --- hierarchy -------------------------------------------------------------------------------
    Node* Parent() const { return m_parent; }
    size_t ChildCount() const { return m_children.size(); }
    Node* Child(size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_children; }
    // Adds a detached node as the last child (or at `index`); activation runs when this node is live.
    Node& AddChild(std::unique_ptr<Node> child);
    Node& AddChild(std::unique_ptr<Node> child, size_t index);
    Node& CreateChild(std::string name);
    // Detaches a direct child without destroying it (no lifecycle calls); null when not a child.
    std::unique_ptr<Node> DetachChild(Node& child);
    // Moves this node under another parent; keeps its world position when `worldPositionStays`.
    void SetParent(Node& newParent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a '/'-separated path of names ("Menu/Play/Label"); null when missing.
    Node* Find(std::string_view path) const;
    // The '/'-separated path from the root of this node's tree (the root's own name first).
    std::string Path() const;
    bool IsDescendantOf(const Node& ancestor) const;

    // --- activation ------------------------------------------------------------------------------
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    // True while the node belongs to a world's loaded tree (its components have been awoken).
    bool IsLive() const { return m_live; }
    World* GetWorld() const;

    // --- components ------------------------------------------------------------------------------
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, this node before its children; inactive nodes are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This node, then its parent, and so on up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // --- transform -------------------------------------------------------------------------------
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 position);
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees);
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);
    float WorldRotation() const;
    Vector3 WorldScale() const;
    // Maps a point of this node's local space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // --- rectangle -------------------------------------------------------------------------------
    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    Vector2 SizeDelta() const { return m_sizeDelta; }
    Vector2 Pivot() const { return m_pivot; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetPivot(Vector2 v);
    // The rectangle in this node's local space: its pivot is at the origin.
    Rect LocalRect() const;
    // Width and height of LocalRect.
    Vector2 RectSize() const { return LocalRect().Size(); }
    // Sets the size along the anchors (like dragging the rectangle's edge): sizeDelta so that the
    // rectangle has `size`.
    void SetSizeWithCurrentAnchors(Vector2 size);
    // The four corners of the rectangle in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;

    // Called by the world: marks the subtree live and runs Awake/OnEnable where active.
    void AttachToWorld(World& world);

private:
    friend class World;
    friend class Component;
    void PropagateActivation();
    void PropagateDeactivation();
    void PropagateDetachFromWorld();
    void UpdateActiveInHierarchy(bool parentActive);
    Vector2 ParentRectSize() const;
    Rect ParentLocalRect() const;
    Vector2 AnchorReferencePoint() const;
    void MarkChanged() const;
    void MarkStructureChanged() const;

    Node* m_parent = nullptr;  // the owner of this node, or none for a root
    World* m_world = nullptr;  // set while live; the world owns the tree
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_live = false;
    bool m_destroyRequested = false;

    float m_localZ = 0.0f;
    float m_localRotation = 0.0f;
    Vector3 m_localScale = Vector3::One();
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_anchoredPosition{0.0f, 0.0f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_pivot{0.5f, 0.5f};
};

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <class T>
T* Node::GetComponent() const {
    for (const auto& component : m_components) {
        if (auto* cast = dynamic_cast<T*>(component.get())) {
            return cast;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : m_components) {
        if (auto* cast = dynamic_cast<T*>(component.get())) {
            result.push_back(cast);
        }
    }
    return result;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : m_children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !m_activeInHierarchy) {
        return result;
    }
    auto own = GetComponents<T>();
    result.insert(result.end(), own.begin(), own.end());
    for (const auto& child : m_children) {
        auto below = child->GetComponentsInChildren<T>(includeInactive);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

template <class T>
T* Node::GetComponentInParent(bool includeInactive) const {
    for (const Node* node = this; node; node = node->m_parent) {
        if (!includeInactive && !node->m_activeInHierarchy) {
            continue;
        }
        if (T* found = node->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
