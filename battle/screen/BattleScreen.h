// The battle's emulated display state: what the battle logic leaves behind
// for the console's picture (object list, windows, colour math, background,
// special background) and the drawing that turns it into engine draws. The
// logic thread writes it inside a logic step; the main thread draws from it
// only while the logic is parked. The drawing lives in BattleObjectDraw.cpp,
// BattleComposition.cpp and BattleMasks.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/screen/BattleBackground.h"
#include "battle/screen/BattleEffectSheets.h"
#include "battle/screen/EffectObj.h"
#include "core/runtime/Bgr555.h"
#include "engine/base/Types.h"

class Character;
class GameWork;
class MemoryImage;
namespace cocos2d {
class DrawNode;
class GLProgramState;
class Node;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace cocos2d


class BattleScreen {
public:
    static constexpr int kMembers = 3;
    static constexpr int kMemberColours = 16;
    static constexpr int kUnits = 11;          // 0-2 the party, 3-10 the monsters
    static constexpr int kObjects = 30;        // object numbers 0-29
    static constexpr int kSpecialEntries = 4;
    static constexpr int kEffectSlots = 8;
    static constexpr int kLineColours = 96;
    static constexpr int kScreenLines = 224;
    static constexpr int kWindows = 2;
    static constexpr int kTriangles = 4;       // first and second triangle of windows 0 and 1
    static constexpr int kMaskLayers = 4;
    static constexpr int kChangeFlags = 3;
    static constexpr int kMaskWidth = 640;
    static constexpr int kMaskHeight = 256;

    // Memory image and game work are the battle's; the engine objects are
    // made here, on the main thread.
    BattleScreen(MemoryImage* image, GameWork* gameWork);
    ~BattleScreen();
    BattleScreen(const BattleScreen&) = delete;
    BattleScreen& operator=(const BattleScreen&) = delete;

    // Makes the node the windows' shapes are drawn with, and its room,
    // when the battle starts, before the turn that first opens a window.
    void prepareMaskNode() { makeMaskNode(); }
    // The sprites the screen draws: the party's, the monsters' and the
    // battle's own; sets the drawing origins.
    bool bind(Character* const party[3], Character* const monsters[8], Character* battleChar);
    // Per logic frame (logic thread).
    void beginSequenceFrame();
    void latchRegisters();
    void clearObjectList(bool full);
    // Action-sequence loads (logic thread).
    bool loadObjectEffect(int n);
    bool selectBackground(int n);
    // The special full-screen background of `specialRequest` (main thread,
    // while the logic is parked; BattleSpecialBackground.cpp).
    void buildLassScreen();
    // Decodes one 8 x 8 tile of the special background's tile map into the
    // 256 x 256 index picture at cell (column, row).
    static void blitSpecialTile(const uint8_t* pages, size_t pageBytes, uint16_t entry, int column, int row,
                                cocos2d::Color4B* picture);

    // Drawing entry points of the field draw and the battle layer (main
    // thread, logic parked): BattleMasks.cpp.
    void drawWindowLayer0(cocos2d::Node* stage);
    void drawWindowLayer1(cocos2d::Node* stage);
    void drawWindowLayer2(cocos2d::Node* stage);
    void drawWindowLayer3(cocos2d::Node* stage);
    void drawWindowMask(cocos2d::RenderTexture* output, int layer);
    void applyColorMathBlend(cocos2d::Sprite* sprite);
    void drawBackgroundInObjects();
    void drawWindowTriangles(cocos2d::DrawNode* node, int h, int n, const cocos2d::Color4F& colour);
    void drawWindowQuads(cocos2d::DrawNode* node, int h, int n, const cocos2d::Color4F& colour);
    void drawWindowShape(cocos2d::DrawNode* node, int h, int n, const cocos2d::Color4F& colour);
    void drawWindowLines(cocos2d::DrawNode* node, int h, const cocos2d::Color4F& colour);
    void drawLineColours(int h);

    // Composition: BattleComposition.cpp.
    void pushRenderTarget(cocos2d::RenderTexture* target, bool keep);
    void popRenderTarget();
    void drawBackground(int height, bool ownPalette, bool applyOrigin);
    void drawBackgroundTiled(int height, int x, int y, int layer, bool applyOrigin);
    void drawBackgroundByLines(bool applyOrigin);
    void drawMaskByLines(int height, cocos2d::Texture2D* texture);
    void drawTextureByLines(int height, cocos2d::Texture2D* texture, int dx, int dy, bool applyOrigin, bool half,
                            bool maskBlend);
    void drawScanlineStrips(cocos2d::GLProgramState* state);
    void drawEventOverlay(cocos2d::RenderTexture* fieldTarget, const cocos2d::Vec2& camera);

