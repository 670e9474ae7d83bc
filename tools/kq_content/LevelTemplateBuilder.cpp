#include "LevelTemplateBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace kq_content {
namespace {

using engine::ContentJson;

constexpr float kScreenW = 1920.0f;
constexpr float kScreenH = 1080.0f;
constexpr const char* kInk = "#3E2F3A";

// Character and prop placement.
constexpr float kCharW = 560.0f;
constexpr float kCharH = 756.0f;
constexpr float kCharY = -kScreenH / 2 + kCharH / 2 + 6.0f;
constexpr float kPropW = 420.0f;
constexpr float kPropH = 340.0f;
constexpr float kPropY = -330.0f;

// Narration box along the bottom edge.
constexpr float kNarrationW = 1400.0f;  // clear of the play screen's corner buttons
constexpr float kNarrationPadX = 60.0f;
constexpr float kNarrationPadY = 36.0f;
constexpr float kNarrationMinH = 120.0f;
constexpr float kNarrationMaxH = 330.0f;
constexpr int kNarrationFont = 40;
constexpr float kNarrationGap = 12.0f;
constexpr float kEdgeMargin = 30.0f;

// Speech cloud over the speaker (the sprite's tail takes its bottom part).
constexpr float kCloudWidths[] = {640.0f, 760.0f, 880.0f};
constexpr float kCloudPadX = 64.0f;
constexpr float kCloudPadTop = 44.0f;
constexpr float kCloudPadBottom = 100.0f;
constexpr float kCloudMinH = 220.0f;
constexpr float kCloudMaxH = 370.0f;
constexpr float kCloudBottom = 150.0f;
constexpr float kCloudShift = 250.0f;  // from the speaker's slot towards the middle
// A speaker in the middle has the cloud where a side speaker's would be, on the side no other
// speaker of the view talks from.
constexpr float kMiddleCloudX = 580.0f - kCloudShift;
constexpr int kCloudFont = 36;

// Pop-up in the middle.
constexpr float kPopUpMaxTextW = 1100.0f;
constexpr float kPopUpPadX = 70.0f;
constexpr float kPopUpPadY = 36.0f;
constexpr float kPopUpY = 80.0f;
constexpr int kPopUpFont = 60;

// Answers view.
constexpr float kAnswerW = 1300.0f;
constexpr float kAnswerPadX = 90.0f;
constexpr float kAnswerPadY = 34.0f;
constexpr float kAnswerMinH = 120.0f;
constexpr float kAnswerMaxH = 220.0f;
constexpr float kAnswerSpacing = 28.0f;
constexpr float kAnswersY = -60.0f;
constexpr int kAnswerFont = 38;
constexpr float kAnswerDuration = 0.8f;
constexpr float kQuestionY = 430.0f;
constexpr float kQuestionH = 120.0f;
// Narrower stacks tried, widest first, when a child's face leaves no room for the full one.
constexpr float kAnswerWidths[] = {1300.0f, 1200.0f, 1100.0f, 1000.0f};
// Boxes moved off a face stay inside this half-width, clear of the corner buttons.
constexpr float kCornerClearX = 830.0f;
constexpr int kQuestionFont = 44;

// The view's time-pressure prop, below the play screen's settings and history buttons and clear of
// the narration boxes (which end 700 units right of the middle).
constexpr float kTimerX = 820.0f;
constexpr float kTimerY = 90.0f;
constexpr float kClockSize = 150.0f;
constexpr float kCountdownW = 170.0f;
constexpr float kCountdownH = 84.0f;
constexpr int kCountdownFont = 44;

// The end panel's "Why?" control, in its top-right corner (the panel is 980 x 620).
constexpr float kWhyX = 320.0f;
constexpr float kWhyY = 235.0f;
constexpr float kWhyW = 240.0f;
constexpr float kWhyH = 96.0f;
constexpr int kWhyFont = 34;

float SlotX(const std::string& slot, float side) {
    if (slot == "left") {
        return -side;
    }
    if (slot == "right") {
        return side;
    }
    return 0.0f;
}

std::string Lower(std::string value) {
    for (char& c : value) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return value;
}

std::string Capitalised(std::string value) {
    if (!value.empty() && value[0] >= 'a' && value[0] <= 'z') {
        value[0] = static_cast<char>(value[0] - 'a' + 'A');
    }
    return value;
}

// "char/toddler_floor_crying" -> "art/char/toddler_floor_crying.svg"
ContentJson Sprite(const std::string& picture) {
    return {{"asset", "art/" + picture + ".svg"}};
}

ContentJson Rect(float x, float y, float w, float h) {
    return {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

ContentJson Stretch(float padX = 0.0f, float padY = 0.0f) {
    return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-2 * padX, -2 * padY}}};
}

