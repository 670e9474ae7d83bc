// The lifecycle order the game's start-up relies on, as a table of cases: each case builds a small
// tree, acts on it and compares the recorded calls with the expected sequence.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::vector<std::string> g_log;

// Appends "Awake A", "OnEnable A", ... for every callback, and runs optional hooks.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : m_tag(std::move(tag)) {}
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;

    void Awake() override {
        Record("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override {
        Record("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const std::string& what) { g_log.push_back(what + " " + m_tag); }
    std::string m_tag;
};

// root(A) -> child(B, C) -> grandchild(D); `inactiveChild` starts the child inactive.
std::unique_ptr<Node> MakeTree(bool inactiveChild = false) {
    auto root = std::make_unique<Node>("root");
    root->AddComponent<Recorder>("A");
    Node& child = root->CreateChild("child");
    child.AddComponent<Recorder>("B");
    child.AddComponent<Recorder>("C");
    child.CreateChild("grandchild").AddComponent<Recorder>("D");
    child.SetActive(!inactiveChild);
    return root;
}

struct Case {
    const char* name;
    std::function<void(World&, FixedStepDriver&)> act;
    std::vector<std::string> expected;
};

class LifecycleTest : public ::testing::TestWithParam<Case> {};

TEST_P(LifecycleTest, CallsComeInTheDocumentedOrder) {
    g_log.clear();
    World world;
    FixedStepDriver driver(world);
    GetParam().act(world, driver);
    EXPECT_EQ(g_log, GetParam().expected);
}

Recorder& RecorderOn(World& world, const char* path) {
    Node* node = world.ActiveScene() ? world.ActiveScene() : nullptr;
    return *(path[0] ? node->Find(path) : node)->GetComponent<Recorder>();
}

void LoadTree(World& world, bool inactiveChild = false) {
    world.RegisterScene(0, "test", [inactiveChild] { return MakeTree(inactiveChild); });
    world.LoadScene(0);
}

const Case kCases[] = {
    {"CreatedActive",
     [](World& world, FixedStepDriver& driver) {
         LoadTree(world);
         driver.RunFrames(2);
     },
     {"Awake A", "OnEnable A", "Awake B", "OnEnable B", "Awake C", "OnEnable C", "Awake D", "OnEnable D",
      "Start A", "Start B", "Start C", "Start D", "Update A", "Update B", "Update C", "Update D",
      "Update A", "Update B", "Update C", "Update D"}},
    {"CreatedInactiveThenActivated",
     [](World& world, FixedStepDriver& driver) {
         LoadTree(world, true);
         driver.RunFrames(1);
         g_log.push_back("-- activate");
         world.ActiveScene()->Find("child")->SetActive(true);
         driver.RunFrames(1);
     },
     {"Awake A", "OnEnable A", "Start A", "Update A", "-- activate", "Awake B", "OnEnable B", "Awake C",
      "OnEnable C", "Awake D", "OnEnable D", "Start B", "Start C", "Start D", "Update A", "Update B",
      "Update C", "Update D"}},
    {"DisabledAndReenabled",
     [](World& world, FixedStepDriver& driver) {
         LoadTree(world);
         driver.RunFrames(1);
         g_log.clear();
         Recorder& b = RecorderOn(world, "child");
         b.SetEnabled(false);
         driver.RunFrames(1);
         b.SetEnabled(true);
         driver.RunFrames(1);
     },
     {"OnDisable B", "Update A", "Update C", "Update D", "OnEnable B", "Update A", "Update B", "Update C",
      "Update D"}},
    {"DeactivatedSubtreeDisablesInOrder",
     [](World& world, FixedStepDriver& driver) {
         LoadTree(world);
         driver.RunFrames(1);
         g_log.clear();
         world.ActiveScene()->Find("child")->SetActive(false);
         driver.RunFrames(1);
     },
     {"OnDisable B", "OnDisable C", "OnDisable D", "Update A"}},
    {"DestroyedDuringUpdateIsDeferredToFrameEnd",
     [](World& world, FixedStepDriver& driver) {
         LoadTree(world);
         driver.RunFrames(1);
         g_log.clear();
         RecorderOn(world, "").onUpdate = [&world](Recorder& a) {
             world.Destroy(*a.GetNode().Find("child"));
             a.onUpdate = nullptr;
         };
         driver.RunFrames(2);
     },
     {"Update A", "Update B", "Update C", "Update D", "OnDisable B", "OnDisable C", "OnDisable D",
      "OnDestroy B", "OnDestroy C", "OnDestroy D", "Update A"}},
    {"InstantiatedDuringAnothersStartStartsInTheSamePass",
     [](World& world, FixedStepDriver& driver) {
         auto root = std::make_unique<Node>("root");
         auto& a = root->AddComponent<Recorder>("A");
         a.onStart = [&world](Recorder& self) {
             auto spawned = std::make_unique<Node>("spawned");
             spawned->AddComponent<Recorder>("S");
             world.Instantiate(std::move(spawned), self.GetNode());
         };
         root->AddComponent<Recorder>("B");
         world.AddRoot(std::move(root));
         driver.RunFrames(1);
     },
     {"Awake A", "OnEnable A", "Awake B", "OnEnable B", "Start A", "Awake S", "OnEnable S", "Start B",
      "Start S", "Update A", "Update B", "Update S"}},
    {"AddedDuringUpdateStartsNextFrame",
     [](World& world, FixedStepDriver& driver) {
         auto root = std::make_unique<Node>("root");
         auto& a = root->AddComponent<Recorder>("A");
         world.AddRoot(std::move(root));
         driver.RunFrames(1);
         g_log.clear();
         a.onUpdate = [](Recorder& self) {
             self.GetNode().AddComponent<Recorder>("N");
             self.onUpdate = nullptr;
         };
         driver.RunFrames(2);
     },
     {"Update A", "Awake N", "OnEnable N", "Start N", "Update A", "Update N"}},
    {"SceneReplacementDestroysTheOldSceneFirst",
     [](World& world, FixedStepDriver& driver) {
         world.RegisterScene(0, "first", [] {
             auto n = std::make_unique<Node>("first");
             n->AddComponent<Recorder>("old");
             return n;
         });
         world.RegisterScene(1, "second", [] {
             auto n = std::make_unique<Node>("second");
             n->AddComponent<Recorder>("new");
             return n;
         });
         world.LoadScene(0);
         std::shared_ptr<const AsyncOperation> op;
         RecorderOn(world, "").onUpdate = [&world, &op](Recorder& self) {
             op = world.LoadSceneAsync(1);
             self.onUpdate = nullptr;
         };
         driver.RunFrames(1);  // the requesting frame's end does not switch
         g_log.push_back(op->isDone ? "done" : "pending");
         driver.RunFrames(1);
         g_log.push_back(op->isDone ? "done" : "pending");
     },
     {"Awake old", "OnEnable old", "Start old", "Update old", "pending", "Update old", "OnDisable old",
      "OnDestroy old", "Awake new", "OnEnable new", "done"}},
    {"PauseResumeAndQuitReachActiveComponents",
     [](World& world, FixedStepDriver&) {
         LoadTree(world, true);
         g_log.clear();
         world.NotifyApplicationPause(true);
         world.NotifyApplicationPause(false);
         world.NotifyApplicationQuit();
     },
     {"Pause A", "Resume A", "Quit A"}},
};

INSTANTIATE_TEST_SUITE_P(Table, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LifecycleRefTest, RefToADestroyedNodeReadsNullAfterTheFrame) {
    World world;
    FixedStepDriver driver(world);
    Node& root = world.AddRoot(std::make_unique<Node>("root"));
    Ref<Node> child = &root.CreateChild("child");
    world.Destroy(*child);
    EXPECT_TRUE(child);  // deferred
    driver.RunFrames(1);
    EXPECT_FALSE(child);
    EXPECT_EQ(root.ChildCount(), 0u);
}

}  // namespace
}  // namespace engine
