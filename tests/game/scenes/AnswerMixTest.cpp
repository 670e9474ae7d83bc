// The answers of a level are mixed anew at every load: every order of the buttons is equally
// likely (the authored one included), their entrances play in their new on-screen order, and the
// view's other elements keep their places.
#include "game/scenes/AnswerMix.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/pretty_elements/PrettyTestWorld.h"
#include "game/scenes/AnswerButton.h"
#include "game/scenes/ViewElement.h"
#include "game/scenes/pretty_elements/PrettyAnswer.h"
#include "game/scenes/pretty_elements/PrettyPopUpText.h"

namespace {

using Vendra::UI::Scenes::AnswerButton;
using Vendra::UI::Scenes::AnswerMix;
using Vendra::UI::Scenes::ViewElement;
using Vendra::UI::Scenes::PrettyElements::BasePrettyElement;
using Vendra::UI::Scenes::PrettyElements::PrettyAnswer;
using Vendra::UI::Scenes::PrettyElements::PrettyPopUpText;

const char* const kNames[] = {"Left", "Middle", "Right"};

// An answers view as content lays it out: the buttons are the first children of "Buttons", their
// PrettyAnswers the first elements of the view, then a heading that pops up last.
struct AnswersView {
    explicit AnswersView(int answers)
        : view(std::make_unique<engine::Node>("Choice")), node(view.get()) {
        viewElement = &view->AddComponent<ViewElement>();
        engine::Node& buttons = view->CreateChild("Buttons");
        for (int i = 0; i < answers; ++i) {
            engine::Node& button = buttons.CreateChild(kNames[i]);
            button.AddComponent<AnswerButton>().AnswerId = i;
            viewElement->PrettyElements.emplace_back(&button.AddComponent<PrettyAnswer>());
        }
        buttons.CreateChild("Frame").AddComponent<engine::Image>();
        engine::Node& heading = view->CreateChild("Heading");
        heading.AddComponent<engine::Image>();
        viewElement->PrettyElements.emplace_back(&heading.AddComponent<PrettyPopUpText>());
        mix = &view->AddComponent<AnswerMix>();
    }

    // The AnswerIds of the buttons in on-screen (sibling) order.
    std::vector<int> ScreenOrder() const {
        std::vector<int> ids;
        for (const auto& child : node->Find("Buttons")->Children()) {
            if (const auto* button = child->GetComponent<AnswerButton>()) {
                ids.push_back(button->AnswerId);
            }
        }
        return ids;
    }
    // The node names of the view's elements in play order.
    std::vector<std::string> PlayOrder() const {
        std::vector<std::string> names;
        for (const auto& element : viewElement->PrettyElements) {
            names.push_back(element->GetNode().GetName());
        }
        return names;
    }

    std::unique_ptr<engine::Node> view;  // until it is attached to a world
    engine::Node* node;
    ViewElement* viewElement = nullptr;
    AnswerMix* mix = nullptr;
};

std::string Key(const std::vector<int>& order) {
    std::string key;
    for (int id : order) {
        key += std::to_string(id);
    }
    return key;
}

struct ShareCase {
    int answers;
    int loads;
    size_t orders;  // n!
};

class MixShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(MixShares, EveryOrderAppearsInAboutEqualShares) {
    const ShareCase& c = GetParam();
    engine::Random::Shared().Seed(20261222);
    std::map<std::string, int> seen;
    for (int load = 0; load < c.loads; ++load) {
        AnswersView v(c.answers);
        v.mix->Start();
        const std::vector<int> order = v.ScreenOrder();
        ASSERT_EQ(order, v.mix->NewOrder());
        ++seen[Key(order)];
    }
    ASSERT_EQ(seen.size(), c.orders);
    const double expected = static_cast<double>(c.loads) / static_cast<double>(c.orders);
    for (const auto& [order, count] : seen) {
        EXPECT_NEAR(count, expected, expected * 0.1) << "order " << order;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MixShares,
                         ::testing::Values(ShareCase{3, 6000, 6}, ShareCase{2, 4000, 2},
                                           ShareCase{1, 50, 1}));

TEST(AnswerMix, TheButtonFoundLastStaysLastAsOftenAsAnyOther) {
    engine::Random::Shared().Seed(5);
    std::vector<int> last(3, 0);
    for (int load = 0; load < 3000; ++load) {
        std::vector<int> order{0, 1, 2};
        AnswerMix::MixList(order);
        ++last[static_cast<size_t>(order.back())];
    }
    for (int count : last) {
        EXPECT_NEAR(count, 1000, 100);
    }
}

TEST(AnswerMix, EntrancesFollowTheNewOrderAndTheRestKeepTheirPlaces) {
    kq_test::PrettyTestWorld world;
    engine::Random::Shared().Seed(3);
    for (int load = 0; load < 12; ++load) {
        AnswersView v(3);
        engine::Node& live = world.root.AddChild(std::move(v.view));
        world.Frames(1);  // the mix runs before the view's first frame

        const std::vector<int> order = v.mix->NewOrder();
        EXPECT_EQ(v.ScreenOrder(), order);
        std::vector<std::string> expected;
        for (int id : order) {
            expected.push_back(kNames[id]);
        }
        expected.push_back("Heading");
        EXPECT_EQ(v.PlayOrder(), expected);
        EXPECT_EQ(live.Find("Buttons")->Child(3)->GetName(), "Frame")
            << "a sibling that is no answer keeps its place after the buttons";
        world.world.Destroy(live);
        world.Frames(1);
    }
}

TEST(AnswerMix, FindsButtonsUnderInactiveNodesToo) {
    AnswersView v(3);
    v.node->Find("Buttons")->SetActive(false);
    v.mix->Start();
    EXPECT_EQ(v.mix->Answers().size(), 3u);
    EXPECT_EQ(v.PlayOrder().size(), 4u);
}

struct ReorderCase {
    std::string name;
    std::vector<int> order;
    std::vector<std::string> result;
    bool refused;
};

class Reorder : public ::testing::TestWithParam<ReorderCase> {};

TEST_P(Reorder, TakesTheFirstEntriesInTheGivenOrder) {
    kq_test::PrettyTestWorld world;
    AnswerMix::ElementList elements;
    for (const char* name : {"a", "b", "c", "d"}) {
        elements.emplace_back(&world.Child(name).AddComponent<PrettyPopUpText>());
    }
    const AnswerMix::ElementList result = AnswerMix::MixPrettyElements(elements, GetParam().order);
    std::vector<std::string> names;
    for (const auto& element : result) {
        names.push_back(element->GetNode().GetName());
    }
    EXPECT_EQ(names, GetParam().result);
    EXPECT_EQ(world.log.Contains("AnswerMix"), GetParam().refused);
    EXPECT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0]->GetNode().GetName(), "a") << "the input list is not changed";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Reorder,
    ::testing::Values(ReorderCase{"Three", {2, 0, 1}, {"c", "a", "b", "d"}, false},
                      ReorderCase{"Identity", {0, 1}, {"a", "b", "c", "d"}, false},
                      ReorderCase{"None", {}, {"a", "b", "c", "d"}, false},
                      ReorderCase{
                          "MoreAnswersThanElements", {4, 3, 2, 1, 0}, {"a", "b", "c", "d"}, true},
                      ReorderCase{"OutOfRange", {1, 7}, {"a", "b", "c", "d"}, true}),
    [](const ::testing::TestParamInfo<ReorderCase>& info) { return info.param.name; });

}  // namespace
