/*
 * Presents the race: loads its pictures, puts touch controls into the host scene, and at each step
 * turns the race words into values for drawing. step first merges the presses into inputWord, then
 * copies the words into members, derives the ground lines and the haze, carries out strip requests
 * and hands over to runEvent. The order matters, since computeGroundLines and computeHaze use the
 * horizon and scroll values that readRaceState has just stored. The strip is restored from colours
 * that load saved before anything was painted over them.
 */
#include "event/scenes/race/SceneSpecialRace.h"

#include <algorithm>

#include "core/files/FileBuffer.h"
#include "core/files/TextureLoader.h"
#include "core/files/UiTextureCache.h"
#include "core/map/Work2D000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/engine/SpecialEventScene.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/scenes/EventDrawing.h"
#include "event/scenes/EventHeld.h"
#include "event/scenes/race/RaceAnimationTables.h"
#include "shell/DesignResolution.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "ui/input/sticks/VirtualStick4.h"

using namespace raceaddr;
using namespace racescene;

namespace {

constexpr const char* kRsPlayerBase = "Game/special/race/race_p";
constexpr const char* kRsRivalBase = "Game/special/race/race_e";
constexpr const char* kRsPartsBase = "Game/special/race/race_o";
constexpr const char* kRsLabelsName = "race_o";
constexpr const char* kRsCoursePicture = "Game/special/race/scr2.png";
constexpr const char* kRsStripPicture = "Game/special/race/course.png";
constexpr const char* kRsBackdropPicture = "Game/special/race/race_bg%d.png";
constexpr const char* kRsBoostPicture = "Extension/button_Boost.png";
constexpr int kRsCharacterMode = 8;
// The HUD parts' cels one frame draws at most: both markers, the boost
// gauge's frame and icons, and the distance and time counters' digits.
constexpr int kRsHudCelsAFrame = 2 + 1 + racehud::kBoostIcons + 2 * racehud::kMaxDigits;

// The start line's column in the course picture.
constexpr int kRsStripColumnWide = 64;
constexpr int kRsStripColumnNarrow = 22;
constexpr int kRsRgb = 3;

// Effects the race reads when it loads: the boost, the contact and the
// finish. The bump the boats make when they touch is read, as every other
// effect, when it first plays.
constexpr int kRsEffects[] = {68, 150, 151};

// The horizon line at load and its range.
constexpr int kRsStartHorizon = 57;
// The HUD groups' x offsets: (A, B, marker) wide and narrow.
constexpr int kRsWideOffsets[3] = {-10, 54, 0};
constexpr int kRsNarrowOffsets[3] = {-42, 22, -18};

// The heading word counts 1/1024 turns; its top three bits (rounded) pick
// one of eight directions.
constexpr int kRsHeadingRound = 64;
constexpr int kRsHeadingShift = 7;
constexpr int kRsDirectionMask = 7;
// The ground's y scroll sits this far below the camera's.
constexpr uint32_t kRsGroundScrollBias = 0x88;
// The shown time counts two steps a unit.
constexpr int kRsTimeShift = 1;
constexpr int kRsStartMask = 0x0FFFFFFF;  // the ground start point keeps 28 bits

// Controls on the host: texture rectangles (x, y, width, height) of the
// "button" picture and the positions the menu items are placed at.
struct RsRect {
    float x, y, w, h;
};
constexpr RsRect kRsBigLeft{30, 28, 45, 89}, kRsBigLeftOn{122, 43, 45, 87};
constexpr RsRect kRsBigRight{75, 28, 45, 89}, kRsBigRightOn{184, 43, 45, 87};
constexpr float kRsBigY = 105.0f, kRsBigLeftX = 341.0f, kRsBigRightX = 403.0f;
constexpr RsRect kRsLeft{4, 121, 57, 54}, kRsLeftOn{4, 183, 57, 54};
constexpr RsRect kRsRight{61, 121, 57, 54}, kRsRightOn{76, 183, 57, 54};
constexpr float kRsButtonY = 78.0f, kRsLeftX = 311.0f, kRsRightX = 387.0f;
constexpr RsRect kRsBoost{0, 48, 48, 48}, kRsBoostOn{0, 0, 48, 48}, kRsBoostOff{0, 96, 48, 48};
constexpr float kRsBoostX = 416.0f, kRsBoostY = 256.0f;
constexpr RsRect kRsDecoration{122, 131, 38, 37};
constexpr float kRsDecorationX = 359.0f, kRsDecorationY = 88.0f;
constexpr float kRsContentHeight = 320.0f;

// Passes a missing texture on as a null sprite, so callers can cut all their pieces first and test
// the results once.
cocos2d::Sprite* rsPiece(cocos2d::Texture2D* texture, const RsRect& r) {
    if (texture == nullptr) return nullptr;
    return cocos2d::Sprite::createWithTexture(texture, cocos2d::Rect(r.x, r.y, r.w, r.h));
}

// Builds a button without a callback, because step polls whether it is held. The anchor (0, 1)
// makes x and y the place of its top left corner. Null when either picture is missing.
cocos2d::MenuItemSprite* rsButton(cocos2d::Texture2D* texture, const RsRect& normal, const RsRect& selected,
                                  float x, float y) {
    cocos2d::Sprite* n = rsPiece(texture, normal);
    cocos2d::Sprite* s = rsPiece(texture, selected);
    if (n == nullptr || s == nullptr) return nullptr;
    cocos2d::MenuItemSprite* item = cocos2d::MenuItemSprite::create(n, s, nullptr);
    if (item == nullptr) return nullptr;
    item->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    item->setPosition(x, y);
    return item;
}

}  // namespace