ContentJson Component(const std::string& type, ContentJson fields = ContentJson::object()) {
    ContentJson component = {{"type", type}};
    if (!fields.empty()) {
        component["fields"] = std::move(fields);
    }
    return component;
}

ContentJson Ref(const std::string& path, const std::string& component) {
    return {{"ref", path}, {"component", component}};
}

ContentJson Node(const std::string& name, ContentJson rect, ContentJson components,
                 ContentJson children = ContentJson::array()) {
    ContentJson node = {{"name", name}, {"rect", std::move(rect)}};
    if (!components.empty()) {
        node["components"] = std::move(components);
    }
    if (!children.empty()) {
        node["children"] = std::move(children);
    }
    return node;
}

ContentJson Picture(const std::string& picture, bool preserveAspect) {
    return Component("Image", {{"m_sprite", Sprite(picture)},
                               {"m_preserveAspect", preserveAspect},
                               {"m_raycastTarget", false}});
}

ContentJson SlicedImage(const std::string& sprite, bool raycast = false) {
    return Component("Image", {{"m_sprite", {{"asset", "art/ui/" + sprite}}},
                               {"m_type", "Sliced"},
                               {"m_raycastTarget", raycast}});
}

ContentJson TextWidget(int fontSize, const std::string& alignment, bool bold) {
    ContentJson fields = {{"m_fontSize", fontSize},
                          {"m_alignment", alignment},
                          {"m_color", kInk},
                          {"m_raycastTarget", false}};
    if (bold) {
        fields["m_fontStyle"] = "Bold";
    }
    return Component("Text", std::move(fields));
}

ContentJson Translated(const std::string& key) {
    return Component("TranslatedText", {{"TranslationKey", key}});
}

ContentJson Binding(const std::string& path, const std::string& component,
                    const std::string& method) {
    return {{"target", Ref(path, component)}, {"method", method}};
}

}  // namespace

struct LevelTemplateBuilder::ViewContext {
    const SourcePhase* phase = nullptr;
    const SourceView* view = nullptr;
    std::string path;  // "Intro/View1"
    ContentJson children = ContentJson::array();
    ContentJson elements = ContentJson::array();  // PrettyElements
    ContentJson extraComponents = ContentJson::array();
    std::map<std::string, std::string> speakerSlots;        // cast -> slot
    std::map<std::string, std::pair<float, float>> clouds;  // cast -> cloud size in this view
    ContentJson showListeners = ContentJson::array();       // run when the view shows
    float narrationTop = 0.0f;                              // top of the next narration box
    float narrationStackTop = 0.0f;  // top of the view's whole narration stack
    float narrationStackBottom = 0.0f;
    bool narrationsOnTop = false;
    bool middleCloudOnLeft = false;    // someone on the right talks, nobody on the left
    std::map<std::string, int> names;  // node names so far

    std::string UniqueName(const std::string& base) {
        const int seen = names[base]++;
        return seen == 0 ? base : base + std::to_string(seen + 1);
    }
};

LevelTemplateBuilder::LevelTemplateBuilder(const TemplatePieces& pieces, TextFitter& fitter,
                                           const FaceBoxes* faces)
    : m_pieces(pieces), m_fitter(fitter), m_faces(faces) {}

