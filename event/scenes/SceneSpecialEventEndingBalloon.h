// The balloon ending (event type 10): a rotating globe, the balloon with
// fireworks and stars, scrolling backdrops, a polygon window and the text
// roll under the title card.
#pragma once

#include <vector>

#include "event/engine/CelAnimationState.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/scenes/EndingDraw.h"
#include "event/scenes/EndingShared.h"
#include "field/objects/CharacterAnime.h"

class SceneSpecialEventEndingBalloon : public SpecialEventImpl {
public:
    static constexpr int kStars = 64;
    static constexpr int kTextRecords = 66;

    SceneSpecialEventEndingBalloon();
    ~SceneSpecialEventEndingBalloon() override;

    int eventRoutine(int number, int argument) override;
    // The balloon's request and the event's flags cleared, then the
    // endings' set-up.
    void setupEnding() override;
    // The ending's own record, which the ending routines keep.
    EndingState& endingState() override { return endingRecord; }
    bool load() override;
    bool step() override;
    void draw(cocos2d::RenderTexture* target) override;
    void layout(cocos2d::Node* container) override;

    // The parts of a step before the driver.
    void updateSprites();
    void handleRequests();

    // Event routines 23-29.
    void placeBalloon();
    void startMoonScreen();
    void copyZoomMatrix();
    void startScrollScreen();
    void scrollClouds();
    void scrollSecondLayer();
    void startStarScreen();

    // What the ending routines keep between frames and hand to the drawing.
    EndingState endingRecord;
    CharacterAnime fireworks, balloon, star, title, localizedTitle, font;
    cocos2d::Texture2D* globe = nullptr;
    cocos2d::Texture2D* glow = nullptr;
    cocos2d::Texture2D* backdrop = nullptr;
    cocos2d::Texture2D* cloud = nullptr;
    ending::DrawKit drawKit;  // what the frame's drawing reuses
    std::vector<CelAnimationState> fireworkRecords, balloonRecords, starRecords, textRecords;
    std::vector<CelAnimationState> titleRecords;  // 0: the localized title, 1: the title

    // The balloon's request from routine 23, with its position.
    int balloonRequest = 0;
    int balloonX = 0;
    int balloonY = 0;
    // Requests of the event's own routines to its drawing (the moon and the
    // scrolling pictures, endingimage::kMoonRequest and kScrollOnRequest).
    uint8_t eventFlags[3] = {};

    uint8_t rotationVisible = 0;
    int rotationMode = 0;  // 0 flat, 1 perspective, 2 flat at double scale
    uint8_t scrollPictures = 0;
    int polygon[4][2] = {};
    int shade[ending::kShadeLines] = {};
    ending::TextRoll roll;
};
