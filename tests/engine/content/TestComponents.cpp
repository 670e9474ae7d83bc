#include "TestComponents.h"

#include "engine/content/FieldCodecs.h"

namespace engine::content_test {

std::string FixturePath(const std::string& relative) {
    return std::string(KQ_SOURCE_DIR) + "/tests/fixtures/content" +
           (relative.empty() ? "" : "/" + relative);
}

void Panel::RegisterType(TypeBuilder<Panel>& t) {
    t.Field("m_fadeTime", &Panel::m_fadeTime)
        .Field("Title", &Panel::Title)
        .Field("Buttons", &Panel::Buttons)
        .Field("Icon", &Panel::Icon)
        .Field("m_BreakTemplate", &Panel::m_BreakTemplate)
        .Field("Next", &Panel::Next)
        .Method("LikeOrHateApp", &Panel::LikeOrHateApp)
        .Method("Open", &Panel::Open)
        .Method("SetVolume", &Panel::SetVolume)
        .Method("Say", &Panel::Say)
        .Method("Count", &Panel::Count)
        .Method("Everything", &Panel::Everything);
}

void Panel::Everything(const std::vector<ListenerArgument>& arguments) {
    std::string call = "Everything";
    for (const auto& argument : arguments) {
        call += ":" + ListenerArgumentText(argument);
    }
    calls.push_back(call);
}

void BaseButton::RegisterType(TypeBuilder<BaseButton>& t) {
    t.Field("Label", &BaseButton::Label).Method("Press", &BaseButton::Press);
}

void ClickButton::RegisterType(TypeBuilder<ClickButton>& t) {
    t.Base<BaseButton>()
        .Field("OnClick", &ClickButton::OnClick)
        .Field("OnValue", &ClickButton::OnValue)
        .Field("Owner", &ClickButton::Owner);
}

void Widget::RegisterType(TypeBuilder<Widget>& t) {
    t.Field("Alpha", &Widget::Alpha);
}

void Label::RegisterType(TypeBuilder<Label>& t) {
    t.Base<Widget>().Field("Text", &Label::Text);
}

void AllKinds::RegisterType(TypeBuilder<AllKinds>& t) {
    t.Field("Flag", &AllKinds::Flag)
        .Field("Count", &AllKinds::Count)
        .Field("Ratio", &AllKinds::Ratio)
        .Field("Precise", &AllKinds::Precise)
        .Field("Text", &AllKinds::Text)
        .Field("Feeling", &AllKinds::Feeling)
        .Field("Offset", &AllKinds::Offset)
        .Field("Point", &AllKinds::Point)
        .Field("Tint", &AllKinds::Tint)
        .Field("Pulse", &AllKinds::Pulse)
        .Field("Numbers", &AllKinds::Numbers)
        .Field("Words", &AllKinds::Words)
        .Field("Switches", &AllKinds::Switches)
        .Field("Moods", &AllKinds::Moods)
        .Field("Palette", &AllKinds::Palette)
        .Field("Target", &AllKinds::Target)
        .Field("ThePanel", &AllKinds::ThePanel)
        .Field("AnyWidget", &AllKinds::AnyWidget)
        .Field("Nodes", &AllKinds::Nodes)
        .Field("Note", &AllKinds::Note)
        .Field("Entry", &AllKinds::Entry)
        .Field("Entries", &AllKinds::Entries)
        .Field("Clicked", &AllKinds::Clicked)
        .Field("Speed", &AllKinds::Speed, &AllKinds::SetSpeed)
        .CustomField<Padding>(
            "Margins",
            [](const ContentJson& value, std::string& error) -> std::optional<Padding> {
                if (!value.is_string() ||
                    value.get_ref<const std::string&>().find(' ') == std::string::npos) {
                    error = "expected \"LEFT RIGHT\"";
                    return std::nullopt;
                }
                const auto& text = value.get_ref<const std::string&>();
                return Padding{std::stoi(text), std::stoi(text.substr(text.find(' ') + 1))};
            },
            [](AllKinds& self, const Padding& padding) { self.Margins = padding; },
            [](const AllKinds& self) {
                return ContentJson(std::to_string(self.Margins.left) + " " +
                                   std::to_string(self.Margins.right));
            });
}

void AwakeProbe::RegisterType(TypeBuilder<AwakeProbe>& t) {
    t.Field("Tag", &AwakeProbe::Tag)
        .Field("Partner", &AwakeProbe::Partner)
        .Field("Sibling", &AwakeProbe::Sibling);
}

void AwakeProbe::Awake() {
    seen.push_back("Awake " + Tag + " partner:" + (Partner ? Partner->Title : "null") +
                   " sibling:" + (Sibling ? Sibling->GetName() : "null"));
}

void ContentTest::SetUpTestSuite() {
    static const bool registered = [] {
        TypeRegistry& registry = TypeRegistry::Instance();
        // The derived button registers before its base: the base is found when it is asked for.
        registry.Register<ClickButton>("ClickButton");
        registry.Register<BaseButton>("BaseButton");
        registry.Register<Panel>("Panel");
        registry.Register<Widget>("Widget");
        registry.Register<Label>("Label");
        registry.Register<AllKinds>("AllKinds");
        registry.Register<AwakeProbe>("AwakeProbe");
        registry.RegisterEnum<Mood>(
            "Mood", {{"Calm", Mood::Calm}, {"Happy", Mood::Happy}, {"Angry", Mood::Angry}});
        return true;
    }();
    (void)registered;
}

}  // namespace engine::content_test
