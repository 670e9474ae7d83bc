#include "engine/events/Connection.h"
#include "engine/events/ListenerList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Target : Object {
    std::vector<std::string> calls;
};

PersistentListener Bound(Target& target, std::string method, std::vector<ListenerArgument> args,
                         bool passEvent = false) {
    PersistentListener listener;
    listener.target = &target;
    listener.typeName = "Target";
    listener.methodName = method;
    listener.staticArguments = std::move(args);
    listener.passEventArguments = passEvent;
    listener.invoke = [method](Object& object, const std::vector<ListenerArgument>& arguments) {
        auto& t = static_cast<Target&>(object);
        std::string call = method;
        for (const auto& a : arguments) {
            call += ":" + ListenerArgumentText(a);
        }
        t.calls.push_back(call);
    };
    return listener;
}

TEST(ListenerListTest, PersistentListenersRunFirstWithTheirStaticArguments) {
    Target target;
    ListenerList<> clicked;
    std::vector<std::string> order;
    const Connection runtime = clicked.AddListener([&] { target.calls.push_back("runtime"); });
    clicked.AddPersistentListener(Bound(target, "LikeOrHateApp", {true}));
    clicked.AddPersistentListener(Bound(target, "Open", {3}));
    clicked.Invoke();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"LikeOrHateApp:true", "Open:3", "runtime"}));

    const std::string yes = "true";
    const std::string no = "false";
    EXPECT_TRUE(clicked.Calls("Target", "LikeOrHateApp"));
    EXPECT_TRUE(clicked.Calls("Target", "LikeOrHateApp", &yes));
    EXPECT_FALSE(clicked.Calls("Target", "LikeOrHateApp", &no));
    EXPECT_FALSE(clicked.Calls("Other", "LikeOrHateApp"));
}

TEST(ListenerListTest, EventArgumentsAreHandedOnWhenAsked) {
    Target target;
    ListenerList<float> changed;
    changed.AddPersistentListener(Bound(target, "SetVolume", {}, true));
    changed.Invoke(0.5f);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"SetVolume:0.5"}));
}

TEST(ListenerListTest, DeadTargetsAreSkippedAndEndedRuntimeListenersDoNotRun) {
    ListenerList<> clicked;
    int runtimeCalls = 0;
    {
        Target gone;
        clicked.AddPersistentListener(Bound(gone, "Open", {}));
    }
    Connection listener = clicked.AddListener([&] { ++runtimeCalls; });
    clicked.Invoke();
    EXPECT_EQ(runtimeCalls, 1);
    listener.Disconnect();
    clicked.Invoke();
    EXPECT_EQ(runtimeCalls, 1);
    EXPECT_EQ(clicked.RuntimeCount(), 0u);

    // A listener whose connection is dropped at once never runs.
    (void)clicked.AddListener([&] { ++runtimeCalls; });
    clicked.Invoke();
    EXPECT_EQ(runtimeCalls, 1);
}

}  // namespace
}  // namespace engine
