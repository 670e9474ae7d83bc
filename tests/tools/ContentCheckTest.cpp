// The content check over a copy of the compiled content: the compiled levels pass, and each fault
// the check exists for - a translation missing in one language, an answer without a phase,
// transitions out of step with the views, a level without bundle or pro tips, a text too long for
// its box, a broken bundle, a misnamed scene button - fails it with a line that names the file
// and the key or node. The copy keeps only the Checkout level (one level plays in a fraction of a
// second) and never touches the real files.
#include "ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentJson.h"
#include "engine/platform/Files.h"
#include "fixtures/ScratchFolder.h"

namespace kq_content {
namespace {

using engine::ContentJson;
namespace fs = std::filesystem;

const std::string kStaged = std::string(KQ_BINARY_DIR) + "/assets";
constexpr const char* kBundle = "handlingemotions/checkout";
constexpr const char* kLevel = "HandlingEmotions/Checkout";

ContentJson ReadJson(const std::string& file) {
    const auto text = engine::Files::ReadText(file);
    EXPECT_TRUE(text) << file;
    return ContentJson::parse(text.value_or("null"), nullptr, false);
}

void WriteJson(const std::string& file, const ContentJson& json) {
    ASSERT_TRUE(engine::Files::WriteTextAtomic(file, json.dump(1)));
}

ContentJson* FindNode(ContentJson& root, const std::string& path) {
    ContentJson* node = &root;
    size_t start = 0;
    while (start < path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        ContentJson* next = nullptr;
        for (ContentJson& child : (*node)["children"]) {
            if (child["name"] == name) {
                next = &child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        node = next;
        start = end + 1;
    }
    return node;
}

ContentJson& FieldsOf(ContentJson& node, const std::string& type) {
    for (ContentJson& component : node["components"]) {
        if (component["type"] == type) {
            return component["fields"];
        }
    }
    ADD_FAILURE() << "no " << type;
    static ContentJson none;
    return none;
}

class ContentCheckTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kStaged + "/" + kBundle)) << "build the kq_assets target first";
        for (const char* linked : {"art", "audio", "anim", "materials"}) {
            if (fs::exists(kStaged + "/" + linked)) {
                fs::create_directory_symlink(fs::canonical(kStaged + "/" + linked),
                                             assets / linked);
            }
        }
        fs::create_directories(assets / "handlingemotions");
        fs::create_directories(assets / "generated");
        fs::copy_file(kStaged + "/" + kBundle, assets / kBundle);
        fs::copy_file(kStaged + "/offlineData.json", assets / "offlineData.json");
        fs::copy_file(kStaged + "/generated/text-sources.json",
                      assets / "generated/text-sources.json");
        registry = ReadJson(kStaged + "/generated/registry.json");
        KeepOnlyCheckout();
        bundle = ReadJson(kStaged + "/" + kBundle);
        table = ReadJson(kStaged + "/offlineData.json");
    }

    // The registry with one level, Checkout, and its tips.
    void KeepOnlyCheckout() {
        const std::string owner = "Registry/HandlingEmotionsData/Checkout";
        for (ContentJson& category : registry["registry"]["children"]) {
            ContentJson& levels = FieldsOf(category, "CategoryOwner")["Levels"];
            ContentJson kept = ContentJson::array();
            for (const ContentJson& level : levels) {
                if (level["ref"] == owner) {
                    kept.push_back(level);
                }
            }
            levels = kept;
        }
        ContentJson tips = ContentJson::array();
        for (ContentJson& tip : registry["proTips"]) {
            if (FieldsOf(tip, "ProTip")["Owner"]["ref"] == owner) {
                tips.push_back(tip);
            }
        }
        registry["proTips"] = tips;
    }

    ContentJson& Level() { return bundle["templates"][kLevel]; }

    void SetTableCell(const std::string& key, size_t column, const std::string& value) {
        for (ContentJson& row : table["values"]) {
            if (row[0] == key) {
                row[column] = value;
                return;
            }
        }
        ADD_FAILURE() << "no row " << key;
    }

