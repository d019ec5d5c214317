#include "field/context/FieldContext.h"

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
#include "ui/input/sticks/VirtualStick.h"
#include "field/objects/FieldObjectSprites.h"
#include "field/render/effects/FieldScreenEffects.h"
#include "field/map/FieldMapRoutines.h"

namespace {

// sendSoundPortWord command that stops every sound (game over).
constexpr uint32_t kStopAllSound = 0xF0000000u;

}  // namespace

WarpPicture::~WarpPicture() {
    CC_SAFE_RELEASE(texture);
    CC_SAFE_RELEASE(state);
}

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

void FieldContext::stopFieldDraw() {
    if (fieldMap != nullptr) fieldMap->dropRenderTargets();
}

void FieldContext::runFrame() {
    skipFieldDraw = 0;
    step();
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
            if (enterField() == kFrameContinue && entryState == 1 && isAutoSaveDue()) {
                saveGameToSlot(*commonData, kAutoSaveSlot);
            }
        } else if (mapFadeInStep() == 0) {
            entryState = 0;
            mode = kModeRunning;
        }
        return;

    case kModeRunning:
        if ((play.fieldRequest & kRequestAlignPatch) != 0) {
            alignScroll();
            if (runScriptsAndObjects() != kFrameContinue) return;
            if (play.scrollAlignState != 0) {
                endFrame();
                return;
            }
            play.fieldRequest &= ~kRequestAlignPatch;
            maproutine::applyTilePatch(*this);
            tickPaletteAnimation();
            endFrame();
            playerFrame();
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
        for (int frame = 0; frame < logicFrames; ++frame) {
            int result = kFrameContinue;
            if (subMode12Active != 0) {
                if (play.fieldSubMode == kSubModeSpecial) result = subMode12Step();
            } else {
                result = frameLogic();
            }
            if (result == kFrameMapChange) {
                mode = kModeEntry;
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
                play.brightness = kBrightnessFull;
            } else {
                idleFrame();
            }
        } else if (subState == kGameOverFading && fadeOutStep()) {
            stopFieldDraw();
            sendSoundPortWord(kStopAllSound);
            subState = 0;
            report(kFieldReportTitle);
        }
        return;

    case kModeWarp:
        if (subState == 0) {
            if (!fadeOutStep()) return;
            setupWarp();
            if (warpKind == kWarpKindClearsWord) image->write16(fieldimage::kWarpWord, 0);
            subState = 1;
            loadWarpPictures();
            play.brightness = kBrightnessFull;
        }
        if (subState == 1) {
            warpStepped = 0;
            for (int frame = 0; frame < logicFrames; ++frame) {
                runWarpRoutine(warpKind);
                if (mode != kModeWarp) break;
                warpStepped = 1;
            }
        }
        return;

    default:
        return;
    }
}

void FieldContext::runBattleHandOver() {
    PlayData& play = *playData;
    switch (subState) {
    case kBattleStart:
        approachEventNear = 0;
        startBattle();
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
        const int result = finishBattle();
        commonData->battleActive = 0;
        enteredMapId = play.mapId;
        if (play.mapId == kMapDrawnAfterVisit && (play.vars[kVarMap173State] & 1) != 0) commonData->map173Visited = 1;
        if (commonData->transitionPending != 0) {
            commonData->transitionPending = 0;
            play.brightness = kBrightnessFull;
        }
        if (result != 0) return;
        playerFrame();
        if (play.mapId == kMapSkipsDrawAfterBattle) skipFieldDraw = 1;
        if (play.mapId == kMapShowsObjectsAfterBattle) {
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
