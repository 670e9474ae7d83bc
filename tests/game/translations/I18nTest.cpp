// The translation store: which language it starts in and stores, what each set of the language
// does, the lookups, and what a failed or overlapping load leaves behind.
#include "game/translations/I18n.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TranslationsWorld.h"
#include "engine/platform/SystemLanguage.h"

namespace Vendra::Translations {
namespace {

using testing::kEnglish;
using testing::kDutch;
using testing::kFrench;
using testing::kGerman;
using testing::kPolish;
using testing::kSpanish;
using testing::kUkrainian;
using testing::TranslationsWorld;

// Counts log lines equal to the whole of `line`, not lines that merely contain it. A load that
// logs another outcome, another reason or another number at the end is therefore not counted.
int CountLines(TranslationsWorld& world, const std::string& line) {
    int count = 0;
    for (const std::string& logged : world.Log().Lines()) {
        count += logged == line ? 1 : 0;
    }
    return count;
}

// Each case gets its own world, so neither a stored language nor a loaded table carries over to
// the next. A stored value wins when the store has texts for it. Without one the device decides,
// and a value the store can't use ends as English: device 9 (Dutch) gives English, and so does a
// stored 99.
TEST(I18nTest, StartUpLanguageIsTheStoredOneElseTheDevicesNormalised) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int device;
        int language;      // current and stored afterwards
        std::string play;  // the text of "Menu_Play" once the table is in
    };
    const Case cases[] = {
        {"first start in English", std::nullopt, kEnglish, kEnglish, "Play"},
        {"first start in Polish", std::nullopt, kPolish, kPolish, "Graj"},
        {"first start in Spanish", std::nullopt, kSpanish, kSpanish, "Jugar"},
        {"first start in German", std::nullopt, kGerman, kGerman, "Spielen"},
        {"first start in Ukrainian", std::nullopt, kUkrainian, kUkrainian, "Грати"},
        {"first start in Dutch", std::nullopt, kDutch, kEnglish, "Play"},
        {"stored French", kFrench, kGerman, kFrench, "Jouer"},
        {"first start, language unreadable", std::nullopt, engine::SystemLanguage::kUnknown, kEnglish,
         "Play"},
        {"stored Polish beats a Spanish device", kPolish, kSpanish, kPolish, "Graj"},
        {"stored English beats a Polish device", kEnglish, kPolish, kEnglish, "Play"},
        {"stored Spanish", kSpanish, kEnglish, kSpanish, "Jugar"},
        {"a stored value of another version", 99, kSpanish, kEnglish, "Play"},
        {"a stored ELanguageID by mistake", 2, kPolish, kEnglish, "Play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TranslationsWorld world;
        // The world is built without Game, so nothing loads before the explicit call below.
        // Preference and device language must both be in place by then, because that call reads
        // them.
        if (c.stored) {
            world.Prefs().SetInt("CurrentLanguage", *c.stored);
        }
        world.Device().SetSystemLanguage(c.device);

        world.Store().LoadSelectedTranslations();
        world.FinishLoads();

        EXPECT_EQ(world.Store().CurrentLanguage(), c.language);
        // The fallback of -1 is no language in the cases, so a start-up that stores nothing fails
        // here. For a stored 99 this also shows that the unusable value is overwritten with
        // English and not kept.
        EXPECT_EQ(world.Prefs().GetInt("CurrentLanguage", -1), c.language);
        EXPECT_EQ(world.Store().GetTranslation("Menu_Play"), c.play);
    }
}

// Three sets give three writes, three loads and three events, although the second repeats the
// language. The write holds the normalised value: Dutch goes in as 9 and is stored as 10, the id
// of English.
TEST(I18nTest, EverySetStoresAndReloadsAndTheLoadFiresLanguageChanged) {
    TranslationsWorld world;
    // Empties the record of writes, so the list compared at the end holds just those made by the
    // sets below.
    world.Prefs().ClearWrites();

    world.Store().SetCurrentLanguage(kPolish);
    EXPECT_EQ(world.LanguageChanges(), 0) << "the set itself does not fire";
    world.FinishLoads();
    EXPECT_EQ(world.LanguageChanges(), 1);

    world.Store().SetCurrentLanguage(kPolish);  // the same language reloads too
    world.FinishLoads();
    world.Store().SetCurrentLanguage(kDutch);
    world.FinishLoads();

    EXPECT_EQ(world.LanguageChanges(), 3);
    EXPECT_EQ(world.Prefs().Writes(),
              (std::vector<std::string>{"SetInt CurrentLanguage 27", "SetInt CurrentLanguage 27",
                                        "SetInt CurrentLanguage 10"}));
    // The middle part of the line is empty because that is where a failed load puts its reason.
    EXPECT_EQ(CountLines(world, "Load result: True :  : 5"), 3);
}

// One load serves every case: the table holds all the language columns, and the language passed to
// the lookup picks one. The current language stays English throughout, so the Polish or Spanish
// results come from the argument alone.
TEST(I18nTest, Lookups) {
    struct Case {
        const char* name;
        const char* key;  // null: no key at all
        int language;
        const char* expected;  // null: no text at all
    };
    const Case cases[] = {
        {"English", "Menu_Play", kEnglish, "Play"},
        {"Polish", "Menu_Play", kPolish, "Graj"},
        {"Spanish", "Menu_Back", kSpanish, "Volver"},
        {"unescaped text", "Intro_Welcome", kPolish, "Witaj\nw domu"},
        {"an empty cell", "Ukrainian_Empty", kUkrainian, ""},
        {"the heading row is an entry", "Key", kSpanish, "Spanish"},
        {"German", "Menu_Play", kGerman, "Spielen"},
        {"Ukrainian", "Menu_Back", kUkrainian, "Назад"},
        {"a language without a column", "Menu_Play", kDutch, "Menu_Play"},
        {"a missing key", "Menu_Missing", kEnglish, "Menu_Missing"},
        {"keys are case-sensitive", "menu_play", kEnglish, "menu_play"},
        {"an empty key", "", kEnglish, ""},
        {"no key", nullptr, kEnglish, nullptr},
    };
    TranslationsWorld world;
    // The cases need a loaded table. Without one the lookups would return their keys, and most
    // cases would fail.
    world.Store().SetCurrentLanguage(kEnglish);
    world.FinishLoads();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A std::string must not be built from a null pointer, so the null case gets an empty
        // string here and passes nullptr to the lookup itself.
        const std::string key = c.key ? c.key : "";
        const std::string* text = world.Store().GetTranslation(c.key ? &key : nullptr, c.language);
        // A null key gives a null result, unlike an empty or unknown key, which comes back as
        // text. The loop moves on here because the string overload checked below can't express a
        // missing key.
        if (!c.expected) {
            EXPECT_EQ(text, nullptr);
            continue;
        }
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(*text, c.expected);
        EXPECT_EQ(world.Store().GetTranslation(key, c.language), c.expected);
    }
}