    // Every answer the same in every language; then `correct` (the correct answer) gets
    // `length` letters in Polish.
    void AnswersOfLength(int length) {
        const std::string ten = "abcdefghij";
        for (const char* answer : {"Left", "Middle", "Right"}) {
            for (size_t column = 1; column <= 6; ++column) {
                SetTableCell(std::string("Checkout_Answer_") + answer, column, ten);
            }
        }
        // Polish letters count once each, whatever their bytes.
        std::string polish;
        for (int i = 0; i < length; ++i) {
            polish += "ż";
        }
        SetTableCell("Checkout_Answer_Middle", 2, polish);
    }

    std::vector<std::string> Check(const std::string& mainScene = {}) {
        WriteJson(assets / "generated/registry.json", registry);
        if (bundle.is_null()) {
            fs::remove(assets / kBundle);
        } else {
            WriteJson(assets / kBundle, bundle);
        }
        WriteJson(assets / "offlineData.json", table);
        CheckOptions options;
        options.assetsFolder = assets.Path();
        options.mainSceneFile = mainScene;
        options.skippedRules = skippedRules;
        options.shotsFolder = shotsFolder;
        ContentCheck check(options);
        std::vector<std::string> faults = check.Run();
        measurements = check.Measurements();
        return faults;
    }

    // The Text of the first view's narration, as the bundle gives it.
    ContentJson& NarrationText() {
        ContentJson* text = FindNode(Level(), "Intro/View1/Narration/Text");
        EXPECT_NE(text, nullptr);
        static ContentJson none;
        return text ? FieldsOf(*text, "Text") : none;
    }

    engine::ScratchFolder assets;
    ContentJson registry;
    ContentJson bundle;
    ContentJson table;
    std::vector<std::string> measurements;  // of the last Check
    // Every rule, as the shipped check runs, but the readability rules, which draw every view
    // (their own tests turn them on).
    std::set<std::string> skippedRules = {"text-size", "contrast"};
    void MeasureReadability() {
        skippedRules.erase("text-size");
        skippedRules.erase("contrast");
    }
    std::string shotsFolder;  // empty: no pictures
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) {
        all += line + "\n";
    }
    return all;
}

std::vector<std::string> Mentioning(const std::vector<std::string>& faults,
                                    const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& fault : faults) {
        if (fault.find(part) != std::string::npos) {
            found.push_back(fault);
        }
    }
    return found;
}

TEST_F(ContentCheckTest, TheCompiledLevelPasses) {
    MeasureReadability();
    EXPECT_EQ(Joined(Check()), "");
}

// The check prints a line per readability rule with its least figure and the text that has it.
TEST_F(ContentCheckTest, TheMeasurementsNameTheSmallestAndTheFaintestText) {
    MeasureReadability();
    NarrationText()["m_fontSize"] = 20;
    NarrationText()["m_color"] = "#A0A0A0";
    Check();
    ASSERT_EQ(measurements.size(), 4u) << Joined(measurements);
    const struct {
        const char* start;
        const char* names;
    } lines[] = {
        {"text size 100 %: least 20 px (", "the en text of \"Checkout_Intro_1_Narration\""},
        {"text size 200 %: least ", "\"Checkout_Intro_1_Narration\""},
        {"fit at text size 200 %: ", " 0 cut"},
        {"contrast: least 2.", "\"Checkout_Intro_1_Narration\" at "},
    };
    for (size_t i = 0; i < measurements.size(); ++i) {
        EXPECT_EQ(measurements[i].rfind(lines[i].start, 0), 0u) << measurements[i];
        EXPECT_NE(measurements[i].find(lines[i].names), std::string::npos) << measurements[i];
    }
}

// A fifth longer is the most a correct answer may be: 12 letters against 10 pass, 13 do not.
TEST_F(ContentCheckTest, ACorrectAnswerMoreThanAFifthLongerFailsInThatLanguage) {
    AnswersOfLength(12);
    EXPECT_EQ(Joined(Check()), "");
    AnswersOfLength(13);
    const std::vector<std::string> faults = Check();
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_EQ(faults[0].rfind("content/scenes/HandlingEmotions/checkout.scene:", 0), 0u)
        << faults[0];
    EXPECT_NE(faults[0].find("the pl correct answer is 13 characters"), std::string::npos)
        << faults[0];
}

