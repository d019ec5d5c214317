/*
 * Runs the opening of the title as a chain of stages, each one a mode of TitleScene. A stage adds
 * dt to its own clock in update, places its sprites from the curve functions and, once finished or
 * skipped, asks the scene for the next one: clock, first letter, other letters, second word, start
 * line. A touch on the start line leads to the menu. The sprite stages take their sprites in the
 * constructor and give them up in the destructor. Every enter calls update(0.0f), so that nothing
 * is drawn before it has been positioned.
 */
#include "app/TitleModes.h"

#include "app/SceneFlow.h"
#include "app/TitleCurves.h"
#include "core/MsgData.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "sound/game/SoundPort.h"
#include "ui/UiText.h"

namespace {

constexpr int kTitleMusic = 48;
constexpr int kTitleMessageSlot = 65;
constexpr int kTapToStartLine = 58;
constexpr float kBlinkPeriod = 2.0f;
constexpr float kBlinkShown = 1.0f;

// Rectangles (points) of the logo pieces in "titlelogo.png".
const cocos2d::Rect kVRect(0, 0, 54, 88);
// Update uses the index of a rectangle here as the letter number k for titleArdelShift, so the
// order of the entries matters.
const cocos2d::Rect kArdelRects[kTitleArdelLetters] = {
    {56, 0, 18, 22}, {75, 0, 17, 22}, {93, 0, 22, 22}, {116, 0, 19, 22}, {135, 0, 22, 22},
};
const cocos2d::Rect kQuillonPieceA(56, 27, 36, 36);
const cocos2d::Rect kQuillonPieceB(160, 1, 9, 9);

// A retained sprite of rect of texture; an empty sprite when the picture is
// missing, so the stage runs without showing it.
cocos2d::Sprite* retainedPiece(cocos2d::Texture2D* texture, const cocos2d::Rect* rect) {
    cocos2d::Sprite* sprite = nullptr;
    if (texture != nullptr) {
        sprite = rect != nullptr ? cocos2d::Sprite::createWithTexture(texture, *rect)
                                 : cocos2d::Sprite::createWithTexture(texture);
    }
    if (sprite == nullptr) sprite = cocos2d::Sprite::create();
    // The create calls return an autoreleased sprite, which would be gone before enter adds it to
    // the scene. This reference keeps it alive and is given back by releasePiece in the stage's
    // destructor.
    if (sprite != nullptr) sprite->retain();
    return sprite;
}

// Gives back only the stage's own reference. A sprite that is still a child of the scene is held
// by the scene as well.
void releasePiece(cocos2d::Sprite* sprite) {
    if (sprite != nullptr) sprite->release();
}

// Anchored top left, scaled to the art's scale and added to the scene.
void placeLogoPiece(TitleScene* scene, cocos2d::Sprite* sprite, int z) {
    if (sprite == nullptr) return;
    // With this anchor the positions set by the stages name the top left corner of a piece.
    sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    sprite->setScale(kTitleArtScale);
    scene->addChild(sprite, z);
}

}  // namespace

// ---- ClockMode

ClockMode::ClockMode(TitleScene* scene) : Mode(scene), clock(retainedPiece(scene->getClockTexture(), nullptr)) {}

ClockMode::~ClockMode() { releasePiece(clock); }

void ClockMode::enter() {
    if (clock != nullptr) {
        clock->setAnchorPoint(cocos2d::Vec2(0.5f, 1.0f));
        scene->addChild(clock, 0);
    }
    // This must come before stopTitleMusic, because update starts the music when none is playing.
    // The update of the next frame makes the same test again and starts the title music if it is
    // silent.
    update(0.0f);
    stopTitleMusic();
    purgeSoundFiles();
}