TEST(I18nTest, AShortListYieldsItsKeyAndThereIsNoFallbackLanguage) {
    TranslationsWorld world;
    // The limit must be set before the load, since it decides how many columns each list receives.
    // Spanish then lies beyond the end of the list and yields the key, even though English is
    // there, while Polish still yields "Graj".
    world.Downloader().SetSupportedLanguages(2);  // every list holds English and Polish only
    world.Store().SetCurrentLanguage(kSpanish);
    world.FinishLoads();
    EXPECT_EQ(world.Store().GetTranslation("Menu_Play"), "Menu_Play");
    EXPECT_EQ(world.Store().GetTranslation("Menu_Play", kPolish), "Graj");
}

// The key is returned both before any load is asked for and while one is pending. No frame runs in
// this test, so the load begun by the set can't finish.
TEST(I18nTest, BeforeTheFirstTableEveryLookupYieldsItsKey) {
    TranslationsWorld world;
    EXPECT_EQ(world.Store().GetTranslation("Menu_Play"), "Menu_Play");
    world.Store().SetCurrentLanguage(kPolish);
    EXPECT_EQ(world.Store().GetTranslation("Menu_Play"), "Menu_Play")
        << "the load is still running";
}

TEST(I18nTest, TheStoreUsesTheSystemLanguageIdsOfTheTable) {
    EXPECT_EQ(I18n::ConvertSystemLanguageToLocalLangID(kEnglish), ELanguageID::EN);
    EXPECT_EQ(I18n::ConvertSystemLanguageToLocalLangID(kPolish), ELanguageID::PL);
    EXPECT_EQ(I18n::ConvertSystemLanguageToLocalLangID(kSpanish), ELanguageID::ES);
    EXPECT_EQ(I18n::ConvertSystemLanguageToLocalLangID(kGerman), ELanguageID::DE);
    EXPECT_EQ(I18n::ConvertSystemLanguageToLocalLangID(kFrench), ELanguageID::FR);
    EXPECT_EQ(I18n::ConvertSystemLanguageToLocalLangID(kUkrainian), ELanguageID::UK);
    // Ids without texts map to None, and so do small numbers such as 2, which the start-up cases
    // use as an ELanguageID stored by mistake. An id of one kind is thus not taken for the other.
    for (int other : {kDutch, engine::SystemLanguage::kUnknown, -1, 1, 2, 3}) {
        EXPECT_EQ(I18n::ConvertSystemLanguageToLocalLangID(other), ELanguageID::None) << other;
    }
}

