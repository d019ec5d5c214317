/*
 * Sets up and resets the state that stands between the battle logic and the drawing. The
 * constructor and bind prepare sprites and hand over the characters. During a sequence frame,
 * beginSequenceFrame turns the per-frame switches off and brings back the window shapes that
 * latchRegisters held from the frame before, so latching has to come after the shapes are set and
 * before the next begin. The object list is emptied here and filled elsewhere, and objectCharacter
 * turns its numbers into the sprites to draw.
 */
#include "battle/screen/BattleScreen.h"
#include "core/map/Work2A000.h"
#include "core/runtime/WordMath.h"

#include "core/files/TextureLoader.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "field/objects/Character.h"

namespace {

constexpr const char* kScrVanishPath = "Game/battle/vanish.png";
using namespace battlescreenplaces;  // the places of this file, in core/map/
// Drawing origins: console pixel 0 of an object or a window sits 64 points
// into the stage targets.
constexpr int kScrObjectOriginX = 64;
constexpr int kScrMaskOriginX = 64;
constexpr int kScrDefaultEffectLayer = 2;  // the window composite goes to screen layer 2
constexpr int kScrWidenedBackground = 22;  // this effect's tiling period is four cells wider
constexpr int kScrWidenedColumns = 4;
constexpr int kScrBackgroundFlagNow = 0x01;
constexpr int kScrBackgroundFlagLast = 0x02;
// Times a frame may draw one object: into its plane's layer target, the
// field's composition and the mask's two passes.
constexpr int kScrDrawsPerObject = 4;

}  // namespace

BattleScreen::BattleScreen(MemoryImage* memory, GameWork* work) : gameWork(work), image(memory) {
    effectSheets.reserveRoom(effectObj.sheet);
    // Every effect slot may show the largest effect cel.
    effectObj.reserveDrawSprites(kScrDrawsPerObject * kEffectSlots * effectSheets.largestCelParts());
    for (auto& set : memberColours) {
        for (cocos2d::Color4B& c : set) c = cocos2d::Color4B(0, 0, 0, 0);
    }
    initState();
}

// Releases just what this class retained. The bound characters and the entries of renderTargets
// are borrowed, so they are left alone.
BattleScreen::~BattleScreen() {
    if (lineBrush_ != nullptr) lineBrush_->release();
    if (maskNode_ != nullptr) maskNode_->release();
    for (cocos2d::RenderTexture* layer : maskColourLayers_) {
        if (layer != nullptr) layer->release();
    }
    if (maskTarget != nullptr) maskTarget->release();
    if (vanishTexture != nullptr) vanishTexture->release();
    if (specialTexture != nullptr) specialTexture->release();
}

// Overwrites vanishTexture and maskTarget without releasing them, so it suits only an object that
// holds neither yet.
void BattleScreen::initState() {
    cocos2d::Image picture;
    vanishTexture = loadTextureWithImage(kScrVanishPath, picture);
    if (vanishTexture != nullptr) vanishTexture->retain();
    drawListCount = 0;
    // Empty entries are -1 because 0 is a real object number, the first party member.
    for (int& entry : drawList) entry = -1;
    specialCount = 0;
    for (int& entry : specialObject) entry = -1;
    for (int& cel : effectSlotCel) cel = -1;
    backgroundLayerFlags = 0;
    backgroundFrame = 0;
    fixedColour = cocos2d::Color4F(0.0f, 0.0f, 0.0f, 0.0f);
    for (cocos2d::Color4F& c : lineColours) c = cocos2d::Color4F(0.0f, 0.0f, 0.0f, 0.0f);
    for (uint8_t& layer : maskClearLayers) layer = 1;
    // The mask target is made (and cleared once) by the first mask drawn:
    // a battle screen that never draws holds no engine target.
    maskTarget = nullptr;
    specialActive = 0;
    overlayPass = 0;
}

bool BattleScreen::bind(Character* const party[3], Character* const monsters[8], Character* battleChar) {
    for (int i = 0; i < kMembers; ++i) unitCharacters[i] = party != nullptr ? party[i] : nullptr;
    // Monsters follow the party: unit 3 is monsters[0] and unit 10 is monsters[7]. A null array
    // leaves its units without a character.
    for (int i = kMembers; i < kUnits; ++i) unitCharacters[i] = monsters != nullptr ? monsters[i - kMembers] : nullptr;
    battleCharacter = battleChar;
    // The sprites of the units' largest poses, made before the battle draws.
    for (Character* c : unitCharacters) {
        if (c != nullptr) c->reserveDrawSprites(kScrDrawsPerObject * c->sheet.maxPartCount);
    }
    if (battleCharacter != nullptr) {
        battleCharacter->reserveDrawSprites(kScrDrawsPerObject * battleCharacter->sheet.maxPartCount);
    }
    objectOriginX = kScrObjectOriginX;
    objectOriginY = 0;
    maskOriginX = kScrMaskOriginX;
    maskOffsetY = 0;
    return true;
}

