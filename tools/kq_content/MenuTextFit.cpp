#include "MenuTextFit.h"

#include <map>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/ScreenShapes.h"
#include "engine/ui/Text.h"
#include "game/translations/TranslatedText.h"

namespace kq_content {
namespace {

void ShowEverything(engine::Node& node) {
    node.SetActive(true);
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        ShowEverything(*node.Child(i));
    }
}

struct Measured {
    engine::Text* widget = nullptr;
    std::string key;
    const std::vector<std::string>* texts = nullptr;
    bool isLabel = false;
};

// A pill button's label: a text named Label right under a button. It reads on one line; two
// lines in a button look broken. (The category tiles' captions, named otherwise, are made for two.)
bool IsButtonLabel(const engine::Node& node) {
    const engine::Node* parent = node.Parent();
    return parent && parent->GetComponent<engine::Button>() && node.GetName() == "Label";
}

}  // namespace

MenuTextFit::MenuTextFit(TextsOf texts, std::vector<std::string> languages)
    : m_texts(std::move(texts)), m_languages(std::move(languages)) {}

std::vector<std::string> MenuTextFit::Check(engine::Node& tree) const {
    ShowEverything(tree);
    std::vector<engine::Canvas*> canvases;
    for (engine::Canvas* canvas : tree.GetComponentsInChildren<engine::Canvas>(true)) {
        if (canvas->IsRootCanvas()) {
            canvases.push_back(canvas);
        }
    }
    std::vector<Measured> measured;
    for (auto* translated :
         tree.GetComponentsInChildren<Vendra::Translations::TranslatedText>(true)) {
        engine::Text* widget = translated->GetNode().GetComponent<engine::Text>();
        const std::vector<std::string>* texts = m_texts(translated->TranslationKey);
        if (widget && texts && !texts->empty()) {
            const bool isLabel = IsButtonLabel(translated->GetNode());
            measured.push_back({widget, translated->TranslationKey, texts, isLabel});
        }
    }

    // Per text and language, the fault and the sizes it shows at, in the order first found.
    std::map<std::string, std::string> sizesOf;
    std::vector<std::string> order;
    const auto note = [&](const std::string& fault, const engine::ScreenShapes::Shape& shape) {
        auto [entry, added] = sizesOf.try_emplace(fault);
        if (added) {
            order.push_back(fault);
        }
        entry->second += (entry->second.empty() ? "" : ", ") + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height);
    };
    for (const engine::ScreenShapes::Shape& shape : engine::ScreenShapes::kAll) {
        const engine::Vector2 screen{static_cast<float>(shape.width),
                                     static_cast<float>(shape.height)};
        for (size_t language = 0; language < m_languages.size(); ++language) {
            for (const Measured& m : measured) {
                if (language < m.texts->size() && !(*m.texts)[language].empty()) {
                    m.widget->SetText((*m.texts)[language]);
                }
            }
            // Twice: a layout group sized by its texts, and the boxes inside it that follow it.
            for (int pass = 0; pass < 2; ++pass) {
                for (engine::Canvas* canvas : canvases) {
                    engine::CanvasLayout::UpdateCanvas(*canvas, screen);
                }
            }
            for (const Measured& m : measured) {
                if (language >= m.texts->size() || (*m.texts)[language].empty()) {
                    continue;
                }
                m.widget->GetMesh();
                const std::string place = m.widget->GetNode().Path() + ": the " +
                                          m_languages[language] + " text of \"" + m.key + "\" ";
                if (m.widget->LayoutIsCut()) {
                    note(place + "does not fit its box", shape);
                } else if (m.isLabel && m.widget->Layout().LineCount() > 1 &&
                           (*m.texts)[language].find('\n') == std::string::npos) {
                    note(place + "wraps onto " + std::to_string(m.widget->Layout().LineCount()) +
                             " lines on its button",
                         shape);
                }
            }
        }
    }
    std::vector<std::string> faults;
    for (const std::string& fault : order) {
        faults.push_back(fault + " at " + sizesOf.at(fault));
    }
    return faults;
}

}  // namespace kq_content
