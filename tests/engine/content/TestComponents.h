#pragma once
// Components the content tests load from their fixture files: a panel with bindable methods, a
// button pair with a base class, a component with one field of every kind, and a probe that
// records what its Awake saw. ContentTest registers them once, explicitly (the path tools and
// tests use instead of the registration macro), and counts the live instances so that a test can
// tell that a failed load built nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TextAsset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/events/ListenerList.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine::content_test {

// The folder of the content fixtures.
std::string FixturePath(const std::string& relative = {});

// Every test component holds one; `alive` is the number of test components in existence.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
};

enum class Mood { Calm, Happy, Angry = 5 };

class ClickButton;

class Panel : public Component {
public:
    static void RegisterType(TypeBuilder<Panel>& t);

    float m_fadeTime = 0.5f;
    std::string Title;
    std::vector<Ref<ClickButton>> Buttons;
    Ref<Node> Icon;
    Template m_BreakTemplate;
    Ref<TemplateAsset> Next;

    void LikeOrHateApp(bool like) {
        calls.push_back(std::string("LikeOrHateApp:") + (like ? "true" : "false"));
    }
    void Open() { calls.push_back("Open"); }
    void SetVolume(float volume) {
        calls.push_back("SetVolume:" + std::to_string(volume).substr(0, 4));
    }
    void Say(const std::string& text) { calls.push_back("Say:" + text); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    void Everything(const std::vector<ListenerArgument>& arguments);

    std::vector<std::string> calls;

private:
    Counted m_counted;
};

class BaseButton : public Component {
public:
    static void RegisterType(TypeBuilder<BaseButton>& t);
    std::string Label;
    int presses = 0;
    void Press() { ++presses; }

private:
    Counted m_counted;
};

class ClickButton : public BaseButton {
public:
    static void RegisterType(TypeBuilder<ClickButton>& t);
    ListenerList<> OnClick;
    ListenerList<float> OnValue;
    Ref<Panel> Owner;
};

// Abstract: content may name it as a reference's component type, never create it.
class Widget : public Component {
public:
    static void RegisterType(TypeBuilder<Widget>& t);
    virtual int Kind() const = 0;
    float Alpha = 1.0f;
};

class Label : public Widget {
public:
    static void RegisterType(TypeBuilder<Label>& t);
    int Kind() const override { return 1; }
    std::string Text;

private:
    Counted m_counted;
};

// A value type with no codec of its own, read by a custom field.
struct Padding {
    int left = 0;
    int right = 0;
};

class AllKinds : public Component {
public:
    static void RegisterType(TypeBuilder<AllKinds>& t);

    bool Flag = false;
    int Count = 0;
    float Ratio = 0.0f;
    double Precise = 0.0;
    std::string Text;
    Mood Feeling = Mood::Calm;
    Vector2 Offset;
    Vector3 Point;
    Color Tint = Color::White();
    Curve Pulse;
    std::vector<int> Numbers;
    std::vector<std::string> Words;
    std::vector<bool> Switches;
    std::vector<Mood> Moods;
    std::vector<Color> Palette;
    Ref<Node> Target;
    Ref<Panel> ThePanel;
    Ref<Widget> AnyWidget;
    std::vector<Ref<Node>> Nodes;
    Ref<TextAsset> Note;
    Template Entry;
    std::vector<Template> Entries;
    ListenerList<> Clicked;
    Padding Margins;

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

private:
    float m_speed = 1.0f;
    Counted m_counted;
};

// Records, in Awake, what its fields held at that moment.
class AwakeProbe : public Component {
public:
    static void RegisterType(TypeBuilder<AwakeProbe>& t);
    static inline std::vector<std::string> seen;

    std::string Tag;
    Ref<Panel> Partner;
    Ref<Node> Sibling;
    void Awake() override;

private:
    Counted m_counted;
};

// Registers the test types once per process and installs a log capture for each test.
class ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    ScopedLogCapture log;
};

}  // namespace engine::content_test
