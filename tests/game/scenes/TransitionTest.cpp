// The three view changes: the slides move the incoming view in from one edge and the outgoing one
// out at the other, putting it back at x 0 at the end; the cross-fade fades every graphic of the
// incoming view in (except clouds and texts, which play their own entrance) and the outgoing view
// out, restoring its alpha once the change is over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pretty_elements/PrettyTestWorld.h"
#include "game/scenes/pretty_elements/PrettyCloud.h"
#include "game/scenes/pretty_elements/PrettyText.h"
#include "game/scenes/transitions/AlphaTransition.h"
#include "game/scenes/transitions/BaseTransition.h"
#include "game/scenes/transitions/FromLeftTransition.h"
#include "game/scenes/transitions/FromRightTransition.h"
#include "game/ui/UIManager.h"

namespace {

using Vendra::UI::Scenes::PrettyElements::PrettyCloud;
using Vendra::UI::Scenes::PrettyElements::PrettyText;
using Vendra::UI::Scenes::Transitions::AlphaTransition;
using Vendra::UI::Scenes::Transitions::BaseTransition;
using Vendra::UI::Scenes::Transitions::FromLeftTransition;
using Vendra::UI::Scenes::Transitions::FromRightTransition;

constexpr float kWidth = 1600.0f;
constexpr float kTime = 0.75f;

struct TransitionWorld {
    TransitionWorld() { engine::Canvas::SetScreenSize({kWidth, 900.0f}); }
    ~TransitionWorld() { engine::Canvas::SetScreenSize({1920.0f, 1080.0f}); }
    engine::SequenceHandle NewChange() { return world.world.Tweens().CreateSequence(); }
    kq_test::PrettyTestWorld world;
};

struct SlideCase {
    std::string name;
    std::function<BaseTransition&(engine::Node&)> add;
    bool show;
    float startX;   // right after Init
    float middleX;  // the sign of x half-way (-1, 0, 1)
    float endX;
};

class Slide : public ::testing::TestWithParam<SlideCase> {};

TEST_P(Slide, MovesAlongXAndKeepsY) {
    const SlideCase& c = GetParam();
    TransitionWorld w;
    engine::Node& view = w.world.Child("View");
    view.SetAnchoredPosition({0.0f, 35.0f});
    view.SetActive(false);
    BaseTransition& transition = c.add(view);
    engine::SequenceHandle change = w.NewChange();
    c.show ? transition.InitShow(change, kTime) : transition.InitHide(change, kTime);

    EXPECT_EQ(view.ActiveSelf(), c.show) << "only an incoming view is activated";
    EXPECT_FLOAT_EQ(view.AnchoredPosition().x, c.startX);
    w.world.Seconds(kTime / 2);
    const float x = view.AnchoredPosition().x;
    EXPECT_GT(x * c.middleX, 0.0f) << x;
    EXPECT_GT(std::fabs(x), 0.0f);
    EXPECT_LT(std::fabs(x), kWidth);
    EXPECT_FLOAT_EQ(view.AnchoredPosition().y, 35.0f);
    w.world.Seconds(kTime / 2 + 0.05);
    EXPECT_FLOAT_EQ(view.AnchoredPosition().x, c.endX);
    EXPECT_FLOAT_EQ(view.AnchoredPosition().y, 35.0f);
}

template <class T>
BaseTransition& Add(engine::Node& node) {
    return node.AddComponent<T>();
}

INSTANTIATE_TEST_SUITE_P(
    Table, Slide,
    ::testing::Values(SlideCase{"FromLeftIn", &Add<FromLeftTransition>, true, -kWidth, -1, 0},
                      SlideCase{"FromLeftOut", &Add<FromLeftTransition>, false, 0, 1, 0},
                      SlideCase{"FromRightIn", &Add<FromRightTransition>, true, kWidth, 1, 0},
                      SlideCase{"FromRightOut", &Add<FromRightTransition>, false, 0, -1, 0}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

TEST(BaseTransition, TheSlideWidthIsTheMenuManagersScreenSize) {
    TransitionWorld w;
    // The 1600 x 900 screen under a 1280 x 1080 reference matched on height: the canvas is
    // 1920 units wide, where the device screen is 1600 pixels and the reference 1280 units.
    engine::Node& menus = w.world.Child("Menus");
    auto& canvas = menus.AddComponent<engine::Canvas>();
    auto& scaler = menus.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1280.0f, 1080.0f});
    scaler.SetMatchWidthOrHeight(1.0f);
    menus.AddComponent<Vendra::UI::UIManager>().MainCanvas = &canvas;
    const float width = 1080.0f * 1600.0f / 900.0f;
    EXPECT_NEAR(BaseTransition::ScreenWidth(), width, 0.01f);

    engine::Node& view = w.world.Child("View");
    auto& transition = view.AddComponent<FromRightTransition>();
    engine::SequenceHandle change = w.NewChange();
    transition.InitShow(change, kTime);
    EXPECT_NEAR(view.AnchoredPosition().x, width, 0.01f);
}

TEST(BaseTransition, ActivatesTheIncomingViewAndAddsNoTween) {
    TransitionWorld w;
    engine::Node& view = w.world.Child("View");
    view.SetActive(false);
    auto& transition = view.AddComponent<BaseTransition>();
    engine::SequenceHandle change = w.NewChange();
    transition.InitShow(change, kTime);
    transition.InitHide(change, kTime);
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_DOUBLE_EQ(change.Duration(), 0.0);
}

// A view as the level builder makes it: a backdrop stretched over the view, a character in
// front of it.
struct SlideView {
    SlideView(TransitionWorld& w, const std::string& name) : view(w.world.Child(name)) {
        engine::Node& back = view.CreateChild("Background");
        back.SetAnchorMin({0.0f, 0.0f});
        back.SetAnchorMax({1.0f, 1.0f});
        backdrop = &back.AddComponent<engine::Image>();
        figure = &view.CreateChild("Parent").AddComponent<engine::Image>();
    }
    engine::Node& view;
    engine::Image* backdrop = nullptr;
    engine::Image* figure = nullptr;
};

// While the backdrops slide past each other, a character standing in both views never shows
// twice: the outgoing one is gone before the incoming one appears. Both backdrops stay whole,
// and every figure is whole again once the change ends, played out or cut short by a tap.
TEST(BaseTransition, ASlideNeverShowsAFigureOfBothViewsAtOnce) {
    for (const bool tapped : {false, true}) {
        TransitionWorld w;
        SlideView out(w, "Out");
        SlideView in(w, "In");
        in.view.SetActive(false);
        auto& hide = out.view.AddComponent<FromRightTransition>();
        auto& show = in.view.AddComponent<FromRightTransition>();
        engine::SequenceHandle change = w.NewChange();
        hide.InitHide(change, kTime);
        show.InitShow(change, kTime);
        int framesWithNeither = 0;
        for (int frame = 0; frame < 64 && change.Duration() > 0.0; ++frame) {
            const float a = out.figure->GetColor().a;
            const float b = in.figure->GetColor().a;
            ASSERT_FALSE(a > 0.0f && b > 0.0f) << "frame " << frame << ": " << a << " and " << b;
            EXPECT_EQ(out.backdrop->GetColor().a, 1.0f);
            EXPECT_EQ(in.backdrop->GetColor().a, 1.0f);
            framesWithNeither += a == 0.0f && b == 0.0f ? 1 : 0;
            if (tapped && frame == 20) {
                change.Kill(true);
                break;
            }
            w.world.Frames(1);
        }
        w.world.Frames(2);
        EXPECT_FALSE(change.Duration() > 0.0);
        EXPECT_GT(framesWithNeither, 0) << "a moment with the backdrops alone";
        EXPECT_EQ(in.figure->GetColor().a, 1.0f) << (tapped ? "tapped" : "played out");
        EXPECT_EQ(out.figure->GetColor().a, 1.0f) << (tapped ? "tapped" : "played out");
        EXPECT_FLOAT_EQ(in.view.AnchoredPosition().x, 0.0f);
    }
}

// A view with a plain image, a plain text, a cloud, a written text, and an image under an
// inactive node.
struct FadeView {
    explicit FadeView(TransitionWorld& w) : view(w.world.Child("View")) {
        background = &view.AddComponent<engine::Image>();
        caption = &view.CreateChild("Caption").AddComponent<engine::Text>();
        engine::Node& cloudNode = view.CreateChild("Cloud");
        cloud = &cloudNode.AddComponent<engine::Image>();
        cloud->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        cloudNode.AddComponent<PrettyCloud>();
        engine::Node& lineNode = view.CreateChild("Line");
        line = &lineNode.AddComponent<engine::Text>();
        lineNode.AddComponent<PrettyText>();
        engine::Node& off = view.CreateChild("Off");
        off.SetActive(false);
        hidden = &off.AddComponent<engine::Image>();
        hidden->SetColor({1.0f, 1.0f, 1.0f, 0.4f});
    }
    engine::Node& view;
    engine::Image* background = nullptr;
    engine::Text* caption = nullptr;
    engine::Image* cloud = nullptr;
    engine::Text* line = nullptr;
    engine::Image* hidden = nullptr;
};

TEST(AlphaTransition, FadesInAllButWhatPlaysItsOwnEntrance) {
    TransitionWorld w;
    FadeView v(w);
    v.view.SetActive(false);
    auto& transition = v.view.AddComponent<AlphaTransition>();
    engine::SequenceHandle change = w.NewChange();
    transition.InitShow(change, kTime);

    EXPECT_TRUE(v.view.ActiveSelf());
    EXPECT_EQ(v.background->GetColor().a, 0.0f);
    EXPECT_EQ(v.caption->GetColor().a, 0.0f);
    w.world.Seconds(kTime / 2);
    EXPECT_GT(v.background->GetColor().a, 0.0f);
    EXPECT_LT(v.background->GetColor().a, 1.0f);
    w.world.Seconds(kTime / 2 + 0.05);
    EXPECT_EQ(v.background->GetColor().a, 1.0f);
    EXPECT_EQ(v.caption->GetColor().a, 1.0f);
    EXPECT_EQ(v.cloud->GetColor().a, 0.0f) << "the cloud keeps its own visibility";
    EXPECT_EQ(v.line->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(v.hidden->GetColor().a, 0.4f) << "graphics on inactive nodes are left alone";
}

TEST(AlphaTransition, TheWrittenTextIsNotMadeTransparent) {
    TransitionWorld w;
    FadeView v(w);
    auto& transition = v.view.AddComponent<AlphaTransition>();
    engine::SequenceHandle change = w.NewChange();
    transition.InitShow(change, kTime);
    EXPECT_EQ(v.line->GetColor().a, 1.0f);
    EXPECT_EQ(v.cloud->GetColor().a, 0.0f);
    EXPECT_EQ(change.Duration(), kTime);
}

struct EndCase {
    std::string name;
    // How the change ends: played out, killed with completion (a tap), or killed where it is.
    std::function<void(engine::SequenceHandle&, kq_test::PrettyTestWorld&)> end;
};

class FadeOut : public ::testing::TestWithParam<EndCase> {};

TEST_P(FadeOut, FadesEveryGraphicOutAndRestoresItsAlphaWhenTheChangeEnds) {
    TransitionWorld w;
    FadeView v(w);
    auto& transition = v.view.AddComponent<AlphaTransition>();
    engine::SequenceHandle change = w.NewChange();
    bool ended = false;
    change.OnComplete([&ended] { ended = true; });
    transition.InitHide(change, kTime);

    w.world.Seconds(kTime / 2);
    for (const engine::Graphic* graphic :
         {static_cast<engine::Graphic*>(v.background), static_cast<engine::Graphic*>(v.caption),
          static_cast<engine::Graphic*>(v.line)}) {
        EXPECT_LT(graphic->GetColor().a, 0.9f);
        EXPECT_GT(graphic->GetColor().a, 0.1f);
    }
    GetParam().end(change, w.world);
    EXPECT_EQ(v.background->GetColor().a, 1.0f);
    EXPECT_EQ(v.caption->GetColor().a, 1.0f);
    EXPECT_EQ(v.line->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(v.hidden->GetColor().a, 0.4f);
    EXPECT_EQ(ended, GetParam().name != "Killed") << "the change's own handler still runs";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FadeOut,
    ::testing::Values(EndCase{"PlayedOut",
                              [](engine::SequenceHandle&, kq_test::PrettyTestWorld& world) {
                                  world.Seconds(kTime);
                              }},
                      EndCase{"Skipped", [](engine::SequenceHandle& change,
                                            kq_test::PrettyTestWorld&) { change.Kill(true); }},
                      EndCase{"Killed", [](engine::SequenceHandle& change,
                                           kq_test::PrettyTestWorld&) { change.Kill(false); }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

}  // namespace
