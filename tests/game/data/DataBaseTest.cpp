// The saved record's JSON: written compact with the keys in order, read tolerantly (missing keys
// default, unknown keys ignored), and anything that is not a record refused with a reason.
#include "game/data/DataBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vendra::Data {
namespace {

TEST(DataBaseTest, WritesCompactJsonWithTheKeysInOrder) {
    DataBase record;
    CategoryData emotions(ECategoryMenu::HandlingEmotions);
    emotions.Levels = {LevelData(0, true, false), LevelData(1, false, false)};
    record.Categories.push_back(emotions);
    EXPECT_EQ(record.ToJson(),
              R"({"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":true,"IsFavorite":false},)"
              R"({"Id":1,"Success":false,"IsFavorite":false}]}]})");

    record.Categories.push_back(CategoryData(ECategoryMenu::PraiseAndAppreciation));
    EXPECT_NE(record.ToJson().find(R"({"Type":3,"Levels":[]})"), std::string::npos);
    EXPECT_EQ(DataBase{}.ToJson(), R"({"Categories":[]})");
}

// A flattened view of a record, to compare what was read.
std::string Describe(const DataBase& record) {
    std::string text;
    for (const CategoryData& category : record.Categories) {
        text += "[" + std::to_string(static_cast<int>(category.Type)) + ":";
        for (const LevelData& level : category.Levels) {
            text += " " + std::to_string(level.Id) + (level.Success ? "S" : "-") +
                    (level.IsFavorite ? "F" : "-");
        }
        text += "]";
    }
    return text;
}

struct ReadCase {
    const char* name;
    const char* json;
    const char* expected;  // Describe() of the record read
};

class DataBaseReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DataBaseReadTest, ReadsTolerantly) {
    std::string error;
    const auto record = DataBase::FromJson(GetParam().json, error);
    ASSERT_TRUE(record.has_value()) << error;
    EXPECT_EQ(Describe(*record), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataBaseReadTest,
    ::testing::Values(
        ReadCase{
            "RoundTrip",
            R"({"Categories":[{"Type":2,"Levels":[{"Id":0,"Success":true,"IsFavorite":true}]}]})",
            "[2: 0SF]"},
        ReadCase{"EmptyObject", "{}", ""},
        ReadCase{"MissingLevelKeysDefault", R"({"Categories":[{"Levels":[{},{"Success":true}]}]})",
                 "[0: 0-- 0S-]"},
        ReadCase{"MissingLevelsIsEmpty", R"({"Categories":[{"Type":1}]})", "[1:]"},
        ReadCase{"UnknownKeysIgnored",
                 R"({"Version":2,"Categories":[{"Type":1,"Colour":"red","Levels":[{"Id":4,)"
                 R"("Stars":3,"IsFavorite":true,"Extra":{"a":[1]}}]}],"Tail":null})",
                 "[1: 4-F]"},
        ReadCase{"NullsAreMissing",
                 R"({"Categories":[{"Type":null,"Levels":[{"Success":null,"IsFavorite":true}]}]})",
                 "[0: 0-F]"},
        ReadCase{"NullCategories", R"({"Categories":null})", ""},
        ReadCase{"WhitespaceAndOtherKeyOrder",
                 "{ \"Categories\" : [ { \"Levels\" : [ { \"IsFavorite\" : false , \"Success\" : "
                 "true , \"Id\" : 1 } ] , \"Type\" : 3 } ] }\n",
                 "[3: 1S-]"},
        ReadCase{"Int32Limits",
                 R"({"Categories":[{"Type":-2147483648,"Levels":[{"Id":2147483647}]}]})",
                 "[-2147483648: 2147483647--]"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PartialCase {
    const char* name;
    const char* json;
    const char* expected;  // Describe() of the record read
    std::vector<std::string> dropped;
};

class DataBasePartialTest : public ::testing::TestWithParam<PartialCase> {};

// The loader's reading: a field of the wrong kind keeps its default and is named; an entry that is
// not an object keeps its position.
TEST_P(DataBasePartialTest, DefaultsOnlyTheFieldsThatDoNotRead) {
    std::string error;
    std::vector<std::string> dropped;
    const auto record = DataBase::FromJson(GetParam().json, error, &dropped);
    ASSERT_TRUE(record.has_value()) << error;
    EXPECT_EQ(Describe(*record), GetParam().expected);
    EXPECT_EQ(dropped, GetParam().dropped);
    EXPECT_FALSE(DataBase::FromJson(GetParam().json, error).has_value()) << "strict reading";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataBasePartialTest,
    ::testing::Values(
        PartialCase{"FlagAsText",
                    R"({"Categories":[{"Levels":[{"Success":"yes","IsFavorite":true},)"
                    R"({"Id":1,"Success":true}]}]})",
                    "[0: 0-F 1S-]",
                    {"Categories[0].Levels[0].Success"}},
        PartialCase{"CategoryAsText",
                    R"({"Categories":["HandlingEmotions",{"Type":1,"Levels":[{"Success":true}]}]})",
                    "[0:][1: 0S-]",
                    {"Categories[0]"}},
        PartialCase{"LevelNotAnObjectAndIdOutOfRange",
                    R"({"Categories":[{"Levels":[7,{"Id":1.5,"Success":true}]}]})",
                    "[0: 0-- 0S-]",
                    {"Categories[0].Levels[0]", "Categories[0].Levels[1].Id"}},
        PartialCase{"LevelsNotAList",
                    R"({"Categories":[{"Type":3,"Levels":"none"},{"Type":1}]})",
                    "[3:][1:]",
                    {"Categories[0].Levels"}},
        PartialCase{"CategoriesNotAList", R"({"Categories":{"Type":0}})", "", {"Categories"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidCase {
    const char* name;
    const char* text;
};

class DataBaseInvalidTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(DataBaseInvalidTest, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(DataBase::FromJson(GetParam().text, error).has_value());
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataBaseInvalidTest,
    ::testing::Values(
        InvalidCase{"Empty", ""}, InvalidCase{"NotJson", "KQ progress v1"},
        InvalidCase{"Truncated", R"({"Categories":[{"Type":0,"Levels":[{"Id":0,)"},
        InvalidCase{"ArrayRoot", R"([{"Type":0}])"}, InvalidCase{"NumberRoot", "42"},
        InvalidCase{"CategoriesNotAList", R"({"Categories":{"Type":0}})"},
        InvalidCase{"CategoryNotAnObject", R"({"Categories":[0]})"},
        InvalidCase{"LevelsNotAList", R"({"Categories":[{"Levels":"none"}]})"},
        InvalidCase{"FlagAsText", R"({"Categories":[{"Levels":[{"Success":"true"}]}]})"},
        InvalidCase{"FlagAsNumber", R"({"Categories":[{"Levels":[{"IsFavorite":1}]}]})"},
        InvalidCase{"IdAsFraction", R"({"Categories":[{"Levels":[{"Id":1.5}]}]})"},
        InvalidCase{"TypeBeyond32Bits", R"({"Categories":[{"Type":4294967296}]})"},
        InvalidCase{"IdBelow32Bits", R"({"Categories":[{"Levels":[{"Id":-2147483649}]}]})"},
        InvalidCase{"TrailingGarbage", R"({"Categories":[]} x)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vendra::Data