// Pictured, every view plays at its own pace: a closing view's end panel comes a reading time
// after its texts, and the check waits for it instead of calling the view stuck.
TEST_F(ContentCheckTest, PicturingEveryViewWaitsForItsEndPanel) {
    engine::ScratchFolder shots;
    shotsFolder = shots.Path();
    EXPECT_EQ(Joined(Check()), "");
    EXPECT_TRUE(fs::exists(shots / "Checkout_Middle_3.png"));
}

TEST_F(ContentCheckTest, DeletingOnePolishCellFailsNamingTheKey) {
    SetTableCell("Checkout_Intro_1_Narration", 2, "");
    const std::vector<std::string> faults = Check();
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_NE(faults[0].find("offlineData.json: key \"Checkout_Intro_1_Narration\" has no pl text"),
              std::string::npos)
        << faults[0];
    EXPECT_NE(faults[0].find("Intro/View1/Narration/Text"), std::string::npos) << faults[0];
}

// A table's text is shown by every end panel: too long for its box, it is one fault naming the
// table's row, not one per panel and language.
TEST_F(ContentCheckTest, ATableTextTooLongForItsBoxIsOneFaultNamingItsRow) {
    const ContentJson sources = ReadJson(kStaged + "/generated/text-sources.json")["sources"];
    ASSERT_TRUE(sources.contains("EndPanel_Next"));
    const std::string row = sources["EndPanel_Next"];
    EXPECT_EQ(row.rfind("content/translations/ui.csv:", 0), 0u) << row;
    std::string longer;
    for (int i = 0; i < 12; ++i) {
        longer += "Dalej i jeszcze dalej ";
    }
    SetTableCell("EndPanel_Next", 2, longer);
    SetTableCell("EndPanel_Next", 3, longer);
    const std::vector<std::string> faults = Check();
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_EQ(faults[0].rfind(row + ": ", 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find("the pl/es text of \"EndPanel_Next\" overflows its box"),
              std::string::npos)
        << faults[0];
    EXPECT_NE(faults[0].find("2 more places show it"), std::string::npos) << faults[0];
}

// The scenes with a time pressure show it: at least three level bundles carry a countdown or a
// clock, and each is started or set by what content gives it.
TEST(ShippedBundlesTest, AtLeastThreeScenesShowACountdownOrAClock) {
    std::vector<std::string> timed;
    for (const auto& entry : fs::recursive_directory_iterator(kStaged)) {
        if (!entry.is_regular_file() || entry.path().has_extension()) {
            continue;  // bundles are the extensionless files named after their level path
        }
        const std::string text = engine::Files::ReadText(entry.path().string()).value_or("");
        const bool countdown = text.find("\"Stoper\"") != std::string::npos;
        const bool clock = text.find("\"Clock\"") != std::string::npos;
        if (countdown) {
            EXPECT_NE(text.find("\"method\": \"Init\""), std::string::npos)
                << entry.path() << ": a countdown that nothing starts";
        }
        if (countdown || clock) {
            timed.push_back(entry.path().filename().string());
        }
    }
    EXPECT_GE(timed.size(), 3u);
}

struct Fault {
    const char* name;
    std::function<void(ContentCheckTest&)> mutate;
    std::vector<std::string> expected;  // fragments of one fault line
};

class ContentFaultTest : public ContentCheckTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(ContentFaultTest, FailsNamingTheFileAndWhatIsWrong) {
    GetParam().mutate(*this);
    const std::vector<std::string> faults = Check();
    bool found = false;
    for (const std::string& fault : faults) {
        bool all = true;
        for (const std::string& fragment : GetParam().expected) {
            all = all && fault.find(fragment) != std::string::npos;
        }
        found = found || all;
    }
    EXPECT_TRUE(found) << "expected a line with every one of the fragments; got:\n"
                       << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ContentFaultTest,
    ::testing::Values(
        Fault{"KeyMissingFromTheTable",
              [](ContentCheckTest& t) {
                  ContentJson kept = ContentJson::array();
                  for (const ContentJson& row : t.table["values"]) {
                      if (row[0] != "ProTip_Checkout_2") {
                          kept.push_back(row);
                      }
                  }
                  t.table["values"] = kept;
              },
              {"offlineData.json", "key \"ProTip_Checkout_2\" is missing", "pro tip"}},
        Fault{
            "EmptySpanishNameOfALevel",
            [](ContentCheckTest& t) { t.SetTableCell("Checkout_Name", 3, ""); },
            {"offlineData.json", "\"Checkout_Name\" has no es text", "HandlingEmotions/Checkout"}},
        Fault{"AnswerIdBeyondThePhases",
              [](ContentCheckTest& t) {
                  ContentJson* right = FindNode(t.Level(), "Intro/View5/Answers/Right");
                  ASSERT_NE(right, nullptr);
                  FieldsOf(*right, "AnswerButton")["AnswerId"] = 3;
              },
              {kBundle, "AnswerId 3", "Answers/Right", "indexes no answer phase"}},
        Fault{"TransitionsNotOneShorterThanTheViews",
              [](ContentCheckTest& t) {
                  ContentJson* intro = FindNode(t.Level(), "Intro");
                  ASSERT_NE(intro, nullptr);
                  FieldsOf(*intro, "ScenePhase")["Transitions"].erase(0);
              },
              {kBundle, "phase", "Checkout/Intro", "transitions; it needs one transition fewer"}},
        Fault{"LevelWithoutBundle",
              [](ContentCheckTest& t) { t.bundle = nullptr; },
              {"registry.json", "level HandlingEmotions/Checkout has no bundle"}},
        Fault{"LevelWithoutProTips",
              [](ContentCheckTest& t) { t.registry["proTips"] = ContentJson::array(); },
              {"registry.json", "level HandlingEmotions/Checkout has no pro tips"}},
        Fault{"TextLongerThanItsBoxInOneLanguage",
              [](ContentCheckTest& t) {
                  std::string longer;
                  for (int i = 0; i < 6; ++i) {
                      longer += "Kolejka do kasy jest bardzo długa i nikt nie wie dlaczego. ";
                  }
                  t.SetTableCell("Checkout_Intro_1_Narration", 2, longer);
              },
              {kBundle, "the pl text of \"Checkout_Intro_1_Narration\" overflows its box"}},
        Fault{"UkrainianTextWithACharacterTheFontLacks",
              [](ContentCheckTest& t) {
                  t.SetTableCell("Checkout_Name", 6, "Істерика біля каси \uE000");
              },
              {"offlineData.json", "the uk text of \"Checkout_Name\" holds U+E000", "no glyph"}},
        Fault{"PolishOneLetterWordAtALineEnd",
              [](ContentCheckTest& t) {
                  // The cell's "\\n" is a line break once the game has read the table.
                  t.SetTableCell("Checkout_Intro_1_Narration", 2,
                                 "Piątek. Maks idzie z\\nmamą do sklepu.");
              },
              {kBundle, "the pl text of \"Checkout_Intro_1_Narration\"", "View1/Narration",
               "line 1 ends with the one-letter word \"z\""}},
        Fault{"GermanWordWiderThanItsBox",
              [](ContentCheckTest& t) {
                  t.SetTableCell(
                      "Checkout_Intro_2_Speech_Max", 4,
                      "Schokoladenweihnachtsmannverpackungsmaschinenbedienungsanleitung!");
              },
              {kBundle, "the de text of \"Checkout_Intro_2_Speech_Max\"", "ends inside the word"}},
        Fault{"TableWiderThanTheLiveDownloadAsksFor",
              [](ContentCheckTest& t) { t.table["values"][0].push_back("a seventh language"); },
              {"offlineData.json", "the table is 8 cells wide", "Translations!A:G"}},
        Fault{"SpeechCloudWithoutATail",
              [](ContentCheckTest& t) {
                  ContentJson* cloud = FindNode(t.Level(), "Intro/View2/Say_Max");
                  ASSERT_NE(cloud, nullptr);
                  FieldsOf(*cloud, "Image")["m_sprite"]["asset"] = "art/ui/cloud_none.sprite";
              },
              {"checkout.scene:", kBundle, "Intro/View2/Say_Max has no tail"}},
        Fault{"SpeechCloudWithoutItsSpeaker",
              [](ContentCheckTest& t) {
                  ContentJson* max = FindNode(t.Level(), "Intro/View2/Max");
                  ASSERT_NE(max, nullptr);
                  (*max)["name"] = "Someone";
              },
              {"checkout.scene:", kBundle, "Intro/View2/Say_Max has no speaker in the view (Max)"}},
        Fault{"SpeechCloudPointingAwayFromItsSpeaker",
              [](ContentCheckTest& t) {
                  ContentJson* cloud = FindNode(t.Level(), "Intro/View2/Say_Max");
                  ASSERT_NE(cloud, nullptr);
                  FieldsOf(*cloud, "Image")["m_sprite"]["asset"] = "art/ui/cloud_left.sprite";
              },
              {"checkout.scene:", kBundle, "the tail of the speech cloud",
               "Say_Max points away from Max"}},
        Fault{"NarrationOverAChildsFace",
              [](ContentCheckTest& t) {
                  // The box slides down onto the toddler standing on the right.
                  ContentJson* narration = FindNode(t.Level(), "Intro/View1/Narration");
                  ASSERT_NE(narration, nullptr);
                  (*narration)["rect"]["anchoredPosition"] = {300.0, -300.0};
              },
              {"checkout.scene:", kBundle, "Intro/View1/Narration covers", "of the face of Max",
               "art/char/toddler_"}},
        Fault{"NarrationTooSmallToRead",
              [](ContentCheckTest& t) {
                  t.MeasureReadability();
                  t.NarrationText()["m_fontSize"] = 24;
              },
              {"checkout.scene:", kBundle, "the en text of \"Checkout_Intro_1_Narration\"",
               "View1/Narration/Text", "px high at text size 100 % (at least 26 px"}},
        Fault{"NarrationTooSmallAtDoubleSize",
              [](ContentCheckTest& t) {
                  t.MeasureReadability();
                  t.NarrationText()["m_fontSize"] = 18;
              },
              {kBundle, "the uk text of \"Checkout_Intro_1_Narration\"",
               "px high at text size 200 % (at least 38 px"}},
        Fault{"PaleNarrationOnItsLightBox",
              [](ContentCheckTest& t) {
                  t.MeasureReadability();
                  t.NarrationText()["m_color"] = "#B4B4B4";
              },
              {kBundle, "\"Checkout_Intro_1_Narration\"", "View1/Narration/Text",
               "its contrast against what is behind it is 1.", ":1 (at least 4.5:1)"}},
        Fault{"AnswersOverAChildsFace",
              [](ContentCheckTest& t) {
                  ContentJson* answers = FindNode(t.Level(), "Intro/View5/Answers");
                  ASSERT_NE(answers, nullptr);
                  (*answers)["rect"]["anchoredPosition"] = {580.0, -150.0};
              },
              {"checkout.scene:", kBundle, "Intro/View5/Answers covers", "of the face of Max"}},
        Fault{"NextControlOverAChildsFace",
              [](ContentCheckTest& t) {
                  // From the bottom-right corner onto the toddler standing on the right.
                  ContentJson* next = FindNode(t.bundle["templates"]["PlayScreen"], "NextTap");
                  ASSERT_NE(next, nullptr);
                  (*next)["rect"]["anchoredPosition"] = {-383.0, 230.0};
              },
              {"checkout.scene:", kBundle, "PlayScreen/NextTap/Next covers", "of the face of Max"}},
        Fault{"PictureThatIsNotInTheAssets",
              [](ContentCheckTest& t) {
                  ContentJson* background = FindNode(t.Level(), "Intro/View1/Background");
                  ASSERT_NE(background, nullptr);
                  FieldsOf(*background, "Image")["m_sprite"]["asset"] = "art/bg/moon.svg";
              },
              {kBundle, "does not load", "art/bg/moon.svg"}}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// The debrief pages live in the main scene, so this check runs over the whole staged content:
// every entry linked but the table and the main scene, which are copies to break.
class DebriefCheckTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kStaged + "/scenes/main.json"))
            << "build the kq_assets target first";
        for (const auto& entry : fs::directory_iterator(kStaged)) {
            const std::string name = entry.path().filename().string();
            if (name != "offlineData.json" && name != "scenes") {
                fs::create_directory_symlink(fs::canonical(entry.path()), assets / name);
            }
        }
        fs::create_directories(assets / "scenes");
        for (const auto& entry : fs::directory_iterator(kStaged + "/scenes")) {
            fs::copy_file(entry.path(), assets / "scenes" / entry.path().filename());
        }
        table = ReadJson(kStaged + "/offlineData.json");
        main = ReadJson(kStaged + "/scenes/main.json");
    }

    std::vector<std::string> Check() {
        WriteJson(assets / "offlineData.json", table);
        WriteJson(assets / "scenes/main.json", main);
        CheckOptions options;
        options.assetsFolder = assets.Path();
        return ContentCheck(options).Run();
    }

    // The registry entry of `level` ("Shoes") in the main scene.
    ContentJson& LevelOwnerOf(const std::string& level) {
        for (ContentJson& category : (*FindNode(main, "Registry"))["children"]) {
            if (ContentJson* owner = FindNode(category, level)) {
                return FieldsOf(*owner, "LevelOwner");
            }
        }
        ADD_FAILURE() << "no level " << level;
        static ContentJson none;
        return none;
    }

    engine::ScratchFolder assets;
    ContentJson table;
    ContentJson main;
};

