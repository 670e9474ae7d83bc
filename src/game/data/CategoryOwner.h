#pragma once
// CategoryOwner: one category of the progress registry, on a category node below ScenesDataBase's
// node, with its levels in display order (a level's position in Levels is its place in the saved
// record).
//
// When created it stamps each of its levels with its Type and forwards their success changes as
// SomeLevelCompleted(bool); levels added later (AddNewLevelOwner) are neither stamped nor
// forwarded. The category cards and the app shortcuts read the counts.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/data/ECategoryMenu.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::Data {

class LevelOwner;

class CategoryOwner : public engine::Component {
public:
    ECategoryMenu Type = ECategoryMenu::HandlingEmotions;  // content (or CreateNewCategory)
    std::vector<engine::Ref<LevelOwner>> Levels;           // content, display order

    int GetScenesCount() const;
    int GetCompletedScenesCount() const;
    // Every level succeeded; true for a category without levels.
    bool IsCompleted() const;

    // The first level registered for `controller` (a level controller), or null.
    LevelOwner* GetOwner(const engine::Component* controller) const;
    // Authoring: the level registered for `controller`, created (on a node named like the
    // controller's node, appended to Levels) when there is none. Nothing calls it in play.
    LevelOwner& AddNewLevelOwner(engine::Component& controller);

    void OnSuccessValueChanged(bool value);
    engine::Event<bool>& SomeLevelCompleted() { return m_someLevelCompleted; }

    void Awake() override;

    static void RegisterType(engine::TypeBuilder<CategoryOwner>& type);

private:
    engine::Event<bool> m_someLevelCompleted;
    engine::Connections m_levelSubscriptions;
};

}  // namespace Vendra::Data
