#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptParser.h"

namespace app {
namespace {

// Records what the runner asks of the game, with one visible target "button" at (100, 200).
class FakeHost : public ScriptHost {
public:
    std::vector<std::string> calls;
    long frames = 0;
    bool quitCalled = false;

    void RunFrames(long n) override {
        frames += n;
        calls.push_back("frames " + std::to_string(n));
    }
    void RunSeconds(double s) override { RunFrames(std::lround(s * 60)); }
    TargetLookup FindTarget(const std::string& target) override {
        if (target == "button") return {engine::Vector2{100, 200}, {}};
        if (target == "hidden") return {std::nullopt, "not visible"};
        return {std::nullopt, "no such target"};
    }
    void PointerDown(engine::Vector2 p) override { calls.push_back("down " + Point(p)); }
    void PointerMove(engine::Vector2 p) override { calls.push_back("move " + Point(p)); }
    void PointerUp(engine::Vector2 p) override { calls.push_back("up " + Point(p)); }
    void PressKey(ScriptKey) override { calls.push_back("key"); }
    bool WriteScreenshot(const std::string&, std::string& problem) override {
        problem = "disk full";
        return false;
    }
    nlohmann::ordered_json State() override {
        return {{"frame", frames}, {"menu", "MainMenu"}, {"level", nullptr}};
    }
    std::vector<std::string> VisibleTexts() override { return {"Hello", "Cześć"}; }
    bool LogContains(const std::string& text) override { return text == "No saved games"; }
    void Quit() override { quitCalled = true; }

private:
    static std::string Point(engine::Vector2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};

struct PlayResult {
    std::vector<ScriptOutcome> outcomes;
    std::string out;
    std::string err;
};

PlayResult Play(FakeHost& host, const char* script) {
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(ScriptParser::ParseAll(script, commands, error)) << error;
    std::ostringstream out, err;
    ScriptRunner runner(host, out, err);
    PlayResult run;
    for (const auto& c : commands) {
        run.outcomes.push_back(runner.Run(c));
        if (run.outcomes.back() != ScriptOutcome::Ok) break;
    }
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(ScriptRunnerTest, GesturesTakeTheirFramesAndNothingElseMovesTheClock) {
    FakeHost host;
    Play(host, "tap button\ndrag button 30 0 0.033\nkey back\n");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down 100,200", "frames 1", "up 100,200", "frames 1",
                                                    "down 100,200", "frames 1", "move 115,200", "frames 1",
                                                    "move 130,200", "frames 1", "up 130,200", "frames 1", "key",
                                                    "frames 1"}));
}

TEST(ScriptRunnerTest, StateAndTextsArePrintedAsJsonLines) {
    FakeHost host;
    PlayResult run = Play(host, "frames 2\nstate\ntexts\n");
    EXPECT_EQ(run.out, "{\"frame\":2,\"menu\":\"MainMenu\",\"level\":null}\n{\"texts\":[\"Hello\",\"Cześć\"]}\n");
}

TEST(ScriptRunnerTest, FailuresNameTheScriptLine) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"state\nexpect menu \"CategoryMenu:HandlingEmotions\"\n",
         "script line 2: expect menu: got \"MainMenu\", want \"CategoryMenu:HandlingEmotions\""},
        {"expect nothere 1\n", "script line 1: expect nothere: the state has no such key"},
        {"expect-log Load result\n", "script line 1: expect-log: no log line contains \"Load result\""},
        {"\n\ntap missing\n", "script line 3: tap missing: no such target"},
        {"tap hidden\n", "script line 1: tap hidden: not visible"},
        {"shot a.png\n", "script line 1: shot a.png: disk full"},
    };
    for (const auto& c : cases) {
        FakeHost host;
        PlayResult run = Play(host, c.script);
        EXPECT_EQ(run.outcomes.back(), ScriptOutcome::ExpectationFailed) << c.script;
        EXPECT_EQ(run.err, std::string(c.error) + "\n");
    }
}

TEST(ScriptRunnerTest, PassingExpectationsAndQuit) {
    FakeHost host;
    PlayResult run = Play(host, "expect menu \"MainMenu\"\nexpect level null\nexpect-log No saved games\nquit\nstate\n");
    EXPECT_EQ(run.outcomes, (std::vector<ScriptOutcome>{ScriptOutcome::Ok, ScriptOutcome::Ok, ScriptOutcome::Ok,
                                                        ScriptOutcome::Quit}));
    EXPECT_TRUE(host.quitCalled);
    EXPECT_TRUE(run.out.empty());
}

}  // namespace
}  // namespace app
