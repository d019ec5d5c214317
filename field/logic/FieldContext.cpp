/*
 * Drives the field one frame at a time. runFrame handles the way out of the title demo, lets step
 * do the work of the current mode, then brings the stick and the object sprites in line with the
 * result. step moves from entry to running once the map has faded in, and a map change in the
 * running mode leads back to entry. Game over, warp and the battle hand-over each keep their
 * progress in the shared subState, so its value means something only together with the mode or
 * request being served.
 */
#include "field/context/FieldContext.h"

#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "core/save/SaveFiles.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMessageWindow.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"
#include "field/context/FieldImageAddresses.h"
#include "shell/SceneResults.h"
#include "sound/game/SoundPort.h"
#include "ui/message/MsgWindow.h"
#include "ui/input/VirtualController.h"
#include "ui/input/sticks/VirtualStick.h"
#include "field/objects/FieldObjectSprites.h"
#include "field/render/effects/FieldScreenEffects.h"
#include "field/map/FieldMapRoutines.h"
#include "field/logic/FieldBattleHandOver.h"
#include "field/logic/FieldCamera.h"
#include "field/logic/FieldEngineRoutines.h"
#include "field/logic/FieldEntry.h"
#include "field/logic/FieldFrameLogic.h"
#include "field/logic/FieldSubModes.h"
#include "field/logic/FieldWarp.h"

namespace {

// sendSoundPortWord command that stops every sound (game over).
constexpr uint32_t kStopAllSound = 0xF0000000u;

}  // namespace

// Gives up one reference to each object; the macro skips null, so a picture that was never loaded
// can be destroyed too.
WarpPicture::~WarpPicture() {
    CC_SAFE_RELEASE(texture);
    CC_SAFE_RELEASE(state);
}

// The four pointers lead into the GameWork, which the context does not own, so it must outlive the
// context. A null work leaves them as the class initialised them.
FieldContext::FieldContext(MemoryImage* memory, GameWork* work) {
    image = memory;
    gameWork = work;
    if (work != nullptr) {
        playData = &work->playData;
        fieldScrollData = &work->fieldScrollData;
        sharedStateData = &work->sharedStateData;
        commonData = &work->commonData;
    }
}

FieldContext::~FieldContext() {
    objectsprite::releaseNpcCharacters(*this);
    screeneffect::releaseEffectNodes(*this);
    CC_SAFE_RELEASE(staffFont);
}

void FieldContext::report(int result) { reportSceneResult(result); }

// Entering a map creates the render targets again at the end of enterField.
void FieldContext::stopFieldDraw() {
    if (fieldMap != nullptr) fieldMap->dropRenderTargets();
}

void FieldContext::runFrame() {
    // The title's in-engine demo plays until the player presses a button,
    // which takes the game back to the title.
    if (commonData != nullptr && commonData->demoActive != 0 && currentVirtualController().getPressed() != 0) {
        stopFieldDraw();
        report(kFieldReportTitle);
        return;
    }
    // Cleared before step because the battle hand-over may set it there; the request to skip
    // drawing thus lasts one frame.
    skipFieldDraw = 0;
    step();
    // Read after step, so a choice opened during this frame already disables the stick.
    const bool choiceAsked = msgWindow != nullptr && msgWindow->choiceState != 0;
    getActiveVirtualStick()->setEnabled(playData->playerControl != 0 && !choiceAsked);
    if (spritesFrozen == 0 && battle == nullptr) objectsprite::syncObjectSprites(*this);
}

