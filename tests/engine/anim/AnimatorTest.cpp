#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFile.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiAssetLoaders.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

// Receives the animation events of the tests' clips and records them in order. It can also switch
// its animator off from inside an event, as a one-shot effect that ends itself would.
class AnimationProbe : public Component {
public:
    static void RegisterType(TypeBuilder<AnimationProbe>& type) {
        type.Method("Hit", &AnimationProbe::Hit)
            .Method("Other", &AnimationProbe::Other)
            .Method("Say", &AnimationProbe::Say)
            .Method("StopAnimator", &AnimationProbe::StopAnimator)
            .Method("Vanish", &AnimationProbe::Vanish);
    }
    void Hit() { calls.push_back("Hit"); }
    void Other() { calls.push_back("Other"); }
    void Say(const std::string& text) { calls.push_back("Say:" + text); }
    void StopAnimator() {
        calls.push_back("Stop");
        if (Animator* animator = GetComponent<Animator>()) {
            animator->SetEnabled(false);
        }
    }
    // Destroys the animator's node (at the end of the frame, as game code would).
    void Vanish() {
        ++vanished;
        GetWorld()->Destroy(GetNode());
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    std::vector<std::string> calls;
    // Outlives the probe, for tests that destroy it.
    static inline int vanished = 0;
};

AnimationEvent EventAt(float time, std::string method) {
    AnimationEvent event;
    event.time = time;
    event.method = std::move(method);
    return event;
}

std::unique_ptr<AnimationClip> ClipWithEvents(std::string name, float length, bool loop,
                                              const std::vector<AnimationEvent>& events) {
    auto clip = std::make_unique<AnimationClip>(name + ".anim", name);
    clip->SetLength(length);
    clip->SetLooping(loop);
    for (const AnimationEvent& event : events) {
        clip->AddEvent(event);
    }
    return clip;
}

AnimationTrack Track(std::string path, AnimatedProperty property, Curve curve) {
    return AnimationTrack{std::move(path), property, std::move(curve)};
}

// One node with an animator and a probe; clips belong to the fixture.
class AnimatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool registered =
            TypeRegistry::Instance().Register<AnimationProbe>("AnimationProbe");
        (void)registered;
    }

    void SetUp() override {
        auto root = std::make_unique<Node>("Hero");
        probe = &root->AddComponent<AnimationProbe>();
        animator = &root->AddComponent<Animator>();
        node = &world.AddRoot(std::move(root));
    }

    AnimationClip& Add(std::unique_ptr<AnimationClip> clip) {
        clips.push_back(std::move(clip));
        animator->AddClip(Ref<AnimationClip>(clips.back().get()));
        return *clips.back();
    }
    void Run(float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            world.RunFrame(step);
        }
    }

    ScopedLogCapture log;
    World world;
    Node* node = nullptr;
    AnimationProbe* probe = nullptr;
    Animator* animator = nullptr;
    std::vector<std::unique_ptr<AnimationClip>> clips;
};

struct PassCase {
    const char* name;
    bool loop;
    float length;
    std::vector<AnimationEvent> events;
    std::vector<float> steps;  // frame deltas, in order
    std::map<std::string, int> expected;
};

class AnimatorPassTest : public AnimatorTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(AnimatorPassTest, EachEventFiresOncePerPassOverItsTime) {
    const PassCase& c = GetParam();
    Add(ClipWithEvents("clip", c.length, c.loop, c.events));
    for (const float step : c.steps) {
        world.RunFrame(step);
    }
    for (const auto& [method, count] : c.expected) {
        EXPECT_EQ(probe->Count(method), count) << method;
    }
}

