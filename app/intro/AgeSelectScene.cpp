/*
 * Moves a cursor over a list of eras while a dial illustrates the choice, and ends by writing an
 * answer and setting done. Direction keys in update and taps on rows both go through moveCursorTo,
 * which starts the pointer and leader line animations and only then stores the new cursor, because
 * they read the old one. update reports the same 0 for travel and for backing out, so only the
 * memory image tells them apart. While the screen stays open, update also advances tint and warp,
 * draws the warp into a render target and redraws the leader lines from their moving end nodes.
 */
#include "app/intro/AgeSelectScene.h"

#include "app/modeselect/EraSelectLogic.h"
#include "core/MsgData.h"
#include "core/files/FileBuffer.h"
#include "core/files/TextureLoader.h"
#include "core/files/UiTextureCache.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/actions/transforms/MoveTo.h"
#include "engine/actions/transforms/RotateBy.h"
#include "engine/actions/transforms/RotateTo.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/Layout.h"
#include "shell/DesignResolution.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/widgets/UiText.h"

using cocos2d::Rect;
using cocos2d::Vec2;

namespace {

constexpr uint32_t kEraCursorSound = 0x19008000;  // effect 0
constexpr int kLeaderAction = 1;
constexpr float kPointerTurnSeconds = 0.12f;
constexpr float kLeaderRetractSeconds = 0.06f;
constexpr float kLeaderExtendSeconds = 0.08f;
constexpr float kStandardShift = 48.0f;
constexpr float kDegreesPerEra = -36.0f;

const Rect kEraItemRegion(100, 220, 139, 36);
const Rect kReturnNormalRegion(103, 27, 32, 32);
const Rect kReturnSelectedRegion(103, 61, 32, 32);

// Era 1 points straight up and higher eras turn anticlockwise: era 0 gives 36 degrees, era 3 gives
// -72 and era 6 gives -180.
float pointerAngle(int era) { return static_cast<float>(era - 1) * kDegreesPerEra; }

// A missing texture gives an empty sprite, so a menu item built from it still gets a node for the
// state.
cocos2d::Sprite* regionSprite(const char* texture, const Rect& region) {
    cocos2d::Texture2D* picture = getUiTexture(texture);
    return picture != nullptr ? cocos2d::Sprite::createWithTexture(picture, region) : cocos2d::Sprite::create();
}

// An era name label with a black shadow, grey for the era the party is in.
cocos2d::Label* eraNameLabel(int era, bool current) {
    const std::string text =
        msgData != nullptr ? msgData->getText(kEraMessageSlot, eraTable[era].nameLine) : std::string();
    cocos2d::Label* label = createLabel(text, 12.0f);
    if (label == nullptr) return nullptr;
    label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
    if (current) label->setTextColor(cocos2d::Color4B::GRAY);
    return label;
}

// The warp picture decoded from its file; empty when missing or undecodable.
WarpSourcePicture readWarpPicture() {
    FileBuffer file("Game/common/bg_warp_00.png");
    if (!file.found() || file.size() == 0) return {};
    cocos2d::Image image;
    if (!image.initWithImageData(file.data, static_cast<ssize_t>(file.size()))) return {};
    return toWarpPicture(&image);
}

}  // namespace

AgeSelectScene* AgeSelectScene::create() { return cocos2d::createWithInit<AgeSelectScene>(); }

AgeSelectScene::~AgeSelectScene() {
    // The sprite has no parent, so init's retain is balanced here; the texture's reference comes
    // from new.
    if (warpSprite != nullptr) warpSprite->release();
    if (warpTexture != nullptr) warpTexture->release();
}

