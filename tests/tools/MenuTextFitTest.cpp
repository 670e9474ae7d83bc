// The content check's fit of the main scene's own texts: every screen shape, every language, the
// hidden panels too, and the faults naming the text, the language and the sizes.
#include "MenuTextFit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/translations/TranslatedText.h"

namespace kq_content {
namespace {

struct Label {
    std::string en;
    std::string pl;
    engine::Vector2 box;
    engine::HorizontalOverflow overflow = engine::HorizontalOverflow::Wrap;
    std::string name = "Label";
};

// A main scene with one dialog, hidden as the game keeps it until asked, whose layout group
// gives its one button the size it has.
std::vector<std::string> FaultsOf(const Label& label) {
    auto root = std::make_unique<engine::Node>("Main");
    engine::Node& canvasNode = root->CreateChild("Canvas");
    canvasNode.AddComponent<engine::Canvas>();
    auto& scaler = canvasNode.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1920, 1080});
    scaler.SetMatchMode(engine::ScreenMatchMode::Expand);
    engine::Node& dialog = canvasNode.CreateChild("Feedback");
    dialog.SetSizeDelta({label.box.x, 600});
    auto& column = dialog.AddComponent<engine::VerticalLayoutGroup>();
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandHeight(false);
    dialog.SetActive(false);
    engine::Node& button = dialog.CreateChild("Write");
    auto& size = button.AddComponent<engine::LayoutElement>();
    size.SetPreferredWidth(label.box.x);
    size.SetPreferredHeight(label.box.y);
    button.AddComponent<engine::Button>();
    engine::Node& text = button.CreateChild(label.name);
    text.SetAnchorMin({0, 0});
    text.SetAnchorMax({1, 1});
    text.SetSizeDelta({0, 0});
    auto& widget = text.AddComponent<engine::Text>();
    widget.SetFontSize(40);
    widget.SetHorizontalOverflow(label.overflow);
    text.AddComponent<Vendra::Translations::TranslatedText>().TranslationKey = "Feedback_Write";

    const std::map<std::string, std::vector<std::string>> table{
        {"Feedback_Write", {label.en, label.pl}}};
    const MenuTextFit fit(
        [&](const std::string& key) {
            const auto found = table.find(key);
            return found == table.end() ? nullptr : &found->second;
        },
        {"en", "pl"});
    return fit.Check(*root);
}

TEST(MenuTextFitTest, ALabelTooLongForItsButtonFailsNamingItTheLanguageAndTheSizes) {
    const std::vector<std::string> faults =
        FaultsOf({"Write to us", "Napisz do nas, prosimy bardzo", {360, 60}});
    ASSERT_EQ(faults.size(), 1u);
    const std::string& fault = faults[0];
    EXPECT_NE(fault.find("Canvas/Feedback/Write/Label"), std::string::npos) << fault;
    EXPECT_NE(fault.find("the pl text of \"Feedback_Write\" does not fit its box"),
              std::string::npos)
        << fault;
    for (const char* size : {"1280x720", "3840x2160", "2560x1080", "720x1280"}) {
        EXPECT_NE(fault.find(size), std::string::npos) << size << ": " << fault;
    }
}

TEST(MenuTextFitTest, ALabelFailsWhenItOverrunsOrWrapsACaptionMayTakeTwoLines) {
    struct Case {
        const char* name;
        Label label;
        const char* fault;  // null: fits
    };
    const engine::Vector2 twoLines{360, 130};
    const Case cases[] = {
        {"one line, room to spare", {"Write to us", "Napisz", {360, 60}}, nullptr},
        {"a caption in a box made for two lines",
         {"Write to us", "Napisz do nas, prosimy bardzo", twoLines,
          engine::HorizontalOverflow::Wrap, "Name"},
         nullptr},
        {"a label wrapped in the same box",
         {"Write to us", "Napisz do nas, prosimy bardzo", twoLines},
         "wraps onto 2 lines on its button"},
        {"a one-line label past its width",
         {"Write", "Napisz do nas, prosimy", {240, 60}, engine::HorizontalOverflow::Overflow},
         "does not fit its box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> faults = FaultsOf(c.label);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(std::string("the pl text of \"Feedback_Write\" ") + c.fault),
                  std::string::npos)
            << faults[0];
    }
}

}  // namespace
}  // namespace kq_content
