/*
 * Moves one retained logo piece along a curve and then leads on to the next mode. enter puts the
 * piece in the scene and runs a zero-length update to position it before time passes. Each later
 * update derives the position afresh from the summed time.
 */
#include "app/title/Title_V_Mode.h"

#include "app/title/TitleCurves.h"
#include "app/title/TitlePieces.h"
#include "engine/2d/Sprite.h"

namespace {

const cocos2d::Rect kVRect(0, 0, 54, 88);  // in "titlelogo.png"

}  // namespace

Title_V_Mode::Title_V_Mode(TitleScene* scene) : Mode(scene), letter(retainTitlePiece(scene->getLogoTexture(), &kVRect)) {}

Title_V_Mode::~Title_V_Mode() { releaseTitlePiece(letter); }

void Title_V_Mode::enter() {
    placeTitleLogoPiece(scene, letter, 0);
    update(0.0f);
}

void Title_V_Mode::update(float dt) {
    elapsed += dt;
    const bool skip = scene->isSkipping();
    const bool arrived = titleVArrived(elapsed, skip);
    // The frame that first counts as arrived already adds its whole dt to hold; a skip does not
    // wait for hold.
    if (arrived) hold += dt;
    if (letter != nullptr) letter->setPosition(titleVPosition(titleVAngle(elapsed, skip), currentTitleGeometry()));
    if (hold >= 1.0f || skip) scene->switchToMode(TitleScene::kTitleArdelMode);
}
