/*
 * Turns the words the engine's lists leave in memory into a rotating, scaled meteor sprite, a
 * planet and up to 127 stars. setupEvent() starts the two lists, and the other event routines
 * compute the matrix words and switch the planet on. After each engine frame that does not end the
 * event, updateFromImage() copies the scroll, centre and sprite-table values into members. draw()
 * then paints from those members, but reads the zoom and the view angle straight from memory.
 */
#include "event/scenes/fall/SceneSpecialEventColossusFall.h"

#include "core/files/TextureLoader.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/WordMath.h"
#include "engine/2d/Sprite.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/ViewAngle.h"
#include "event/scenes/EventHeld.h"
#include "shell/DesignResolution.h"

using namespace specialevent;

namespace {

constexpr const char* kFallMeteorPicture = "Game/special/colossus_fall/mete.png";
constexpr const char* kFallPlanetBase = "Game/special/colossus_fall/planet";
constexpr const char* kFallStarBase = "Game/special/colossus_fall/star";
constexpr int kFallCharacterMode = 8;

// The event routines this event answers.
constexpr int kFallSetUp = 44;
constexpr int kFallMatrix = 45;
constexpr int kFallZoomScale = 46;
constexpr int kFallShowPlanet = 47;

// Set-up: list starts and display mirrors.
constexpr uint32_t kFallFirstList = 0x352A;
constexpr uint32_t kFallSecondList = 0x3568;
constexpr uint8_t kFallFadeStep = 6;
// The set-up's display mirrors: the sprites alone on the main screen until
// the lists show the layers, the rotated layer's mode without repeating
// outside its map, layer 1's and 2's tilemaps (0x60, 0x64) and layer 3's,
// the layers' tiles, and colour math adding the sub screen.
constexpr uint32_t kFallScreens = 0x0010;
constexpr uint8_t kFallBgMode = 7;
constexpr uint8_t kFallMode7Select = 0x80;
constexpr uint32_t kFallBg12Tilemaps = 0x6460;
constexpr uint8_t kFallBg3Tilemap = 104;
constexpr uint8_t kFallLayerTiles = 85;
constexpr uint8_t kFallColourMathSelect = 2;
// Event routine 47 puts the cursor at the planet's row, at the left edge.
constexpr uint32_t kFallPlanetRow = 112;

using namespace scenespecialeventcolossusfallplaces;  // the places of this file, in core/map/
constexpr int32_t kFallScrollYShift = 16;

// Stars in the sprite table: tile bytes 0x6n, their y 16 lines low.
constexpr uint32_t kFallStarTile = 0x60;
// The low nibble of the tile counts down from this: tile 0x63 selects animation 15 - 3 = 12.
constexpr int kFallStarAnimations = 15;
constexpr int kFallStarYShift = 16;
constexpr uint32_t kFallFrontBits = 0x30;  // of the attribute: drawn in front of the meteor
constexpr int kFallGroupFront = 0;
constexpr int kFallGroupBehind = 2;
constexpr int kFallPlanetOffsetX = -64;
constexpr int kFallPlanetOffsetY = 48;

// The meteor on the render texture.
constexpr float kFallZoomUnit = 256.0f;
constexpr int kFallNarrowShift = 32;
constexpr int kFallScreenLeft = 64;
constexpr int kFallScreenHeight = 192;

}  // namespace

SceneSpecialEventColossusFall::~SceneSpecialEventColossusFall() {
    eventdraw::releaseHeld(meteor_);
}

int SceneSpecialEventColossusFall::eventRoutine(int number, int argument) {
    switch (number) {
    case kFallSetUp: setupEvent(); return argument;
    case kFallMatrix: matrixWords(); return argument;
    case kFallZoomScale: return scaleByZoom(argument);
    case kFallShowPlanet:
        wr16(kCursorColumnWord, 0);
        wr16(kCursorRowWord, kFallPlanetRow);
        // updateFromImage() copies this flag to the planet's visibility, and setupEvent() and
        // load() clear it again.
        colossusFlag = 1;
        return argument;
    default: return SpecialEventImpl::eventRoutine(number, argument);
    }
}

SpecialEventImpl::StarValueRow* SceneSpecialEventColossusFall::hostStarValues() {
    return starValuesKept_ ? starValues : nullptr;
}