    // Objects: BattleObjectDraw.cpp.
    void drawObjectPlane0(cocos2d::RenderTexture* target, int height, bool silhouette);
    void drawObjectPlane1(cocos2d::RenderTexture* target, int height, bool silhouette);
    void drawObject(cocos2d::RenderTexture* target, int height, int n, bool silhouette);
    void drawSpecialObject(int height, int i, bool silhouette);
    // The Character of object number n; null for numbers outside 0-29.
    Character* objectCharacter(int n);
    // The 16 colours party member n (0-2) is drawn with: colours 0-12 its
    // sprite's own (with the graphics option on), 13-15 its colour set, and
    // the colours its status effects take from its palette slot.
    void memberPalette(int n, const Character& c, cocos2d::Color4B colours[kMemberColours]) const;
    // Colour i of sprite palette slot `slot` in the output bank; transparent
    // black outside the bank.
    cocos2d::Color4B outputSlotColour(int slot, int i) const;

    // Reads of the memory image the drawing uses (0 outside the image).
    uint8_t imageByte(uint32_t offset) const;
    int16_t imageWord(uint32_t offset) const;
    int battleEventId() const;

    GameWork* gameWork = nullptr;
    MemoryImage* image = nullptr;
    Character* unitCharacters[kUnits] = {};
    Character* battleCharacter = nullptr;
    uint8_t maskEnabled = 0;
    uint8_t maskClearRequest = 0;
    EffectObj effectObj;
    // Read when the battle opens; loadObjectEffect copies from it.
    BattleEffectSheets effectSheets;
    BattleBackground background;
    int backgroundNumber = 0;
    int drawList[kObjects] = {};
    int drawListCount = 0;
    int objectX[kObjects] = {};
    int objectY[kObjects] = {};
    int objectCel[kObjects] = {};
    int objectPaletteKind[kObjects] = {};
    int objectPlane[kObjects] = {};
    int objectListedCount[kObjects] = {};
    int specialCount = 0;
    int specialObject[kSpecialEntries] = {};
    int specialX[kSpecialEntries] = {};
    int specialY[kSpecialEntries] = {};
    int effectSlotCel[kEffectSlots] = {};
    int effectSlotX[kEffectSlots] = {};
    int effectSlotY[kEffectSlots] = {};
    int backgroundLayerFlags = 0;
    uint8_t fixedColourEnabled = 0;
    int backgroundFrame = 0;
    // The battle events' pair of background flags, first and second.
    uint8_t backgroundExtraOffsetOff = 0;
    uint8_t backgroundOverShapes = 0;
    cocos2d::Color4F fixedColour;
    uint8_t lineColoursEnabled = 0;
    cocos2d::Color4F lineColours[kLineColours];
    int colourMathControl = 0;
    int colourMathAlt = 0;
    uint8_t brightnessEnabled = 0;
    int brightness = 0;
    int effectLayer = 0;
    uint8_t lineScrollEnabled = 0;
    uint8_t fieldIntermediate = 0;
    uint8_t effectObjEnabled = 0;
    uint8_t fullBackground = 0;
    int effectObjX = 0;
    int effectObjY = 0;
    uint8_t windowInvert[kWindows] = {};
    uint8_t windowEnabled[kWindows] = {};
    uint8_t windowSwap = 0;
    uint8_t maskModeCutTriangles = 0;
    uint8_t maskModeShapeOverBackground = 0;
    uint8_t maskModeShapeCutLines = 0;
    uint8_t maskModeTwoShapes = 0;
    uint8_t colourOverShapes = 0;
    int tilingMode = 0;
    uint8_t silhouetteMode = 0;
    int silhouetteFilter = 0;
    uint8_t halfOpacity = 0;
    uint8_t backgroundFixedOrigin = 0;
    uint8_t triangleEnabled[kWindows] = {};
    uint8_t secondTriangleEnabled[kWindows] = {};
    uint8_t heldTriangleEnabled[kWindows] = {};
    int triangleX[kTriangles][3] = {};
    int triangleY[kTriangles][3] = {};
    uint8_t shapeEnabled[kWindows] = {};
    uint8_t heldShapeEnabled[kWindows] = {};
    int shapeKind[kWindows] = {};
    int shapeX[kWindows] = {};
    int shapeY[kWindows] = {};
    int shapeSize[kWindows] = {};
    uint8_t quadEnabled[kWindows] = {};
    uint8_t heldQuadEnabled[kWindows] = {};
    int quadX[kWindows][4] = {};
    int quadY[kWindows][4] = {};
    uint8_t lineWindowEnabled = 0;
    uint8_t heldLineWindowEnabled = 0;
    int lineWindowX[kScreenLines] = {};
    int lineWindowLength[kScreenLines] = {};
    uint8_t maskClearLayers[kMaskLayers] = {};
    uint8_t changeFlags[kChangeFlags] = {};
    cocos2d::RenderTexture* maskTarget = nullptr;  // retained; made by the first mask drawn
    int objectOriginX = 0;
    int objectOriginY = 0;
    int maskOriginX = 0;
    int maskOffsetY = 0;
    cocos2d::Color4B memberColours[kMembers][kMemberColours];
    cocos2d::Texture2D* vanishTexture = nullptr;  // retained
    int fixedOriginX = 0;
    int fixedOriginY = 0;
    int lineOffsetX = 0;
    int lineOffsetY = 0;
    std::vector<cocos2d::RenderTexture*> renderTargets;  // not retained
    cocos2d::Texture2D* specialTexture = nullptr;        // retained
    uint8_t specialActive = 0;
    int specialRequest = -1;  // the special background to build: -1 none, 1-5
    int eventPaletteState = 0;
    int dissolveStep = 0;
    uint8_t overlayPass = 0;
    uint8_t deadHiddenOutsideOverlay = 0;
    // The object-effect cel sheet last loaded; -1 before the first.
    int objectEffectNumber = -1;