bool AgeSelectScene::init() {
    if (!cocos2d::Layer::init()) return false;
    // Without game work the classic layout is used. The flag and shift must be set before the
    // points and rows below, which depend on them.
    classic = gameWork == nullptr || gameWork->optionData.classicUi != 0;
    shift = classic ? 0.0f : kStandardShift;
    playCursorSound();

    for (int era = 0; era < kEraCount; ++era) {
        const EraEntry& entry = eraTable[era];
        // Each era owns three points, the corners of a leader in two parts: era 2 uses indices 6,
        // 7 and 8. The shift is added once here, so later code takes the points as they are.
        for (int k = 0; k < 3; ++k) leaderPoints[era * 3 + k] = Vec2(shift + entry.leader[k][0], entry.leader[k][1]);
        labelPoints[era] = Vec2(shift + entry.label[0], entry.label[1]);
    }
    // Both start at the party's era. The calls below that pass cursor rely on era and cursor being
    // equal, which makes them place things at once instead of animating.
    cursor = currentEra = ::getCurrentEra();
    initWarpLines();

    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    cocos2d::Node* dial = cocos2d::Node::create();
    // Stretches an area of 256 x 192 to 480 x 320 (256 * 1.875 = 480, 192 * 1.6666666 = about
    // 320). Children of the dial use the small units, in which 128, 96 is the centre.
    dial->setScale(1.875f, 1.6666666f);
    dial->setPosition(44.0f, (visible.height - 320.0f) * 0.5f);
    addChild(dial);

    warpPicture = readWarpPicture();
    // Zero filled, so the texture starts from valid black pixels before the first renderWarp.
    warpPixels.assign(WarpBackground::kBufferSize, 0);
    warpTexture = new (std::nothrow) cocos2d::Texture2D();
    if (warpTexture != nullptr &&
        !warpTexture->initWithData(warpPixels.data(), static_cast<ssize_t>(warpPixels.size()),
                                   cocos2d::Texture2D::PixelFormat::RGB888, WarpBackground::kWidth,
                                   WarpBackground::kHeight, cocos2d::Size(WarpBackground::kWidth, WarpBackground::kHeight))) {
        // A texture that failed to initialise is dropped; renderWarp then skips the upload and the
        // drawing.
        warpTexture->release();
        warpTexture = nullptr;
    }
    if (warpTexture != nullptr) {
        warpSprite = cocos2d::Sprite::createWithTexture(warpTexture);
        // The sprite is drawn by hand in renderWarp and never gets a parent, so without this
        // retain it would go with the autorelease pool.
        if (warpSprite != nullptr) warpSprite->retain();
    }
    warpTarget = cocos2d::RenderTexture::create(WarpBackground::kWidth, WarpBackground::kHeight);
    if (warpTarget != nullptr) {
        warpTarget->setPosition(128.0f, 96.0f);
        warpTarget->setScaleX(2.3666666f);
        dial->addChild(warpTarget);
    }

    cocos2d::Image dialImage;
    if (cocos2d::Texture2D* texture = loadTextureWithImage("Game/common/obj_warp_00.png", dialImage)) {
        if (cocos2d::Sprite* face = cocos2d::Sprite::createWithTexture(texture, Rect(8, 0, 64, 88))) {
            face->setAnchorPoint(Vec2(0.0f, 1.0f));
            face->setPosition(shift + 88.0f, 140.0f);
            dial->addChild(face);
        }
    }

    pointer = cocos2d::DrawNode::create(2.0f);
    pointer->drawTriangle(Vec2(0, 40), Vec2(-4, 0), Vec2(4, 0), cocos2d::Color4F(1, 1, 1, 0.5f));
    pointer->setPosition(shift + 133.0f, 99.0f);
    dial->addChild(pointer);
    turnPointer(cursor);

    leaders = cocos2d::DrawNode::create(2.0f);
    dial->addChild(leaders);
    for (auto& line : leaderEnds) {
        for (cocos2d::Node*& end : line) {
            // Empty nodes used as movable points: actions animate them and update draws lines
            // between them inside the dial. The layer only owns them; their positions are read as
            // dial units without conversion.
            end = cocos2d::Node::create();
            addChild(end);
        }
    }
    drawLeaderTo(cursor);

    yearLabel = createLabel("", 12.0f);
    if (yearLabel != nullptr) {
        yearLabel->setAnchorPoint(Vec2(0.0f, 0.0f));
        // The inverse of the dial's scale (1 / 1.875 and 1 / 1.6666666), so the text keeps its
        // proportions inside the stretched dial.
        yearLabel->setScale(0.53333336f, 0.6f);
        yearLabel->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
        dial->addChild(yearLabel);
    }
    showEraLabel(cursor);

    cocos2d::Vector<cocos2d::MenuItem*> items;
    if (classic) {
        if (cocos2d::Sprite* frame = cocos2d::Sprite::createWithSpriteFrameName("menu/Win3")) {
            frame->setAnchorPoint(Vec2(1.0f, 0.0f));
            frame->setPosition(480.0f, 16.0f);
            const cocos2d::Size size = frame->getContentSize();
            frame->setContentSize(cocos2d::Size(size.width, size.height * 1.25f));
            addChild(frame);
            // Taken before the rows are made, because createClassicEraItem and placeCursor work
            // out their positions from frameSize.
            frameSize = frame->getContentSize();
        }
        for (int era = 0; era < kEraCount; ++era) {
            cocos2d::MenuItemSprite* item = createClassicEraItem(era);
            // Null items are stored too, so that the index in eraItems stays equal to the era; the
            // menu's own list takes only real items.
            eraItems.push_back(item);
            if (item != nullptr) items.pushBack(item);
        }
    } else {
        returnItem = createReturnItem();
        if (returnItem != nullptr) items.pushBack(returnItem);
        for (int era = 0; era < kEraCount; ++era) {
            cocos2d::MenuItemSprite* item = createEraItem(era);
            eraItems.push_back(item);
            if (item != nullptr) items.pushBack(item);
        }
    }
    if (cocos2d::Menu* menu = cocos2d::Menu::createWithArray(items)) {
        // A menu starts in the middle of the screen; at 0, 0 the item positions count from the
        // layer's corner, as the cursor's do.
        menu->setPosition(0.0f, 0.0f);
        addChild(menu, 0);
    }

    cursorNode = createEraCursor();
    if (cursorNode != nullptr) addChild(cursorNode);
    placeCursor(cursor);

    scheduleUpdate();
    return true;
}