SceneSpecialRace::SceneSpecialRace() = default;

SceneSpecialRace::~SceneSpecialRace() {
    eventdraw::releaseHeld(backdrops);
    // load points these at this object's own sprite members, which are destroyed once this body
    // has run, so the states must not keep the pointers.
    playerAnimation.character = nullptr;
    rivalAnimation.character = nullptr;
    // The controls belong to the host's scene graph; the stick stops being
    // the active one when it leaves the scene.
}

bool SceneSpecialRace::classic() const { return gameWork != nullptr && gameWork->optionData.classicUi == 1; }

// Saving, painting and restoring all take the column from here. isWideScreen must therefore stay
// the same from load until the last restore, or colours saved from one column would be put back
// into the other.
int SceneSpecialRace::stripColumn() { return isWideScreen != 0 ? kRsStripColumnWide : kRsStripColumnNarrow; }

// The result tells only whether the engine data loaded. A missing course or label picture is
// logged and loading goes on, so a true result does not promise that every picture is there.
bool SceneSpecialRace::load() {
    race.resetForLoad();
    // Pictures load whether or not the engine data did.
    const bool dataLoaded = SpecialEventImpl::load();
    playerAhead = true;
    horizonLine = kRsStartHorizon;
    const int* offsets = isWideScreen != 0 ? kRsWideOffsets : kRsNarrowOffsets;
    raceHudOffsetA = offsets[0];
    raceHudOffsetB = offsets[1];
    raceMarkerOffset = offsets[2];

    const std::vector<int> playerTable = raceanim::playerAnimationTable();
    const std::vector<int> rivalTable = raceanim::rivalAnimationTable();
    eventdraw::loadEventCharacter(playerSprite, kRsPlayerBase, playerTable.data(), playerTable.size());
    eventdraw::loadEventCharacter(rivalSprite, kRsRivalBase, rivalTable.data(), rivalTable.size());
    eventdraw::loadEventCharacter(hudParts, kRsPartsBase, nullptr, 0);
    // A counter that gains a digit while the race runs makes no sprite then.
    hudParts.reserveDrawSprites(kRsHudCelsAFrame * hudParts.sheet.maxPartCount);
    hudLabels.mode = kRsCharacterMode;
    if (!hudLabels.loadLocalized(kRsLabelsName)) {
        cocos2d::logOnce(cocos2d::StringUtils::format("race: display labels %s not found", kRsLabelsName));
    }
    playerAnimation = CelAnimationState{};
    playerAnimation.character = &playerSprite;
    selectCelAnimation(playerAnimation, 0);
    rivalAnimation = CelAnimationState{};
    rivalAnimation.character = &rivalSprite;
    selectCelAnimation(rivalAnimation, 0);

    // The course picture, as RGB whatever the file holds; without it (or
    // when it is empty or short) no ground is drawn.
    {
        FileBuffer file(kRsCoursePicture);
        cocos2d::Image image;
        if (file.found() && image.initWithImageData(file.data, static_cast<ssize_t>(file.size()))) {
            course.setFromImage(&image);
        } else {
            cocos2d::logOnce(cocos2d::StringUtils::format(
                "race: course %s not found or does not decode; no ground is drawn", kRsCoursePicture));
            // Passing null leaves the course empty, so that a picture from an earlier load is not
            // drawn in place of the one that failed.
            course.setFromImage(nullptr);
        }
    }
    for (int i = 0; i < kBackdrops; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, kRsBackdropPicture, i);
        // Lets go of the texture held from an earlier load before the pointer is replaced. The
        // retain below is paired with this release or with the destructor's.
        eventdraw::releaseHeld(backdrops[i]);
        backdrops[i] = loadTexture(path);
        if (backdrops[i] != nullptr) backdrops[i]->retain();
    }
    stripPattern.clear();
    const eventdraw::EventPicture pattern = eventdraw::loadEventPicture(kRsStripPicture, eventdraw::kRgbBytes);
    // Copies the top left 8 x 8 pixels row by row, as the picture may be wider than the pattern: 8
    // rows of 24 bytes make 192. A smaller or missing picture leaves the pattern empty.
    if (pattern.width >= RaceCourse::kPatternSize && pattern.height >= RaceCourse::kPatternSize) {
        for (int r = 0; r < RaceCourse::kPatternSize; ++r) {
            const uint8_t* row = pattern.texel(0, r);
            stripPattern.insert(stripPattern.end(), row, row + RaceCourse::kPatternSize * kRsRgb);
        }
    }
    raceType = static_cast<int>(rd16(specialevent::kEventWord)) & specialevent::kEventTypeMask;
    // The demo is recognised by the whole event word, while raceType above keeps only the bits
    // under the type mask.
    race.raceDemo = rd16(specialevent::kEventWord) == static_cast<uint32_t>(kNoVariant) ? 1 : 0;
    // Has to follow the loading of the course and come before the first paint request; taken
    // later, it would save the painted pattern as if it were the course.
    savedStrip = course.saveStrip(stripColumn());
    if (SoundPort* port = soundPort()) {
        for (const int effect : kRsEffects) {
            // A reference to the port's own slot, so the new file is stored there; an effect that
            // is already loaded is kept.
            SoundFile*& file = port->seSoundFiles[effect];
            if (file == nullptr) file = SoundFile::create(effect, SoundFile::kEffect);
        }
    }
    ground.reset();
    boostFlashSeen = false;
    demoQuitRequested = false;
    boostClicked = false;
    return dataLoaded;
}

