// The first time-machine ending (event type 11): the machine circles a
// tiled or perspective globe, with fireworks and text sprites.
#pragma once

#include "event/scenes/EndingMachineEvent.h"

class SceneSpecialEventEndingTimeMachine : public EndingMachineEvent {
public:
    static constexpr int kTextRecords = 64;

    ~SceneSpecialEventEndingTimeMachine() override;
    bool load() override;
    bool step() override;
    void draw(cocos2d::RenderTexture* target) override;

    void updateSprites();
    void handleRequests();

    CharacterAnime fireworks, font;
    std::vector<CelAnimationState> fireworkRecords, textRecords;
    uint8_t swapped = 0;
};