void AgeSelectScene::playCursorSound() { sendSoundPortWord(kEraCursorSound); }

// Shared by the Cancel key and the return item. Without a memory image the screen still closes,
// but no answer is written.
void AgeSelectScene::leave() {
    playCursorSound();
    if (memoryImage != nullptr) writeNoTravel(*memoryImage);
    done = 1;
}

void AgeSelectScene::update(float dt) {
    const VirtualController& pad = currentVirtualController();
    const uint32_t pressed = pad.getPressed();
    if ((pressed & PadButton::kCancel) != 0) leave();
    // Decide does nothing while the cursor rests on the party's era, which is the case only until
    // the first move.
    if ((pressed & PadButton::kDecide) != 0 && cursor != currentEra) {
        playCursorSound();
        selectEra(cursor);
    }
    // Taps set done outside update, so this test also catches them. The return keeps a finished
    // screen from moving the cursor or drawing again.
    if (done != 0) {
        SceneFlow::advance(0);
        return;
    }

    const uint32_t repeated = pad.getRepeated();
    // Four separate tests on the live cursor, each guarded by its end of the list. Left counts up
    // like Down, which matches the dial, where higher eras lie anticlockwise.
    if ((repeated & PadButton::kDown) != 0 && cursor < kEraCount - 1) moveCursorTo(cursor + 1);
    if ((repeated & PadButton::kUp) != 0 && cursor > 0) moveCursorTo(cursor - 1);
    if ((repeated & PadButton::kLeft) != 0 && cursor < kEraCount - 1) moveCursorTo(cursor + 1);
    if ((repeated & PadButton::kRight) != 0 && cursor > 0) moveCursorTo(cursor - 1);

    stepTint(dt);
    scrollWarpLines();
    if (warpTarget != nullptr) {
        // visit in renderWarp draws to whichever target is active, so the call has to stand
        // between begin and end.
        warpTarget->beginWithClear(0, 0, 0, 0);
        renderWarp();
        warpTarget->end();
    }

    if (leaders != nullptr) {
        // A DrawNode keeps what was drawn, so it is rebuilt from the nodes' present positions. A
        // line with equal ends is collapsed and left out.
        leaders->clear();
        for (auto& line : leaderEnds) {
            const Vec2 from = line[0]->getPosition();
            const Vec2 to = line[1]->getPosition();
            if (from.x != to.x || from.y != to.y) leaders->drawLine(from, to, cocos2d::Color4F::WHITE);
        }
    }
}

void AgeSelectScene::moveCursorTo(int era) {
    int a = era;
    if (a == currentEra) {
        // Steps over the party's era in the direction of travel: with currentEra 3, going from 2
        // to 3 lands on 4, and from 4 to 3 lands on 2. With currentEra 6, going down from 5 gives
        // 7, which is out of range, so the cursor stays and no sound plays.
        a += a > cursor ? 1 : -1;
        if (a < 0 || a >= kEraCount) return;
    }
    playCursorSound();
    // Keys ask for a neighbour and do not get here; a tap on the row under the cursor does. The
    // first tap on a row moves to it, the second confirms it.
    if (a == cursor) {
        selectEra(a);
        return;
    }
    // cursor is stored last, since turnPointer and drawLeaderTo need the old value to choose and
    // start their animations. The year stays empty until the last step of the leader sequence
    // fills it.
    placeCursor(a);
    turnPointer(a);
    drawLeaderTo(a);
    showEraLabel(-1);
    cursor = a;
}

