#include "engine/core/Ref.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Thing : Object {
    int value = 7;
};
struct Interface {
    virtual ~Interface() = default;
    virtual int Answer() const = 0;
};
struct Implementer : Object, Interface {
    int Answer() const override { return 42; }
};

TEST(RefTest, ReadsNullOnceTheObjectIsDestroyed) {
    Ref<Thing> ref;
    Ref<Object> asBase;
    {
        auto thing = std::make_unique<Thing>();
        ref = thing.get();
        asBase = ref;
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->value, 7);
        EXPECT_TRUE(asBase == ref);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(asBase == nullptr);
}

TEST(RefTest, InterfacePointerDiesWithItsOwningObject) {
    Ref<Interface> iface;
    {
        Implementer impl;
        iface = Ref<Interface>(&impl, impl);
        EXPECT_EQ(iface->Answer(), 42);
    }
    EXPECT_FALSE(iface);
}

TEST(RefTest, DowncastIsNullForTheWrongType) {
    Thing thing;
    Ref<Object> base = &thing;
    EXPECT_TRUE(base.As<Thing>());
    EXPECT_FALSE(base.As<Implementer>());
}

}  // namespace
}  // namespace engine
