#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Listener : Object {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnFired(int value) { log->push_back(tag + std::to_string(value)); }
};

TEST(EventTest, RunsInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    std::vector<std::string> log;
    Listener a, b;
    a.log = b.log = &log;
    a.tag = "a";
    b.tag = "b";
    Event<int> event;
    event.Subscribe(&a, &Listener::OnFired);
    event.Subscribe(&b, &Listener::OnFired);
    event.Subscribe(&a, &Listener::OnFired);
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));

    // Unsubscribe removes the last matching entry only.
    log.clear();
    event.Unsubscribe(&a, &Listener::OnFired);
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));

    // Unsubscribing what was never subscribed is a no-op.
    Listener c;
    event.Unsubscribe(&c, &Listener::OnFired);
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, InvokeWorksOnASnapshot) {
    Event<> event;
    std::vector<std::string> log;
    int key = 0;
    event.Subscribe(&key, [&] {
        log.push_back("first");
        event.Subscribe(&log, [&] { log.push_back("added"); });
        event.Unsubscribe(&key);
    });
    event.Subscribe(&log, [&] { log.push_back("second"); });
    event.Invoke();
    // The handler removed during the call ran; the one added during it waits for the next call.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "added"}));
}

TEST(EventTest, DestroyedOwnerIsSkippedAndDropped) {
    std::vector<std::string> log;
    Event<int> event;
    {
        Listener gone;
        gone.log = &log;
        gone.tag = "gone";
        event.Subscribe(&gone, &Listener::OnFired);
    }
    event.Invoke(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
}  // namespace engine
