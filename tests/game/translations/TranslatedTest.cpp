// The base of translated objects: subscribed to LanguageChanged exactly while enabled, and quiet
// when there is no translation store to listen to.
#include "game/translations/Translated.h"

#include <gtest/gtest.h>

#include <memory>

#include "TranslationsWorld.h"

namespace Vendra::Translations {
namespace {

using testing::TranslationsWorld;

class CountingTranslated : public Translated {
public:
    void OnLanguageChanged() override { ++changes; }
    int changes = 0;
};

TEST(TranslatedTest, HearsLanguageChangedOnlyWhileEnabledAndOncePerChange) {
    TranslationsWorld world(TranslationsWorld::WithGame::Yes);
    CountingTranslated& counting = world.World()
                                       .AddRoot(std::make_unique<engine::Node>("Label"))
                                       .AddComponent<CountingTranslated>();
    world.FinishLoads();  // Game's start-up load
    ASSERT_EQ(world.LanguageChanges(), 1);
    EXPECT_EQ(counting.changes, 1);

    counting.SetEnabled(false);
    world.Store().SetCurrentLanguage(testing::kPolish);
    world.FinishLoads();
    EXPECT_EQ(counting.changes, 1);

    // Several disable/enable rounds leave one subscription, not one per round.
    for (int i = 0; i < 3; ++i) {
        counting.SetEnabled(true);
        counting.GetNode().SetActive(false);
        counting.GetNode().SetActive(true);
        counting.SetEnabled(false);
    }
    counting.SetEnabled(true);
    world.Store().SetCurrentLanguage(testing::kSpanish);
    world.FinishLoads();
    EXPECT_EQ(counting.changes, 2);
}

TEST(TranslatedTest, WithoutAGameThereIsNothingToListenTo) {
    TranslationsWorld world(TranslationsWorld::WithGame::No);
    CountingTranslated& counting = world.World()
                                       .AddRoot(std::make_unique<engine::Node>("Label"))
                                       .AddComponent<CountingTranslated>();
    world.Store().SetCurrentLanguage(testing::kPolish);
    world.FinishLoads();
    counting.SetEnabled(false);
    EXPECT_EQ(world.LanguageChanges(), 1);
    EXPECT_EQ(counting.changes, 0);
}

}  // namespace
}  // namespace Vendra::Translations