void SceneSpecialEventColossusFall::setupEvent() {
    colossusFlag = 0;
    // Both list positions are written before runCommandList(), which runs here with the direct
    // page on the first list's object and the data bank on the lists' bank.
    wr16(objectAddress(kFirstListObject, kObjectPosition), kFallFirstList);
    wr16(objectAddress(kSecondListObject, kObjectPosition), kFallSecondList);
    wr16(kMainScreen, kFallScreens);
    directPage() = static_cast<int32_t>(kFirstListObject);
    db = kListBank;
    runCommandList();
    starFieldInit();
    wr8(kBgMode, kFallBgMode);
    wr8(kMode7Select, kFallMode7Select);
    // Step and timer start equal, so the first fade interval is as long as the step says.
    wr8(kFadeStepByte, kFallFadeStep);
    wr8(kFadeTimerByte, kFallFadeStep);
    wr16(kBg1Tilemap, kFallBg12Tilemaps);
    wr8(kBg3Tilemap, kFallBg3Tilemap);
    wr8(kBg12Tiles, kFallLayerTiles);
    wr8(kBg34Tiles, kFallLayerTiles);
    wr8(kColourMathSelect, kFallColourMathSelect);
}

// Multiplies a signed 16-bit value by the zoom word, where 256 stands for 1. The sign is taken off
// first and put back at the end, so the shift by 8 rounds towards zero for both signs. With v =
// 0xFF00 (-256) and a zoom of 384, the product is 256 * 384 = 98304, shifted 384, and the result
// 0xFE80 (-384).
int SceneSpecialEventColossusFall::scaleByZoom(int v) {
    const int32_t value = signed16(static_cast<uint32_t>(v));
    const uint32_t magnitude = static_cast<uint32_t>(value < 0 ? -value : value) & 0xFFFF;
    wr16(kFallProductA, magnitude);
    wr16(kFallProductB, rd16(kFallZoom));
    // The multiply runs with the direct page on the first list's object; the caller's page is put
    // back afterwards because the routine that called may still be using it.
    const int32_t savedD = directPage();
    directPage() = static_cast<int32_t>(kFirstListObject);
    multiplySigned();
    directPage() = savedD;
    const uint32_t product = rd16(kFallProduct) | (rd16(kFallProduct + 2) << 16);
    const uint32_t scaled = (product >> 8) & 0xFFFF;
    // The mask matters when the scaled value is 0: 0x10000 - 0 would otherwise leave the 16-bit
    // range.
    return static_cast<int>(value < 0 ? (0x10000 - scaled) & 0xFFFF : scaled);
}

// Builds a rotation matrix times the zoom: A and D hold the cosine, B the sine and C its negative.
// sine() takes its angle from the word slot and leaves its result there, so the spin is kept in a
// local for the second call. The cosine is the sine a quarter turn further on.
void SceneSpecialEventColossusFall::matrixWords() {
    const uint32_t spin = rd16(kFallSpin);
    wordSlot() = static_cast<int32_t>(spin + static_cast<uint32_t>(kQuarterTurn));
    sine();
    const uint32_t v = static_cast<uint32_t>(scaleByZoom(wordSlot())) & 0xFFFF;
    wr16(kFallMatrixA, v);
    wr16(kFallMatrixD, v);
    wordSlot() = static_cast<int32_t>(spin);
    sine();
    const uint32_t w = static_cast<uint32_t>(scaleByZoom(wordSlot())) & 0xFFFF;
    wr16(kFallMatrixB, w);
    wr16(kFallMatrixC, (0x10000 - w) & 0xFFFF);
}

bool SceneSpecialEventColossusFall::load() {
    // Set before the base class loads, so that a call of hostStarValues() during that load already
    // gets the array.
    starValuesKept_ = true;
    colossusFlag = 0;
    // Pictures load whether or not the engine data did.
    const bool dataLoaded = SpecialEventImpl::load();
    cocos2d::Texture2D* texture = loadTexture(kFallMeteorPicture);
    if (texture != nullptr) {
        meteor_ = cocos2d::Sprite::createWithTexture(texture);
        // createWithTexture() returns an autoreleased sprite; without the retain it would be gone
        // after the frame. The destructor gives this reference back.
        if (meteor_ != nullptr) meteor_->retain();
    }
    planet_.mode = kFallCharacterMode;
    if (planet_.loadWithBase(kFallPlanetBase, 0)) {
        planet_.setAnimations(nullptr, 0);
        planet_.buildGridCel();
    }
    star_.mode = kFallCharacterMode;
    if (star_.loadWithBase(kFallStarBase, 0)) star_.setAnimations(nullptr, 0);
    planetAnimation_.character = &planet_;
    selectCelAnimation(planetAnimation_, 0);
    planetAnimation_.offsetX = kFallPlanetOffsetX;
    planetAnimation_.offsetY = kFallPlanetOffsetY;
    // The planet stays hidden until event routine 47 has run.
    planetAnimation_.visible = 0;
    for (CelAnimationState& s : stars_) {
        s = CelAnimationState{};
        s.character = &star_;
        selectCelAnimation(s, 0);
    }
    return dataLoaded;
}

