/*
 * Checks a button that picks among a normal, a pressed, a disabled and a highlight picture by its
 * flags. The truth table sets the flags directly and calls updateVisual, while the touch test
 * reaches the same flags through touches and setEnabled. Other tests cover creation, replacing the
 * highlight, and a button made by the object factory with no pictures at all.
 */
#include "ui/widgets/CustomButton.h"

#include <gtest/gtest.h>

#include "engine/base/ObjectFactory.h"
#include "tests/ui/MenuFixture.h"

namespace {

using nsMenu::CustomButton;

// A node of 30 by 10 that draws nothing; the tests need only its size, parent and visibility.
cocos2d::Node* picture() {
    auto* node = cocos2d::Node::create();
    node->setContentSize(cocos2d::Size(30, 10));
    return node;
}

class CustomButtonTest : public menutest::MenuTest {};

TEST_F(CustomButtonTest, VisualTruthTable) {
    // The first line says which pictures exist and whether hideNormal is set, the second gives the
    // flags, the third the expected visibility. The expected value for a missing picture is not
    // checked.
    struct Case {
        bool withPressed, withDisabled, withHighlight, hideNormal;
        bool pressed, disabled, focused;
        bool normal, pressedShown, disabledShown, highlightShown;
    };
    // Disabled goes before pressed, and hideNormal acts only when the picture of the deciding flag
    // exists. In row 9 the button is pressed without a pressed picture and focused with a
    // highlight: the highlight shows, yet the normal picture stays.
    const Case cases[] = {
        // All pictures, no flag: only the normal picture.
        {true, true, true, false, false, false, false, true, false, false, false},
        // Pressed and disabled: the disabled picture wins.
        {true, true, true, false, true, true, false, true, false, true, false},
        {true, true, true, false, true, false, false, true, true, false, false},
        {true, true, true, false, false, false, true, true, false, false, true},
        // hideNormal hides the normal picture behind a picture of a set flag.
        {true, true, true, true, true, false, false, false, true, false, false},
        {true, true, true, true, false, true, false, false, false, true, false},
        {true, true, true, true, false, false, true, false, false, false, true},
        {true, true, true, true, false, false, false, true, false, false, false},
        // hideNormal, focused and no highlight: the normal picture stays.
        {true, true, false, true, false, false, true, true, false, false, false},
        // hideNormal, pressed without a pressed picture, focused with one.
        {false, true, true, true, true, false, true, true, false, false, true},
        // hideNormal, disabled without a disabled picture.
        {true, false, true, true, false, true, false, true, false, false, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        // The row number, counted from 0, is added to a failure's message.
        SCOPED_TRACE(row++);
        cocos2d::Node* normal = picture();
        cocos2d::Node* pressedPic = c.withPressed ? picture() : nullptr;
        cocos2d::Node* disabledPic = c.withDisabled ? picture() : nullptr;
        CustomButton* button = CustomButton::create(normal, pressedPic, disabledPic);
        ASSERT_NE(button, nullptr);
        cocos2d::Node* highlight = nullptr;
        if (c.withHighlight) {
            highlight = picture();
            button->setFocusHighlight(highlight);
        }
        // Creation and setFocusHighlight alone must leave the normal picture shown and the pressed
        // and disabled ones hidden, before updateVisual is called.
        EXPECT_TRUE(normal->isVisible());
        if (pressedPic != nullptr) {
            EXPECT_FALSE(pressedPic->isVisible());
        }
        if (disabledPic != nullptr) {
            EXPECT_FALSE(disabledPic->isVisible());
        }
        // Writing the fields bypasses touches and setEnabled, so updateVisual has to be called
        // afterwards to bring the pictures in line.
        button->hideNormal = c.hideNormal;
        button->pressed = c.pressed;
        button->disabled = c.disabled;
        button->focused = c.focused;
        button->updateVisual();
        EXPECT_EQ(normal->isVisible(), c.normal);
        if (pressedPic != nullptr) {
            EXPECT_EQ(pressedPic->isVisible(), c.pressedShown);
        }
        if (disabledPic != nullptr) {
            EXPECT_EQ(disabledPic->isVisible(), c.disabledShown);
        }
        if (highlight != nullptr) {
            EXPECT_EQ(highlight->isVisible(), c.highlightShown);
        }
    }
}

TEST_F(CustomButtonTest, CreationTakesNormalSizeAndHidesOtherPictures) {
    cocos2d::Node* normal = picture();
    CustomButton* button = CustomButton::create(normal, picture(), nullptr);
    EXPECT_EQ(button->getContentSize().width, 30.0f);
    EXPECT_EQ(button->getContentSize().height, 10.0f);
    EXPECT_EQ(button->getAnchorPoint().x, 0.5f);
    EXPECT_TRUE(button->isTouchEnabled());
    // The normal and the pressed picture; the missing disabled one adds no child.
    EXPECT_EQ(button->getChildrenCount(), 2);
    // Without a normal picture there is no button.
    EXPECT_EQ(CustomButton::create(nullptr, nullptr, nullptr), nullptr);
}

TEST_F(CustomButtonTest, ReplacingTheHighlightRemovesTheOldOne) {
    CustomButton* button = CustomButton::create(picture(), nullptr, nullptr);
    cocos2d::Node* first = picture();
    cocos2d::Node* second = picture();
    button->setFocusHighlight(first);
    // Setting the same highlight again must neither add it twice nor drop it: the children stay
    // the normal picture and the highlight.
    button->setFocusHighlight(first);
    EXPECT_EQ(button->getChildrenCount(), 2);
    button->setFocusHighlight(second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), button);
    // The button isn't focused, so a new highlight starts hidden.
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(button->getChildrenCount(), 2);
}

TEST_F(CustomButtonTest, TouchesPressAndEnableAndDisableDriveTheFlags) {
    CustomButton* button = addButton(100, 100);
    auto* pressedPic = cocos2d::Node::create();
    // Assigning the field doesn't make the picture a child, so it is added by hand as well.
    button->pressedNode = pressedPic;
    button->addChild(pressedPic);
    int clicks = 0;
    button->addClickEventListener([&](cocos2d::Ref*) { ++clicks; });

    // A second finger does nothing.
    touchBegan(1, 110, 110);
    EXPECT_FALSE(button->pressed);
    touchEnded(1, 110, 110);
    EXPECT_EQ(clicks, 0);

    // The first finger, id 0, presses the button; lifting it inside clears the flag, hides the
    // picture and counts one click.
    touchBegan(0, 110, 110);
    EXPECT_TRUE(button->pressed);
    EXPECT_TRUE(pressedPic->isVisible());
    touchEnded(0, 110, 110);
    EXPECT_FALSE(button->pressed);
    EXPECT_FALSE(pressedPic->isVisible());
    EXPECT_EQ(clicks, 1);

    // Disabling leaves a pressed flag standing, while enabling clears it together with the
    // disabled flag, so the button doesn't come back looking pressed.
    button->pressed = true;
    button->setEnabled(false);
    EXPECT_TRUE(button->disabled);
    EXPECT_TRUE(button->pressed);
    button->setEnabled(true);
    EXPECT_FALSE(button->disabled);
    EXPECT_FALSE(button->pressed);
}

TEST_F(CustomButtonTest, RegisteredTypeCreatesAnEmptyButton) {
    // The factory finds the type by its name, so it has to be registered before createObject is
    // called.
    CustomButton::registerType();
    cocos2d::Ref* object = cocos2d::ObjectFactory::getInstance()->createObject("CustomButton");
    auto* button = dynamic_cast<CustomButton*>(object);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->normalNode, nullptr);
    // Must cope with a button whose normal picture is null.
    button->updateVisual();
}

}  // namespace