std::vector<BoxPlacer::Area> LevelTemplateBuilder::ChildFaces(const SourceView& view) const {
    std::vector<BoxPlacer::Area> faces;
    if (!m_faces) {
        return faces;
    }
    const auto add = [&](const std::string& slot, const std::string& picture) {
        const auto found = m_faces->find("art/" + picture + ".svg");
        if (found == m_faces->end() || picture.rfind("char/parent_", 0) == 0) {
            return;
        }
        // The picture fills the character's box; one on the right slot is mirrored.
        const FaceBox& face = found->second;
        const float left = SlotX(slot, 580.0f) - kCharW / 2;
        const float top = kCharY + kCharH / 2;
        float x0 = left + face.x * kCharW;
        float x1 = left + (face.x + face.w) * kCharW;
        if (slot == "right") {
            const float mirror = 2 * SlotX(slot, 580.0f);
            std::swap(x0, x1);
            x0 = mirror - x0;
            x1 = mirror - x1;
        }
        faces.push_back({x0, top - (face.y + face.h) * kCharH, x1, top - face.y * kCharH});
    };
    for (const SourcePicture& character : view.characters) {
        add(character.slot, character.picture);
    }
    for (const SourceElement& element : view.elements) {
        if (element.kind == "enter" && element.picture.rfind("char/", 0) == 0) {
            add(element.slot, element.picture);
        }
    }
    return faces;
}

void LevelTemplateBuilder::Problem(const std::string& message) {
    if (m_problems) {
        m_problems->push_back(m_scene->file + ": " + message);
    }
}

float LevelTemplateBuilder::TallestHeight(const SourceText& text, float width, int fontSize,
                                          bool bold, std::string* tallestLanguage) {
    float tallest = 0.0f;
    for (const auto& [language, value] : text.texts) {
        const float height = m_fitter.Height(value, width, fontSize, bold);
        if (height > tallest) {
            tallest = height;
            if (tallestLanguage) {
                *tallestLanguage = language;
            }
        }
    }
    return tallest;
}

void LevelTemplateBuilder::TextProblem(const SourceText& text, const std::string& language,
                                       const std::string& message) {
    const auto line = text.lines.find(language);
    if (m_problems) {
        m_problems->push_back(m_scene->file +
                              (line == text.lines.end() ? "" : ":" + std::to_string(line->second)) +
                              ": " + text.key + ": the " + language + " text " + message);
    }
}

ContentJson LevelTemplateBuilder::Build(const SceneSource& scene,
                                        std::vector<std::string>& problems) {
    m_scene = &scene;
    m_problems = &problems;
    ContentJson answerPhases = ContentJson::array();
    ContentJson children = ContentJson::array();
    for (const SourcePhase& phase : scene.phases) {
        if (phase.name != "Intro") {
            answerPhases.push_back(Ref(phase.name, "ScenePhase"));
        }
        children.push_back(Phase(scene, phase));
    }
    ContentJson controller = Component(
        "LevelController", {{"PlayScreenUI", {{"template", TemplatePieces::kPlayScreenName}}},
                            {"IntroPhase", Ref("Intro", "ScenePhase")},
                            {"AnswerPhases", std::move(answerPhases)},
                            {"CorrectAnswer", scene.correct},
                            {"Category", scene.category},
                            {"DebriefKey", scene.DebriefKey()}});
    ContentJson root = Node(scene.id, Rect(0, 0, kScreenW, kScreenH),
                            ContentJson::array({std::move(controller)}), std::move(children));
    m_problems = nullptr;
    return root;
}

ContentJson LevelTemplateBuilder::Phase(const SceneSource& scene, const SourcePhase& phase) {
    ContentJson views = ContentJson::array();
    ContentJson transitions = ContentJson::array();
    ContentJson children = ContentJson::array();
    for (const SourceView& view : phase.views) {
        const std::string name = "View" + std::to_string(view.number);
        views.push_back(Ref(phase.name + "/" + name, "ViewElement"));
        if (!view.transition.empty()) {
            transitions.push_back(view.transition);
        }
        children.push_back(View(scene, phase, view));
    }
    ContentJson fields = {{"IsIntro", phase.name == "Intro"},
                          {"ViewElements", std::move(views)},
                          {"Transitions", std::move(transitions)}};
    return Node(phase.name, Stretch(),
                ContentJson::array({Component("ScenePhase", std::move(fields))}),
                std::move(children));
}

