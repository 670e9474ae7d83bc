#pragma once
// UIManager: the menu manager on the root node of the menu layer. It owns the menu screens (the
// main menu, one menu per category, the level card window, the settings panel), knows which one
// is current, switches menus behind the fade, hides the whole layer while a level plays, and starts
// the menus once the first translation table has arrived. It also answers the two layout questions
// of the whole game: the canvas aspect ratio and the screen size in canvas units, both computed on
// first use and kept. Reached as UIManager::Instance().
//
// Who calls it: the menus and their buttons (OpenMenu, OpenCategory), the level loader
// (SetVisible(false) once a level is created, SetVisible(true) when its bundle fails), the level
// controller (SetVisible(true) after a level, HapticFeedback on a wrong answer, Feedback after a
// success), the app-shortcut manager (OpenCategoryInstant, SetStartCurrentMenu), and every
// full-screen layout (ScreenSize).
//
// Steps:
//   created             register the instance; map CategoryMenus by position (entry i under the
//                       category whose value is i, empty entries kept); CategoryStuff to (0, 0)
//   before first frame  Init of the app-shortcut manager; hide every category menu and the main
//                       menu; InitUI(false) subscribes to every LanguageChanged of the translation
//                       store, never removed
//   resumed from pause  InitUI(true): nothing more unless the game was launched by an app shortcut;
//                       then the menus are hidden, a running level is finished at once without
//                       success, and the menus start again. The resume reaches this component only
//                       while its node is on; during a level the layer is off and hears nothing.
//   InitUI              hide the splash logo and credits, play the intro, and when it completes
//                       let the app-shortcut manager route a launch shortcut (ShowUI); without one
//                       the main menu becomes current, is shown and flies in
//
// Every operation that shows a menu (OpenMenu, OpenCategoryInstant, SetVisible(true),
// SetStartCurrentMenu, the end of InitUI) leads to one push of that menu's back action, which the
// menu does itself when shown; hiding pops nothing.
//
// Content layout: SetVisible(false) deactivates this component's own node, so the fade, the
// level loader's node (where levels play), the settings panel (opened during a level) and the
// feedback panel (asking its questions before the menus come back) must not sit below it; they
// belong beside it under the menu canvas.
//
// Without an intro in the content, InitUI goes on at once as when the intro has completed.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/math/Vector2.h"
#include "game/core/Singleton.h"
#include "game/data/ECategoryMenu.h"

namespace engine {
class Canvas;
class CanvasScaler;
class Image;
class Node;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::KinQuest::Intro {
class IntroController;
}

namespace Vendra::UI {

class BaseMenu;
class IFeedbackFlow;
class MainMenu;
class UICard;
class UISettings;

class UIManager : public Singleton<UIManager> {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Canvas> MainCanvas;               // content
    engine::Ref<KinQuest::Intro::IntroController> Intro;  // content
    engine::Ref<::Vendra::UI::MainMenu> MainMenu;         // content
    std::vector<engine::Ref<BaseMenu>> CategoryMenus;     // content, in ECategoryMenu order
    engine::Ref<UICard> Card;                             // content
    engine::Ref<UISettings> Settings;                     // content
    engine::Ref<engine::Node> CategoryStuff;              // content
    engine::Ref<engine::Image> BufferLogo;                // content
    engine::Ref<engine::Text> CreditsText;                // content

    // Queues the switch to `menu` on the fade (0.2 s): at full cover the current menu is hidden,
    // `menu` becomes current (an empty `menu` keeps the old one), the current menu is shown and
    // `callback` runs. Without a fade in the scene the switch runs at once.
    void OpenMenu(engine::Ref<BaseMenu> menu, Callback callback);
    void OpenMainMenu(Callback onCompleted);
    // OpenMenu of the category's menu. A category without an entry in the map is a content fault:
    // an error line, and nothing is switched.
    void OpenCategory(Data::ECategoryMenu type, Callback callback);
    // The same switch at once, without the fade and without a callback.
    void OpenCategoryInstant(Data::ECategoryMenu type);
    // false: hides the current menu, then deactivates the menu layer; true: activates the layer,
    // then shows the current menu again.
    void SetVisible(bool value);
    // The main menu becomes current and is shown, without the fade and without its fly-in.
    void SetStartCurrentMenu();
    // Starts the menus (see the steps above); `resume` is true when the application resumes.
    void InitUI(bool resume);
    // A launch shortcut that arrives while the game runs (handed over by a second start): the
    // resume's road without the intro, which plays once a run. Before the menus first start the
    // shortcut waits for the intro's end, which routes it as at a launch.
    void OpenLaunchShortcut();
    // A short device vibration (a wrong answer); nothing on a device without one.
    void HapticFeedback();

    // The feedback panel: the first active IFeedbackFlow on MainCanvas's node or below it, found
    // on first use and then kept; null when there is none. First use comes at the end of a level,
    // while the menu layer is switched off, so a panel whose own node is on (and whose component
    // is enabled) counts even below a hidden ancestor; one active in the hierarchy wins.
    IFeedbackFlow* Feedback();
    // The canvas scaler on MainCanvas's node, looked up on every call; null when there is none.
    engine::CanvasScaler* CanvasScaler() const;
    // Width / height of MainCanvas's rectangle, computed on first use and then kept. Without a
    // canvas, the device screen's ratio.
    float AspectRatio();
    // The screen size in canvas units, computed on first use and then kept (see ComputeScreenSize).
    // Without a canvas scaler, the canvas rectangle's size (the device screen without a canvas).
    engine::Vector2 ScreenSize();
    // The size the scaler gives the canvas on a screen of that aspect: match 0 gives
    // (reference width, reference width / aspect), match 1 (reference height x aspect, reference
    // height), the Expand mode whichever of the two keeps the whole reference on the screen. So
    // the full-screen layouts are exactly as large as the canvas they lie on. (Reading the
    // reference width for the height too would make a level taller than the canvas whenever the
    // scaler follows the height.)
    static engine::Vector2 ComputeScreenSize(const engine::CanvasScaler& scaler, float aspectRatio);
    bool IsHorizontalDevice() const { return m_IsHorizontalDevice; }

    // The menu on screen (also while the layer is hidden); null before the first menu is shown.
    BaseMenu* CurrentMenu() const { return m_currentMenu.Get(); }
    // Whether the menu layer is switched on (SetVisible).
    bool MenusVisible() const;
    // The menu of a category; null when the map has no entry for it.
    BaseMenu* CategoryMenu(Data::ECategoryMenu type) const;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    static void RegisterType(engine::TypeBuilder<UIManager>& type);

private:
    void OnLanguageChanged();
    void OnIntroCompleted();
    void ShowStartMenu();
    void SwitchMenu(engine::Ref<BaseMenu> menu);
    void SwitchMenuThen(engine::Ref<BaseMenu> menu, const Callback& callback);
    void HideAllMenus();
    // Whether the game was launched through an app shortcut that is still to be acted on (the
    // app-shortcut manager answers).
    static bool IsLaunchedByShortcut();

    engine::Ref<IFeedbackFlow> m_Feedback;
    std::map<Data::ECategoryMenu, engine::Ref<BaseMenu>> m_Categories;
    engine::Ref<BaseMenu> m_currentMenu;
    std::optional<float> m_AspectRatio;
    bool m_IsHorizontalDevice = false;  // content
    std::optional<engine::Vector2> m_ScreenSize;
    engine::Connection m_languageChanged;
};

}  // namespace Vendra::UI
