// Scenes prepared ahead of their load: the tree is built at once and stays out of the frame until
// the load attaches it, and it is used for exactly one load.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
    void Awake() override { m_log.push_back("Awake " + m_tag); }
    void Start() override { m_log.push_back("Start " + m_tag); }
    void Update() override { m_log.push_back("Update " + m_tag); }
    void OnDestroy() override { m_log.push_back("OnDestroy " + m_tag); }

private:
    std::vector<std::string>& m_log;
    std::string m_tag;
};

class ScenePreparationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Register(0, "splash");
        Register(1, "main");
        world.LoadScene(0);
        driver.RunFrames(1);
        log.clear();
    }
    // Each build of the scene logs "build NAME" and makes a tree tagged NAME#n.
    void Register(int index, const std::string& name) {
        world.RegisterScene(index, name, [this, name] {
            const std::string tag = name + "#" + std::to_string(++builds[name]);
            log.push_back("build " + tag);
            auto root = std::make_unique<Node>(tag);
            root->AddComponent<Recorder>(log, tag);
            return root;
        });
    }
    std::string ActiveName() const { return world.ActiveScene()->GetName(); }

    std::vector<std::string> log;
    std::map<std::string, int> builds;
    World world;
    FixedStepDriver driver{world};
};

TEST_F(ScenePreparationTest, APreparedSceneStaysOutOfTheFrameUntilItsLoadAttachesIt) {
    const Node* prepared = world.PrepareScene(1);
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->GetName(), "main#1");
    driver.RunFrames(2);
    // Built once, then nothing of it runs while the splash plays on.
    EXPECT_EQ(log,
              (std::vector<std::string>{"build main#1", "Update splash#1", "Update splash#1"}));

    log.clear();
    const auto operation = world.LoadSceneAsync(1);
    driver.RunFrames(2);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FALSE(operation->failed);
    EXPECT_EQ(ActiveName(), "main#1");
    // No second build: the switch attaches the prepared tree.
    EXPECT_EQ(log, (std::vector<std::string>{"Update splash#1", "OnDestroy splash#1",
                                             "Awake main#1", "Start main#1", "Update main#1"}));
}

TEST_F(ScenePreparationTest, APreparedTreeServesOneLoadOnly) {
    world.PrepareScene(1);
    ASSERT_TRUE(world.LoadScene(1));
    ASSERT_TRUE(world.LoadScene(0));
    ASSERT_TRUE(world.LoadScene(1));
    EXPECT_EQ(ActiveName(), "main#2");
    EXPECT_EQ(builds["main"], 2);
}

TEST_F(ScenePreparationTest, PreparedTreesThatAreNotUsedAsIsAreDroppedUnwoken) {
    // Preparing again replaces the first tree; loading another index leaves the prepared one
    // waiting; registering a new builder for the index drops it. None of them ever wakes.
    world.PrepareScene(1);
    world.PrepareScene(1);
    ASSERT_TRUE(world.LoadScene(0));
    EXPECT_EQ(ActiveName(), "splash#2");
    Register(1, "other");
    ASSERT_TRUE(world.LoadScene(1));
    EXPECT_EQ(ActiveName(), "other#1");
    EXPECT_EQ(builds["main"], 2);
    for (const std::string& line : log) {
        EXPECT_TRUE(line.find("main#") == std::string::npos || line.rfind("build ", 0) == 0)
            << line;
    }
}

TEST_F(ScenePreparationTest, AnUnknownOrBrokenSceneIsNotPrepared) {
    world.RegisterScene(2, "broken", [] { return std::unique_ptr<Node>(); });
    ScopedLogCapture capture;
    EXPECT_EQ(world.PrepareScene(7), nullptr);
    EXPECT_EQ(world.PrepareScene(2), nullptr);
    EXPECT_TRUE(capture.Contains("no scene with build index 7"));
    EXPECT_TRUE(capture.Contains("'broken' could not be built ahead of its load"));
    // The current scene is untouched.
    EXPECT_EQ(ActiveName(), "splash#1");
}

}  // namespace
}  // namespace engine
