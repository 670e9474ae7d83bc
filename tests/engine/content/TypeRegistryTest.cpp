#include "engine/content/TypeRegistry.h"

#include <gtest/gtest.h>

#include "TestComponents.h"

namespace engine::content_test {
namespace {

// Registered by the macro, as game components are, to show that the static registrar runs; its
// RegisterType is private, reached through the friend declaration.
class MacroRegistered : public Component {
public:
    int Value = 0;

private:
    friend class engine::TypeRegistry;
    static void RegisterType(TypeBuilder<MacroRegistered>& t) {
        t.Field("Value", &MacroRegistered::Value);
    }
};
enum class Side { Left, Right };

KQ_REGISTER_COMPONENT(MacroRegistered);
KQ_REGISTER_ENUM(Side, {{"Left", Side::Left}, {"Right", Side::Right}});

class Unregistered : public Component {};
class Twice : public Component {
public:
    static void RegisterType(TypeBuilder<Twice>& t) {
        t.Field("A", &Twice::A)
            .Field("A", &Twice::B)
            .Method("Go", &Twice::Go)
            .Method("Go", &Twice::Go);
    }
    int A = 0;
    int B = 0;
    void Go() {}
};

using TypeRegistryTest = ContentTest;

TEST_F(TypeRegistryTest, TheMacroRegistersBeforeMainWithFieldsAndEnumNames) {
    const TypeInfo* type = TypeRegistry::Instance().Find("MacroRegistered");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("Value"), nullptr);
    EXPECT_TRUE(type->CanCreate());
    const EnumInfo* side = TypeRegistry::Instance().FindEnum(typeid(Side));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->ValueOf("Right"), 1);
}

TEST_F(TypeRegistryTest, ASecondRegistrationIsAnErrorAndTheFirstStays) {
    TypeRegistry& registry = TypeRegistry::Instance();
    EXPECT_FALSE(registry.Register<Unregistered>("Panel"));  // name taken
    EXPECT_FALSE(registry.Register<Panel>("Panel2"));        // type taken under another name
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("\"Panel\" is registered twice"));
    EXPECT_EQ(registry.Find("Panel")->Type(), std::type_index(typeid(Panel)));
    EXPECT_EQ(registry.Find("Panel2"), nullptr);
    EXPECT_EQ(registry.Find<Unregistered>(), nullptr);
}

TEST_F(TypeRegistryTest, ADuplicateFieldOrMethodIsAnErrorAndTheFirstStays) {
    ASSERT_TRUE(TypeRegistry::Instance().Register<Twice>("Twice"));
    EXPECT_TRUE(log.Contains("declares the field \"A\" twice"));
    EXPECT_TRUE(log.Contains("declares the method \"Go\" twice"));
    const TypeInfo* type = TypeRegistry::Instance().Find("Twice");
    ASSERT_EQ(type->Fields().size(), 1u);
    Twice twice;
    twice.A = 1;
    twice.B = 2;
    Node root;
    WriteContext context(root);
    EXPECT_EQ(type->Fields()[0]->write(twice, context), 1);  // the first, &Twice::A
}

TEST_F(TypeRegistryTest, InheritedFieldsAndMethodsResolveThroughABaseRegisteredLater) {
    // ClickButton registered before BaseButton (see ContentTest).
    const TypeRegistry& registry = TypeRegistry::Instance();
    const TypeInfo* button = registry.Find("ClickButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Base(), registry.Find("BaseButton"));
    EXPECT_TRUE(button->Is(*registry.Find("BaseButton")));
    EXPECT_FALSE(registry.Find("BaseButton")->Is(*button));
    ASSERT_NE(button->FindField("Label"), nullptr);
    const MethodInfo* press = button->FindMethod("Press");
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->declaringType, "BaseButton");

    std::vector<std::string> names;
    for (const FieldInfo* field : button->Fields()) {
        names.push_back(field->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Label", "OnClick", "OnValue", "Owner"}));
}

TEST_F(TypeRegistryTest, AbstractTypesAndNodeAreKnownButCannotBeCreated) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    ASSERT_NE(registry.Find("Widget"), nullptr);
    EXPECT_FALSE(registry.Find("Widget")->CanCreate());
    EXPECT_TRUE(registry.Find("Label")->Is(*registry.Find("Widget")));
    const TypeInfo* node = registry.Find("Node");
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->CanCreate());
    EXPECT_NE(node->FindMethod("SetActive"), nullptr);
}

TEST_F(TypeRegistryTest, FindForUsesTheObjectsOwnType) {
    Label label;
    Unregistered unregistered;
    EXPECT_EQ(TypeRegistry::Instance().FindFor(label), TypeRegistry::Instance().Find("Label"));
    EXPECT_EQ(TypeRegistry::Instance().FindFor(unregistered), nullptr);
}

}  // namespace
}  // namespace engine::content_test
