/*
 * Loads and owns the pictures and animations of a scene with a cockpit, its crew and a machine,
 * and sends the event's numbered routines to the methods that carry them out. load() can be called
 * again: it frees what is held, resets the counters and leaves every animation hidden. Each step()
 * runs the event first and then brings the line tables and the layout up to date from the state
 * the routines left.
 */
#include "event/scenes/SceneSpecialEventRushIntoColossus.h"

#include <iterator>

#include "core/files/TextureLoader.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "event/scenes/EventHeld.h"
#include "field/objects/CharacterAnime.h"

RushIntoColossusView rushIntoColossusView;

namespace {

constexpr const char* kCockpitPicture = "Game/special/into_colossus/40_kokscr_ext.png";
constexpr const char* kSurfacePicture = "Game/special/into_colossus/36_lasscr.png";
constexpr const char* kCockpitBase = "Game/special/into_colossus/cockpit";
constexpr const char* kMachineZoomBase = "Game/special/into_colossus/machine_zoom";
constexpr const char* kMachineDirectionBase = "Game/special/into_colossus/machine_direction";

// The cockpit picture's two side strips (texture rectangles in points).
constexpr float kStripTop = 96.0f;
constexpr float kStripWidth = 128.0f;
constexpr float kStripHeight = 256.0f;

// The machine turning to face the viewer: one animation that holds its last
// cel; per frame (cel, frames shown, x offset, y offset).
constexpr int kDirectionAnimation[] = {
    1, 0, 21,
    0, 5, 0, 0,  1, 3, 0, 0,  2, 3, 0, 0,  1, 3, 0, 0,  0, 3, 0, 0,  3, 3, 0, 0,  4, 3, 0, 0,
    3, 3, 0, 0,  5, 2, 0, 0,  6, 2, 0, 0,  4, 2, 0, 0,  7, 3, 0, 0,  8, 2, 0, 0,  7, 3, 0, 0,
    0, 2, 0, 0,  5, 2, 0, 0,  6, 2, 0, 0,  4, 2, 0, 0,  7, 2, 0, 0,  8, 2, 0, 0,  7, 2, 0, 0,
};

// Animations the crew start on: the two at the sides, the two in front.
constexpr int kSideCrewStart = 5;
constexpr int kFrontCrewStart = 1;

// Makes a sprite that outlives the frame: created sprites are autoreleased, so it is retained here
// and the caller must release it. A null rectangle means the whole texture, and a null texture
// gives a null sprite. The anchor is the top left corner.
cocos2d::Sprite* keptSprite(cocos2d::Texture2D* texture, const cocos2d::Rect* rect) {
    if (texture == nullptr) return nullptr;
    cocos2d::Sprite* sprite = rect != nullptr ? cocos2d::Sprite::createWithTexture(texture, *rect)
                                              : cocos2d::Sprite::createWithTexture(texture);
    if (sprite == nullptr) return nullptr;
    sprite->retain();
    sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    return sprite;
}

}  // namespace

SceneSpecialEventRushIntoColossus::SceneSpecialEventRushIntoColossus() = default;

SceneSpecialEventRushIntoColossus::~SceneSpecialEventRushIntoColossus() { releaseOwned(); }

// Frees everything load() made, and does no harm when nothing is loaded. Both the destructor and
// load() rely on it.
void SceneSpecialEventRushIntoColossus::releaseOwned() {
    eventdraw::releaseHeld(cockpitSprites);
    eventdraw::releaseHeld(cockpitPicture);
    eventdraw::releaseHeld(surfaceTexture);
    // The records hold plain pointers into the character objects, so they are cleared before those
    // objects are destroyed; otherwise they would point at freed memory.
    for (CelAnimationState& state : crew) state.character = nullptr;
    cockpitAnim.character = zoomAnim.character = directionAnim.character = nullptr;
    cockpit.reset();
    machineZoom.reset();
    machineDirection.reset();
    surface = {};
}

