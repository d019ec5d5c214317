/*
 * Slides five logo pieces in together, each position derived from the piece's index and one shared
 * clock. The constructor retains the pieces, enter places them and update moves them until one
 * second has passed or the scene is skipping.
 */
#include "app/title/Title_ardel_Mode.h"

#include "app/title/TitleCurves.h"
#include "app/title/TitlePieces.h"
#include "engine/2d/Sprite.h"

namespace {

// The letters' rectangles in "titlelogo.png".
const cocos2d::Rect kArdelRects[kTitleArdelLetters] = {
    {56, 0, 18, 22}, {75, 0, 17, 22}, {93, 0, 22, 22}, {116, 0, 19, 22}, {135, 0, 22, 22},
};

}  // namespace

Title_ardel_Mode::Title_ardel_Mode(TitleScene* scene) : Mode(scene) {
    for (const cocos2d::Rect& rect : kArdelRects) letters.push_back(retainTitlePiece(scene->getLogoTexture(), &rect));
}

Title_ardel_Mode::~Title_ardel_Mode() {
    for (cocos2d::Sprite* sprite : letters) releaseTitlePiece(sprite);
}

void Title_ardel_Mode::enter() {
    // The last piece is placed first, although update and getSprite count from the first.
    for (auto it = letters.rbegin(); it != letters.rend(); ++it) placeTitleLogoPiece(scene, *it, 0);
    update(0.0f);
}

void Title_ardel_Mode::update(float dt) {
    elapsed += dt;
    const bool skip = scene->isSkipping();
    const TitleGeometry geometry = currentTitleGeometry();
    for (int k = 0; k < kTitleArdelLetters; ++k) {
        cocos2d::Sprite* sprite = letters[static_cast<size_t>(k)];
        if (sprite != nullptr) sprite->setPosition(titleArdelPosition(titleArdelShift(k, elapsed, skip), geometry));
    }
    // The switch comes after the loop, so the pieces have already taken this frame's positions.
    if (elapsed >= 1.0f || skip) scene->switchToMode(TitleScene::kTitleQuillonMode);
}
