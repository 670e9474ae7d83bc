#include "game/data/ScenesDataBase.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tasks/TaskWaits.h"
#include "game/data/CategoryOwner.h"
#include "game/data/LevelOwner.h"

namespace Vendra::Data {
namespace {

// The saved flags of level j of category i, or none when the record has no such position.
const LevelData* SavedLevel(const std::optional<DataBase>& record, size_t i, size_t j) {
    if (!record || i >= record->Categories.size()) {
        return nullptr;
    }
    const std::vector<LevelData>& levels = record->Categories[i].Levels;
    return j < levels.size() ? &levels[j] : nullptr;
}

}  // namespace

void ScenesDataBase::Start() {
    StartCoroutine(LoadAtEndOfFirstFrame());
}

engine::Task<> ScenesDataBase::LoadAtEndOfFirstFrame() {
    co_await engine::EndOfFrame{};
    LoadData();
}

void ScenesDataBase::LoadData() {
    const std::optional<DataBase> record = m_loader.LoadData(GetServices().platform.prefs.get());
    for (size_t i = 0; i < CategoriesData.size(); ++i) {
        CategoryOwner* category = CategoriesData[i].Get();
        if (!category) {
            continue;
        }
        for (size_t j = 0; j < category->Levels.size(); ++j) {
            LevelOwner* level = category->Levels[j].Get();
            if (!level) {
                continue;
            }
            const LevelData* saved = SavedLevel(record, i, j);
            level->Init(saved && saved->Success, saved && saved->IsFavorite);
        }
    }
    m_dataLoaded.Invoke();
}

void ScenesDataBase::SaveData() {
    DataBase record;
    for (size_t i = 0; i < CategoriesData.size(); ++i) {
        const CategoryOwner* category = CategoriesData[i].Get();
        CategoryData entry(category ? category->Type : static_cast<ECategoryMenu>(i));
        if (category) {
            for (size_t j = 0; j < category->Levels.size(); ++j) {
                const LevelOwner* level = category->Levels[j].Get();
                entry.Levels.emplace_back(static_cast<int32_t>(j), level && level->Success(),
                                          level && level->IsFavorite());
            }
        }
        record.Categories.push_back(std::move(entry));
    }
    m_loader.SaveData(GetServices().platform.prefs.get(), record);
}

void ScenesDataBase::ResetData() {
    for (const auto& categoryRef : CategoriesData) {
        CategoryOwner* category = categoryRef.Get();
        if (!category) {
            continue;
        }
        for (const auto& levelRef : category->Levels) {
            if (LevelOwner* level = levelRef.Get()) {
                level->SetSuccess(false);
                level->SetIsFavorite(false);
            }
        }
    }
}

void ScenesDataBase::ClearProgress() {
    m_loader.ClearProgress(GetServices().platform.prefs.get());
}

CategoryOwner* ScenesDataBase::GetCategoryOwner(ECategoryMenu type) {
    const auto position = static_cast<int32_t>(type);
    if (position < 0) {
        engine::Log::Error("ScenesDataBase: no category at position " + std::to_string(position));
        return nullptr;
    }
    if (static_cast<size_t>(position) < CategoriesData.size()) {
        return CategoriesData[static_cast<size_t>(position)].Get();
    }
    return &CreateNewCategory(type);
}

CategoryOwner& ScenesDataBase::CreateNewCategory(ECategoryMenu type) {
    auto node = std::make_unique<engine::Node>(CategoryName(type) + "Data");
    CategoryOwner& category = node->AddComponent<CategoryOwner>();
    category.Type = type;
    GetNode().AddChild(std::move(node));
    CategoriesData.emplace_back(&category);
    return category;
}

LevelOwner* ScenesDataBase::AddNewLevelOwner(engine::Component& controller,
                                             ECategoryMenu category) {
    CategoryOwner* owner = GetCategoryOwner(category);
    return owner ? &owner->AddNewLevelOwner(controller) : nullptr;
}

void ScenesDataBase::RegisterType(engine::TypeBuilder<ScenesDataBase>& type) {
    type.Field("CategoriesData", &ScenesDataBase::CategoriesData)
        .Method("ResetData", &ScenesDataBase::ResetData)
        .Method("ClearProgress", &ScenesDataBase::ClearProgress);
}

KQ_REGISTER_COMPONENT(ScenesDataBase);

}  // namespace Vendra::Data