std::vector<float> Steps(float step, int frames) {
    return std::vector<float>(frames, step);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorPassTest,
    ::testing::Values(
        PassCase{"OnceClipFiresItsMiddleEventOnceAndThenRests",
                 false,
                 1.0f,
                 {EventAt(0.5f, "Hit")},
                 Steps(0.1f, 40),
                 {{"Hit", 1}}},
        PassCase{"OnceClipFiresEventsAtItsStartAndItsEndOnce",
                 false,
                 1.0f,
                 {EventAt(0.0f, "Hit"), EventAt(1.0f, "Other")},
                 Steps(0.125f, 40),
                 {{"Hit", 1}, {"Other", 1}}},
        PassCase{"LoopingClipFiresOncePerPass",
                 true,
                 1.0f,
                 {EventAt(0.0f, "Hit"), EventAt(0.5f, "Other")},
                 Steps(0.125f, 26),
                 // 3.25 s: passes start at 0, 1, 2 and 3; the middle is passed at 0.5, 1.5, 2.5
                 {{"Hit", 4}, {"Other", 3}}},
        PassCase{"AFrameThatJumpsOverTheEventTimeStillFiresIt",
                 false,
                 1.0f,
                 {EventAt(0.5f, "Hit")},
                 {0.4f, 0.4f, 0.4f},
                 {{"Hit", 1}}},
        PassCase{"AStepLandingExactlyOnTheEventTimeFiresItOnce",
                 true,
                 1.0f,
                 {EventAt(0.5f, "Hit")},
                 Steps(0.25f, 4),
                 {{"Hit", 1}}},
        PassCase{"OneLongFrameOverSeveralLoopsFiresOncePerLoopItSpans",
                 true,
                 1.0f,
                 {EventAt(0.5f, "Hit")},
                 {2.6f},
                 {{"Hit", 3}}},
        PassCase{"AFrameOverTheEndOfAOnceClipFiresItsEndEventOnce",
                 false,
                 1.0f,
                 {EventAt(1.0f, "Hit")},
                 {0.9f, 5.0f, 5.0f},
                 {{"Hit", 1}}},
        PassCase{"APoseWithoutLengthFiresItsEventOnce",
                 false,
                 0.0f,
                 {EventAt(0.0f, "Hit")},
                 Steps(0.1f, 5),
                 {{"Hit", 1}}},
        PassCase{"ZeroFramesFireNothingAndDoNotStartAPass",
                 true,
                 1.0f,
                 {EventAt(0.5f, "Hit")},
                 Steps(0.0f, 10),
                 {{"Hit", 0}}}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, EventsFireInTimeOrderAndPassTheirArgument) {
    AnimationEvent say = EventAt(0.3f, "Say");
    say.argument = std::string("boo");
    // Added out of order: the clip keeps them in time order.
    Add(ClipWithEvents("clip", 1.0f, false, {EventAt(0.6f, "Other"), say, EventAt(0.1f, "Hit")}));
    world.RunFrame(0.9f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit", "Say:boo", "Other"}));
}

TEST_F(AnimatorTest, ClipsDriveTheNodeAndItsDescendants) {
    Node& icon = node->CreateChild("Icon");
    Node& glow = icon.CreateChild("Glow");
    Graphic& graphic = glow.AddComponent<Graphic>();
    Node& badge = node->CreateChild("Badge");
    badge.SetActive(false);
    AnimationClip& clip = Add(ClipWithEvents("move", 1.0f, false, {}));
    clip.AddTrack(Track("", AnimatedProperty::LocalPositionX, Curve::Linear(0, 0, 1, 100)));
    clip.AddTrack(Track("Icon", AnimatedProperty::AnchoredPositionY, Curve::Linear(0, 0, 1, -40)));
    clip.AddTrack(Track("Icon", AnimatedProperty::LocalScaleX, Curve::Linear(0, 1, 1, 3)));
    clip.AddTrack(Track("Icon/Glow", AnimatedProperty::Rotation, Curve::Linear(0, 0, 1, 90)));
    clip.AddTrack(Track("Icon/Glow", AnimatedProperty::ColorA, Curve::Linear(0, 1, 1, 0)));
    clip.AddTrack(Track("Badge", AnimatedProperty::Active, Curve::Linear(0, 0, 1, 1)));

    world.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 25.0f);
    EXPECT_FALSE(badge.ActiveSelf()) << "an inactive node is found and stays off below 0.5";
    world.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(icon.AnchoredPosition().y, -20.0f);
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(icon.LocalScale().y, 1.0f) << "only the animated axis moves";
    EXPECT_FLOAT_EQ(glow.LocalRotation(), 45.0f);
    EXPECT_FLOAT_EQ(graphic.GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(graphic.GetColor().r, 1.0f) << "alpha leaves the colour";
    EXPECT_TRUE(badge.ActiveSelf());

    world.RunFrame(5.0f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 100.0f) << "a clip played once holds its last frame";
    EXPECT_FLOAT_EQ(graphic.GetColor().a, 0.0f);
}

TEST_F(AnimatorTest, ATrackWhoseNodeIsMissingOrGoneIsSkipped) {
    Node& icon = node->CreateChild("Icon");
    AnimationClip& clip = Add(ClipWithEvents("move", 1.0f, true, {}));
    clip.AddTrack(Track("Nowhere", AnimatedProperty::LocalPositionX, Curve::Linear(0, 0, 1, 10)));
    clip.AddTrack(Track("Icon", AnimatedProperty::LocalPositionX, Curve::Linear(0, 0, 1, 10)));
    clip.AddTrack(Track("", AnimatedProperty::LocalPositionX, Curve::Linear(0, 0, 1, 10)));
    world.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(icon.LocalPosition().x, 5.0f);
    world.DestroyImmediate(icon);
    world.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 7.5f);
}

TEST_F(AnimatorTest, BoolParametersChooseTheClipAndASwitchStartsItFromTheBeginning) {
    AnimationClip& idle = Add(ClipWithEvents("idle", 1.0f, true, {EventAt(0.0f, "Hit")}));
    idle.AddTrack(Track("", AnimatedProperty::LocalScaleX, Curve::Linear(0, 1, 1, 2)));
    AnimationClip& pulse = Add(ClipWithEvents("pulse", 2.0f, false, {EventAt(0.0f, "Other")}));
    pulse.AddTrack(Track("", AnimatedProperty::LocalScaleX, Curve::Linear(0, 10, 2, 20)));
    animator->AddParameter("Signal", false);
    animator->AddState({"pulse", {{"Signal", true}}});
    animator->AddState({"idle", {}});

    Run(0.25f, 2);
    ASSERT_NE(animator->CurrentClip(), nullptr);
    EXPECT_EQ(animator->CurrentClip()->ClipName(), "idle");
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1.5f);

    animator->SetBool("Signal", true);
    world.RunFrame(0.5f);
    EXPECT_EQ(animator->CurrentClip()->ClipName(), "pulse");
    EXPECT_FLOAT_EQ(animator->ClipTime(), 0.5f) << "the new clip starts at 0";
    EXPECT_FLOAT_EQ(node->LocalScale().x, 12.5f);
    EXPECT_EQ(probe->Count("Other"), 1);

    animator->SetBool(Animator::StringToHash("Signal"), false);
    world.RunFrame(0.25f);
    EXPECT_EQ(animator->CurrentClip()->ClipName(), "idle");
    EXPECT_FLOAT_EQ(animator->ClipTime(), 0.25f);
    EXPECT_EQ(probe->Count("Hit"), 2) << "idle's start event again, after the switch back";
    EXPECT_TRUE(animator->GetBool("Signal") == false);
}

