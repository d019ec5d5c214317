/*
 * Makes transparent buttons that cover one status row or a whole column of them. Each public
 * function works out a size, a position and a highlight, and createInvisibleButton joins the three
 * into a CustomButton. Single-row buttons take one cursor or finger as highlight, while column
 * buttons take a node from createColumnHighlight that holds one per row. The pitches 84, 93 and 70
 * are used for both height and placement, so a changed pitch must be changed in each place it
 * appears.
 */
#include "ui/widgets/party/CharaStatusPanelButtons.h"

#include "engine/2d/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/party/CharaStatusPanelParts.h"

using cocos2d::Node;
using cocos2d::Size;
using cocos2d::Vec2;

namespace {

const Vec2 kBottomLeft(0.0f, 0.0f);
const Vec2 kMiddleLeft(0.0f, 0.5f);
const Vec2 kButtonTopLeft(0.0f, 1.0f);
const Size kCursorSize(149.0f, 83.0f);

// A button of size at position whose normal picture is invisible; highlight
// (may be null) becomes its focus highlight.
nsMenu::CustomButton* createInvisibleButton(const Size& size, const Vec2& position, Node* highlight) {
    // Zero alpha hides the layout, yet it still carries the size of the button.
    cocos2d::ui::Layout* normal = createColorLayout(cocos2d::Color4B(0, 0, 0, 0));
    if (normal == nullptr) return nullptr;
    normal->setContentSize(size);
    normal->setAnchorPoint(kBottomLeft);
    nsMenu::CustomButton* button = nsMenu::CustomButton::create(normal, nullptr, nullptr);
    if (button == nullptr) return nullptr;
    // With this anchor, position is the top-left corner and the button extends downwards from it.
    button->setAnchorPoint(kButtonTopLeft);
    button->setPosition(position);
    // A missing highlight picture does not stop the button from being made; it just gets no
    // highlight.
    if (highlight != nullptr) button->setFocusHighlight(highlight);
    return button;
}

// A focus cursor of 149 x 83 anchored bottom-left at position on parent.
void addCursor(Node* parent, const Vec2& position) {
    cocos2d::ui::Scale9Sprite* cursor = createFocusCursor(kCursorSize);
    if (cursor == nullptr) return;
    cursor->setAnchorPoint(kBottomLeft);
    cursor->setPosition(position);
    parent->addChild(cursor);
}

// "menu/finger" anchored middle-left at (0, y) on parent.
void addFinger(Node* parent, float y) {
    nsStatusPanel::addFrameSprite(parent, "menu/finger", kMiddleLeft, Vec2(0.0f, y));
}

// A finger as a highlight of its own (null when the frame is missing).
Node* createFinger(float y) { return nsStatusPanel::createFrameSprite("menu/finger", kMiddleLeft, Vec2(0.0f, y)); }

// A node holding n fingers (n cursors when cursors is set), item i at y =
// pitch x i + offset.
Node* createColumnHighlight(int n, float pitch, float offset, bool cursors) {
    // For n of 0 or less the loop does not run and the node stays empty, in step with the zero
    // height from rowsHeight.
    Node* node = Node::create();
    if (node == nullptr) return nullptr;
    for (int i = 0; i < n; ++i) {
        // Items are counted from the bottom, as y grows upwards: three cursors with pitch 84 and
        // offset 1 stand at 1, 85 and 169.
        const float y = pitch * static_cast<float>(i) + offset;
        if (cursors) {
            addCursor(node, Vec2(0.0f, y));
        } else {
            addFinger(node, y);
        }
    }
    return node;
}

// Keeps a negative count from giving a negative height: 3 rows of 84 give 252, -1 gives 0.
float rowsHeight(int n, float pitch) { return n > 0 ? pitch * static_cast<float>(n) : 0.0f; }

}  // namespace

nsMenu::CustomButton* createStatusRowButton(int row) {
    cocos2d::ui::Scale9Sprite* cursor = createFocusCursor(kCursorSize);
    if (cursor != nullptr) {
        cursor->setAnchorPoint(kBottomLeft);
        // Raised by 1, the 83 high cursor ends level with the top of the 84 high button.
        cursor->setPosition(Vec2(0.0f, 1.0f));
    }
    return createInvisibleButton(Size(150.0f, 84.0f), Vec2(0.0f, -84.0f * static_cast<float>(row) - 34.0f), cursor);
}

nsMenu::CustomButton* createStatusFingerButton(int row) {
    return createInvisibleButton(Size(150.0f, 93.0f), Vec2(0.0f, -93.0f * static_cast<float>(row) - 34.0f),
                                 createFinger(46.5f));
}

nsMenu::CustomButton* createStatusColumnButton(int n) {
    return createInvisibleButton(Size(150.0f, rowsHeight(n, 84.0f)), Vec2(0.0f, -34.0f),
                                 createColumnHighlight(n, 84.0f, 1.0f, true));
}

nsMenu::CustomButton* createWideFingerButton(int row) {
    return createInvisibleButton(Size(240.0f, 70.0f), Vec2(0.0f, -70.0f * static_cast<float>(row)),
                                 createFinger(35.0f));
}

nsMenu::CustomButton* createWideFingerColumnButton(int n) {
    return createInvisibleButton(Size(240.0f, rowsHeight(n, 70.0f)), Vec2::ZERO,
                                 createColumnHighlight(n, 70.0f, 35.0f, false));
}

// Extra height extends the button downwards from its top edge, and the finger does not follow by
// itself. With extraHeight 10 the middle is at 47, so a centred finger needs fingerShift 5.
nsMenu::CustomButton* createRowFingerButton(int row, float extraHeight, float yShift, float fingerShift) {
    return createInvisibleButton(Size(240.0f, 84.0f + extraHeight),
                                 Vec2(0.0f, -84.0f * static_cast<float>(row) - 34.0f + yShift),
                                 createFinger(42.0f + fingerShift));
}

nsMenu::CustomButton* createWideRowsFingerButton(int n) {
    return createInvisibleButton(Size(240.0f, rowsHeight(n, 84.0f)), Vec2::ZERO,
                                 createColumnHighlight(n, 84.0f, 42.0f, false));
}
