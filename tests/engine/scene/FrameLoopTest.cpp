// One frame's steps come in the documented order: input, Start, Update, tasks, tweens, layout,
// render, end-of-frame tasks, destroys. A recording component and recording stages prove it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class Stepper : public Component {
public:
    Stepper(std::vector<std::string>& log, float& value) : m_log(log), m_value(value) {}

    void Start() override {
        m_log.push_back("Start");
        StartCoroutine(Run());
        GetWorld()->Tweens().To<float>(
            this, [this] { return m_value; }, [this](const float& v) {
                m_value = v;
                m_log.push_back("tween");
            },
            1.0f, 0.0f);
    }
    void Update() override { m_log.push_back("Update"); }
    void OnDestroy() override { m_log.push_back("OnDestroy"); }

private:
    Task<> Run() {
        co_await NextFrame{};
        m_log.push_back("task next frame");
        co_await EndOfFrame{};
        m_log.push_back("task end of frame");
        GetWorld()->Destroy(GetNode());
    }
    std::vector<std::string>& m_log;
    float& m_value;
};

TEST(FrameLoopTest, StepsRunInTheDocumentedOrder) {
    std::vector<std::string> log;
    World world;
    FixedStepDriver driver(world);
    world.AddFrameStage(FrameStage::Input, [&] { log.push_back("input"); });
    world.AddFrameStage(FrameStage::Layout, [&] { log.push_back("layout"); });
    world.AddFrameStage(FrameStage::Render, [&] { log.push_back("render"); });
    Node& root = world.AddRoot(std::make_unique<Node>("root"));
    float value = 0.0f;
    root.AddComponent<Stepper>(log, value);
    driver.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "input", "Start", "Update", "tween", "layout", "render",  // frame 1
                       "input", "Update", "task next frame", "layout", "render", "task end of frame",
                       "OnDestroy"}));  // frame 2: the task destroys its node at the end of the frame
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(world.ActiveScene(), nullptr);
}

TEST(FrameLoopTest, FixedStepDriverAdvancesExactGameTime) {
    World world;
    FixedStepDriver driver(world);
    driver.RunSeconds(1.0);
    EXPECT_EQ(world.GetTime().frameCount, 60u);
    EXPECT_NEAR(world.GetTime().time, 1.0, 1e-5);
    driver.RunFrames(3);
    EXPECT_EQ(world.GetTime().frameCount, 63u);
}

}  // namespace
}  // namespace engine