TEST_F(AnimatorTest, WithoutStatesTheFirstClipPlaysAndNoMatchingStatePlaysNothing) {
    Add(ClipWithEvents("first", 1.0f, true, {EventAt(0.0f, "Hit")}));
    Add(ClipWithEvents("second", 1.0f, true, {EventAt(0.0f, "Other")}));
    world.RunFrame(0.1f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit"}));

    animator->AddParameter("On", false);
    animator->AddState({"second", {{"On", true}}});
    world.RunFrame(0.1f);
    EXPECT_EQ(animator->CurrentClip(), nullptr) << "no state holds";
    animator->SetBool("On", true);
    world.RunFrame(0.1f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit", "Other"}));
    EXPECT_TRUE(log.Lines().empty());

    // A state whose clip is misspelt plays nothing and says so, once.
    animator->AddState({"secnod", {}});
    animator->SetBool("On", false);
    Run(0.1f, 5);
    EXPECT_EQ(animator->CurrentClip(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("\"secnod\""), std::string::npos) << log.Lines()[0];
}

TEST_F(AnimatorTest, ADisabledAnimatorIsFrozenWhereItIsAndGoesOnWhenEnabled) {
    AnimationClip& clip = Add(ClipWithEvents("clip", 1.0f, true, {EventAt(0.5f, "Hit")}));
    clip.AddTrack(Track("", AnimatedProperty::LocalPositionY, Curve::Linear(0, 0, 1, 100)));
    world.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 25.0f);

    animator->SetEnabled(false);
    Run(0.25f, 8);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 25.0f);
    EXPECT_FLOAT_EQ(animator->ClipTime(), 0.25f);
    EXPECT_EQ(probe->Count("Hit"), 0);

    node->SetActive(false);
    animator->SetEnabled(true);
    Run(0.25f, 4);
    EXPECT_FLOAT_EQ(animator->ClipTime(), 0.25f) << "an inactive node freezes it too";

    node->SetActive(true);
    world.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 75.0f);
    EXPECT_EQ(probe->Count("Hit"), 1);
}

