#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bind.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// A subscriber as components are written: its connection is a member.
struct Subscriber : Object {
    Log* log = nullptr;
    std::string tag;
    Connection connection;
    void OnFired(int value) { log->push_back(tag + std::to_string(value)); }
};

TEST(EventTest, RunsInSubscriptionOrderAndEachConnectionEndsItsOwnEntry) {
    Log log;
    Event<int> event;
    Connection a1 = event.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
    Connection b = event.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    Connection a2 = event.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(log, (Log{"a1", "b1", "a1"}));

    log.clear();
    a1.Disconnect();
    EXPECT_FALSE(a1.Connected());
    EXPECT_TRUE(a2.Connected());
    event.Invoke(2);
    EXPECT_EQ(log, (Log{"b2", "a2"}));

    // A moved-from connection ends nothing; the moved-to one ends the entry when it goes.
    log.clear();
    {
        Connection moved = std::move(b);
        b.Disconnect();
        event.Invoke(3);
        EXPECT_EQ(log, (Log{"b3", "a3"}));
    }
    log.clear();
    event.Invoke(4);
    EXPECT_EQ(log, (Log{"a4"}));
}

TEST(EventTest, ConnectionOutlivingItsEventEndsNothing) {
    Connection kept;
    {
        Event<> event;
        kept = event.Subscribe([] {});
        EXPECT_TRUE(kept.Connected());
    }
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect();  // the event is gone: a no-op, not a use after free
}

TEST(EventTest, DestroyedSubscriberIsNeverCalled) {
    Log log;
    Event<int> event;
    auto first = std::make_unique<Subscriber>();
    auto second = std::make_unique<Subscriber>();
    first->log = second->log = &log;
    first->tag = "first";
    second->tag = "second";
    // The first one destroys the second while the event runs: the second must not be called then.
    // Its handler holds a plain pointer, so only the connection ending with it keeps it safe.
    first->connection = event.Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        second.reset();
    });
    second->connection = event.Subscribe([raw = second.get()](int v) { raw->OnFired(v); });
    event.Invoke(1);
    EXPECT_EQ(log, (Log{"first1"}));
    first.reset();
    event.Invoke(2);
    EXPECT_EQ(log, (Log{"first1"}));
    EXPECT_EQ(event.Count(), 0u);
}

// What the first of three handlers a, b, c does each time it runs, and what two Invokes then call.
struct DuringInvokeCase {
    const char* name;
    std::function<void(Event<>& event, std::unique_ptr<Event<>>& owner,
                       std::vector<Connection>& connections, Log& log)>
        actionOfA;
    Log firstInvoke;
    Log secondInvoke;
};

TEST(EventTest, HandlersAddedOrEndedDuringInvokeFollowTheTable) {
    const std::vector<DuringInvokeCase> cases = {
        {"nothing", [](auto&, auto&, auto&, auto&) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"adds a handler: it runs from the next Invoke",
         [](Event<>& event, auto&, std::vector<Connection>& connections, Log& log) {
             connections.push_back(event.Subscribe([&log] { log.push_back("new"); }));
         },
         {"a", "b", "c"},
         {"a", "b", "c", "new"}},
        {"ends a later handler: it is not called",
         [](auto&, auto&, std::vector<Connection>& connections, auto&) {
             connections[1].Disconnect();
         },
         {"a", "c"},
         {"a", "c"}},
        {"ends itself: the rest runs",
         [](auto&, auto&, std::vector<Connection>& connections, auto&) {
             connections[0].Disconnect();
         },
         {"a", "b", "c"},
         {"b", "c"}},
        {"clears the event: nothing more runs",
         [](Event<>& event, auto&, auto&, auto&) { event.Clear(); },
         {"a"},
         {}},
        {"destroys the event: the rest is skipped",
         [](auto&, std::unique_ptr<Event<>>& owner, auto&, auto&) { owner.reset(); },
         {"a"},
         {}},
        {"invokes again: the inner call runs every live handler once",
         [inner = false](Event<>& event, auto&, auto&, Log& log) mutable {
             if (!inner) {
                 inner = true;
                 log.push_back("(");
                 event.Invoke();
                 log.push_back(")");
                 inner = false;
             }
         },
         {"a", "(", "a", "b", "c", ")", "b", "c"},
         {"a", "(", "a", "b", "c", ")", "b", "c"}},
    };
    for (const DuringInvokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<Event<>>();
        Event<>& event = *owner;
        Log log;
        std::vector<Connection> connections;
        connections.push_back(event.Subscribe([&] {
            log.push_back("a");
            c.actionOfA(event, owner, connections, log);
        }));
        connections.push_back(event.Subscribe([&log] { log.push_back("b"); }));
        connections.push_back(event.Subscribe([&log] { log.push_back("c"); }));
        event.Invoke();
        EXPECT_EQ(log, c.firstInvoke);
        log.clear();
        if (owner) {
            owner->Invoke();
        }
        EXPECT_EQ(log, c.secondInvoke);
    }
}

}  // namespace
}  // namespace engine