// Plays no sound itself, as both callers have already done so. The screen closes at the next test
// of done in update.
void AgeSelectScene::selectEra(int era) {
    if (memoryImage != nullptr) writeEraAnswer(*memoryImage, era);
    done = 1;
}

void AgeSelectScene::placeCursor(int era) {
    if (cursorNode == nullptr) return;
    const float step = 16.0f * static_cast<float>(era + 1);
    if (classic) {
        // A classic row is 16 high with its lower edge at frameSize.height + 10 - step, so 18 puts
        // the cursor 8 higher, at mid row.
        cursorNode->setPosition(480.0f - frameSize.width, frameSize.height + 18.0f - step);
    } else {
        const float height = cocos2d::Director::getInstance()->getVisibleSize().height;
        // The row's middle lies at height / 2 + 120 - 40 * era; 18 less is the lower edge of the
        // 36 high row, where the cursor frame has its origin. At height 320, era 0 gives 262 and
        // era 6 gives 22.
        cursorNode->setPosition(58.0f, height * 0.5f - (40.0f * static_cast<float>(era) - 120.0f) - 18.0f);
    }
}

void AgeSelectScene::turnPointer(int era) {
    if (pointer == nullptr) return;
    if (era == cursor) {
        pointer->setRotation(pointerAngle(era));
    } else if ((cursor == 0 && era == 6) || (cursor == 6 && era == 0)) {
        // RotateTo takes the shorter way round, which for five steps or fewer (at most 180
        // degrees) runs past the eras between. From 0 to 6 the span is 216, so it would turn 144
        // degrees the other way; RotateBy forces the -216 past the eras.
        pointer->runAction(cocos2d::RotateBy::create(kPointerTurnSeconds, static_cast<float>(era - cursor) * kDegreesPerEra));
    } else {
        pointer->runAction(cocos2d::RotateTo::create(kPointerTurnSeconds, pointerAngle(era)));
    }
}

// Gives both lines zero length at the points of era from which they will grow; in this state
// update does not draw them.
void AgeSelectScene::collapseLeaders(int era) {
    const Vec2& p0 = leaderPoints[era * 3];
    const Vec2& p1 = leaderPoints[era * 3 + 1];
    leaderEnds[0][0]->setPosition(p0);
    leaderEnds[0][1]->setPosition(p0);
    leaderEnds[1][0]->setPosition(p1);
    leaderEnds[1][1]->setPosition(p1);
}

void AgeSelectScene::drawLeaderTo(int era) {
    const Vec2& p0 = leaderPoints[era * 3];
    const Vec2& p1 = leaderPoints[era * 3 + 1];
    const Vec2& p2 = leaderPoints[era * 3 + 2];
    cocos2d::Node* end0 = leaderEnds[0][1];
    cocos2d::Node* end1 = leaderEnds[1][1];
    // Immediate placement, as init needs it. The year label is not touched on this path, so init
    // shows it separately.
    if (era == cursor) {
        leaderEnds[0][0]->setPosition(p0);
        end0->setPosition(p1);
        leaderEnds[1][0]->setPosition(p1);
        end1->setPosition(p2);
        return;
    }
    // The first line grows before the second, and the year appears when both are complete. The raw
    // pointers are autoreleased objects, so they have to be put into steps within this call.
    auto extend = [this, era, end0, end1, p1, p2]() {
        return std::vector<cocos2d::FiniteTimeAction*>{
            cocos2d::TargetedAction::create(end0, cocos2d::MoveTo::create(kLeaderExtendSeconds, p1)),
            cocos2d::TargetedAction::create(end1, cocos2d::MoveTo::create(kLeaderExtendSeconds, p2)),
            cocos2d::CallFunc::create([this, era]() { showEraLabel(era); }),
        };
    };
    cocos2d::Vector<cocos2d::FiniteTimeAction*> steps;
    // An unfinished move is cut short: the lines jump collapsed to the new era and only the growth
    // runs, 0.08 + 0.08 = 0.16 seconds instead of 0.28 for a full move. Stopping the one tagged
    // sequence halts the moves of both ends and drops its label step, so the year of the abandoned
    // era does not appear.
    if (getActionByTag(kLeaderAction) != nullptr) {
        stopActionByTag(kLeaderAction);
        collapseLeaders(era);
    } else {
        // A full move first pulls the old era's lines in, second line before first, 0.06 seconds
        // each; cursor must still be the old era here.
        const Vec2& q0 = leaderPoints[cursor * 3];
        const Vec2& q1 = leaderPoints[cursor * 3 + 1];
        steps.pushBack(cocos2d::TargetedAction::create(end1, cocos2d::MoveTo::create(kLeaderRetractSeconds, q1)));
        steps.pushBack(cocos2d::TargetedAction::create(end0, cocos2d::MoveTo::create(kLeaderRetractSeconds, q0)));
        steps.pushBack(cocos2d::CallFunc::create([this, era]() { collapseLeaders(era); }));
    }
    for (cocos2d::FiniteTimeAction* step : extend()) steps.pushBack(step);
    cocos2d::Sequence* sequence = cocos2d::Sequence::create(steps);
    if (sequence == nullptr) return;
    sequence->setTag(kLeaderAction);
    runAction(sequence);
}

