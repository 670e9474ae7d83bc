#pragma once
// ScenesDataBase: the progress registry - the run-time model of the game's content (four
// categories, each with its levels) and the owner of the saved progress record. Its node holds one
// CategoryOwner node per category (CategoriesData, position i holding category i), each holding
// one LevelOwner node per level. Reached through ScenesDataBase::Instance().
//
// Start-up: the saved record is applied to every level once, at the end of the registry's first
// frame - after every component's before-first-frame step has run, whatever the order of the
// nodes, so that whoever subscribes to DataLoaded in its own first-frame step (the app-shortcut
// manager, during the menu manager's) hears it. Each level's Init fires its LevelInited (pro tips
// attach) and SuccessValueChanged; DataLoaded fires once after the last level.
//
// The record is matched by position only: category i, level j of the record give the flags of
// CategoriesData[i].Levels[j]; missing positions start not succeeded and not favourite, extra ones
// are ignored (and dropped by the next save). A save writes every category and every level; a
// content hole (a missing category or level reference) is written at its position as empty / not
// succeeded, so the positions after it stay true.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "game/core/Singleton.h"
#include "game/data/DataLoader.h"
#include "game/data/ECategoryMenu.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::Data {

class CategoryOwner;
class LevelOwner;

class ScenesDataBase : public Singleton<ScenesDataBase> {
public:
    std::vector<engine::Ref<CategoryOwner>> CategoriesData;  // content, in ECategoryMenu order

    // Applies the saved record to every level, then fires DataLoaded.
    void LoadData();
    // Writes the whole registry as the saved record.
    void SaveData();
    // Every level becomes not succeeded (firing) and not favourite, in memory only; nothing is
    // saved and DataLoaded does not fire again.
    void ResetData();
    // Deletes the saved record; nothing in memory changes.
    void ClearProgress();

    // CategoriesData[type] when type is below its count (by position, not by Type); otherwise a
    // new category (CreateNewCategory). A negative value names no position: an error line and null.
    // Null also for a position content left empty.
    CategoryOwner* GetCategoryOwner(ECategoryMenu type);
    // A node "<name>Data" below the registry's node with a CategoryOwner of `type`, appended to
    // CategoriesData.
    CategoryOwner& CreateNewCategory(ECategoryMenu type);
    // Authoring: GetCategoryOwner(category)->AddNewLevelOwner(controller); null when there is no
    // such category.
    LevelOwner* AddNewLevelOwner(engine::Component& controller, ECategoryMenu category);

    engine::Event<>& DataLoaded() { return m_dataLoaded; }
    const DataLoader& Loader() const { return m_loader; }

    void Start() override;

    static void RegisterType(engine::TypeBuilder<ScenesDataBase>& type);

private:
    engine::Task<> LoadAtEndOfFirstFrame();

    DataLoader m_loader;
    engine::Event<> m_dataLoaded;
};

}  // namespace Vendra::Data
