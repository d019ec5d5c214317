/*
 * Slides the logo's strips into place, lets them settle, shows two extra pieces and hands over to
 * the start line. The constructor cuts the sprites, enter puts them on the scene, and update
 * derives every strip's position from the accumulated time.
 */
#include "app/title/Title_Quillon_Mode.h"

#include "app/title/TitleCurves.h"
#include "app/title/TitlePieces.h"
#include "engine/2d/Sprite.h"

namespace {

// The two extra pieces in "titlelogo.png".
const cocos2d::Rect kQuillonPieceA(56, 27, 36, 36);
const cocos2d::Rect kQuillonPieceB(160, 1, 9, 9);

}  // namespace

Title_Quillon_Mode::Title_Quillon_Mode(TitleScene* scene) : Mode(scene) {
    cocos2d::Texture2D* texture = scene->getLogoTexture();
    for (int i = 0; i < kTitleQuillonStrips; ++i) {
        // Strips are 2 wide and 30 high, side by side: strip 3 covers x 6 to 8.
        const cocos2d::Rect rect(2.0f * static_cast<float>(i), 90.0f, 2.0f, 30.0f);
        strips.push_back(retainTitlePiece(texture, &rect));
    }
    pieceA = retainTitlePiece(texture, &kQuillonPieceA);
    pieceB = retainTitlePiece(texture, &kQuillonPieceB);
}

Title_Quillon_Mode::~Title_Quillon_Mode() {
    for (cocos2d::Sprite* sprite : strips) releaseTitlePiece(sprite);
    releaseTitlePiece(pieceA);
    releaseTitlePiece(pieceB);
}

void Title_Quillon_Mode::enter() {
    const TitleGeometry geometry = currentTitleGeometry();
    if (pieceB != nullptr) {
        pieceB->setPosition(geometry.offX + 397.57144f, geometry.titleTop - 120.0f);
        pieceB->setVisible(false);
    }
    if (pieceA != nullptr) {
        pieceA->setPosition(geometry.offX + 83.28571f, geometry.titleTop - 88.571434f);
        pieceA->setVisible(false);
    }
    for (cocos2d::Sprite* sprite : strips) placeTitleLogoPiece(scene, sprite, 1);
    placeTitleLogoPiece(scene, pieceB, 1);
    placeTitleLogoPiece(scene, pieceA, 1);
    // Moved from layer 1 to 0, which puts it behind the strips and the other piece.
    if (pieceA != nullptr) pieceA->setLocalZOrder(0);
    update(0.0f);
}

void Title_Quillon_Mode::update(float dt) {
    elapsed += dt;
    float xs = titleQuillonSlide(elapsed);
    float w = 4.0f;
    const bool skip = scene->isSkipping();
    // Once the slide falls below 32 it is held there and the settling time starts to count.
    if (xs < 32.0f || skip) {
        if (pieceA != nullptr) pieceA->setVisible(true);
        settle += dt;
        // w shrinks by 1.5 per second: 2.5 after one second, zero after about 2.67.
        w = 4.0f - settle * 30.0f * 0.05f;
        if (w <= 0.0f || skip) {
            if (pieceB != nullptr) pieceB->setVisible(true);
            // The next stage is entered inside this call, yet the loop below still runs and leaves
            // the strips at their end positions.
            scene->switchToMode(TitleScene::kTapToStartMode);
            w = 0.0f;
        }
        xs = 32.0f;
    }
    const TitleGeometry geometry = currentTitleGeometry();
    for (int i = 0; i < kTitleQuillonStrips; ++i) {
        cocos2d::Sprite* sprite = strips[static_cast<size_t>(i)];
        if (sprite != nullptr) sprite->setPosition(titleQuillonStripPosition(i, xs, w, elapsed, geometry));
    }
}