void AgeSelectScene::showEraLabel(int era) {
    if (yearLabel == nullptr) return;
    if (era < 0 || era >= kEraCount) {
        yearLabel->setString("");
        return;
    }
    yearLabel->setString(eraLabelText(era, classic));
    yearLabel->setPosition(labelPoints[era]);
}

void AgeSelectScene::stepTint(float dt) { tintState.step(dt); }

void AgeSelectScene::initWarpLines() {
    // The table is handed over before the lines are set up; without game work warp goes on with
    // what it has.
    if (gameWork != nullptr) warp.setSineTable(gameWork->commonData.sinTable);
    warp.initWarpLines();
}

void AgeSelectScene::computeWarpLine(int line, int phase) {
    // Lines outside 0 to kHeight - 1 are ignored.
    if (line >= 0 && line < WarpBackground::kHeight) warp.computeWarpLine(line, phase);
}

void AgeSelectScene::scrollWarpLines() { warp.scrollWarpLines(); }

void AgeSelectScene::renderWarp() {
    // The pixels are computed even without a texture, so getWarpPixels stays current.
    warp.render(warpPicture, warpPixels.data());
    if (warpTexture == nullptr || warpSprite == nullptr) return;
    // Uploads into the same texture object, so the sprite made from it in init shows the new
    // picture without being rebuilt.
    if (!warpTexture->initWithData(warpPixels.data(), static_cast<ssize_t>(warpPixels.size()),
                                   cocos2d::Texture2D::PixelFormat::RGB888, WarpBackground::kWidth,
                                   WarpBackground::kHeight, cocos2d::Size(WarpBackground::kWidth, WarpBackground::kHeight))) {
        return;
    }
    warpSprite->setPosition(128.0f, 112.0f);
    warpSprite->setColor(tintState.tint);
    warpSprite->setOpacity(static_cast<uint8_t>(tintState.opacity()));
    warpSprite->setScale(2.0f);
    warpSprite->visit();
}

cocos2d::Node* AgeSelectScene::createEraCursor() {
    // A static method cannot read the classic member, so init's test is repeated and the two must
    // agree.
    const bool classicUi = gameWork == nullptr || gameWork->optionData.classicUi != 0;
    if (classicUi) {
        cocos2d::Sprite* finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger");
        return finger != nullptr ? finger : cocos2d::Node::create();
    }
    cocos2d::Node* frame = cocos2d::Node::create();
    // Pieces of the 9 x 9 frame picture: origin, centre, scale.
    struct Piece {
        float u, v, x, y, sx, sy;
    };
    // Eight of the nine 3 x 3 cells; the centre is left out so the row shows through. The long
    // edges are stretched to meet the corners: 3 * 45.666668 is 137, which centred on 69 spans 0.5
    // to 137.5, where the corners at -1 and 139 end and begin.
    static constexpr Piece kPieces[] = {
        {0, 0, -1, 36, 1, 1},          {6, 0, 139, 36, 1, 1},        {0, 6, -1, 1, 1, 1},
        {6, 6, 139, 1, 1, 1},          {3, 0, 69, 36, 45.666668f, 1}, {3, 6, 69, 1, 45.666668f, 1},
        {0, 3, -1, 18, 1, 11},         {6, 3, 139, 18, 1, 11},
    };
    cocos2d::Texture2D* texture = getUiTexture("cursor");
    if (texture == nullptr) return frame;
    for (const Piece& piece : kPieces) {
        cocos2d::Sprite* sprite = cocos2d::Sprite::createWithTexture(texture, Rect(piece.u, piece.v, 3, 3));
        if (sprite == nullptr) continue;
        sprite->setPosition(piece.x, piece.y);
        sprite->setScale(piece.sx, piece.sy);
        frame->addChild(sprite);
    }
    return frame;
}

