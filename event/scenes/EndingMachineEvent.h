// The base of the two time-machine endings: the routines both share (the
// machine circling the globe, its request and direction, the globe swap)
// and the machine's record.
#pragma once

#include <vector>

#include "event/engine/CelAnimationState.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/scenes/EndingDraw.h"
#include "event/scenes/EndingShared.h"
#include "field/objects/CharacterAnime.h"

class EndingMachineEvent : public SpecialEventImpl {
public:
    ~EndingMachineEvent() override;

    // Routines 30-36 (and 25, 29 and 37 in the second event).
    int eventRoutine(int number, int argument) override;
    // The machine's request and the event's flags cleared, then the
    // endings' set-up.
    void setupEnding() override;
    // The ending's own record, which the ending routines keep.
    EndingState& endingState() override { return endingRecord; }

    void clearSwapByte();
    void circlePosition();
    void machineRequestFromObject();
    void globeSwap();
    void climb();
    int directionWord();
    void copyGlobeRows();

    // The machine's record from the request: position, direction and scale.
    void updateMachine();
    // The globe sampled into a pixel buffer and drawn, then its shade.
    void drawPerspectiveGlobe(int lines, bool halve);

    // The machine's request from routine 32: shown, with its variant (1
    // seen from above, 0 from the side) and position; the 9-bit zoom word
    // the event copies each step scales it.
    static constexpr int kMachineZoomFull = 511;
    uint8_t machineRequest = 0;
    uint8_t machineVariant = 0;
    int machineX = 0;
    int machineY = 0;
    int machineZoom = 0;
    // Requests of the event's own routines to its drawing (the globe swap,
    // endingimage::kGlobeSwapRequest).
    uint8_t eventFlags[3] = {};
    // What the ending routines keep between frames and hand to the drawing.
    EndingState endingRecord;

    CharacterAnime timeMachine;
    CelAnimationState machineRecord;
    cocos2d::Texture2D* globe = nullptr;
    cocos2d::Texture2D* glow = nullptr;
    ending::DrawKit drawKit;  // what the frame's drawing reuses
    std::vector<uint8_t> globeImage;  // RGBA, rows from the top
    int globeWidth = 0;
    int globeHeight = 0;
    uint8_t globeVisible = 0;
    int globeMode = 0;  // 0 flat, 1 perspective, 3 perspective after the swap
    uint8_t wrap = 0;
    int shade[ending::kShadeLines] = {};
    std::vector<uint8_t> globePixels;  // the sampler's output, kept between frames
};
