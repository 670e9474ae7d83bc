#pragma once
// LevelOwner: one level (scene) of the progress registry, on a level node below its category's
// node. It holds the level's success and favourite flags, its name in the current language, its
// analytics number and bundle path (content), and the pro tips attached to it at start-up.
//
// Who calls it: ScenesDataBase::LoadData calls Init once before the first frame; the level loader
// calls SetLevelStatus when a play ends, the scene list's success button when the favourite is
// toggled; the menus read the flags, name and tips and listen to SuccessValueChanged.
//
// Events (fired synchronously, in subscription order):
//   SuccessValueChanged(bool)  on every set of Success (also when the value stays), Init, a
//                              successful SetLevelStatus and the registry's reset
//   LevelInited()              from Init, once the saved flags are in (pro tips attach then)
//
// The name follows the language from the moment the node is enabled: a key without text in the
// table (or no translation store at all) gives the key itself as the name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/data/ECategoryMenu.h"
#include "game/translations/Translated.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::Translations {
class ProTip;
}

namespace Vendra::Data {

class LevelOwner : public Translations::Translated {
public:
    // The level's number for analytics, copied into its level controller; content.
    int32_t AnalyticsId = 0;
    // The prefix of the level's debrief keys ("Shoes_Debrief"); empty without a debrief; content.
    std::string DebriefKey;

    ECategoryMenu OwnerCategory() const { return m_ownerCategory; }
    // Stamped by the category when the category is created.
    void SetOwnerCategory(ECategoryMenu category) { m_ownerCategory = category; }

    bool Success() const { return m_success; }
    // Stores the value and fires SuccessValueChanged, also when it did not change.
    void SetSuccess(bool value);

    bool IsFavorite() const { return m_isFavorite; }
    void SetIsFavorite(bool value) { m_isFavorite = value; }

    // The level's name in the current language.
    std::string LevelName;
    // In the order the tips subscribed at start-up (their creation order).
    std::vector<engine::Ref<Translations::ProTip>> AttachedProTips;
    // The level controller this entry was registered for at authoring time (CategoryOwner::
    // AddNewLevelOwner); kept as the component it is so the registry does not depend on playback.
    engine::Ref<engine::Component> Controller;

    // The level bundle's path and the name of its template; content.
    const std::string& LevelPath() const { return m_levelPath; }

    // Applies the saved flags: favourite, success, then SuccessValueChanged(success) and
    // LevelInited.
    void Init(bool success, bool isFavorite);
    // The result of a play or a favourite toggle. A failure changes nothing and saves nothing;
    // a success sets the favourite flag and Success (firing), saves the whole registry and tells
    // the game centre when the category is now complete. Without a registry in the scene the
    // flags change in memory only, and an error line says the success was not saved.
    void SetLevelStatus(bool success, bool favorite);
    void RefreshSceneName();

    void OnEnable() override;
    void OnLanguageChanged() override;

    engine::Event<bool>& SuccessValueChanged() { return m_successValueChanged; }
    engine::Event<>& LevelInited() { return m_levelInited; }

    static void RegisterType(engine::TypeBuilder<LevelOwner>& type);

private:
    ECategoryMenu m_ownerCategory = ECategoryMenu::HandlingEmotions;
    bool m_success = false;
    bool m_isFavorite = false;
    engine::Event<bool> m_successValueChanged;
    engine::Event<> m_levelInited;
    std::string m_levelPath;
};

}  // namespace Vendra::Data
