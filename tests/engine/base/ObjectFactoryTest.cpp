/*
 * Checks that objects can be made from a registered type name, and that a message box writes to
 * stderr whether or not a native handler is set. The factory runs the function stored under the
 * name and gives null for a name it does not know.
 */
#include "engine/base/ObjectFactory.h"

#include <gtest/gtest.h>

#include "engine/2d/Node.h"
#include "engine/platform/MessageBox.h"
#include "tests/engine/EngineFixture.h"

using namespace cocos2d;

namespace {

class ObjectFactoryTest : public enginetest::EngineTest {};

int gBoxes = 0;
bool countBox(const char*, const char*) {
    ++gBoxes;
    return true;
}

}  // namespace

TEST_F(ObjectFactoryTest, CreatesRegisteredTypesByName) {
    ObjectFactory* factory = ObjectFactory::getInstance();
    EXPECT_EQ(factory->createObject("CustomButton"), nullptr);
    // The cast fixes the lambda's return type as Ref*, the type that createObject hands back.
    factory->registerType(ObjectFactory::TypeInfo("CustomButton", [] { return static_cast<Ref*>(Node::create()); }));
    Ref* made = factory->createObject("CustomButton");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Node*>(made), nullptr);
    EXPECT_EQ(made->getReferenceCount(), 1u);  // autoreleased: the frame's pool holds it
    EXPECT_EQ(factory->createObject("Other"), nullptr);
}

TEST_F(ObjectFactoryTest, MessageBoxWritesStderrThenTheNativeBox) {
    testing::internal::CaptureStderr();
    setNativeMessageBoxHandler(countBox);
    MessageBox("SteamController()->Init failed", "Error");
    setNativeMessageBoxHandler(nullptr);
    // With the handler cleared, this message reaches stderr only, so gBoxes stays at 1.
    MessageBox("second", "Error");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error: SteamController()->Init failed\n"), std::string::npos);
    EXPECT_NE(err.find("Error: second\n"), std::string::npos);
    EXPECT_EQ(gBoxes, 1);
}