cocos2d::MenuItemSprite* AgeSelectScene::createEraItem(int era) {
    // Each state needs a sprite of its own, because the item takes all of them as children; only
    // the grey tint sets this one apart.
    cocos2d::Sprite* disabled = regionSprite("menu_win", kEraItemRegion);
    if (disabled != nullptr) disabled->setColor(cocos2d::Color3B::GRAY);
    cocos2d::MenuItemSprite* item = cocos2d::MenuItemSprite::create(
        regionSprite("menu_win", kEraItemRegion), regionSprite("menu_win", kEraItemRegion), disabled,
        [this](cocos2d::Ref* sender) { moveCursorTo(static_cast<cocos2d::Node*>(sender)->getTag()); });
    if (item == nullptr) return nullptr;
    item->setTag(era);
    // cursor equals currentEra while init builds the rows, so the disabled row is the party's era,
    // and later cursor moves do not change that. A disabled row takes no taps.
    item->setEnabled(era != cursor);
    item->setAnchorPoint(Vec2(0.0f, 0.5f));
    const float height = cocos2d::Director::getInstance()->getVisibleSize().height;
    item->setPosition(58.0f, height * 0.5f - (40.0f * static_cast<float>(era) - 120.0f));
    if (cocos2d::Label* label = eraNameLabel(era, era == currentEra)) {
        label->setPosition(69.0f, 18.0f);
        item->addChild(label);
    }
    return item;
}

cocos2d::MenuItemSprite* AgeSelectScene::createClassicEraItem(int era) {
    cocos2d::ui::Layout* face = cocos2d::ui::Layout::create();
    if (face == nullptr) return nullptr;
    // The face is a fully transparent strip that gives the row a touch area one 16 unit line high;
    // the frame picture shows behind it.
    face->setContentSize(cocos2d::Size(frameSize.width, 16.0f));
    face->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
    face->setBackGroundColor(cocos2d::Color3B(0, 0, 0));
    face->setBackGroundColorOpacity(0);
    cocos2d::MenuItemSprite* item = cocos2d::MenuItemSprite::create(
        face, nullptr, [this](cocos2d::Ref* sender) { moveCursorTo(static_cast<cocos2d::Node*>(sender)->getTag()); });
    if (item == nullptr) return nullptr;
    item->setTag(era);
    item->setEnabled(era != cursor);
    item->setAnchorPoint(Vec2(1.0f, 0.0f));
    // Rows run downwards in steps of 16. placeCursor repeats this formula with 8 more, so the two
    // must change together.
    item->setPosition(480.0f, frameSize.height + 10.0f - 16.0f * static_cast<float>(era + 1));
    if (cocos2d::Label* label = eraNameLabel(era, era == currentEra)) {
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
        label->setPosition(12.0f, 8.0f);
        item->addChild(label);
    }
    return item;
}

cocos2d::MenuItemSprite* AgeSelectScene::createReturnItem() {
    cocos2d::MenuItemSprite* item =
        cocos2d::MenuItemSprite::create(regionSprite("return", kReturnNormalRegion),
                                        regionSprite("return", kReturnSelectedRegion), [this](cocos2d::Ref*) { leave(); });
    if (item == nullptr) return nullptr;
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    item->setAnchorPoint(Vec2(1.0f, 1.0f));
    // The top right corner of the visible area, moved left by 1.25 times wideVisibleRect.origin.x;
    // when that is 0 the item touches the corner.
    item->setPosition(visible.width + origin.x - 1.25f * wideVisibleRect.origin.x, visible.height + origin.y);
    return item;
}

cocos2d::MenuItemSprite* AgeSelectScene::getEraItem(int era) const {
    // Null for an era outside the list and for a row that could not be built.
    return era >= 0 && era < static_cast<int>(eraItems.size()) ? eraItems[static_cast<size_t>(era)] : nullptr;
}

Vec2 AgeSelectScene::getLeaderFrom(int k) const { return leaderEnds[k & 1][0]->getPosition(); }
Vec2 AgeSelectScene::getLeaderTo(int k) const { return leaderEnds[k & 1][1]->getPosition(); }
