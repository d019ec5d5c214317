// The high-speed ending (event type 13): a star field streams past while
// the text roll scrolls; at its end the event waits for the confirm.
#pragma once

#include <vector>

#include "event/engine/CelAnimationState.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/scenes/EndingShared.h"
#include "field/objects/CharacterAnime.h"

class SceneSpecialEventEndingHighSpeed : public SpecialEventImpl {
public:
    static constexpr int kStars = 64;
    // The music the star stream starts.
    static constexpr int kStreamMusic = 27;

    int eventRoutine(int number, int argument) override;
    bool load() override;
    bool step() override;
    void draw(cocos2d::RenderTexture* target) override;
    void layout(cocos2d::Node* container) override;
    // The ending's own record, which the ending routines keep.
    EndingState& endingState() override { return endingRecord; }

    void updateStars();
    // The confirm at the list's end, the fade and the end flag.
    void endWait();

    // Routines 38-43.
    void setUp();
    void setUpScreen();
    void jumpAtEnd();
    void startTitleFade();
    void startCountdowns();
    void randomMotion();

    // What the ending routines keep between frames and hand to the drawing.
    EndingState endingRecord;
    CharacterAnime star, localizedTitle;
    std::vector<CelAnimationState> starRecords;
    CelAnimationState titleRecord;
    ending::TextRoll roll;
    // The engine data loaded whole; without it the lists may never reach
    // the place where the confirm is taken, so the confirm is taken at once.
    bool engineDataComplete = true;
};