TEST_F(DebriefCheckTest, ASceneWithoutItsDebriefOrWithAPartMissingFailsNamingTheFile) {
    EXPECT_EQ(Joined(Mentioning(Check(), "debrief")), "");

    ContentJson kept = ContentJson::array();
    for (const ContentJson& row : table["values"]) {
        if (row[0] != "Shoes_Debrief_Expect") {
            kept.push_back(row);
        }
    }
    table["values"] = kept;
    LevelOwnerOf("Checkout")["DebriefKey"] = "";
    const std::vector<std::string> faults = Mentioning(Check(), "debrief");
    EXPECT_EQ(faults.size(), 2u) << Joined(faults);
    const auto missingPart = Mentioning(faults, "key \"Shoes_Debrief_Expect\" is missing");
    ASSERT_EQ(missingPart.size(), 1u) << Joined(faults);
    EXPECT_EQ(missingPart[0].rfind(assets.Path() + "/offlineData.json: ", 0), 0u) << missingPart[0];
    EXPECT_NE(missingPart[0].find("the debrief of EngagingCooperation/Shoes"), std::string::npos)
        << missingPart[0];
    const auto noDebrief = Mentioning(faults, "level HandlingEmotions/Checkout has no debrief");
    ASSERT_EQ(noDebrief.size(), 1u) << Joined(faults);
    EXPECT_EQ(noDebrief[0].rfind(assets.Path() + "/scenes/main.json: ", 0), 0u) << noDebrief[0];
}

