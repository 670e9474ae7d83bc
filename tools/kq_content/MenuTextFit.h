#pragma once
// MenuTextFit: the content check's rule for the main scene's own texts (the menus' titles,
// category names and descriptions, the footer, the settings panel, the card window's and the
// dialogs' buttons): each one laid out by its own text widget at every screen shape
// (ScreenShapes) in every language, as the game draws it there. A text fails when the widget
// cuts it (a line dropped, a line or a one-line label past its box), and a pill button's label
// (a text named Label right under a button) fails when it wraps: two lines in a button look
// broken. The category tiles' captions, named otherwise, are made for two lines.
//
// Who calls it: ContentCheck, with the main scene instantiated outside any world (nothing of it
// runs; every hidden view is shown for the measure, so every panel's texts are laid out).
// Each fault is one line naming the node, the key, the language and the sizes it fails at.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace kq_content {

class MenuTextFit {
public:
    // The texts of `key`, one per language in the order of `languages`; null for a key the table
    // lacks (ContentCheck reports those on its own).
    using TextsOf = std::function<const std::vector<std::string>*(const std::string& key)>;

    MenuTextFit(TextsOf texts, std::vector<std::string> languages);

    std::vector<std::string> Check(engine::Node& tree) const;

private:
    TextsOf m_texts;
    std::vector<std::string> m_languages;
};

}  // namespace kq_content
