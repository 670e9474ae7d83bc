#include "game/data/CategoryOwner.h"

#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/scene/Node.h"
#include "game/data/LevelOwner.h"

namespace Vendra::Data {

int CategoryOwner::GetScenesCount() const {
    return static_cast<int>(Levels.size());
}

int CategoryOwner::GetCompletedScenesCount() const {
    int count = 0;
    for (const auto& level : Levels) {
        if (level && level->Success()) {
            ++count;
        }
    }
    return count;
}

bool CategoryOwner::IsCompleted() const {
    return GetScenesCount() == GetCompletedScenesCount();
}

LevelOwner* CategoryOwner::GetOwner(const engine::Component* controller) const {
    for (const auto& level : Levels) {
        if (level && level->Controller.Get() == controller) {
            return level.Get();
        }
    }
    return nullptr;
}

LevelOwner& CategoryOwner::AddNewLevelOwner(engine::Component& controller) {
    LevelOwner* owner = GetOwner(&controller);
    if (!owner) {
        auto node = std::make_unique<engine::Node>(controller.GetNode().GetName());
        owner = &node->AddComponent<LevelOwner>();
        GetNode().AddChild(std::move(node));
        Levels.emplace_back(owner);
    }
    owner->Controller = &controller;
    return *owner;
}

void CategoryOwner::OnSuccessValueChanged(bool value) {
    m_someLevelCompleted.Invoke(value);
}

void CategoryOwner::Awake() {
    for (const auto& level : Levels) {
        if (LevelOwner* owner = level.Get()) {
            owner->SetOwnerCategory(Type);
            m_levelSubscriptions += owner->SuccessValueChanged().Subscribe(
                engine::Bind(this, &CategoryOwner::OnSuccessValueChanged));
        }
    }
}

void CategoryOwner::RegisterType(engine::TypeBuilder<CategoryOwner>& type) {
    type.Field("Type", &CategoryOwner::Type).Field("Levels", &CategoryOwner::Levels);
}

KQ_REGISTER_COMPONENT(CategoryOwner);

}  // namespace Vendra::Data
