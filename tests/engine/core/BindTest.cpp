#include "engine/core/Bind.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Target : Object {
    explicit Target(std::vector<std::string>& log) : calls(&log) {}
    std::vector<std::string>* calls;
    void Plain() { calls->push_back("plain"); }
    void WithArguments(const std::string& bound, int fromCall) {
        calls->push_back(bound + std::to_string(fromCall));
    }
};

TEST(BindTest, CallsWhileAliveWithBoundArgumentsFirstAndDoesNothingOnceDestroyed) {
    std::vector<std::string> log;
    // The target's storage outlives the target, so a callback that forgot its guard would show up
    // as a logged call instead of as a crash somewhere else.
    alignas(Target) unsigned char storage[sizeof(Target)];
    Target* target = new (storage) Target(log);
    std::function<void()> plain = Bind(target, &Target::Plain);
    std::function<void(int)> withArguments =
        Bind(target, &Target::WithArguments, std::string("level"));
    plain();
    withArguments(3);
    EXPECT_EQ(log, (std::vector<std::string>{"plain", "level3"}));

    target->~Target();
    plain();
    withArguments(4);
    EXPECT_EQ(log, (std::vector<std::string>{"plain", "level3"}));
}

}  // namespace
}  // namespace engine
