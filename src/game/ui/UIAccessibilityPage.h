#pragma once
// UIAccessibilityPage: the settings' accessibility page: the player's options in three tabs (text,
// reading, sound), a preview line in the current text options, and a reset to the defaults. It
// lies over the settings panel, which stays open below it.
//
// Who calls it: the settings panel's accessibility button (Open, bound in content), the tab buttons
// (ShowTab), the reset button (ResetDefaults), the bookmark buttons (SaveBookmark, OpenBookmark),
// the close control and the back key (Close, pushed by Open); the options' change event (every row
// shows its value again, the rows are stacked again).
//
// Layout: the rows of the shown tab are stacked from the top of the tab, each as tall as its text
// needs (UIAccessibilityRow::FitHeight), so a larger text size moves the rows down instead of
// cutting them. The preview box is opaque with high contrast on.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Node;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class UIAccessibilityPage : public engine::Component {
public:
    static constexpr float kRowGap = 14.0f;

    void Open();
    // Pops the page's back action, then hides it.
    void Close();
    void ShowTab(int tab);
    int ShownTab() const { return m_shownTab; }
    void ResetDefaults();
    // The bookmark: SaveBookmark keeps the running scene's moment (ResumePoint's "Bookmark");
    // OpenBookmark closes the settings and plays that scene from that view and word (from the
    // menus, or inside the same scene). Each says what it did, or why not, on the status line.
    void SaveBookmark();
    void OpenBookmark();
    const std::string& BookmarkStatus() const { return m_status; }
    // Every row shows its value; the rows of the shown tab are stacked again.
    void Refresh();

    void Start() override;

    static void RegisterType(engine::TypeBuilder<UIAccessibilityPage>& type);

private:
    // The back key's action: the page goes, the settings panel stays.
    void Hide();
    void SetStatus(const std::string& key);

    std::vector<engine::Ref<engine::Node>> m_tabs;         // content
    std::vector<engine::Ref<engine::Image>> m_tabButtons;  // content
    engine::Ref<engine::Text> m_preview;                   // content
    engine::Ref<engine::Image> m_previewBox;               // content
    engine::Ref<engine::Text> m_bookmarkStatus;            // content
    std::string m_status;
    int m_shownTab = 0;
    engine::Connection m_optionsChanged;
};

}  // namespace Vendra::UI