// Adds no controls for the title demo or the classic interface. A steering button that could not
// be built is left null, which step tests before polling it.
void SceneSpecialRace::attach(SpecialEventScene* host) {
    if (host == nullptr) return;
    const bool demo = gameWork != nullptr && gameWork->commonData.demoActive != 0;
    if (demo || classic()) return;
    cocos2d::Texture2D* t = getUiTexture("button");
    const float visibleHeight = cocos2d::Director::getInstance()->getVisibleSize().height;
    // Centres the 320 unit high layout vertically: a visible height of 360 gives (360 - 320) / 2 =
    // 20.
    const float baseY = (visibleHeight - kRsContentHeight) * 0.5f;
    cocos2d::Vector<cocos2d::MenuItem*> items;
    if (variantWithoutBoost()) {
        leftButton = rsButton(t, kRsBigLeft, kRsBigLeftOn, kRsBigLeftX, kRsBigY);
        rightButton = rsButton(t, kRsBigRight, kRsBigRightOn, kRsBigRightX, kRsBigY);
    } else {
        cocos2d::Texture2D* b = loadTexture(kRsBoostPicture);
        cocos2d::Sprite* n = rsPiece(b, kRsBoost);
        cocos2d::Sprite* s = rsPiece(b, kRsBoostOn);
        cocos2d::Sprite* d = rsPiece(b, kRsBoostOff);
        // Only the normal and selected pictures are required; the item is still made when the
        // disabled one is missing.
        if (n != nullptr && s != nullptr) {
            // The callback only sets a flag, which the next step turns into input. It captures
            // this scene by plain pointer, so the scene must outlive the menu item.
            cocos2d::MenuItemSprite* boostItem =
                cocos2d::MenuItemSprite::create(n, s, d, [this](cocos2d::Ref*) { boostClicked = true; });
            if (boostItem != nullptr) {
                boostItem->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
                boostItem->setPosition(kRsBoostX, kRsBoostY);
                items.pushBack(boostItem);
            }
        }
        leftButton = rsButton(t, kRsLeft, kRsLeftOn, kRsLeftX, kRsButtonY);
        rightButton = rsButton(t, kRsRight, kRsRightOn, kRsRightX, kRsButtonY);
    }
    // cocos2d::Vector does not accept null entries, so a button that was not built has to be left
    // out.
    if (leftButton != nullptr) items.pushBack(leftButton);
    if (rightButton != nullptr) items.pushBack(rightButton);
    controlMenu = cocos2d::Menu::createWithArray(items);
    if (controlMenu != nullptr) {
        controlMenu->setPosition(contentOffsetX, baseY);
        host->addChild(controlMenu);
    }
    if (!variantWithoutBoost()) {
        decoration = rsPiece(t, kRsDecoration);
        if (decoration != nullptr) {
            decoration->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
            // The decoration is a child of the host and not of the menu, so the offsets that the
            // menu gives its items are added here by hand.
            decoration->setPosition(contentOffsetX + kRsDecorationX, baseY + kRsDecorationY);
            host->addChild(decoration);
        }
    }
    VirtualStick4* stick = VirtualStick4::create(VirtualStick4::kFourWay);
    if (stick != nullptr) host->addChild(stick, 0, "virtualStick");
    // Assigned even when creation failed, so that no earlier stick remains the active one.
    activeVirtualStick = stick;
}

