// The bad ending (event types 7 and 8): the planet cross-fades to red and
// then gray while debris bursts over it inside its outline, under a
// localized caption.
#pragma once

#include <vector>

#include "event/engine/CelAnimationState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/scenes/EndingDraw.h"
#include "field/objects/CharacterAnime.h"

class SceneSpecialEventBadEnd : public SpecialEventImpl {
public:
    static constexpr int kParticles = 32;
    static constexpr int kUsedParticles = 24;
    static constexpr int kTextRecords = 34;
    static constexpr int kPlanets = 3;
    static constexpr int kFadeSteps = 16;

    struct Particle {
        int x = 0;
        int y = 0;
        int delay = 0;
        int frame = 0;
        int timer = 0;
    };

    ~SceneSpecialEventBadEnd() override;
    int eventRoutine(int number, int argument) override;
    bool load() override;
    bool step() override;
    void draw(cocos2d::RenderTexture* target) override;

    // Routines 48-57.
    void setUp();
    void initParticles();
    void initParticle(uint32_t y);
    void stepParticles();
    void confirmToEnd();
    void stopParticles();
    void startPlanetFade(int index);
    void crossFadeStep();
    // The text records from the writer's sprite range.
    void updateText();
    // One console sprite appended to the sprite table, as the particle
    // step writes it; nothing once the table is full.
    void appendParticleSprite();

    cocos2d::Texture2D* planets[kPlanets] = {};
    int planetOpacity[kPlanets] = {255, 0, 0};
    int planetIndex = 1;
    int fadeCounter = 0;
    cocos2d::Texture2D* caption = nullptr;
    ending::DrawKit drawKit;  // what the frame's drawing reuses
    CharacterAnime debris, mask, font;
    CelAnimationState debrisRecord, maskRecord;
    std::vector<CelAnimationState> textRecords;
    Particle particles[kParticles] = {};
    uint8_t particlesVisible = 1;
};