    // Values only the frame logic reads and writes; no drawing reads them.
    int colourMathLayers = 0;       // the console's colour-math layer bits
    int layerScrollX = 0;
    int layerScrollY = 0;
    uint8_t specialPending = 0;
    int dissolveCarry = 0;
    uint8_t lineOffsetsPending = 0;  // the byte before fieldIntermediate in the frame logic's view
    int lastEventId = 0;
    int levelA = 0;
    int levelB = 0;
    int effectHold = 0;
    uint8_t pointsValid = 0;
    int eventPoints[2] = {};
    int pointScale = 0;
    int eventPageBase = 0;
    int scrollAccum[2] = {};
    // Settings the battle events write that no drawing reads: kept so the
    // event code has its fields (the events' pair flags are
    // backgroundExtraOffsetOff and backgroundOverShapes above).
    uint8_t doubleFlags[kWindows] = {};
    uint8_t overlayFlags[kWindows] = {};
    uint8_t specialBlend = 0;
    uint8_t blendFlag = 0;
    int fadeModes[kWindows] = {};

private:
    // The draw node for window shapes, emptied: line width 2, at the origin,
    // the default blend. One node serves every shape of a frame in turn
    // (each is visited before the next is asked for), kept between frames.
    cocos2d::DrawNode* makeMaskNode();
    // The colour layer of a mask h lines high, kept between frames (one per
    // height); its content is what was last drawn into it.
    cocos2d::RenderTexture* maskColourLayer(int h);
    // Draws window n's quad, shape and triangles (height h) in one node.
    void drawWindowParts(int h, int n, const cocos2d::Color4F& colour, const cocos2d::BlendFunc* blend);
    // The mask of step "draw the mask" into maskTarget.
    void drawMaskShapes();
    cocos2d::RenderTexture* stageTarget(cocos2d::Node* stage, int tag) const;
    bool silhouetteShown() const;
    // maskTarget, made and cleared on first use (main thread).
    cocos2d::RenderTexture* ensureMaskTarget();
    void initState();
    // The glow flags of the game work that decide the additive plane.
    bool glowActive() const;
    void drawDissolving(Character* c, int height);
    // The one sprite that draws every line piece of a texture drawn line by
    // line, so that its lines join one batch and a frame makes no sprites.
    cocos2d::Sprite* lineBrush(cocos2d::Texture2D* texture, const cocos2d::Rect& source);

    cocos2d::Sprite* lineBrush_ = nullptr;  // retained
    cocos2d::DrawNode* maskNode_ = nullptr;  // retained
    // Retained: the colour layers of the short (224-line) and tall (256-line) masks.
    cocos2d::RenderTexture* maskColourLayers_[2] = {};
};