bool SceneSpecialRace::step() {
    // A tap that lands between two steps waits in the flag and is then given to exactly one step.
    // The steering buttons below are polled instead and set their bits at every step while held.
    if (boostClicked) {
        inputWord |= kBoostBit;
        boostClicked = false;
    }
    if (leftButton != nullptr && leftButton->isSelected()) inputWord |= kLeftBit;
    if (rightButton != nullptr && rightButton->isSelected()) inputWord |= kRightBit;
    const bool demo = gameWork != nullptr && gameWork->commonData.demoActive != 0;
    // The flag lets only the first press ask for the fade, so a button held down does not raise
    // the request count at each step. reportResult reads the same flag when the race ends.
    if (demo && !demoQuitRequested && (inputWord & kDecideBit) != 0) {
        demoQuitRequested = true;
        wr16(kFadeRequests, (rd16(kFadeRequests) + 1) & 0xFFFF);
        wordSlot() = static_cast<int32_t>(kIdFadeOutEnd);
        appendToWordList1();
    }
    readRaceState();
    computeGroundLines();
    computeHaze();
    // Each request is cleared once carried out, so it acts one time. Painting comes before
    // restoring: if both are pending in one step, the course's own colours remain.
    if (race.paintStripRequest != 0) {
        paintCourseStrip();
        race.paintStripRequest = 0;
    }
    if (race.restoreStripRequest != 0) {
        restoreCourseStrip();
        race.restoreStripRequest = 0;
    }
    // Runs last, so the values prepared above come from the words as they stood before this step's
    // event; a word changed in here is read at the next step.
    return runEvent();
}