// The second set arrives while the first download is running, which logs the one "in progress"
// line. Both requests are still answered when the load ends, giving two events and two result
// lines, and both the current and the stored language are those of the last call.
TEST(I18nTest, SettingTheLanguageDuringALoadFiresOncePerRequestAndEndsOnTheLastLanguage) {
    TranslationsWorld world;
    world.Store().SetCurrentLanguage(kPolish);
    world.Store().SetCurrentLanguage(kSpanish);
    world.FinishLoads();

    EXPECT_EQ(CountLines(world, "Downloading in progress!"), 1);
    EXPECT_EQ(world.LanguageChanges(), 2);
    EXPECT_EQ(CountLines(world, "Load result: True :  : 5"), 2);
    EXPECT_EQ(world.Store().CurrentLanguage(), kSpanish);
    EXPECT_EQ(world.Prefs().GetInt("CurrentLanguage"), kSpanish);
    EXPECT_EQ(world.Store().GetTranslation("Menu_Play"), "Jugar");

    // Both subscriptions are gone: the next load is answered once.
    world.Store().SetCurrentLanguage(kEnglish);
    world.FinishLoads();
    // Two events came before and one is added, making 3. A subscription left over from the
    // overlapping sets would push the count higher.
    EXPECT_EQ(world.LanguageChanges(), 3);
}

TEST(I18nTest, AFailedLoadKeepsTheTableInPlace) {
    TranslationsWorld world;
    world.Store().SetCurrentLanguage(kPolish);
    world.FinishLoads();
    ASSERT_EQ(world.Store().GetTranslation("Menu_Play"), "Graj");

    // The file goes only after the first load has succeeded, so the second load fails while a full
    // table is already in memory.
    world.RemovePackagedTable();
    world.Store().SetCurrentLanguage(kSpanish);
    world.FinishLoads();

    // The failed load fires the event as well: one for Polish, one for Spanish. Listeners
    // therefore can't take the event as proof that a new table arrived.
    EXPECT_EQ(world.LanguageChanges(), 2);
    bool logged = false;
    for (const std::string& line : world.Log().Lines()) {
        // Only the start and end are compared, because the text between them depends on the
        // scratch folder of the run.
        logged |= line.starts_with("Load result: False : Data file does not exist: ") &&
                  line.ends_with(" : 0");
    }
    EXPECT_TRUE(logged);
    EXPECT_EQ(world.Store().CurrentLanguage(), kSpanish);
    EXPECT_EQ(world.Prefs().GetInt("CurrentLanguage"), kSpanish);
    // "Jugar" comes from the table loaded for Polish, which holds every language column. The
    // failed load neither clears that table nor undoes the change of language.
    EXPECT_EQ(world.Store().GetTranslation("Menu_Play"), "Jugar");
}

TEST(I18nTest, WithoutADownloaderTheStoreStillAnswers) {
    TranslationsWorld world;
    // After this, world.Downloader() must not be used: it returns a reference the world took at
    // construction, and the component behind it is gone.
    world.World().DestroyImmediate(*world.GameNode().Find("Downloader"));

    world.Store().SetCurrentLanguage(kPolish);

    // No frame has run since the set, so the event fired inside the call. With no downloader there
    // is nothing to wait for.
    EXPECT_EQ(world.LanguageChanges(), 1) << "the menus wait for LanguageChanged";
    EXPECT_TRUE(world.Log().Contains("Load result: False : no Downloader : 0"));
    EXPECT_EQ(world.Store().GetTranslation("Menu_Play"), "Menu_Play");
}

}  // namespace
}  // namespace Vendra::Translations
