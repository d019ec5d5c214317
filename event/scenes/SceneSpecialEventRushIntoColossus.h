// The rush event (event type 6): the flying machine races at a giant's
// surface. An outside view slides a perspective-mapped surface towards the
// viewer while the machine closes in and fires a beam; a cockpit view shows
// the cockpit and its crew over the same surface as floor and ceiling.
// White flashes and the closing white-out come from palette-animation
// channels 0 and 1. The translated routines select the views; this class
// turns their image words into line tables, a layout and a drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "event/engine/CelAnimationState.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/scenes/EventDrawing.h"

class CharacterAnime;
namespace cocos2d {
class Sprite;
class Texture2D;
}  // namespace cocos2d

// What the rush routines hand to the layout; one per process, cleared by
// the set-up. The layout clears the beam and direction flags after reading
// them, so those last one step.
struct RushIntoColossusView {
    uint8_t beamVisible = 0;
    uint8_t directionVisible = 0;
    uint8_t cockpitView = 0;
    int32_t directionX = 0;
    int32_t directionY = 0;
    int32_t cockpitAnimY = 0;
    int32_t zoomX = 0;
    int32_t zoomY = 0;
    int32_t crewX = 0;
    int32_t crewY = 0;
    uint16_t crewPose[4] = {};
    uint16_t lastPose = 0;
};
extern RushIntoColossusView rushIntoColossusView;

class SceneSpecialEventRushIntoColossus : public SpecialEventImpl {
public:
    static constexpr int kSurfaceWidth = 512;
    static constexpr int kSurfaceLines = 192;
    static constexpr int kShadeMax = 16;
    static constexpr int kLastStage = 5;
    // The zoom track's value once the machine has left: far out of sight.
    static constexpr int32_t kZoomGone = 65536;

    SceneSpecialEventRushIntoColossus();
    ~SceneSpecialEventRushIntoColossus() override;

    int eventRoutine(int number, int argument) override;
    bool load() override;
    bool step() override;
    void draw(cocos2d::RenderTexture* target) override;

    // Event routines by slot (routine ids in the comments of the source).
    void setup();                 // 0
    void copySurfaceWords();      // 1
    void clearSetupMark();        // 2
    void loadCockpitRoutines();   // 3
    void windowTableEntries();    // 4
    void enterCockpitView();      // 5
    void startFlash();            // 6
    void scrollSurfaceY();        // 7
    void placeCrew();             // 8
    void rotateSurface();         // 9
    int outsideDivisors();        // 10
    int cockpitDivisors();        // 11
    void loadOutsideRoutines();   // 12
    void enterOutsideView();      // 13
    void copyZoomScale();         // 14
    void buildBeamTable();        // 15
    void pickCrewPoses();         // 16
    void scrollSurfaceX();        // 17
    void trackZoom();             // 18
    void raiseView();             // 19
    int directionStep();          // 20
    void startWhiteOut();         // 21
    void irisStep();              // 22
    void lowerCentre();           // the slot after layout: nothing calls it
    void setupTail();             // the last slot: run by the set-up only
    // The image's line tables of the set-up.
    void buildImageLineTables();
    // The rush's tile interleave: block c of 64 (32 bytes each, from
    // 0x10200) to 0x2EC00 + 2 x ((((c & 0x20) | ((c & 0x0F) << 1)) << 4) |
    // (c & 0x10)). No list or routine of the event calls it.
    void interleaveTiles();

    // Every step after the driver: the perspective parameters, the shade
    // table and the beam spans, then the layout.
    void updateLineTables();
    void updateLayout();

    // zoomX (and the beam start offset) at zoom-track position n.
    static int32_t zoomTrack(int n);
    // The surface sampled through the per-line perspective into an RGB
    // buffer of 512 x 192; coordinates wrap into the picture. Nothing is
    // written when the picture is empty.
    static void renderSurface(const eventdraw::EventPicture& surface, const LineScroll& lines,
                              std::vector<uint8_t>& rgb);
    // The first run of open beam spans: false when none or its middle
    // span is closed; else the run's lines and that span.
    bool beamSegment(int& first, int& last, int& left, int& right, float& middle) const;

    int stageCounter = 0;
    int zoomTrackCounter = 0;
    int32_t beamStartOffset = 0;
    uint8_t cockpitFlag = 0;
    uint8_t beamDrawn = 0;  // the zoom sprite and the beam show this frame
    int beamFirst = 0;
    int beamCount = 0;
    int pictureX = 0;
    int pictureY = 0;
    uint32_t surfaceWords[4] = {};
    uint8_t divisorOutputByte = 0;
    uint16_t shade[kSurfaceLines] = {};
    int beamSpans[kSurfaceLines][2] = {};
    bool shadeWhite = false;
    bool surfaceWrap = false;

    eventdraw::EventPicture surface;
    std::vector<uint8_t> surfaceBuffer;
    cocos2d::Texture2D* surfaceTexture = nullptr;  // owned, refilled every frame
    cocos2d::Texture2D* cockpitPicture = nullptr;  // retained
    cocos2d::Sprite* cockpitSprites[3] = {};       // retained: whole, left strip, right strip
    std::unique_ptr<CharacterAnime> cockpit;
    std::unique_ptr<CharacterAnime> machineZoom;
    std::unique_ptr<CharacterAnime> machineDirection;
    CelAnimationState cockpitAnim;
    CelAnimationState zoomAnim;
    CelAnimationState directionAnim;
    CelAnimationState crew[4];

private:
    void releaseOwned();
    void drawShadeLines();
    void drawBeam();
    void drawFlash(int channel);
    void drawCockpit();
};