void SceneSpecialRace::reportResult(int type) {
    // Ended by the title demo's quit: back to the title.
    constexpr int kRsToTitle = 1;
    // After a demo quit the type passed in is ignored.
    reportSpecialEventResult(demoQuitRequested ? kRsToTitle : specialEventResult(type));
}

void SceneSpecialRace::readRaceState() {
    // The words hold signed values in 16 bits, so each goes through signed16 before use: 0xFFF6 is
    // -10, not 65526.
    playerX = signed16(rd16(kPlayer.screenX));
    playerY = signed16(rd16(kPlayer.screenY));
    rivalX = signed16(rd16(kRival.screenX));
    rivalY = signed16(rd16(kRival.screenY));
    playerVisible = rd16(kPlayer.hidden) == 0;
    rivalVisible = rd16(kRival.hidden) == 0;
    // At equal depth the player counts as ahead.
    playerAhead = signed16(rd16(kPlayer.depth)) >= signed16(rd16(kRival.depth));

    // Each direction covers 128 heading units centred on it. With a bias of 0, heading 100 gives
    // 164 >> 7 = 1, and heading 960 gives 1024 >> 7 = 8, which the mask brings round to 0.
    const int direction =
        (((signed16(rd16(kHeading)) + kRsHeadingRound) >> kRsHeadingShift) + signed16(rd16(kDirectionBias))) &
        kRsDirectionMask;
    const bool moving = rd16(kSpriteKeep) != 0;
    const uint32_t leanWord = rd16(kLean);
    // A lean word other than 1 or 2 is treated as no lean.
    selectRacerAnimations(direction, moving, leanWord == 1 || leanWord == 2 ? static_cast<int>(leanWord) : 0);

    playerReciprocal = racehud::scaleReciprocal(signed16(rd16(kPlayerScale)));
    rivalReciprocal = racehud::scaleReciprocal(signed16(rd16(kRivalScale)));
    playerSprite.scalePercent = racehud::scalePercent(playerReciprocal);
    rivalSprite.scalePercent = racehud::scalePercent(rivalReciprocal);
    playerAnimation.visible = playerVisible ? 1 : 0;
    rivalAnimation.visible = rivalVisible ? 1 : 0;
    playerAnimation.offsetX = playerX;
    playerAnimation.offsetY = playerY;
    rivalAnimation.offsetX = rivalX;
    rivalAnimation.offsetY = rivalY;

    markersVisible = race.rivalFinished != 1 && rd16(kRaceOver) == 0;
    updateBoostIcons(signed16(rd16(kBoostsLeft)), signed16(rd16(kBoostTimer)));
    // The distance lies in two words, the low one first, and only the high one is signed. A high
    // word of 1 with low word and bias 0 shows (0x80000 - 0x10000) >> 9 = 896.
    shownDistance = racehud::remainingDistance(static_cast<uint16_t>(rd16(kPlayer.distance)),
                                               signed16(rd16(kPlayer.distance + 2)), race.courseDistanceBias);
    // Negative scores are raised to 0 before the shift; a score of 7 shows as 3.
    shownTime = std::max(0, static_cast<int>(signed16(rd16(kLeadScore)))) >> kRsTimeShift;

    for (int i = 0; i < kBackdrops; ++i) {
        backdropScroll[i][0] = signed16(rd16(kBackdropScrollX[i]));
        backdropScroll[i][1] = signed16(rd16(kBackdropScrollY[i]));
        // Strip i takes the slots 2i and 2i + 1, x before y, so the last strip fills 4 and 5.
        layerScroll[0][2 * i] = backdropScroll[i][0];
        layerScroll[0][2 * i + 1] = backdropScroll[i][1];
    }
    mode7ScrollX = signed16(rd16(kCamX));
    // The bias is added before the sign is taken, so the sum wraps within 16 bits: 0xFF80 + 0x88 =
    // 0x10008 becomes 8.
    mode7ScrollY = signed16(rd16(kCamY) + kRsGroundScrollBias);
    mode7CenterX = signed16(rd16(kCamRight));
    mode7CenterY = signed16(rd16(kCamBottom));
    // The ground starts one line below the horizon word: 57 gives 58. The clamp keeps the value
    // usable as a line index, with kGroundLines itself meaning that no ground line is left.
    horizonLine = std::clamp(signed16(rd16(kHorizon)) + 1, 0, kGroundLines);
}

