// Map entry: the fade to black, the story movies and world-map exits, the
// entry position (or the saved one on a resume), the per-map reset and the
// start of the map's scripts; and the autosave rule of the entry.
#include <cstdint>
#include <iterator>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/save/SaveFiles.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/map/FieldDataDamage.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"
#include "platform/Crt.h"
#include "shell/SceneFlow.h"
#include "field/objects/FieldObjectMotion.h"
#include "field/map/FieldMapRoutines.h"
#include "field/script/FieldScripts.h"
#include "field/logic/FieldDoors.h"
#include "field/logic/FieldEngineRoutines.h"
#include "field/logic/FieldEntry.h"
#include "field/logic/FieldFrameLogic.h"

namespace {

// Story progress is play variable 0.
constexpr int kVarStoryProgress = 0;

// The three story movies of the map entry: map entered, story progress, and
// for the first the map it must be entered from (-1 any).
struct StoryMovie {
    int map;
    int fromMap;
    int progress;
    int report;
};
constexpr StoryMovie kMovieAfterBridge = {499, 295, 147, kFieldReportMovie5};
constexpr StoryMovie kLaterStoryMovies[] = {
    {415, -1, 203, kFieldReportMovie7},
    {432, -1, 174, kFieldReportMovie6},
};

// World maps: a map jump there leaves the field for the world map.
constexpr int kFirstWorldMap = 496;
constexpr int kLastWorldMap = 503;

// The maps an autosave is never taken on (scripted scenes that cannot be
// resumed from their entry).
constexpr int kNoAutoSaveMaps[] = {107, 177, 180, 415, 423, 432, 464, 467, 476, 479};

// CommonData flag entries and fields the entry reads.
constexpr int kFlagResume = 1;        // bit 0: restore the position from the save
constexpr int kResumeBit = 0x01;
constexpr int kFlagEndingPhase = 4;
constexpr int kFlagEnding = 66;       // low 6 bits the ending reached
constexpr int kEndingMask = 0x3F;
// The saved position record (CommonData::fieldMarks): x * 256, y * 256,
// direction.
constexpr int kSavedX = 0;
constexpr int kSavedY = 1;
constexpr int kSavedDir = 2;
constexpr int kSavedXFraction = 0x80;  // the entry position is recorded at the chip's centre ...
constexpr int kSavedYFraction = 0xFF;  // ... and its bottom row
// Per-map entry positions.
constexpr int kMapTopEntry = 494;  // always entered at row 0
constexpr int kMapFixedEntryA = 159;
constexpr int kMapFixedEntryB = 57;
constexpr int kMapMarksVar186 = 371;  // entering at (22, 4) sets bit 0x10 of variable 186
constexpr int kVar186 = 186;
// The value slot and A the entry leaves for the script start-up.
constexpr int kEntryValue = 256;

// resetMapState values.
constexpr int kOpcodeBudget = 5;
constexpr int kWindowHeight = 224;
constexpr int kSubModeFlags = 0x5F;
constexpr int kDoorSound = 83;
constexpr int kRequestSoundEffect = 101;
constexpr int kThirdSound = 69;
constexpr int kIdleWaitRange = 60;
constexpr uint8_t kEntryByteBDEValue = 2;

}  // namespace

bool fieldentry::isAutoSaveExcludedMap(int map) {
    for (int excluded : kNoAutoSaveMaps) {
        if (map == excluded) return true;
    }
    return false;
}

bool fieldentry::isAutoSaveDue(const FieldContext& c) {
    return !c.entryMetDamagedData && isAutoSaveAllowed(*c.commonData) && c.image->read8(fieldimage::kEventLock) == 0 &&
           c.commonData->demoActive == 0 && !SceneFlow::isReturnToGallery() &&
           !fieldentry::isAutoSaveExcludedMap(c.playData->mapId);
}