TEST_F(ContentCheckTest, ASceneButtonNamedForAnotherPositionFails) {
    // A main scene with the registry, its tips and one scene list holding Checkout's button
    // twice: once named for its position (1) and once for another.
    ContentJson main = {{"name", "Main"},
                        {"children",
                         {registry["registry"],
                          {{"name", "Tips"}, {"children", registry["proTips"]}},
                          {{"name", "List"},
                           {"children",
                            {{{"name", "1Checkout"},
                              {"components",
                               {{{"type", "SceneButton"},
                                 {"fields",
                                  {{"Owner",
                                    {{"ref", "Registry/HandlingEmotionsData/Checkout"},
                                     {"component", "LevelOwner"}}}}}}}}},
                             {{"name", "2Checkout"},
                              {"components",
                               {{{"type", "SceneButton"},
                                 {"fields",
                                  {{"Owner",
                                    {{"ref", "Registry/HandlingEmotionsData/Checkout"},
                                     {"component", "LevelOwner"}}}}}}}}}}}}}}};
    WriteJson(assets / "main.json", main);
    const std::vector<std::string> faults = Mentioning(Check(assets / "main.json"), "scene button");
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_NE(faults[0].find("main.json: scene button Main/List/2Checkout must have a name "
                             "starting with 1"),
              std::string::npos)
        << faults[0];
}

}  // namespace
}  // namespace kq_content