void SceneSpecialRace::selectRacerAnimations(int direction, bool moving, int lean) {
    selectCelAnimation(playerAnimation, raceanim::playerAnimation(direction, moving, lean));
    selectCelAnimation(rivalAnimation, raceanim::rivalAnimation(direction, moving));
}

// In the variant without boost the icons are left as they were.
void SceneSpecialRace::updateBoostIcons(int count, int timer) {
    if (variantWithoutBoost()) return;
    boost = racehud::boostIcons(count, timer);
}

void SceneSpecialRace::computeGroundLines() {
    // Lines above the horizon, or all of them here, keep the values of an earlier step and must
    // not be taken as current.
    if (horizonLine >= kGroundLines) return;
    // 32-bit wrap arithmetic in unsigned types, masked to 28 bits.
    const uint32_t x0 = static_cast<uint32_t>(mode7CenterX);
    const uint32_t y0 = static_cast<uint32_t>(mode7CenterY);
    const uint32_t dh = static_cast<uint32_t>(mode7ScrollX - mode7CenterX);
    const uint32_t dv = static_cast<uint32_t>(mode7ScrollY - mode7CenterY);
    for (int y = std::max(horizonLine, 0); y < kGroundLines; ++y) {
        const uint32_t at = 4u * static_cast<uint32_t>(y);
        const int a = signed16(rd16(kGroundFactorsAB + at));
        const int b = signed16(rd16(kGroundFactorsAB + at + 2));
        const int c = signed16(rd16(kGroundFactorsCD + at));
        const int d = signed16(rd16(kGroundFactorsCD + at + 2));
        lineScroll.ab[y][0] = static_cast<float>(a);
        lineScroll.ab[y][1] = static_cast<float>(b);
        lineScroll.cd[y][0] = static_cast<float>(c);
        lineScroll.cd[y][1] = static_cast<float>(d);
        // The start is the centre plus the factors applied to scroll minus centre, in 1/256 pixel.
        // With a = 256, b = 0, centre 100 and scroll 130 it is 25600 + 256 * 30 = 33280, which is
        // 130 * 256, the scroll position itself.
        const uint32_t sx = x0 * 256u + static_cast<uint32_t>(a) * dh + static_cast<uint32_t>(b) * dv;
        const uint32_t sy = y0 * 256u + static_cast<uint32_t>(c) * dh + static_cast<uint32_t>(d) * dv;
        // After the mask the top four bits are clear, so the stored start is not negative: -256
        // becomes 0x0FFFFF00.
        lineScroll.start[y][0] = static_cast<int32_t>(sx & kRsStartMask);
        lineScroll.start[y][1] = static_cast<int32_t>(sy & kRsStartMask);
    }
}

void SceneSpecialRace::computeHaze() { racehud::hazeTable(horizonLine, hazeLines); }

void SceneSpecialRace::paintCourseStrip() { course.paintStrip(stripColumn(), stripPattern); }

// savedStrip is not used up by this, so the strip can be painted and put back again until the next
// load saves it anew.
void SceneSpecialRace::restoreCourseStrip() { course.restoreStrip(stripColumn(), savedStrip); }
