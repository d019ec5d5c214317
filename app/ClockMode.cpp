/*
 * Swings the title's clock by accumulating frame time and asking clockPose for the pose at that
 * moment, until the pose is settled and the scene moves to its next mode.
 */
#include "app/ClockMode.h"

#include "app/FrontEndSound.h"
#include "app/title/TitleCurves.h"
#include "app/title/TitlePieces.h"
#include "engine/2d/Sprite.h"
#include "sound/game/SoundPort.h"

// Retained here and released in the destructor; a null clock is tolerated throughout.
ClockMode::ClockMode(TitleScene* scene) : Mode(scene), clock(retainTitlePiece(scene->getClockTexture(), nullptr)) {}

ClockMode::~ClockMode() { releaseTitlePiece(clock); }

void ClockMode::enter() {
    if (clock != nullptr) {
        clock->setAnchorPoint(cocos2d::Vec2(0.5f, 1.0f));
        scene->addChild(clock, 0);
    }
    // A zero step poses the clock without advancing its time.
    update(0.0f);
    stopMusicNow();
    purgeSoundFiles();
}

void ClockMode::update(float dt) {
    if (!TitleScene::isTitleMusicPlaying()) playPortMusicDirect(kTitleMusic);
    elapsed += dt;
    const ClockPose pose = clockPose(elapsed, scene->isSkipping(), currentTitleGeometry());
    if (clock != nullptr) {
        clock->setRotation(pose.rotation);
        clock->setPosition(pose.position);
        clock->setScale(pose.scale);
    }
    if (pose.settled) scene->switchToMode(TitleScene::kTitleVMode);
}
