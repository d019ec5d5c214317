/*
 * Shared building blocks of the item pages: window buttons, input managers, message lookups and
 * item text with element icons. Item text runs from an item id through itemTextLine to a message
 * line; addItemSubText splits the description into lines, and addIconTextLine draws each one with
 * its icons. The lookups return an empty string while no message data is loaded, so callers can
 * use the result directly.
 */
#include "menu/pages/ItemPageKit.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "core/state/ItemSlot.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/MenuMessageSlots.h"
#include "menu/pages/AttrIconTags.h"
#include "ui/menu/MenuNodeBase.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace nsMenu {

namespace {

constexpr int kItemKitSeparatorLine = 23;
constexpr float kItemKitFontSize = 12.0f;
// Twice the block raise below; the centring in addItemSubText depends on that ratio.
constexpr float kItemKitLinePitch = 12.0f;
// A block of n lines is raised half a line per line after the first, so it
// stays centred on the given position.
constexpr float kItemKitBlockRaise = 6.0f;
constexpr float kItemKitIconScale = 0.8f;

// "a,b,c" gives "b,c"; text without a comma is returned whole.
std::string afterFirstComma(const std::string& text) {
    const size_t comma = text.find(',');
    return comma == std::string::npos ? text : text.substr(comma + 1);
}

}  // namespace

// The button takes its size from normal, so that node needs its final content size before the
// call. Without a focus cursor the button is still returned, only with no highlight set.
CustomButton* createWindowButton(cocos2d::Node* normal) {
    if (normal == nullptr) return nullptr;
    const cocos2d::Size size = normal->getContentSize();
    cocos2d::ui::Layout* pressed = createColorLayout(pressedHighlightColor);
    if (pressed != nullptr) pressed->setContentSize(size);
    CustomButton* button = CustomButton::create(normal, pressed, nullptr);
    if (button == nullptr) return nullptr;
    button->setContentSize(size);
    button->setAnchorPoint(cocos2d::Vec2(0, 1));
    // The cursor is one unit smaller than the button in both directions and moved up by one, so it
    // covers the button from its top edge down to one unit above the bottom.
    if (cocos2d::ui::Scale9Sprite* cursor = createFocusCursor(cocos2d::Size(size.width - 1, size.height - 1))) {
        cursor->setAnchorPoint(cocos2d::Vec2(0, 0));
        cursor->setPosition(cocos2d::Vec2(0, 1));
        button->setFocusHighlight(cursor);
    }
    return button;
}

// The manager gets a single prepared state, index 0, which is also the one focused. It is set up
// completely before it goes onto the page's manager stack; a null parent leaves it out of the node
// tree.
nsInput::Manager* pushPlainManager(MenuNodeBase& page, cocos2d::Node* parent, const nsInput::Manager::Callback& callback) {
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    nsStateMachine::makeState((*states)[0]);
    nsInput::Manager* manager = nsInput::Manager::create();
    manager->setStates(std::move(states));
    manager->setFocus(0);
    manager->setCallback(callback);
    page.getManagerStack().push(manager);
    if (parent != nullptr) parent->addChild(manager);
    return manager;
}

std::string menuLine(int line) { return msgData != nullptr ? msgData->getLine(kMenuMessages, line) : std::string(); }
std::string menuText(int line) { return msgData != nullptr ? msgData->getText(kMenuMessages, line) : std::string(); }
std::string smallText(int line) { return msgData != nullptr ? msgData->getText(kSmallMessages, line) : std::string(); }
std::string captionSeparator() { return smallText(kItemKitSeparatorLine); }

int itemTextLine(int32_t id) {
    const int slot = inventorySlotOfItem(id);
    return slot < 0 ? 0 : slot;
}

std::string itemNameOf(int32_t id) {
    std::pair<std::string, std::string> iconAndName;
    getItemIconAndName(itemTextLine(id), iconAndName);
    return iconAndName.second;
}

// The visible label also serves as the ruler: for each icon it is set to the text before the icon,
// and its width then gives the icon's x offset.
void addIconTextLine(cocos2d::Node* node, const cocos2d::Vec2& position, const std::string& line) {
    if (node == nullptr) return;
    const nsItemList::AttrIconText replaced = nsItemList::replaceAttrIconTags(line);
    cocos2d::Label* label = createShadowLabel(position, replaced.text, cocos2d::Vec2(0, 1), kItemKitFontSize);
    if (label == nullptr) return;
    node->addChild(label);
    for (const auto& [offset, element] : replaced.icons) {
        // The offset counts bytes, as substr does, and points at the start of the icon's spaces,
        // so the cut does not split a character.
        label->setString(replaced.text.substr(0, offset));
        const float width = label->getContentSize().width;
        if (cocos2d::Sprite* icon = nsItemList::createAttrIconSprite(element)) {
            icon->setAnchorPoint(cocos2d::Vec2(0, 1));
            icon->setPosition(position + cocos2d::Vec2(width, 0));
            icon->setScale(kItemKitIconScale);
            node->addChild(icon);
        }
    }
    // After measuring, the label still holds only the text before the last icon, so the whole line
    // has to be put back.
    label->setString(replaced.text);
}

void addItemSubText(cocos2d::Node* node, const cocos2d::Vec2& position, int line) {
    const std::vector<std::string> lines = splitAtBackslash(afterFirstComma(getItemSubText(line)));
    // Three lines at y -100 start at -88 and stand at -88, -100 and -112. The empty case is tested
    // first because size() - 1 is unsigned and would wrap to a huge number.
    const float top = position.y + kItemKitBlockRaise * static_cast<float>(lines.empty() ? 0 : lines.size() - 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        addIconTextLine(node, cocos2d::Vec2(position.x, top - kItemKitLinePitch * static_cast<float>(i)), lines[i]);
    }
}

}  // namespace nsMenu