int SceneSpecialEventRushIntoColossus::eventRoutine(int number, int argument) {
    switch (number) {
    case 0: setup(); break;
    case 1: copySurfaceWords(); break;
    case 2: clearSetupMark(); break;
    case 3: loadCockpitRoutines(); break;
    case 4: windowTableEntries(); break;
    case 5: enterCockpitView(); break;
    case 6: startFlash(); break;
    case 7: scrollSurfaceY(); break;
    case 8: placeCrew(); break;
    case 9: rotateSurface(); break;
    // Routines 10, 11 and 20 return a result of their own; the others hand the argument back
    // unchanged.
    case 10: return outsideDivisors();
    case 11: return cockpitDivisors();
    case 12: loadOutsideRoutines(); break;
    case 13: enterOutsideView(); break;
    case 14: copyZoomScale(); break;
    case 15: buildBeamTable(); break;
    case 16: pickCrewPoses(); break;
    case 17: scrollSurfaceX(); break;
    case 18: trackZoom(); break;
    case 19: raiseView(); break;
    case 20: return directionStep();
    case 21: startWhiteOut(); break;
    case 22: irisStep(); break;
    default: break;  // the other events' routines
    }
    return argument;
}

bool SceneSpecialEventRushIntoColossus::load() {
    // Must come first: the assignments below would otherwise overwrite pointers to sprites and
    // textures that are still retained.
    releaseOwned();
    stageCounter = 0;
    zoomTrackCounter = 0;
    beamStartOffset = 0;
    cockpitFlag = 0;
    beamDrawn = 0;
    loadBase();
    // Pictures load whether or not the engine data did.
    const bool dataLoaded = loadEngineData();

    // If the picture is missing, the three sprites stay null and the rest of the load goes on.
    if (cocos2d::Texture2D* texture = loadTexture(kCockpitPicture)) {
        cockpitPicture = texture;
        // The scene keeps its own reference for as long as it uses the texture; releaseOwned()
        // gives it back.
        cockpitPicture->retain();
        const cocos2d::Rect left(0.0f, kStripTop, kStripWidth, kStripHeight);
        const cocos2d::Rect right(kStripWidth, kStripTop, kStripWidth, kStripHeight);
        cockpitSprites[0] = keptSprite(cockpitPicture, nullptr);
        cockpitSprites[1] = keptSprite(cockpitPicture, &left);
        cockpitSprites[2] = keptSprite(cockpitPicture, &right);
    }
    surface = eventdraw::loadEventPicture(kSurfacePicture, eventdraw::kRgbBytes);
    // The buffer is filled with zeros, and the size is worked out in size_t from the first factor
    // on.
    surfaceBuffer.assign(static_cast<size_t>(kSurfaceWidth) * kSurfaceLines * eventdraw::kRgbBytes, 0);

    cockpit = std::make_unique<CharacterAnime>();
    machineZoom = std::make_unique<CharacterAnime>();
    machineDirection = std::make_unique<CharacterAnime>();
    eventdraw::loadEventCharacter(*cockpit, kCockpitBase, nullptr, 0);
    eventdraw::loadEventCharacter(*machineZoom, kMachineZoomBase, nullptr, 0);
    // The size counts single numbers, not cels: three leading values and 21 cels of four give 87.
    // The cels' frame counts add up to 54 before the last one is held.
    eventdraw::loadEventCharacter(*machineDirection, kMachineDirectionBase, kDirectionAnimation,
                                  std::size(kDirectionAnimation));

    auto start = [](CelAnimationState& state, CharacterAnime* character, int animation) {
        state = CelAnimationState{};
        state.character = character;
        selectCelAnimation(state, animation);
        // Set after the animation is selected, so the record ends up hidden whatever the selection
        // does to it.
        state.visible = 0;
    };
    start(cockpitAnim, cockpit.get(), 0);
    start(zoomAnim, machineZoom.get(), 0);
    start(directionAnim, machineDirection.get(), 0);
    // The four crew records and cockpitAnim share one character, but each keeps its own animation
    // state, so the crew can move independently.
    start(crew[0], cockpit.get(), kSideCrewStart);
    start(crew[1], cockpit.get(), kSideCrewStart);
    start(crew[2], cockpit.get(), kFrontCrewStart);
    start(crew[3], cockpit.get(), kFrontCrewStart);
    return dataLoaded;
}

bool SceneSpecialEventRushIntoColossus::step() {
    // When the event reports its end, the tables and layout are left as they were in the step
    // before.
    if (runEvent()) return true;
    updateLineTables();
    updateLayout();
    return false;
}