void FieldContext::step() {
    if (playData == nullptr) return;
    PlayData& play = *playData;
    switch (mode) {
    case kModeEntry:
        if (entryState == 0) {
            // enterField also returns kFrameContinue while it is still darkening the screen:
            // brightness 3 takes three calls to reach 0 and the fourth enters the map. Only
            // entryState 1 tells a finished entry, which lets the autosave be tried once per
            // entry.
            if (fieldentry::enterField(*this) == kFrameContinue && entryState == 1 &&
                fieldentry::isAutoSaveDue(*this)) {
                saveGameToSlot(*commonData, kAutoSaveSlot);
            }
        } else if (fieldsubmode::mapFadeInStep(*this) == 0) {
            entryState = 0;
            mode = kModeRunning;
        }
        return;

    case kModeRunning:
        // Tested first, so a battle or transition waits until the scroll is aligned. The request
        // bit stays set while scrollAlignState is nonzero, which repeats this branch on each call;
        // the patch is applied once, on the call that finds it 0.
        if ((play.fieldRequest & kRequestAlignPatch) != 0) {
            fieldcamera::alignScroll(*this);
            if (fieldframe::runScriptsAndObjects(*this) != kFrameContinue) return;
            if (play.scrollAlignState != 0) {
                fieldframe::endFrame(*this);
                return;
            }
            play.fieldRequest &= ~kRequestAlignPatch;
            maproutine::applyTilePatch(*this);
            fieldengine::tickPaletteAnimation(*this);
            fieldframe::endFrame(*this);
            fieldframe::playerFrame(*this);
            return;
        }
        if ((play.fieldRequest & kRequestBattle) != 0) {
            runBattleHandOver();
            return;
        }
        if (commonData->transitionPending != 0) {
            runTransition();
            return;
        }
        // One call runs logicFrames steps, and any result but kFrameContinue drops the rest of
        // them.
        for (int frame = 0; frame < logicFrames; ++frame) {
            int result = kFrameContinue;
            if (subMode12Active != 0) {
                // In any other sub-mode the result stays kFrameContinue and the field logic stands
                // still.
                if (play.fieldSubMode == kSubModeSpecial) result = fieldsubmode::subMode12Step(*this);
            } else {
                result = fieldframe::frameLogic(*this);
            }
            if (result == kFrameMapChange) {
                mode = kModeEntry;
                // With this set, enterField darkens the screen and then reports
                // kFieldReportFreshField instead of entering the map in this context.
                rebuildPending = 1;
                return;
            }
            if (result != kFrameContinue) return;
        }
        return;

    case kModeGameOver:
        if (subState == kGameOverWaiting) {
            if (decidePressed != 0) {
                subState = kGameOverFading;
                // The fade counts down from full brightness on the following calls.
                play.brightness = kBrightnessFull;
            } else {
                fieldframe::idleFrame(*this);
            }
        } else if (subState == kGameOverFading && fieldframe::fadeOutStep(*this)) {
            stopFieldDraw();
            sendSoundPortWord(kStopAllSound);
            subState = 0;
            report(kFieldReportTitle);
        }
        return;

    case kModeWarp:
        if (subState == 0) {
            // The setup below runs once, when the fade is done, and the first warp steps follow in
            // the same call.
            if (!fieldframe::fadeOutStep(*this)) return;
            fieldwarp::setupWarp(*this);
            if (warpKind == kWarpKindClearsWord) image->write16(fieldimage::kWarpWord, 0);
            subState = 1;
            fieldwarp::loadWarpPictures(*this);
            play.brightness = kBrightnessFull;
        }
        if (subState == 1) {
            warpStepped = 0;
            for (int frame = 0; frame < logicFrames; ++frame) {
                fieldwarp::runWarpRoutine(*this, warpKind);
                // The routine may leave the warp mode itself. If it does so on its first step,
                // warpStepped stays 0.
                if (mode != kModeWarp) break;
                warpStepped = 1;
            }
        }
        return;

    default:
        return;
    }
}

// Serves one stage per call, chosen by subState, for as long as step finds the battle request set.
void FieldContext::runBattleHandOver() {
    PlayData& play = *playData;
    switch (subState) {
    case kBattleStart:
        approachEventNear = 0;
        fieldbattle::startBattle(*this);
        if (play.mapId == kMapSkipsDrawAtBattle) skipFieldDraw = 1;
        if (play.mapId == kMapWaterBattle && fieldScrollData->terrainState == kTerrainWater) {
            image->write8(fieldimage::kBattleTerrain, 1);
        }
        return;
    case kBattleRunning:
        if (SoundPort* port = soundPort()) port->battleOnFieldFlag = 1;
        commonData->battleActive = 1;
        return;
    case kBattleFinished: {
        const int result = fieldbattle::finishBattle(*this);
        commonData->battleActive = 0;
        // enterField compares this with the map a story movie must be entered from.
        enteredMapId = play.mapId;
        if (play.mapId == kMapDrawnAfterVisit && (play.vars[kVarMap173State] & 1) != 0) commonData->map173Visited = 1;
        // A transition still pending when the battle ends is dropped, otherwise step would run it
        // once the battle request is gone.
        if (commonData->transitionPending != 0) {
            commonData->transitionPending = 0;
            play.brightness = kBrightnessFull;
        }
        // The flags above are settled either way, but a nonzero result skips the player's frame
        // and leaves postBattleObjects for later.
        if (result != 0) return;
        fieldframe::playerFrame(*this);
        if (play.mapId == kMapSkipsDrawAfterBattle) skipFieldDraw = 1;
        if (play.mapId == kMapShowsObjectsAfterBattle) {
            // Each entry is used once: -1 is empty, and a number outside the object slots is
            // cleared without showing anything.
            for (int& object : postBattleObjects) {
                if (object == -1) continue;
                if (object >= 0 && object < kObjectSlots) commonData->fieldObjects[object].v[atelword::kVisible] = 1;
                object = -1;
            }
        }
        return;
    }
    default:
        return;
    }
}