void BattleScreen::beginSequenceFrame() {
    // The flag for now becomes the flag for last frame, and an older one drops out: 1 turns into
    // 2, then 0, unless the logic sets it again.
    backgroundLayerFlags = (backgroundLayerFlags & kScrBackgroundFlagNow) != 0 ? kScrBackgroundFlagLast : 0;
    fixedColourEnabled = 0;
    tilingMode = 0;
    fixedColour = cocos2d::Color4F(0.0f, 0.0f, 0.0f, 0.0f);
    lineColoursEnabled = 0;
    effectObjEnabled = 0;
    fullBackground = 0;
    for (int n = 0; n < kWindows; ++n) {
        triangleEnabled[n] = heldTriangleEnabled[n];
        shapeEnabled[n] = heldShapeEnabled[n];
        quadEnabled[n] = heldQuadEnabled[n];
        // Held values are used up once copied. Unless latchRegisters stores them again, a shape
        // shown in this frame is off at the next begin.
        heldTriangleEnabled[n] = heldShapeEnabled[n] = heldQuadEnabled[n] = 0;
        windowInvert[n] = windowEnabled[n] = 0;
        // The second triangles have no held copy, so they must be enabled anew in each frame that
        // shows them.
        secondTriangleEnabled[n] = 0;
    }
    lineWindowEnabled = heldLineWindowEnabled;
    heldLineWindowEnabled = 0;
    lineScrollEnabled = fieldIntermediate = windowSwap = 0;
    maskModeCutTriangles = maskModeShapeOverBackground = maskModeShapeCutLines = maskModeTwoShapes = 0;
    colourOverShapes = backgroundFixedOrigin = 0;
    for (uint8_t& layer : maskClearLayers) layer = 0;
    effectLayer = kScrDefaultEffectLayer;
}

void BattleScreen::latchRegisters() {
    // Either of the first two flags holds both windows and the line window. The third alone holds
    // nothing, yet is cleared below with the others.
    if (changeFlags[0] != 0 || changeFlags[1] != 0) {
        for (int n = 0; n < kWindows; ++n) {
            heldTriangleEnabled[n] = triangleEnabled[n];
            heldShapeEnabled[n] = shapeEnabled[n];
            heldQuadEnabled[n] = quadEnabled[n];
        }
        heldLineWindowEnabled = lineWindowEnabled;
    }
    for (uint8_t& flag : changeFlags) flag = 0;
}

void BattleScreen::clearObjectList(bool full) {
    for (int& entry : drawList) entry = -1;
    drawListCount = 0;
    // A partial clear keeps the listed counts, by which addUnitObject leaves a party member in
    // place during battle event 129, and also the afterimage entries. A full clear drops both.
    if (!full) return;
    for (int& count : objectListedCount) count = 0;
    specialCount = 0;
    for (int& entry : specialObject) entry = -1;
}

bool BattleScreen::loadObjectEffect(int n) {
    effectSheets.copyTo(n, effectObj.sheet);
    effectObj.x = effectObj.y = 0;
    effectObj.currentCel = 0;
    // Cel numbers belong to a sheet, so those chosen for the previous one are dropped.
    for (int& cel : effectSlotCel) cel = -1;
    objectEffectNumber = n;
    return true;
}

bool BattleScreen::selectBackground(int n) {
    // On failure the number, frame and origin of the previous selection stay as they were.
    if (!background.select(n)) return false;
    background.originX = background.originY = background.currentLayer = 0;
    backgroundFrame = 0;
    backgroundNumber = n;
    if (n == kScrWidenedBackground) background.cellColumns += kScrWidenedColumns;
    return true;
}

cocos2d::RenderTexture* BattleScreen::ensureMaskTarget() {
    // A failed creation leaves maskTarget null, so the caller must check the result, and the next
    // call tries again.
    if (maskTarget != nullptr) return maskTarget;
    maskTarget = cocos2d::RenderTexture::create(kMaskWidth, kMaskHeight);
    if (maskTarget == nullptr) return nullptr;
    // create returns an autoreleased target, which would be gone after the frame without this
    // retain.
    maskTarget->retain();
    maskTarget->clear(0.0f, 0.0f, 0.0f, 0.0f);
    return maskTarget;
}

uint8_t BattleScreen::imageByte(uint32_t offset) const { return image != nullptr ? image->read8(offset) : 0; }

int16_t BattleScreen::imageWord(uint32_t offset) const {
    // The word is read as signed: 0xFFFE gives -2.
    return image != nullptr ? static_cast<int16_t>(signed16(image->read16(offset))) : 0;
}

int BattleScreen::battleEventId() const { return imageByte(kScrBattleEventIdByte); }

Character* BattleScreen::objectCharacter(int n) {
    // Numbers from 30 on have no object record: they are not drawn.
    if (n < 0 || n >= kObjects) return nullptr;
    if (n < kUnits) return unitCharacters[n];
    // Numbers 11-18 share one effectObj, so cel and position have to be set for each draw from
    // that number's own entries.
    if (n < kUnits + 8) return &effectObj;
    // Numbers 19-29, the unit marks, use the battle's own character, which is null until bind
    // supplies one.
    return battleCharacter;
}
