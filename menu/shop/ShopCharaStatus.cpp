/*
 * Builds one member's cell in one of two looks and updates it as items are previewed. create runs
 * initCell, which settles the member, builds the nodes of the chosen look and then loads the
 * current values; later calls only change those nodes. The number labels keep the current status
 * as their reference and previewItem compares computed values with it, so showCurrentValues has to
 * run again when the member's status changes. Member pointers stay null for parts that the look or
 * an empty place does not have, so they are tested before use.
 */
#include "menu/shop/ShopCharaStatus.h"

#include <new>
#include <string>

#include "core/state/CharaData.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/shop/ShopPageKit.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/ItemIcon.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaAnime.h"
#include "ui/widgets/party/ParameterLabel.h"

namespace nsShop {

namespace {

using cocos2d::Vec2;

// The member's attack and defence in the status words.
constexpr int kShopAttackStatus = 7;
constexpr int kShopDefenceStatus = 8;
// The same in the result of the status computation.
constexpr int kShopAttackBlock = 8;
// The computed block holds each value one index later than the status words do: attack is 7 there
// and 8 here. The two pairs of constants cannot stand in for each other.
constexpr int kShopDefenceBlock = 9;
// The attack and defence icons.
constexpr int kShopAttackIcon = 19;
constexpr int kShopDefenceIcon = 20;
// Numbers without a cap.
constexpr int kShopNoCap = -1;

const cocos2d::Size kShopCellFallback(78, 62);
const cocos2d::Color3B kShopMarkGreen(0, 255, 89);
const cocos2d::Color3B kShopArrowDownGrey(128, 128, 128);
const cocos2d::Color4B kShopDim(0, 0, 0, 128);
constexpr float kShopArrowScale = 0.7f;
constexpr float kShopClassicMarkScale = 0.8f;
constexpr float kShopClassicFigureScale = 1.25f;

// Null stands for an index outside the party, -1 included, and for a game state that does not
// exist yet.
CharaData* memberData(int character) {
    if (gameWork == nullptr || character < 0 || character >= CommonData::kCharacters) return nullptr;
    return &gameWork->commonData.characters[character];
}

nsMenu::ParameterLabel* addNumber(cocos2d::Node* parent, const Vec2& position) {
    nsMenu::ParameterLabel* label = nsMenu::ParameterLabel::create(kShopNoCap);
    if (label == nullptr) return nullptr;
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

// The cell is returned autoreleased, so the caller has to add it to a parent or retain it to keep
// it. A cell whose initCell fails is deleted here, before autorelease has taken charge of it.
CharaStatus* CharaStatus::create(int character, bool classic) {
    auto* cell = new (std::nothrow) CharaStatus();
    if (cell == nullptr) return nullptr;
    if (!cell->initCell(character, classic)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool CharaStatus::initCell(int chara, bool isClassic) {
    if (!cocos2d::Node::init()) return false;
    classic = isClassic;
    // An index without member data becomes -1, so the other methods need only test for a negative
    // character to recognise an empty place.
    character = memberData(chara) != nullptr ? chara : -1;
    if (classic) {
        buildClassic();
    } else {
        buildStandard();
    }
    // Comes after the build because it writes into the labels made there.
    showCurrentValues();
    return true;
}

void CharaStatus::buildStandard() {
    cocos2d::Node* frame = createShopPicture("shop/chrFrame", kShopCellFallback, Vec2(0, 0));
    addChild(frame);
    const cocos2d::Size size = frame->getContentSize();
    if (character >= 0) {
        cocos2d::Node* portrait =
            createShopPicture("menu/SubChara" + std::to_string(character), cocos2d::Size(24, 24), Vec2(21, -19));
        portrait->setAnchorPoint(Vec2(0.5f, 1));
        addChild(portrait);
        addItemIcon(this, Vec2(36, -26), kShopAttackIcon);
        addItemIcon(this, Vec2(36, -42), kShopDefenceIcon);
        attackLabel = addNumber(this, Vec2(71, -24));
        defenceLabel = addNumber(this, Vec2(71, -40));
        addShopLabel(this, Vec2(39, -6), gameWork->commonData.getName(character), Vec2(0.5f, 1));
        equippedMark = addShopLabel(this, Vec2(7, -40), nsMenu::menuLine(kShopEquippedMarkLine), Vec2(0, 1));
        if (equippedMark != nullptr) {
            equippedMark->setColor(kShopMarkGreen);
            equippedMark->setVisible(false);
        }
    }
    dimOverlay = createColorLayout(kShopDim);
    if (dimOverlay != nullptr) {
        dimOverlay->setContentSize(size);
        // The cell's content hangs below y 0, so the overlay is moved down by the frame's height:
        // a height of 62 puts it at y -62.
        dimOverlay->setPosition(Vec2(0, -size.height));
        // An empty place is dimmed from the start and stays so, because previewItem returns before
        // it reaches the overlay.
        dimOverlay->setVisible(character < 0);
        addChild(dimOverlay);
    }
}

void CharaStatus::buildClassic() {
    cocos2d::Node* layer = cocos2d::Node::create();
    layer->setPosition(Vec2(26, -20));
    addChild(layer);
    // An empty place keeps just the bare layer; its labels, mark, figure and arrows remain null.
    if (character < 0) return;
    figure = nsMenu::CharaAnime::create(character);
    if (figure != nullptr) {
        figure->setCharaScale(kShopClassicFigureScale);
        figure->setPosition(Vec2(0, -20));
        layer->addChild(figure);
    }
    addItemIcon(layer, Vec2(-18, -46), kShopAttackIcon);
    addItemIcon(layer, Vec2(-18, -62), kShopDefenceIcon);
    attackLabel = addNumber(layer, Vec2(16, -46));
    defenceLabel = addNumber(layer, Vec2(16, -62));
    equippedMark = addShopLabel(layer, Vec2(-25, 0), nsMenu::menuLine(kShopEquippedMarkLine), Vec2(0, 1));
    if (equippedMark != nullptr) {
        equippedMark->setScale(kShopClassicMarkScale);
        equippedMark->setVisible(false);
    }
    // Each entry names the member that receives its sprite. When a frame cannot be loaded, that
    // member stays null and the loop goes on to the next arrow.
    const struct {
        const char* frame;
        float y;
        cocos2d::Color3B colour;
        cocos2d::Sprite** arrow;
    } arrows[] = {{"shop/arrowUp", -10, kShopMarkGreen, &upArrow}, {"shop/arrowDown", -34, kShopArrowDownGrey, &downArrow}};
    for (const auto& a : arrows) {
        cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(a.frame);
        if (sprite == nullptr) continue;
        sprite->setPosition(Vec2(18, a.y));
        sprite->setColor(a.colour);
        sprite->setScale(kShopArrowScale);
        sprite->setVisible(false);
        layer->addChild(sprite);
        *a.arrow = sprite;
    }
    // Needs the figure to exist already, since setPose starts the animation on it.
    setPose(kShopPoseStill);
}

void CharaStatus::showCurrentValues() {
    CharaData* chara = memberData(character);
    if (chara == nullptr) return;
    const struct {
        nsMenu::ParameterLabel* label;
        int status;
    } numbers[] = {{attackLabel, kShopAttackStatus}, {defenceLabel, kShopDefenceStatus}};
    for (const auto& n : numbers) {
        if (n.label == nullptr) continue;
        // The reference has to be set first, as the next line reads it back. Comparing the label
        // with its own reference then shows no difference.
        n.label->setReference(chara->status()[n.status]);
        n.label->setCompared(n.label->getReference(), classic);
    }
}

void CharaStatus::clearPreview() {
    if (character < 0) return;
    for (nsMenu::ParameterLabel* label : {attackLabel, defenceLabel}) {
        if (label != nullptr) label->setCompared(label->getReference(), classic);
    }
    if (classic) {
        if (upArrow != nullptr) upArrow->setVisible(false);
        if (downArrow != nullptr) downArrow->setVisible(false);
        setPose(kShopPoseStill);
    }
    if (equippedMark != nullptr) equippedMark->setVisible(false);
}

// Previews do not build on each other: the references stay at the current status, so moving from
// one item to the next compares each with what the member has now. An empty place ignores the
// call.
void CharaStatus::previewItem(int32_t itemId, bool equipped) {
    if (character < 0 || gameWork == nullptr) return;
    CommonData& common = gameWork->commonData;
    const bool can = common.canEquip(character, itemId);
    if (dimOverlay != nullptr) dimOverlay->setVisible(!can);
    int newPose = kShopPoseStill;
    if (can) {
        StatusBlock block;
        common.calcEquipStatus(character, itemId, block, true);
        const int attack = block.v[kShopAttackBlock];
        const int defence = block.v[kShopDefenceBlock];
        if (classic && attackLabel != nullptr && defenceLabel != nullptr) {
            // One value may rise while the other falls, and then the up arrow wins. With
            // references of 10 and 8 and results of 12 and 5, up and down are both true, but the
            // down arrow is hidden by the !up test.
            const bool up = attack > attackLabel->getReference() || defence > defenceLabel->getReference();
            const bool down = attack < attackLabel->getReference() || defence < defenceLabel->getReference();
            if (upArrow != nullptr) upArrow->setVisible(up);
            if (downArrow != nullptr) downArrow->setVisible(!up && down);
        }
        if (attackLabel != nullptr) attackLabel->setCompared(attack, classic);
        if (defenceLabel != nullptr) defenceLabel->setCompared(defence, classic);
        newPose = kShopPoseWalk;
    } else {
        // An item the member cannot equip has no computed result, so both numbers return to their
        // own references.
        for (nsMenu::ParameterLabel* label : {attackLabel, defenceLabel}) {
            if (label != nullptr) label->setCompared(label->getReference(), classic);
        }
    }
    // The standard look has no figure, so its pose keeps the initial value.
    if (classic) setPose(newPose);
    // The mark follows the caller's flag alone; it does not depend on whether the member can equip
    // the item.
    if (equippedMark != nullptr) equippedMark->setVisible(equipped);
}

// The pose is recorded even when no figure could be created.
void CharaStatus::setPose(int newPose) {
    pose = newPose;
    if (figure != nullptr) figure->play(newPose);
}

}  // namespace nsShop