void ClockMode::update(float dt) {
    // Only this stage restarts the music. The later ones let it run out, and TapToStartMode takes
    // its end as the signal for a demo.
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

// ---- Title_V_Mode

Title_V_Mode::Title_V_Mode(TitleScene* scene) : Mode(scene), letter(retainedPiece(scene->getLogoTexture(), &kVRect)) {}

Title_V_Mode::~Title_V_Mode() { releasePiece(letter); }

void Title_V_Mode::enter() {
    placeLogoPiece(scene, letter, 0);
    update(0.0f);
}

void Title_V_Mode::update(float dt) {
    elapsed += dt;
    const bool skip = scene->isSkipping();
    const bool arrived = titleVArrived(elapsed, skip);
    // The hold time counts only frames in which the letter has arrived, so it rests for one second
    // before the next stage. With dt 0.25 that takes four such frames. A skip does not wait for
    // it.
    if (arrived) hold += dt;
    // Placed before the switch below, since the sprite stays on the scene where its last update
    // put it.
    if (letter != nullptr) letter->setPosition(titleVPosition(titleVAngle(elapsed, skip), currentTitleGeometry()));
    if (hold >= 1.0f || skip) scene->switchToMode(TitleScene::kTitleArdelMode);
}

// ---- Title_ardel_Mode

Title_ardel_Mode::Title_ardel_Mode(TitleScene* scene) : Mode(scene) {
    for (const cocos2d::Rect& rect : kArdelRects) letters.push_back(retainedPiece(scene->getLogoTexture(), &rect));
}

Title_ardel_Mode::~Title_ardel_Mode() {
    for (cocos2d::Sprite* sprite : letters) releasePiece(sprite);
}

void Title_ardel_Mode::enter() {
    // Children with the same z are drawn in the order they were added. Adding the letters
    // backwards therefore puts the first letter on top where they overlap.
    for (auto it = letters.rbegin(); it != letters.rend(); ++it) placeLogoPiece(scene, *it, 0);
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
    if (elapsed >= 1.0f || skip) scene->switchToMode(TitleScene::kTitleQuillonMode);
}

// ---- Title_Quillon_Mode

Title_Quillon_Mode::Title_Quillon_Mode(TitleScene* scene) : Mode(scene) {
    cocos2d::Texture2D* texture = scene->getLogoTexture();
    for (int i = 0; i < kTitleQuillonStrips; ++i) {
        // Strip i is a 2-point wide column of the picture: strip 3 covers x 6 to 8, from y 90 to
        // 120.
        const cocos2d::Rect rect(2.0f * static_cast<float>(i), 90.0f, 2.0f, 30.0f);
        strips.push_back(retainedPiece(texture, &rect));
    }
    pieceA = retainedPiece(texture, &kQuillonPieceA);
    pieceB = retainedPiece(texture, &kQuillonPieceB);
}

Title_Quillon_Mode::~Title_Quillon_Mode() {
    for (cocos2d::Sprite* sprite : strips) releasePiece(sprite);
    releasePiece(pieceA);
    releasePiece(pieceB);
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
    for (cocos2d::Sprite* sprite : strips) placeLogoPiece(scene, sprite, 1);
    placeLogoPiece(scene, pieceB, 1);
    placeLogoPiece(scene, pieceA, 1);
    // Lowered after placing, so that piece A is drawn behind the strips and piece B, which stay at
    // z 1.
    if (pieceA != nullptr) pieceA->setLocalZOrder(0);
    update(0.0f);
}

void Title_Quillon_Mode::update(float dt) {
    elapsed += dt;
    float xs = titleQuillonSlide(elapsed);
    float w = 4.0f;
    const bool skip = scene->isSkipping();
    // The strips slide in until xs falls below 32, then xs is pinned there while w runs down by
    // 1.5 a second: 4.0 at first, 2.5 after one second, 0 after about 2.67. Piece A appears when
    // the slide ends, piece B when w is used up. A skip does both at once.
    if (xs < 32.0f || skip) {
        if (pieceA != nullptr) pieceA->setVisible(true);
        settle += dt;
        w = 4.0f - settle * 30.0f * 0.05f;
        if (w <= 0.0f || skip) {
            if (pieceB != nullptr) pieceB->setVisible(true);
            scene->switchToMode(TitleScene::kTapToStartMode);
            // The loop below still runs in this frame, so w 0 and xs 32 give the strips their
            // final places.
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

// ---- TapToStartMode

void TapToStartMode::enter() {
    const std::string text = msgData != nullptr ? msgData->getText(kTitleMessageSlot, kTapToStartLine) : std::string();
    const float offX = currentTitleGeometry().offX;
    const float height = cocos2d::Director::getInstance()->getVisibleSize().height;
    label = addTextLabel(text, cocos2d::Vec2(offX + 240.0f, height - 184.0f), cocos2d::Vec2(0.5f, 1.0f), scene, 22.0f,
                         true);
    update(0.0f);
}

void TapToStartMode::update(float dt) {
    blink += dt;
    // Subtracting the period keeps the remainder, so the rhythm does not drift: 2.03 becomes 0.03,
    // and the line is shown again until 1.0.
    if (blink >= kBlinkPeriod) blink -= kBlinkPeriod;
    if (label != nullptr) label->setVisible(blink < kBlinkShown);
    if (TitleScene::isTitleMusicPlaying()) return;
    if (nextDemoIsMovie == 1) {
        // The flag is changed before the demo starts, so the next time the music ends here the
        // other kind of demo is chosen.
        nextDemoIsMovie = 0;
        SceneFlow::advance(8);
    } else {
        nextDemoIsMovie = 1;
        startTitleDemo();
    }
}

void TapToStartMode::leave() {
    if (label != nullptr) label->removeFromParentAndCleanup(true);
    // The label belongs to the scene once added, so the pointer must not outlive its removal.
    label = nullptr;
}

void TapToStartMode::onTouchEnded(cocos2d::Touch*, cocos2d::Event*) {
    scene->switchToMode(TitleScene::kTitleMenuMode);
}