ContentJson LevelTemplateBuilder::View(const SceneSource& /*scene*/, const SourcePhase& phase,
                                       const SourceView& view) {
    ViewContext context;
    context.phase = &phase;
    context.view = &view;
    const std::string name = "View" + std::to_string(view.number);
    context.path = phase.name + "/" + name;
    context.children.push_back(Node(context.UniqueName("Background"), Stretch(),
                                    ContentJson::array({Picture(view.background, false)})));
    for (const SourcePicture& prop : view.props) {
        context.children.push_back(Node(context.UniqueName("Prop_" + Capitalised(prop.slot)),
                                        Rect(SlotX(prop.slot, 560.0f), kPropY, kPropW, kPropH),
                                        ContentJson::array({Picture(prop.picture, true)})));
    }
    for (const SourcePicture& character : view.characters) {
        ContentJson node = Node(context.UniqueName(Capitalised(character.cast)),
                                Rect(SlotX(character.slot, 580.0f), kCharY, kCharW, kCharH),
                                ContentJson::array({Picture(character.picture, true)}));
        if (character.slot == "right") {
            node["scale"] = {-1, 1};
        }
        context.speakerSlots[character.cast] = character.slot;
        context.children.push_back(std::move(node));
    }
    if (!view.timer.empty()) {
        Timer(context, view);
    }
    std::map<std::string, std::string> slots;  // who stands where once the view has played
    for (const SourcePicture& character : view.characters) {
        slots[character.cast] = character.slot;
    }
    for (const SourceElement& element : view.elements) {
        if (element.kind == "enter" && !element.cast.empty()) {
            slots[element.cast] = element.slot;
        }
    }
    bool talksLeft = false;
    bool talksRight = false;
    for (const SourceElement& element : view.elements) {
        if (element.kind == "say") {
            talksLeft = talksLeft || slots[element.cast] == "left";
            talksRight = talksRight || slots[element.cast] == "right";
        }
    }
    context.middleCloudOnLeft = talksRight && !talksLeft;
    // All clouds of one speaker in a view share the largest size and one place, so that a later
    // speech covers the earlier one completely instead of leaving half of it readable.
    for (const SourceElement& element : view.elements) {
        if (element.kind == "say") {
            const auto [w, h] = CloudSize(element.text);
            auto& size = context.clouds[element.cast];
            size = {std::max(size.first, w), std::max(size.second, h)};
        }
    }
    // Narrations stack down in play order, so that they read top to bottom. The stack hangs from
    // the top edge, or rests on the bottom edge when speech clouds take the top of the view.
    float stack = 0.0f;
    bool speech = false;
    for (const SourceElement& element : view.elements) {
        if (element.kind == "narration") {
            stack += NarrationHeight(element.text) + (stack > 0.0f ? kNarrationGap : 0.0f);
        }
        speech = speech || element.kind == "say";
    }
    context.narrationsOnTop = !speech;
    context.narrationStackTop =
        context.narrationsOnTop ? kScreenH / 2 - kEdgeMargin : -kScreenH / 2 + kEdgeMargin + stack;
    context.narrationStackBottom = context.narrationStackTop - stack;
    context.narrationTop = context.narrationStackTop;
    const bool answersView = !view.elements.empty() && view.elements.front().kind == "answer";
    if (answersView) {
        Answers(context);
    } else {
        for (const SourceElement& element : view.elements) {
            Element(context, element);
        }
    }
    ContentJson viewFields = {{"PrettyElements", std::move(context.elements)}};
    if (!context.showListeners.empty()) {
        viewFields["ShowListeners"] = std::move(context.showListeners);
    }
    ContentJson components = ContentJson::array({Component("ViewElement", std::move(viewFields))});
    for (ContentJson& extra : context.extraComponents) {
        components.push_back(std::move(extra));
    }
    return Node(name, Rect(0, 0, kScreenW, kScreenH), std::move(components),
                std::move(context.children));
}

void LevelTemplateBuilder::Element(ViewContext& context, const SourceElement& element) {
    if (element.kind == "narration") {
        Narration(context, element);
    } else if (element.kind == "say") {
        Speech(context, element);
    } else if (element.kind == "popup") {
        PopUp(context, element);
    } else if (element.kind == "enter") {
        Enter(context, element);
    } else if (element.kind == "panel") {
        Panel(context, element);
    } else {
        Problem(context.path + ": an element of kind '" + element.kind +
                "' cannot stand in this view");
    }
}

float LevelTemplateBuilder::NarrationHeight(const SourceText& text) {
    const float textW = kNarrationW - 2 * kNarrationPadX;
    const float textH = TallestHeight(text, textW, kNarrationFont, false);
    return std::max(kNarrationMinH, std::ceil(textH) + 2 * kNarrationPadY);
}

