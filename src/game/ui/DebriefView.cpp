#include "game/ui/DebriefView.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/core/MyInput.h"
#include "game/core/Narrator.h"
#include "game/translations/TranslatedText.h"

namespace Vendra::UI {
namespace {

constexpr size_t kChoice = 5;

std::string SceneIdOf(const std::string& keyPrefix) {
    const std::string suffix = "_Debrief";
    if (keyPrefix.size() > suffix.size() &&
        keyPrefix.compare(keyPrefix.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return keyPrefix.substr(0, keyPrefix.size() - suffix.size());
    }
    return keyPrefix;
}

}  // namespace

const std::vector<std::string>& DebriefView::PartSuffixes() {
    static const std::vector<std::string> parts = {"_Child",  "_Principle", "_Words",
                                                   "_Expect", "_Repair",    "_Choice"};
    return parts;
}

std::string DebriefView::ChoiceSuffix(int answer) {
    static const char* const answers[] = {"Left", "Middle", "Right"};
    return answer >= 0 && answer < 3 ? std::string("_Choice_") + answers[answer] : std::string();
}

Translations::TranslatedText* DebriefView::Body(size_t part) const {
    return part < m_Bodies.size() ? m_Bodies[part].Get() : nullptr;
}

void DebriefView::PlaceChoice(bool inRepairsPlace) {
    if (!m_RepairSection || !m_ChoiceSection) {
        return;
    }
    if (!m_placesTaken) {
        m_repairPlace = m_RepairSection->AnchoredPosition();
        m_choicePlace = m_ChoiceSection->AnchoredPosition();
        m_placesTaken = true;
    }
    m_ChoiceSection->SetAnchoredPosition(inRepairsPlace ? m_repairPlace : m_choicePlace);
}

void DebriefView::Open(const std::string& keyPrefix, int answer, bool correct) {
    if (keyPrefix.empty() || !m_Page) {
        engine::Log::Error("DebriefView: nothing to open (" +
                           (keyPrefix.empty() ? std::string("the scene has no debrief")
                                              : "no page at " + GetNode().Path()) +
                           ")");
        return;
    }
    const bool wasOpen = IsOpen();
    m_keyPrefix = keyPrefix;
    m_answer = ChoiceSuffix(answer).empty() ? -1 : answer;
    const bool showRepair = m_answer == -1 || !correct;
    const bool showChoice = m_answer != -1;
    if (m_Title) {
        m_Title->TranslationKey = SceneIdOf(keyPrefix) + "_Name";
    }
    const std::vector<std::string>& parts = PartSuffixes();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (Translations::TranslatedText* body = Body(i)) {
            body->TranslationKey = keyPrefix + (i == kChoice ? ChoiceSuffix(m_answer) : parts[i]);
        }
    }
    if (m_RepairSection) {
        m_RepairSection->SetActive(showRepair);
    }
    if (m_ChoiceSection) {
        m_ChoiceSection->SetActive(showChoice);
    }
    PlaceChoice(!showRepair);
    m_Page->SetActive(true);
    // An enabled text refreshes when it is enabled; one already showing is refilled here.
    if (m_Title) {
        m_Title->RefreshText();
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (Translations::TranslatedText* body = Body(i);
            body && body->GetNode().ActiveInHierarchy()) {
            body->RefreshText();
        }
    }
    if (!wasOpen) {
        MyInput::SetActiveEscapeAction(engine::Bind(this, &DebriefView::Close), this);
    }
    // Read aloud from the title down, like a view's texts; a refill stops the old page's lines.
    if (Audios::Narrator* narrator = Audios::Narrator::Find()) {
        narrator->SayTextsUnder(*m_Page, Audios::Narrator::Urgency::Interrupt);
    }
}

void DebriefView::Close() {
    MyInput::RemoveEscapeActionOf(this);
    if (m_Page) {
        m_Page->SetActive(false);
        if (Audios::Narrator* narrator = Audios::Narrator::Find()) {
            narrator->ForgetUnder(*m_Page);
        }
    }
}

bool DebriefView::IsOpen() const {
    return m_Page && m_Page->ActiveSelf();
}

std::vector<std::pair<std::string, engine::Text*>> DebriefView::Widgets(
    const std::string& keyPrefix) {
    std::vector<std::pair<std::string, engine::Text*>> widgets;
    const std::vector<std::string>& parts = PartSuffixes();
    for (size_t i = 0; i < parts.size(); ++i) {
        Translations::TranslatedText* body = Body(i);
        engine::Text* text = body ? body->TextRef() : nullptr;
        if (i == kChoice) {
            for (int answer = 0; answer < 3; ++answer) {
                widgets.emplace_back(keyPrefix + ChoiceSuffix(answer), text);
            }
        } else {
            widgets.emplace_back(keyPrefix + parts[i], text);
        }
    }
    return widgets;
}

void DebriefView::RegisterType(engine::TypeBuilder<DebriefView>& type) {
    type.Field("m_Page", &DebriefView::m_Page)
        .Field("m_Title", &DebriefView::m_Title)
        .Field("m_Bodies", &DebriefView::m_Bodies)
        .Field("m_RepairSection", &DebriefView::m_RepairSection)
        .Field("m_ChoiceSection", &DebriefView::m_ChoiceSection)
        .Method("Close", &DebriefView::Close);
}

KQ_REGISTER_COMPONENT(DebriefView);

}  // namespace Vendra::UI
