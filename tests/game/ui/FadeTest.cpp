// The fade queue: each action covers the screen, runs under full cover and uncovers it, strictly
// one after another; the plain Show and Hide around level loading hold the queue while the screen
// is covered. Frames are 1/64 s, so 0.2 s is reached on frame 13 (0.203 s).
#include "game/ui/Fade.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace Vendra::UI {
namespace {

class FadeTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    FadeTest() {
        auto root = std::make_unique<engine::Node>("Fade");
        m_fade = &root->AddComponent<Fade>();
        m_cover = &root->CreateChild("Cover").AddComponent<engine::Image>();
        m_cover->SetColor(engine::Color::Black().WithAlpha(0.0f));
        m_world.AddRoot(std::move(root));
        m_driver.RunFrames(1);  // Start
    }

    float Alpha() const { return m_cover->GetColor().a; }
    std::function<void()> Record(std::string name) {
        return [this, name] {
            m_ran.push_back(name);
            m_alphaWhenRun.push_back(Alpha());
        };
    }
    void Seconds(double seconds) { m_driver.RunSeconds(seconds); }

    engine::ScopedLogCapture m_log;
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world, kStep};
    Fade* m_fade = nullptr;
    engine::Image* m_cover = nullptr;
    std::vector<std::string> m_ran;
    std::vector<float> m_alphaWhenRun;
};

TEST_F(FadeTest, AnIdleInitCoversAtOnceRunsUnderFullCoverAndClearsAtTwiceItsTime) {
    m_fade->Init(Record("switch"), 0.2f);
    EXPECT_TRUE(m_fade->IsBusy());

    m_driver.RunFrames(12);  // 0.1875 s
    EXPECT_TRUE(m_ran.empty());
    EXPECT_GT(Alpha(), 0.5f);
    EXPECT_LT(Alpha(), 1.0f);

    m_driver.RunFrames(1);  // 0.203 s
    ASSERT_EQ(m_ran, std::vector<std::string>{"switch"});
    EXPECT_FLOAT_EQ(m_alphaWhenRun[0], 1.0f);
    EXPECT_TRUE(m_fade->IsBusy());

    m_driver.RunFrames(12);  // 0.39 s
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_TRUE(m_fade->IsBusy());
    m_driver.RunFrames(1);  // 0.406 s
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(m_fade->IsBusy());
}

TEST_F(FadeTest, TwoInitsInOneFrameRunOneAfterTheOtherInTheirOrder) {
    m_fade->Init(Record("first"), 0.2f);
    m_fade->Init(Record("second"), 0.2f);
    EXPECT_EQ(m_fade->QueuedActionCount(), 1u);

    Seconds(0.4);  // the first action has faded out again
    EXPECT_EQ(m_ran, std::vector<std::string>{"first"});
    EXPECT_EQ(m_fade->QueuedActionCount(), 0u) << "the second starts as the first ends";
    EXPECT_TRUE(m_fade->IsBusy());

    Seconds(0.2);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_FLOAT_EQ(m_alphaWhenRun[1], 1.0f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(m_fade->IsBusy());
}

TEST_F(FadeTest, AnInitDuringAShowWaitsThroughTheCoveredScreenUntilTheNextHideHasEnded) {
    bool covered = false;
    m_fade->Show([&] { covered = true; }, 0.2f);
    Seconds(0.1);
    m_fade->Init(Record("queued"), 0.2f);

    Seconds(0.15);
    EXPECT_TRUE(covered);
    EXPECT_FALSE(m_fade->IsBusy());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Seconds(2.0);
    EXPECT_TRUE(m_ran.empty()) << "a covered screen holds the queue";
    EXPECT_EQ(m_fade->QueuedActionCount(), 1u);

    m_fade->Hide(0.5f);
    Seconds(0.45);
    EXPECT_TRUE(m_ran.empty());
    Seconds(0.1);  // the Hide has ended; the action fades in again
    EXPECT_TRUE(m_ran.empty());
    Seconds(0.2);
    EXPECT_EQ(m_ran, std::vector<std::string>{"queued"});
    EXPECT_FLOAT_EQ(m_alphaWhenRun[0], 1.0f);
}

TEST_F(FadeTest, AnInitOnceAShowHasCoveredTheScreenRunsAtOnceAndUncoversIt) {
    m_fade->Show({}, 0.2f);
    Seconds(0.25);
    ASSERT_FALSE(m_fade->IsBusy());

    m_fade->Init(Record("covered"), 0.2f);
    std::vector<float> alphas;
    for (int frame = 0; frame < 13; ++frame) {
        m_driver.RunFrames(1);
        alphas.push_back(Alpha());
    }
    EXPECT_EQ(m_ran, std::vector<std::string>{"covered"});
    for (float alpha : alphas) {
        EXPECT_FLOAT_EQ(alpha, 1.0f) << "the screen stays covered until the action has run";
    }
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(m_fade->IsBusy());
}

TEST_F(FadeTest, AnInitWithoutACallbackQueuesNothing) {
    m_fade->Init({}, 0.2f);
    EXPECT_FALSE(m_fade->IsBusy());
    EXPECT_EQ(m_fade->QueuedActionCount(), 0u);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

// A fade from outside kills the running one without its completion handler: an action cut off in
// its fade-in is lost, and IsBusy follows the newer fade.
TEST_F(FadeTest, AHideDuringAnActionsFadeInLosesThatAction) {
    m_fade->Init(Record("lost"), 0.2f);
    Seconds(0.1);
    m_fade->Hide(0.2f);
    Seconds(0.25);
    EXPECT_FALSE(m_fade->IsBusy());
    Seconds(1.0);
    EXPECT_TRUE(m_ran.empty());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(FadeTest, OnlyTheGraphicsActiveAtFirstUseAreFaded) {
    auto& hidden = m_fade->GetNode().CreateChild("Hidden").AddComponent<engine::Image>();
    hidden.GetNode().SetActive(false);
    hidden.SetColor(engine::Color::White().WithAlpha(0.0f));
    m_fade->Show({}, 0.2f);
    Seconds(0.25);
    hidden.GetNode().SetActive(true);  // too late: the graphics were gathered at the first fade
    m_fade->Hide(0.2f);
    m_fade->Show({}, 0.2f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(hidden.GetColor().a, 0.0f);
}

}  // namespace
}  // namespace Vendra::UI