void LevelTemplateBuilder::Narration(ViewContext& context, const SourceElement& element) {
    const float h = NarrationHeight(element.text);
    if (h > kNarrationMaxH) {
        std::string language;
        TallestHeight(element.text, kNarrationW - 2 * kNarrationPadX, kNarrationFont, false,
                      &language);
        TextProblem(element.text, language,
                    "needs a narration box " + std::to_string(int(h)) + " high; at most " +
                        std::to_string(int(kNarrationMaxH)) + " fits the screen: shorten it");
    }
    const std::string name = context.UniqueName("Narration");
    const std::string textPath = context.path + "/" + name + "/Text";
    ContentJson text =
        Node("Text", Stretch(kNarrationPadX, kNarrationPadY),
             ContentJson::array({TextWidget(kNarrationFont, "MiddleLeft", false),
                                 Translated(element.text.key), Component("PrettyText")}));
    const float y = context.narrationTop - h / 2;
    context.narrationTop -= h + kNarrationGap;
    context.children.push_back(Node(name, Rect(0, y, kNarrationW, h),
                                    ContentJson::array({SlicedImage("narration_box.sprite")}),
                                    ContentJson::array({std::move(text)})));
    context.elements.push_back(Ref(textPath, "PrettyText"));
}

std::pair<float, float> LevelTemplateBuilder::CloudSize(const SourceText& text) {
    float w = kCloudWidths[0];
    float h = 0.0f;
    std::string language;
    for (float width : kCloudWidths) {
        w = width;
        const float textH = TallestHeight(text, w - 2 * kCloudPadX, kCloudFont, false, &language);
        h = std::max(kCloudMinH, std::ceil(textH) + kCloudPadTop + kCloudPadBottom);
        if (h <= kCloudMaxH) {
            break;
        }
    }
    if (h > kCloudMaxH) {
        TextProblem(text, language,
                    "needs a speech cloud " + std::to_string(int(h)) +
                        " high at the widest cloud; at most " + std::to_string(int(kCloudMaxH)) +
                        " fits: shorten it");
    }
    return {w, h};
}

void LevelTemplateBuilder::Speech(ViewContext& context, const SourceElement& element) {
    const auto speaker = context.speakerSlots.find(element.cast);
    const std::string slot = speaker == context.speakerSlots.end() ? "middle" : speaker->second;
    if (speaker == context.speakerSlots.end()) {
        Problem(element.text.key + ": the speaker " + element.cast + " does not stand in the view");
    }
    const auto [w, h] = context.clouds[element.cast];
    const bool tailRight = slot == "right" || (slot == "middle" && context.middleCloudOnLeft);
    const float x = slot == "middle"
                        ? (tailRight ? -kMiddleCloudX : kMiddleCloudX)
                        : SlotX(slot, 580.0f) + (tailRight ? -kCloudShift : kCloudShift);
    const float y = kCloudBottom + h / 2;
    const std::string name = context.UniqueName("Say_" + Capitalised(element.cast));
    const std::string cloudPath = context.path + "/" + name;
    // The text box leaves the tail free at the bottom of the cloud.
    ContentJson textRect = {{"anchorMin", {0, 0}},
                            {"anchorMax", {1, 1}},
                            {"anchoredPosition", {0, (kCloudPadBottom - kCloudPadTop) / 2}},
                            {"sizeDelta", {-2 * kCloudPadX, -(kCloudPadTop + kCloudPadBottom)}}};
    ContentJson text =
        Node("Text", std::move(textRect),
             ContentJson::array({TextWidget(kCloudFont, "MiddleCenter", false),
                                 Translated(element.text.key), Component("PrettyText")}));
    ContentJson cloud = Node(
        name, Rect(x, y, w, h),
        ContentJson::array({SlicedImage(tailRight ? "cloud_right.sprite" : "cloud_left.sprite"),
                            Component("PrettyCloud")}),
        ContentJson::array({std::move(text)}));
    context.children.push_back(std::move(cloud));
    context.elements.push_back(Ref(cloudPath, "PrettyCloud"));
    context.elements.push_back(Ref(cloudPath + "/Text", "PrettyText"));
}

