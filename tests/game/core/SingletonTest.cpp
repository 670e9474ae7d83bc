// Singleton<T>: the first instance created registers, later ones stay unregistered, and Instance()
// searches the scene when nothing live is registered.
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"

namespace Vendra {
namespace {

class Service : public Singleton<Service> {};

TEST(SingletonTest, TheFirstInstanceRegistersAndASecondOneStaysUnregistered) {
    engine::World world;
    auto root = std::make_unique<engine::Node>("root");
    Service& first = root->CreateChild("first").AddComponent<Service>();
    Service& second = root->CreateChild("second").AddComponent<Service>();
    world.AddRoot(std::move(root));
    engine::FixedStepDriver(world).RunFrames(2);

    EXPECT_EQ(Service::Instance(), &first);
    EXPECT_TRUE(second.IsAwake()) << "the second instance stays in the scene";
}

TEST(SingletonTest, AfterTheRegisteredInstanceIsDestroyedInstanceFindsTheNextOne) {
    engine::World world;
    auto root = std::make_unique<engine::Node>("root");
    engine::Node* firstNode = &root->CreateChild("first");
    firstNode->AddComponent<Service>();
    Service& second = root->CreateChild("second").AddComponent<Service>();
    world.AddRoot(std::move(root));

    world.Destroy(*firstNode);
    engine::FixedStepDriver(world).RunFrames(1);
    EXPECT_EQ(Service::Instance(), &second);
}

TEST(SingletonTest, WithNoInstanceInTheSceneInstanceIsNoneUntilOneIsCreated) {
    engine::World world;
    engine::Node& root = world.AddRoot(std::make_unique<engine::Node>("root"));
    EXPECT_EQ(Service::Instance(), nullptr);

    Service& late = root.CreateChild("late").AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), &late)
        << "a search that found nothing does not block registering";
}

TEST(SingletonTest, AnInstanceOnAnInactiveNodeIsNotFound) {
    engine::World world;
    auto root = std::make_unique<engine::Node>("root");
    engine::Node& hidden = root->CreateChild("hidden");
    hidden.AddComponent<Service>();
    hidden.SetActive(false);
    world.AddRoot(std::move(root));
    EXPECT_EQ(Service::Instance(), nullptr);
}

}  // namespace
}  // namespace Vendra
