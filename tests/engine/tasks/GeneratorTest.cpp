// Generator<T>: lazy start, range-for and manual stepping, exceptions from Next(), frame ownership.
#include "engine/tasks/Generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Steps = std::vector<std::string>;

Generator<int> Count(int from, int to, Steps* steps) {
    steps->push_back("start");
    for (int i = from; i <= to; ++i) {
        steps->push_back("yield " + std::to_string(i));
        co_yield i;
    }
    steps->push_back("end");
}

TEST(GeneratorTest, CallingAGeneratorFunctionDoesNotRunItsBody) {
    Steps steps;
    Generator<int> gen = Count(1, 3, &steps);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(gen.IsDone());
}

TEST(GeneratorTest, RangeForVisitsEveryYieldedValueInOrder) {
    Steps steps;
    std::vector<int> values;
    for (int value : Count(1, 4, &steps)) {
        values.push_back(value);
    }
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(steps.front(), "start");
    EXPECT_EQ(steps.back(), "end");
}

TEST(GeneratorTest, ManualSteppingPinsEachSuspensionPoint) {
    Steps steps;
    Generator<int> gen = Count(5, 6, &steps);
    ASSERT_TRUE(gen.Next());
    EXPECT_EQ(gen.Current(), 5);
    EXPECT_EQ(steps, (Steps{"start", "yield 5"}));
    ASSERT_TRUE(gen.Next());
    EXPECT_EQ(gen.Current(), 6);
    EXPECT_EQ(steps, (Steps{"start", "yield 5", "yield 6"}));
    EXPECT_FALSE(gen.Next());
    EXPECT_EQ(steps.back(), "end");
    EXPECT_TRUE(gen.IsDone());
    EXPECT_FALSE(gen.Next());  // stays finished
}

TEST(GeneratorTest, AnEmptyBodyYieldsNothing) {
    Steps steps;
    int visited = 0;
    for (int value : Count(1, 0, &steps)) {
        (void)value;
        ++visited;
    }
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(steps, (Steps{"start", "end"}));

    Generator<int> empty;
    EXPECT_TRUE(empty.IsDone());
    EXPECT_FALSE(empty.Next());
    EXPECT_TRUE(empty.begin() == empty.end());
}

Generator<int> ThrowsAfterOne() {
    co_yield 1;
    throw std::runtime_error("generator broke");
}

TEST(GeneratorTest, AnExceptionInTheBodyIsRethrownFromNextAndFinishesTheGenerator) {
    Generator<int> gen = ThrowsAfterOne();
    ASSERT_TRUE(gen.Next());
    EXPECT_EQ(gen.Current(), 1);
    try {
        gen.Next();
        ADD_FAILURE() << "Next() did not rethrow";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "generator broke");
    }
    EXPECT_TRUE(gen.IsDone());
    EXPECT_FALSE(gen.Next());
}

TEST(GeneratorTest, AnExceptionIsRethrownThroughRangeFor) {
    std::vector<int> values;
    EXPECT_THROW(
        {
            for (int value : ThrowsAfterOne()) {
                values.push_back(value);
            }
        },
        std::runtime_error);
    EXPECT_EQ(values, std::vector<int>{1});
}

struct DtorCount {
    int* count;
    explicit DtorCount(int* c) : count(c) {}
    DtorCount(const DtorCount&) = delete;
    DtorCount& operator=(const DtorCount&) = delete;
    ~DtorCount() { ++*count; }
};

Generator<int> Endless(int* destroyed) {
    DtorCount local(destroyed);
    for (int i = 0;; ++i) {
        co_yield i;
    }
}

TEST(GeneratorTest, DestroyingAGeneratorHalfWayDestroysItsFrame) {
    int destroyed = 0;
    {
        Generator<int> gen = Endless(&destroyed);
        for (int value : gen) {
            if (value == 3) {
                break;
            }
        }
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(GeneratorTest, MoveTransfersTheFrameAndKeepsItsPosition) {
    int destroyed = 0;
    Generator<int> a = Endless(&destroyed);
    ASSERT_TRUE(a.Next());
    ASSERT_TRUE(a.Next());
    Generator<int> b = std::move(a);
    EXPECT_TRUE(a.IsDone());  // NOLINT(bugprone-use-after-move): the contract under test
    EXPECT_EQ(b.Current(), 1);
    ASSERT_TRUE(b.Next());
    EXPECT_EQ(b.Current(), 2);
    b = Generator<int>{};
    EXPECT_EQ(destroyed, 1);
}

Generator<std::string> Words() {
    co_yield "converted";  // a temporary std::string, alive until the next step
    std::string local = "lvalue";
    co_yield local;
    co_yield std::string("rvalue");
}

TEST(GeneratorTest, YieldsTemporariesLvaluesAndConversions) {
    std::vector<std::string> words;
    for (const std::string& word : Words()) {
        words.push_back(word);
    }
    EXPECT_EQ(words, (std::vector<std::string>{"converted", "lvalue", "rvalue"}));
}

Generator<std::unique_ptr<int>> MoveOnly() {
    co_yield std::make_unique<int>(7);
    co_yield std::make_unique<int>(8);
}

TEST(GeneratorTest, MoveOnlyValuesAreReadByReference) {
    std::vector<int> values;
    for (const auto& ptr : MoveOnly()) {
        values.push_back(*ptr);
    }
    EXPECT_EQ(values, (std::vector<int>{7, 8}));
}

struct Step {  // an aggregate that owns its members
    std::string name;
    std::vector<int> data;
};

Generator<Step> Steps3() {
    for (int i = 0; i < 3; ++i) {
        Step step{"step " + std::to_string(i) + std::string(40, '.'), {i, i + 1}};
        co_yield step;  // named, not `co_yield Step{...}` (see Generator.h)
    }
}

TEST(GeneratorTest, YieldingANamedAggregateThatOwnsItsMembersIsSafe) {
    std::vector<std::string> names;
    for (const Step& step : Steps3()) {
        names.push_back(step.name.substr(0, 6));
        EXPECT_EQ(step.data.size(), 2u);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"step 0", "step 1", "step 2"}));
    Generator<Step> abandoned = Steps3();
    ASSERT_TRUE(abandoned.Next());
}

TEST(GeneratorTest, IteratorIsAnInputIterator) {
    static_assert(std::input_iterator<Generator<int>::Iterator>);
    static_assert(std::sentinel_for<std::default_sentinel_t, Generator<int>::Iterator>);
    SUCCEED();
}

}  // namespace
}  // namespace engine