void LevelTemplateBuilder::PopUp(ViewContext& context, const SourceElement& element) {
    float textW = 0.0f;
    for (const auto& [language, value] : element.text.texts) {
        textW = std::max(textW, m_fitter.Width(value, kPopUpFont, true));
    }
    textW = std::min(std::ceil(textW) + 2.0f, kPopUpMaxTextW);
    const float textH = std::ceil(TallestHeight(element.text, textW, kPopUpFont, true));
    const float w = textW + 2 * kPopUpPadX;
    const float h = textH + 2 * kPopUpPadY;
    const std::string name = context.UniqueName("PopUp");
    ContentJson text = Node("Text", Stretch(kPopUpPadX, kPopUpPadY),
                            ContentJson::array({TextWidget(kPopUpFont, "MiddleCenter", true),
                                                Translated(element.text.key)}));
    context.children.push_back(
        Node(name, Rect(0, kPopUpY, w, h),
             ContentJson::array({SlicedImage("panel.sprite"), Component("PrettyPopUpText")}),
             ContentJson::array({std::move(text)})));
    context.elements.push_back(Ref(context.path + "/" + name, "PrettyPopUpText"));
}

void LevelTemplateBuilder::Enter(ViewContext& context, const SourceElement& element) {
    static const std::map<std::string, std::string> kDirections = {
        {"left", "Left"}, {"top", "Up"}, {"right", "Right"}, {"bottom", "Down"}};
    const auto direction = kDirections.find(element.edge);
    if (direction == kDirections.end()) {
        Problem(context.path + ": a picture cannot enter from '" + element.edge + "'");
        return;
    }
    const bool character = element.picture.rfind("char/", 0) == 0;
    const std::string name = context.UniqueName(
        "Enter_" + (element.cast.empty() ? Capitalised(element.slot) : Capitalised(element.cast)));
    ContentJson rect = character ? Rect(SlotX(element.slot, 580.0f), kCharY, kCharW, kCharH)
                                 : Rect(SlotX(element.slot, 560.0f), kPropY, kPropW, kPropH);
    ContentJson node =
        Node(name, std::move(rect),
             ContentJson::array(
                 {Picture(element.picture, true),
                  Component("PrettyEnterElement", {{"m_EnterDirection", direction->second}})}));
    if (character && element.slot == "right") {
        node["scale"] = {-1, 1};
    }
    if (!element.cast.empty()) {
        context.speakerSlots[element.cast] = element.slot;
    }
    context.children.push_back(std::move(node));
    context.elements.push_back(Ref(context.path + "/" + name, "PrettyEnterElement"));
}

float LevelTemplateBuilder::AnswerHeight(const SourceView& view, float width,
                                         const SourceText** tallestText,
                                         std::string* tallestLanguage) {
    float h = kAnswerMinH;
    for (const SourceElement& element : view.elements) {
        std::string language;
        const float textH =
            TallestHeight(element.text, width - 2 * kAnswerPadX, kAnswerFont, false, &language);
        if (std::ceil(textH) + 2 * kAnswerPadY > h) {
            h = std::ceil(textH) + 2 * kAnswerPadY;
            if (tallestText) {
                *tallestText = &element.text;
                *tallestLanguage = language;
            }
        }
    }
    return h;
}

BoxPlacer LevelTemplateBuilder::PlacerFor(const ViewContext& context, float bottom,
                                          float top) const {
    BoxPlacer placer({-kCornerClearX, bottom, kCornerClearX, top});
    for (const BoxPlacer::Area& face : ChildFaces(*context.view)) {
        placer.AvoidFace(face);
    }
    if (!context.view->timer.empty()) {
        const float half = std::max(kClockSize, kCountdownW) / 2;
        placer.Avoid({kTimerX - half, kTimerY - half, kTimerX + half, kTimerY + half});
    }
    return placer;
}