bool SceneSpecialEventColossusFall::step() {
    // On the step that ends the event the members keep their last values, as there is nothing more
    // to update.
    if (runEvent()) return true;
    updateFromImage();
    return false;
}

void SceneSpecialEventColossusFall::updateFromImage() {
    mode7ScrollX = signed16(rd16(kFallScrollX));
    // The sum is cut to 16 bits before the sign is read, so a scroll word of 0xFFF8 (-8) becomes
    // 8.
    mode7ScrollY = signed16((rd16(kFallScrollY) + kFallScrollYShift) & 0xFFFF);
    mode7CenterX = signed16(rd16(kFallCentreX));
    mode7CenterY = signed16(rd16(kFallCentreY));
    // Hiding the stars first makes one disappear as soon as its table entry no longer holds a star
    // tile.
    for (CelAnimationState& s : stars_) s.visible = 0;
    // i is a byte offset in steps of 4, and entry 0 is passed over. The same offset indexes
    // starValues, while the star record is i / 4.
    for (uint32_t i = 4; i < 4u * kStarRecords; i += 4) {
        const uint32_t tile = rd8(kSpriteTable + i + 2);
        if ((tile & 0xF0) != kFallStarTile) continue;
        CelAnimationState& s = stars_[i / 4];
        s.visible = 1;
        selectCelAnimation(s, kFallStarAnimations - static_cast<int>(tile & 0x0F));
        s.offsetX = starValues[2][i];
        // The subtraction wraps within a byte, as the table's y does: 0x50 gives 64, and 8 gives
        // 248.
        s.offsetY = static_cast<int>((rd8(kSpriteTable + i + 1) - kFallStarYShift) & 0xFF);
        s.drawGroup = (rd8(kSpriteTable + i + 3) & kFallFrontBits) != 0 ? kFallGroupFront : kFallGroupBehind;
    }
    planetAnimation_.visible = colossusFlag;
}

bool SceneSpecialEventColossusFall::meteorScale(uint32_t zoom, float& scale) {
    if (zoom == 0) return false;
    scale = kFallZoomUnit / static_cast<float>(zoom);
    return true;
}

void SceneSpecialEventColossusFall::drawStarGroup(int group) {
    for (CelAnimationState& s : stars_) {
        if (s.drawGroup == group) drawCelAnimationStep(s, 255);
    }
}

// Paints from back to front, so the order of the calls decides what covers what. updateFromImage()
// puts stars in group 2, behind planet and meteor, or in group 0, in front of both.
void SceneSpecialEventColossusFall::draw(cocos2d::RenderTexture*) {
    drawStarGroup(3);
    drawStarGroup(2);
    drawCelAnimationStep(planetAnimation_, 255);
    drawStarGroup(1);
    float scale = 0.0f;
    if (meteor_ != nullptr && meteorScale(rd16(kFallZoom), scale)) {
        const float angle = viewAngleDegrees(rd16(kViewAngleWord));
        meteor_->setRotation(angle);
        meteor_->setScale(scale);
        // With a centre of 128 and a scroll of 0 the meteor stands at x = 192 on a wide screen and
        // at 160 on a narrow one.
        const int x = mode7CenterX - mode7ScrollX - (isWideScreen != 0 ? 0 : kFallNarrowShift) + kFallScreenLeft;
        // The y axis points upwards here, so scroll and centre change signs compared with x. A
        // scroll word of 0 was stored as 16, and with a centre of 112 this gives 16 - 112 + 192 =
        // 96.
        const int y = mode7ScrollY - mode7CenterY + kFallScreenHeight;
        meteor_->setPosition(static_cast<float>(x), static_cast<float>(y));
        meteor_->visit();
    }
    drawStarGroup(kFallGroupFront);
    // Comes last so that the screen brightness acts on everything drawn above.
    applyBrightness();
}