TEST_F(AnimatorTest, AHandlerThatDisablesTheAnimatorDropsTheRestOfThatFramesEvents) {
    Add(ClipWithEvents("clip", 1.0f, false, {EventAt(0.2f, "StopAnimator"), EventAt(0.4f, "Hit")}));
    world.RunFrame(0.5f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Stop"}));
    EXPECT_FALSE(animator->IsEnabled());
    animator->SetEnabled(true);
    world.RunFrame(0.25f);
    EXPECT_EQ(probe->Count("Hit"), 0) << "the playhead had passed it";
    EXPECT_EQ(probe->Count("Stop"), 1);
}

TEST_F(AnimatorTest, AHandlerMayDestroyTheAnimatorsNode) {
    AnimationProbe::vanished = 0;
    Add(ClipWithEvents("clip", 1.0f, true, {EventAt(0.1f, "Vanish")}));
    const Ref<Animator> watched(animator);
    world.RunFrame(0.15f);
    EXPECT_FALSE(watched) << "gone at the end of the frame";
    world.RunFrame(1.0f);
    world.RunFrame(1.0f);
    EXPECT_EQ(AnimationProbe::vanished, 1);
}

TEST_F(AnimatorTest, AnEventNoComponentHandlesWarnsOnceAndTheClipGoesOn) {
    AnimationClip& clip = Add(ClipWithEvents("clip", 1.0f, true, {EventAt(0.5f, "Missing")}));
    clip.AddTrack(Track("", AnimatedProperty::LocalPositionX, Curve::Linear(0, 0, 1, 10)));
    Run(0.25f, 12);
    size_t warnings = 0;
    for (const std::string& line : log.Lines()) {
        if (line.find("\"Missing\"") != std::string::npos) {
            ++warnings;
            EXPECT_NE(line.find("'Hero'"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(warnings, 1u);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0.0f) << "three whole passes, back at the start";
}

TEST_F(AnimatorTest, AnUnknownParameterIsAddedWithAWarning) {
    animator->SetBool("Typo", true);
    EXPECT_TRUE(animator->GetBool("Typo"));
    EXPECT_FALSE(animator->GetBool("NeverSet"));
    EXPECT_TRUE(log.Contains("\"Typo\""));
}

// ---- Clip files ----------------------------------------------------------------------------

TEST(AnimationClipFileTest, ReadsNameLoopTracksAndEventsWithDefaults) {
    const ContentJson json = ContentJson::parse(R"({
        "loop": true,
        "tracks": [{"path": "Icon", "property": "localScale.x",
                    "keys": [{"t": 0, "v": 1}, {"t": 0.5, "v": 1.2}, {"t": 1.5, "v": 1}]}],
        "events": [{"time": 1.0, "method": "B"}, {"time": 0.25, "method": "A", "argument": true}]
    })");
    ContentError error("anim/pulse.anim");
    const std::unique_ptr<AnimationClip> clip =
        AnimationClip::FromJson("anim/pulse.anim", json, error);
    ASSERT_NE(clip, nullptr) << error.Text();
    EXPECT_EQ(clip->ClipName(), "pulse") << "named after its file";
    EXPECT_TRUE(clip->IsLooping());
    EXPECT_FLOAT_EQ(clip->Length(), 1.5f) << "the last key's time";
    ASSERT_EQ(clip->Tracks().size(), 1u);
    EXPECT_EQ(clip->Tracks()[0].path, "Icon");
    EXPECT_EQ(clip->Tracks()[0].property, AnimatedProperty::LocalScaleX);
    EXPECT_FLOAT_EQ(clip->Tracks()[0].curve.Evaluate(0.5f), 1.2f);
    ASSERT_EQ(clip->Events().size(), 2u);
    EXPECT_EQ(clip->Events()[0].method, "A");
    EXPECT_EQ(std::get<bool>(clip->Events()[0].argument), true);

    const ContentJson named = ContentJson::parse(
        R"({"name": "idle", "length": 3, "events": [{"time": 2, "method": "X"}]})");
    const std::unique_ptr<AnimationClip> idle = AnimationClip::FromJson("a/b.anim", named, error);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->ClipName(), "idle");
    EXPECT_FALSE(idle->IsLooping());
    EXPECT_FLOAT_EQ(idle->Length(), 3.0f);
}

TEST(AnimationClipFileTest, ABrokenClipNamesWhereItIsWrong) {
    struct Case {
        const char* text;
        const char* path;
    };
    const Case cases[] = {
        {"[1]", "/root"},
        {R"({"name": 3})", "/root/name"},
        {R"({"loop": "yes"})", "/root/loop"},
        {R"({"length": -1})", "/root/length"},
        {R"({"tracks": {}})", "/root/tracks"},
        {R"({"tracks": [{"property": "colour.a", "keys": []}]})", "/root/tracks/0/property"},
        {R"({"tracks": [{"path": 1, "property": "alpha", "keys": []}]})", "/root/tracks/0/path"},
        {R"({"tracks": [{"property": "alpha", "keys": 5}]})", "/root/tracks/0/keys"},
        {R"({"events": [{"time": -0.5, "method": "A"}]})", "/root/events/0/time"},
        {R"({"events": [{"time": 1}]})", "/root/events/0/method"},
        {R"({"events": [{"time": 1, "method": "A", "argument": [1]}]})", "/root/events/0/argument"},
    };
    for (const Case& c : cases) {
        ContentError error("x.anim");
        EXPECT_EQ(AnimationClip::FromJson("x.anim", ContentJson::parse(c.text), error), nullptr)
            << c.text;
        EXPECT_EQ(error.Path(), c.path) << c.text << ": " << error.Text();
        EXPECT_FALSE(error.Message().empty());
    }
}

// ---- Content -------------------------------------------------------------------------------

// An animated node as content writes it: clips as asset files, parameters and states as fields.
class AnimatorContentTest : public ::testing::Test {
protected:
    AnimatorContentTest() : assets(folder.Path()) {
        UiAssetLoaders::Register(assets);
        std::filesystem::create_directories(folder / "anim");
        std::ofstream(folder / "anim/idle.anim") << R"({"loop": true, "tracks": [
            {"property": "localScale.x", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 2}]}]})";
        std::ofstream(folder / "anim/pulse.anim") << R"({"tracks": [
            {"path": "Icon", "property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]}]})";
    }
    std::optional<Template> Parse(const std::string& animatorFields) {
        return SceneFile::Parse(
            R"({"name": "Hero", "components": [{"type": "Animator", "fields": )" + animatorFields +
                R"(}], "children": [{"name": "Icon", "components": [{"type": "Graphic"}]}]})",
            "hero.json", AssetResolver(&assets));
    }

    ScopedLogCapture log;
    ScratchFolder folder;
    AssetDatabase assets;
};