void LevelTemplateBuilder::Answers(ViewContext& context) {
    const SourceView& view = *context.view;
    // The stack stands in the middle under the question unless a child's face is there: then at
    // the nearest free spot, narrower if it must (each button as high as its texts need there).
    float w = kAnswerW;
    BoxPlacer::Spot spot{0.0f, kAnswersY};
    const BoxPlacer placer = PlacerFor(context, -kScreenH / 2 + kEdgeMargin,
                                       kQuestionY - kQuestionH / 2 - kAnswerSpacing);
    if (placer.HasFaces()) {
        for (const float width : kAnswerWidths) {
            const float buttonH = AnswerHeight(view, width, nullptr, nullptr);
            if (buttonH > kAnswerMaxH) {
                break;
            }
            if (const auto free = placer.Place(width, 3 * buttonH + 2 * kAnswerSpacing, spot)) {
                w = width;
                spot = *free;
                break;
            }
        }
    }
    const SourceText* tallestText = nullptr;
    std::string tallestLanguage;
    const float h = AnswerHeight(view, w, &tallestText, &tallestLanguage);
    if (h > kAnswerMaxH && tallestText) {
        TextProblem(*tallestText, tallestLanguage,
                    "needs an answer button " + std::to_string(int(h)) + " high; at most " +
                        std::to_string(int(kAnswerMaxH)) + " fits three on the screen: shorten it");
    }
    // The question is fixed text of every answers view.
    ContentJson question =
        Node("Question", Rect(0, kQuestionY, 960, kQuestionH),
             ContentJson::array({SlicedImage("narration_box.sprite")}),
             ContentJson::array(
                 {Node("Text", Stretch(40, 20),
                       ContentJson::array({TextWidget(kQuestionFont, "MiddleCenter", true),
                                           Translated("Play_ChooseReaction")}))}));
    context.children.push_back(std::move(question));
    // The three answer buttons are the first children of one stacking parent, in Left, Middle,
    // Right order: the answer mix reorders them by sibling index and the stack places them. Each
    // flies in to the origin of its own slot.
    ContentJson slots = ContentJson::array();
    int answerId = 0;
    for (const SourceElement& element : view.elements) {
        const std::string slotPath = context.path + "/Answers/" + element.answer;
        ContentJson text = Node("Text", Stretch(kAnswerPadX, kAnswerPadY),
                                ContentJson::array({TextWidget(kAnswerFont, "MiddleCenter", false),
                                                    Translated(element.text.key)}));
        ContentJson click =
            ContentJson::array({{{"target", Ref(slotPath, "AnswerButton")}, {"method", "Reply"}}});
        ContentJson button =
            Node("Button", Rect(0, 0, w, h),
                 ContentJson::array({SlicedImage("button_answer.sprite", true),
                                     Component("Button", {{"m_onClick", click}}),
                                     Component("PrettyAnswer", {{"m_Duration", kAnswerDuration}})}),
                 ContentJson::array({std::move(text)}));
        slots.push_back(
            Node(element.answer, Rect(0, 0, w, h),
                 ContentJson::array({Component("AnswerButton", {{"AnswerId", answerId}})}),
                 ContentJson::array({std::move(button)})));
        context.elements.push_back(Ref(slotPath + "/Button", "PrettyAnswer"));
        ++answerId;
    }
    const float stackH = 3 * h + 2 * kAnswerSpacing;
    ContentJson layout = Component("VerticalLayoutGroup", {{"m_spacing", kAnswerSpacing},
                                                           {"m_childAlignment", "UpperCenter"},
                                                           {"m_childControlWidth", false},
                                                           {"m_childControlHeight", false},
                                                           {"m_childForceExpandWidth", false},
                                                           {"m_childForceExpandHeight", false}});
    context.children.push_back(Node("Answers", Rect(spot.x, spot.y, w, stackH),
                                    ContentJson::array({std::move(layout)}), std::move(slots)));
    context.extraComponents.push_back(Component("AnswerMix"));
}

