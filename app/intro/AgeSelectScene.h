// The era select: the travel screen on which the player picks one of seven
// eras as the destination of a warp. A dial (swirling, tint-cycling warp
// background, dial picture, pointer, leader lines to the era's year) and a
// list of era names with a cursor. Confirming an era other than the party's
// or backing out leaves the answer in the memory image for the world map and
// reports 0 to the scene flow.
#pragma once

#include <cstdint>
#include <vector>

#include "app/title/WarpBackground.h"
#include "app/title/WarpTint.h"
#include "engine/2d/Layer.h"

namespace cocos2d {
class DrawNode;
class Label;
class MenuItemSprite;
class Node;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace cocos2d

class AgeSelectScene : public cocos2d::Layer {
public:
    static AgeSelectScene* create();
    AgeSelectScene() = default;
    ~AgeSelectScene() override;

    bool init() override;
    void update(float dt) override;

    // The one entry for key moves and list taps.
    void moveCursorTo(int era);
    void selectEra(int era);
    void placeCursor(int era);
    void turnPointer(int era);
    void drawLeaderTo(int era);
    void collapseLeaders(int era);
    // -1 empties the label.
    void showEraLabel(int era);

    void stepTint(float dt);
    void initWarpLines();
    void computeWarpLine(int line, int phase);
    void scrollWarpLines();
    void renderWarp();

    static cocos2d::Node* createEraCursor();
    cocos2d::MenuItemSprite* createEraItem(int era);
    cocos2d::MenuItemSprite* createClassicEraItem(int era);
    cocos2d::MenuItemSprite* createReturnItem();

    int getCursor() const { return cursor; }
    int getCurrentEra() const { return currentEra; }
    bool isDone() const { return done != 0; }
    bool isClassic() const { return classic; }
    cocos2d::DrawNode* getPointer() const { return pointer; }
    cocos2d::Label* getYearLabel() const { return yearLabel; }
    cocos2d::Node* getCursorNode() const { return cursorNode; }
    cocos2d::MenuItemSprite* getEraItem(int era) const;
    cocos2d::MenuItemSprite* getReturnItem() const { return returnItem; }
    // The end points of leader line k (0 or 1).
    cocos2d::Vec2 getLeaderFrom(int k) const;
    cocos2d::Vec2 getLeaderTo(int k) const;
    const WarpBackground& getWarp() const { return warp; }
    const WarpTint& getTint() const { return tintState; }
    const std::vector<uint8_t>& getWarpPixels() const { return warpPixels; }
    bool hasWarpPicture() const { return !warpPicture.empty(); }
    cocos2d::Texture2D* getWarpTexture() const { return warpTexture; }

private:
    void leave();
    void playCursorSound();

    float shift = 0.0f;  // the dial shift: 0 classic, 48 standard
    bool classic = false;
    cocos2d::Size frameSize;
    cocos2d::Node* cursorNode = nullptr;
    cocos2d::DrawNode* pointer = nullptr;
    cocos2d::DrawNode* leaders = nullptr;
    cocos2d::Node* leaderEnds[2][2] = {};  // {from, to} of each line
    cocos2d::Label* yearLabel = nullptr;
    int cursor = 0;
    int currentEra = 0;
    cocos2d::RenderTexture* warpTarget = nullptr;
    WarpSourcePicture warpPicture;
    WarpTint tintState;
    WarpBackground warp;
    uint8_t done = 0;
    cocos2d::Vec2 leaderPoints[21];
    cocos2d::Vec2 labelPoints[7];

    // The background's pixels, texture and sprite, made once and reused
    // every frame (retained).
    std::vector<uint8_t> warpPixels;
    cocos2d::Texture2D* warpTexture = nullptr;
    cocos2d::Sprite* warpSprite = nullptr;
    std::vector<cocos2d::MenuItemSprite*> eraItems;
    cocos2d::MenuItemSprite* returnItem = nullptr;
};