TEST_F(AnimatorContentTest, ASceneFileGivesTheAnimatorItsClipsParametersAndStates) {
    const std::optional<Template> scene = Parse(R"({
        "m_clips": [{"asset": "anim/idle.anim"}, {"asset": "anim/pulse.anim"}],
        "m_parameters": {"Signal": false},
        "m_states": [{"clip": "pulse", "when": {"Signal": true}}, {"clip": "idle"}]})");
    ASSERT_TRUE(scene.has_value());
    World world;
    Node& hero = world.AddRoot(scene->Instantiate());
    Animator& animator = *hero.GetComponent<Animator>();
    EXPECT_TRUE(animator.IsInitialized());
    world.RunFrame(0.5f);
    ASSERT_NE(animator.CurrentClip(), nullptr);
    EXPECT_EQ(animator.CurrentClip()->ClipName(), "idle") << "named after its file";
    EXPECT_FLOAT_EQ(hero.LocalScale().x, 1.5f);

    animator.SetBool("Signal", true);
    world.RunFrame(0.25f);
    EXPECT_EQ(animator.CurrentClip()->ClipName(), "pulse");
    // Keys without tangents are flat: a quarter of the way through, 1 - smoothstep(0.25).
    EXPECT_FLOAT_EQ(hero.Find("Icon")->GetComponent<Graphic>()->GetColor().a, 0.84375f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorContentTest, BrokenParametersOrStatesAreErrorsOfTheSceneFile) {
    const char* broken[] = {
        R"({"m_parameters": {"Signal": 1}})",
        R"({"m_parameters": ["Signal"]})",
        R"({"m_states": {"clip": "idle"}})",
        R"({"m_states": [{"when": {"Signal": true}}]})",
        R"({"m_states": [{"clip": "idle", "when": {"Signal": "yes"}}]})",
    };
    for (const char* fields : broken) {
        ScopedLogCapture quiet;
        EXPECT_FALSE(Parse(fields).has_value()) << fields;
        ASSERT_EQ(quiet.Lines().size(), 1u) << fields;
        const std::string line = quiet.Lines()[0];
        EXPECT_NE(line.find("hero.json"), std::string::npos) << line;
        EXPECT_NE(line.find("/root/components/0/fields/m_"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace engine
