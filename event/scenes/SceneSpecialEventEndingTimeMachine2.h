// The second time-machine ending (event types 14 and 15): the machine over
// the globe, stars, the title cards, the polygon window over the backdrop
// and the text roll.
#pragma once

#include "event/scenes/EndingMachineEvent.h"

class SceneSpecialEventEndingTimeMachine2 : public EndingMachineEvent {
public:
    static constexpr int kStars = 64;
    static constexpr int kTextRecords = 66;

    ~SceneSpecialEventEndingTimeMachine2() override;
    int eventRoutine(int number, int argument) override;
    bool load() override;
    bool step() override;
    void draw(cocos2d::RenderTexture* target) override;
    void layout(cocos2d::Node* container) override;

    void updateSprites();
    void handleRequests();

    CharacterAnime star, title, localizedTitle, font;
    cocos2d::Texture2D* backdrop = nullptr;
    std::vector<CelAnimationState> starRecords, textRecords;
    std::vector<CelAnimationState> titleRecords;  // 0: the localized title, 1: the title
    uint8_t shadeVisible = 0;
    int polygon[4][2] = {};
    ending::TextRoll roll;
};
