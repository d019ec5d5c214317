/*
 * Runs the event that shows field map 107 under a distorted picture, from loading to the early way
 * out of the title demo. load() fills the chip store, the layer set and the picture that drawing
 * works from, and eventRoutine() turns routine numbers into calls of the members that move and
 * fade the picture. step() hands the frame to runEvent() and, during the demo, also watches for
 * the confirm bit.
 */
#include "event/scenes/SceneSpecialEventSkyFortress.h"

#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/renderer/Texture2D.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/scenes/EventHeld.h"
#include "field/map/FieldMapFiles.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"

using namespace specialevent;

namespace {

constexpr const char* kDistortionPicture = "Game/field/mapchip/mapchip_23_33_ev_test2.png";
// Mapchip pages beyond the first two that map 107 uses.
constexpr int kFortressExtraPages = 2;
// The title demo: a confirm fades the event out, then it goes to the title.
constexpr int kDecideBit = 0x80;
constexpr uint32_t kFadeOutRoutine = 0x3495;
constexpr int kDemoExitResult = 1;

}  // namespace

SceneSpecialEventSkyFortress::SceneSpecialEventSkyFortress() = default;

SceneSpecialEventSkyFortress::~SceneSpecialEventSkyFortress() { releaseOwned(); }

// Serves both the destructor and load(), so a second load does not keep the textures and field
// objects of the first.
void SceneSpecialEventSkyFortress::releaseOwned() {
    eventdraw::releaseHeld(targets);
    eventdraw::releaseHeld(pictureTexture);
    eventdraw::releaseFieldDrawing(layerSet, chipStore);
    picture = {};
}

int SceneSpecialEventSkyFortress::eventRoutine(int number, int argument) {
    switch (number) {
    case 58: setup(); break;
    case 59: columnOffsets(); break;
    case 60: lineOffsets(); break;
    case 61: waveStep(); break;
    case 62: fadeInPicture(); break;
    case 63: flashWhite(); break;
    case 64: fadeWhiteBack(); break;
    default: break;  // the other events' routines
    }
    // The argument goes back unchanged, also for a number that has no case here.
    return argument;
}

bool SceneSpecialEventSkyFortress::load() {
    releaseOwned();
    verticalScroll = whitening = pictureOpacity = 0;
    demoExit = 0;
    loadBase();
    const bool dataLoaded = loadEngineData();

    // The field pieces of map 107, loaded whether or not the data was.
    chipStore = std::make_unique<FieldChipStore>();
    layerSet = std::make_unique<FieldLayerSet>();
    if (gameWork != nullptr) {
        layerSet->tileLayers = gameWork->commonData.tileLayers;
        layerSet->mapLayers = gameWork->commonData.mapLayers;
        layerSet->attributeGrids = gameWork->commonData.attributeGrids;
    }
    layerSet->drawMapId = kMapId;
    const MapInfo info = MapInfo::read(kMapId);
    // The chip table has to be in the store before buildLayerTextures() below, which is handed
    // that store to build from.
    chipStore->loadChipTable(info.chipTableId);
    layerSet->loadMapTable(info.layerTableId, kMapId);
    layerSet->publishLayerSizes();
    layerSet->setupScrollArea(info.windowGiven, info.windowLeft, info.windowRight, info.windowTop,
                              info.windowBottom);
    layerSet->loadMapChipTextures(info.chipTableId, info.paletteId, kFortressExtraPages);
    layerSet->buildLayerTextures(*chipStore, kMapId);
    picture = eventdraw::loadEventPicture(kDistortionPicture, eventdraw::kRgbaBytes);
    // Sized once for the whole 256 x 224 picture and zeroed, so it starts fully transparent.
    pictureBuffer.assign(static_cast<size_t>(kBufferWidth) * kBufferLines * eventdraw::kRgbaBytes, 0);
    // Without the engine data no command list would ever end the event.
    return dataLoaded;
}

bool SceneSpecialEventSkyFortress::step() {
    const bool demo = gameWork != nullptr && gameWork->commonData.demoActive != 0;
    if (demo) {
        // demoExit latches the first confirm: holding or repeating the button does not append the
        // fade routine again.
        if (demoExit == 0 && (inputWord & kDecideBit) != 0) {
            demoExit = 1;
            wordSlot() = static_cast<int32_t>(kFadeOutRoutine);
            appendToWordList1();
        }
        // Until the brightness reaches 0 the step falls through to runEvent(), which keeps the
        // event running while it fades. If the screen is already dark when confirm arrives, the
        // event ends in that same step.
        if (demoExit != 0 && rd8(kBrightnessByte) == 0) {
            // Faded out: the demo goes back to the title, with the
            // driver's own closing steps.
            wr8(kScreenDisplay, kForcedBlank);
            stopEventSound();
            if (gameWork != nullptr) gameWork->commonData.palAnimaTablesLoaded = savedPalMirrorFlag;
            phase = 0;
            reportSpecialEventResult(kDemoExitResult);
            return true;
        }
    }
    return runEvent();
}