void LevelTemplateBuilder::Panel(ViewContext& context, const SourceElement& element) {
    const bool favourite = element.panel == "favourite";
    const std::string name = context.UniqueName("Panel");
    const std::string path = context.path + "/" + name;
    ContentJson panel =
        TemplatePieces::Relocate(favourite ? m_pieces.panelFavourite : m_pieces.panelRetry, path);
    panel["name"] = name;
    // The panel stands in the middle, moved away from the view's narrations as far as the screen
    // allows, so that they stay readable.
    if (panel.contains("rect") && panel["rect"].contains("anchoredPosition") &&
        panel["rect"].contains("sizeDelta")) {
        const float half = panel["rect"]["sizeDelta"][1].get<float>() / 2;
        const float authored = panel["rect"]["anchoredPosition"][1].get<float>();
        const float lowest = -kScreenH / 2 + kEdgeMargin + half;
        const float highest = kScreenH / 2 - kEdgeMargin - half;
        float y = authored;
        if (context.narrationsOnTop && context.narrationStackBottom < context.narrationStackTop) {
            y = std::max(std::min(authored, context.narrationStackBottom - kNarrationGap - half),
                         lowest);
        } else if (!context.narrationsOnTop) {
            y = std::min(std::max(authored, context.narrationStackTop + kNarrationGap + half),
                         std::max(authored, highest));
        }
        // Off a child's face too, where the view leaves room beside or above it; where the
        // narrations leave no room at all, at least sideways at the height found.
        BoxPlacer placer =
            PlacerFor(context, -kScreenH / 2 + kEdgeMargin, kScreenH / 2 - kEdgeMargin);
        if (placer.HasFaces()) {
            if (context.narrationStackBottom < context.narrationStackTop) {
                placer.Avoid({-kNarrationW / 2, context.narrationStackBottom, kNarrationW / 2,
                              context.narrationStackTop});
            }
            const float w = panel["rect"]["sizeDelta"][0].get<float>();
            std::optional<BoxPlacer::Spot> free = placer.Place(w, 2 * half, {0.0f, y});
            if (!free) {
                free = PlacerFor(context, y - half, y + half).Place(w, 2 * half, {0.0f, y});
            }
            if (free) {
                panel["rect"]["anchoredPosition"][0] = free->x;
                y = free->y;
            }
        }
        panel["rect"]["anchoredPosition"][1] = y;
    }
    if (!m_scene->debrief.empty()) {
        AddWhyControl(panel, path);
    }
    context.children.push_back(std::move(panel));
    context.elements.push_back(Ref(path, "PrettyPopUpText"));
}

void LevelTemplateBuilder::AddWhyControl(ContentJson& panel, const std::string& panelPath) {
    ContentJson label = Node("Label", Stretch(16.0f, 8.0f),
                             ContentJson::array({TextWidget(kWhyFont, "MiddleCenter", true),
                                                 Translated("Debrief_Open")}));
    ContentJson why =
        Node("Why", Rect(kWhyX, kWhyY, kWhyW, kWhyH),
             ContentJson::array(
                 {SlicedImage("button_light.sprite", true),
                  Component("Button",
                            {{"m_onClick", ContentJson::array({Binding(panelPath, "EndScenePanel",
                                                                       "ShowDebrief")})}})}),
             ContentJson::array({std::move(label)}));
    if (!panel.contains("children")) {
        panel["children"] = ContentJson::array();
    }
    panel["children"].push_back(std::move(why));
}

void LevelTemplateBuilder::Timer(ViewContext& context, const SourceView& view) {
    const std::string path = context.path + "/Timer";
    if (view.timer == "countdown") {
        // The digits draw over the pill, so they are its child (Stoper shows them on its node).
        ContentJson digits =
            Node("Digits", Stretch(),
                 ContentJson::array(
                     {TextWidget(kCountdownFont, "MiddleCenter", true), Component("Stoper")}));
        context.children.push_back(Node("Timer", Rect(kTimerX, kTimerY, kCountdownW, kCountdownH),
                                        ContentJson::array({SlicedImage("button_light.sprite")}),
                                        ContentJson::array({std::move(digits)})));
        // The count starts when the view shows, not when the level loads.
        context.showListeners.push_back(Binding(path + "/Digits", "Stoper", "Init"));
        return;
    }
    const auto hand = [](const std::string& name) {
        return Node(name, Stretch(),
                    ContentJson::array({Component(
                        "Image", {{"m_sprite", {{"asset", "art/ui/clock_" + Lower(name) + ".svg"}}},
                                  {"m_preserveAspect", true},
                                  {"m_raycastTarget", false}})}));
    };
    ContentJson clock = {{"m_HourContainer", {{"ref", path + "/Hour"}}},
                         {"m_MinuteContainer", {{"ref", path + "/Minute"}}},
                         {"m_StartMinutes", view.clockMinutes}};
    context.children.push_back(Node(
        "Timer", Rect(kTimerX, kTimerY, kClockSize, kClockSize),
        ContentJson::array({Component("Image", {{"m_sprite", {{"asset", "art/ui/clock_face.svg"}}},
                                                {"m_preserveAspect", true},
                                                {"m_raycastTarget", false}}),
                            Component("Clock", std::move(clock))}),
        ContentJson::array({hand("Hour"), hand("Minute")})));
}

}  // namespace kq_content