int fieldentry::enterField(FieldContext& c) {
    PlayData& play = *c.playData;
    CommonData& common = *c.commonData;
    if (play.brightness > 0) {
        --play.brightness;
        return kFrameContinue;
    }
    play.brightness = 0;
    const int progress = play.vars[kVarStoryProgress];
    if (c.storyTransitionDone == 0 && play.mapId == kMovieAfterBridge.map &&
        c.enteredMapId == kMovieAfterBridge.fromMap && progress == kMovieAfterBridge.progress) {
        c.report(kMovieAfterBridge.report);
        c.storyTransitionDone = 1;
        return kFrameToTitle;
    }
    if (play.mapId >= kFirstWorldMap && play.mapId <= kLastWorldMap) {
        c.report(kFieldReportWorld);
        c.stopFieldDraw();
        return kFrameToTitle;
    }
    if (c.rebuildPending != 0) {
        c.report(kFieldReportFreshField);
        c.stopFieldDraw();
        c.spritesFrozen = 1;
        c.approachSeen = 0;
        common.map173Visited = 0;
        return kFrameToTitle;
    }
    if (c.storyTransitionDone == 0) {
        for (const StoryMovie& movie : kLaterStoryMovies) {
            if (play.mapId == movie.map && progress == movie.progress) {
                c.report(movie.report);
                c.storyTransitionDone = 1;
                return kFrameToTitle;
            }
        }
    }

    // A normal entry.
    c.storyTransitionDone = 0;
    if (common.flagEntry(kFlagEndingPhase) != 0) c.endingKind = common.flagEntry(kFlagEnding) & kEndingMask;
    c.a = kEntryValue;
    c.scratch[0] = kEntryValue;
    common.saveEnabled = 1;

    const bool resuming = (common.flagEntry(kFlagResume) & kResumeBit) != 0;
    if (resuming) {
        play.entryX = (common.fieldMarks[kSavedX] >> 8) & 0xFF;
        play.entryY = (common.fieldMarks[kSavedY] >> 8) & 0xFF;
        play.entryDirection = common.fieldMarks[kSavedDir] & 3;
        maproutine::applyLoadFixups(c, play.mapId, 1);
    } else {
        common.fieldMarks[kSavedX] = play.entryX * 256 + kSavedXFraction;
        common.fieldMarks[kSavedY] = play.entryY * 256 + kSavedYFraction;
        common.fieldMarks[kSavedDir] = play.entryDirection;
    }

    if (play.mapId == kMapTopEntry) play.entryY = 0;
    if (play.mapId == kMapFixedEntryA) {
        play.entryX = 8;
        play.entryY = 13;
    }
    if (play.mapId == kMapFixedEntryB) {
        play.entryX = 7;
        play.entryY = 28;
    }
    if (play.mapId == kMapMarksVar186 && play.entryX == 22 && play.entryY == 4) play.vars[kVar186] |= 0x10;

    play.brightness = 0;
    fieldentry::resetMapState(c);
    const uint32_t damagedBefore = fielddata::damagedFileCount();
    fieldentry::enterMap(c);
    c.entryMetDamagedData = fielddata::damagedFileCount() != damagedBefore;
    c.enteredMapId = play.mapId;
    fieldengine::clearAnimPhases(c);
    const int scripts = fieldscript::startMapScripts(c);
    if (scripts == kFrameMapChange) return kFrameMapChange;
    if (scripts == kFrameToTitle) {
        c.report(kFieldReportTitle);
        c.stopFieldDraw();
        return kFrameToTitle;
    }

    c.clearOpenedDoors();
    maproutine::applyLoadFixups(c, c.enteredMapId, 0);
    common.flagEntry(kFlagResume) &= ~kResumeBit;
    if (common.flagEntry(kFlagEndingPhase) != 0) common.saveEnabled = 0;

    c.placeCamera(play.entryX, play.entryY);
    objectmotion::clearDepthLinks(c);
    objectmotion::clearObjectCels(c);
    objectmotion::placeObjects(c);
    objectmotion::clearSpriteWork(c);
    fieldframe::endFrame(c);

    c.entryState = 1;
    if (c.fieldMap != nullptr) c.fieldMap->createRenderTargets();
    return kFrameContinue;
}

void fieldentry::resetMapState(FieldContext& c) {
    PlayData& play = *c.playData;
    play.lastEntryMapId = play.mapId;
    play.lastEntryX = play.entryX;
    play.lastEntryY = play.entryY;
    play.lastEntryDir = play.entryDirection;

    play.fieldRequest = 0;
    play.fieldDone = 0;
    play.scrollAlignState = 0;
    play.brightness = 0;
    play.fieldSubMode = 0;
    play.msgRequestState = 0;
    play.msgRequestPlacement = 0;
    play.messageWork[0] = 0;
    play.messageWork[1] = 0;
    play.msgRequestSpeaker &= 0xFF;
    play.playerControl = 1;
    play.collisionOn = 1;
    play.opcodeBudget = kOpcodeBudget;
    play.windowHeight = kWindowHeight;
    play.subModeFlags = kSubModeFlags;
    for (int32_t& slot : play.partyObjects) slot = kNoObject;
    for (int32_t& slot : play.charaObjectsA) slot = kNoObject;
    for (int32_t& slot : play.charaObjectsB) slot = kNoObject;
    play.talkTarget = kNoObject;
    for (int k = 0; k < 3; ++k) play.partyCopy[k] = play.partyOrder[k];
    play.doorSound = kDoorSound;
    play.requestSound = kRequestSoundEffect;
    play.thirdSound = kThirdSound;
    play.idleWait = platform::crt::rand() % kIdleWaitRange;
    play.mapSavedWord = 0;
    for (int32_t& w : play.scrollWork) w = 0;
    for (int32_t& w : play.scriptWork) w = 0;

    c.commonData->battleStartFlags = 0;
    // The staff-text screen belongs to the map that started it; the credits
    // go on from the page after the ones it showed.
    c.effects.clearStaffBlocks();
    c.effects.staffText = 0;

    using namespace fieldimage;
    for (uint32_t offset : {kEventLock, kEventLock2, kTilePatchFlags, kTilePatchFlags2, kSpeakerEvents, kFrameFlags,
                            kMessageFlags, kEntryByte15F, kEntryBytesBD9, kEntryBytesBD9 + 1, kEntryBytesBD9 + 2,
                            kEntryByteBE9, kScriptWork0, kScriptWork1}) {
        c.image->write8(offset, 0);
    }
    c.image->write16(kFrameWord, 0);
    c.image->write16(kFrameCounter16, 0);
    c.image->write8(kEntryByteBDE, kEntryByteBDEValue);
    c.image->write8(kCurrentObjectOperand, kNoObject);
    c.image->write8(kBattleTerrain, 1);
    c.a = 0;

    for (AtelObject& object : c.commonData->fieldObjects) {
        object.v[atelword::kRunClass] = 0;
        object.v[atelword::kCharaNumber] = 0;
        object.v[atelword::kScriptPos] = 0;
    }
    c.screenEffectFlags[0] = 0;
    c.screenEffectFlags[1] = 0;
}
