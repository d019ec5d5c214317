// The battle hand-over of the field: a battle request is turned into the
// field snapshot and the object state the battle starts from, and after
// the battle layer has gone the field puts itself back: the console data
// block, the event script, the music, the objects, some maps' story
// patches and the party's formation; a lost battle ends in the game over.
#include "core/map/Work12000.h"
#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/context/FieldSoundPort.h"
#include "field/objects/Character.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "sound/game/SoundPort.h"
#include "ui/message/MsgWindow.h"
#include "field/objects/FieldObjectMotion.h"
#include "field/map/FieldMapRoutines.h"
#include "field/script/FieldScripts.h"
#include "field/logic/FieldBattleHandOver.h"
#include "field/logic/FieldEngineRoutines.h"
#include "field/logic/FieldFrameLogic.h"

namespace {

constexpr uint8_t kHoBattleStartFrame = 0x80;  // frame flags bit 7: the battle start's frame
constexpr int kHoMapClearsWindowRamp = 268;
constexpr uint32_t kHoWindowMaskShadow = 0x00125;  // the console's window-mask register copy
constexpr int kHoFlagEndingPhase = 4;
constexpr int kHoFlagEnding = 66;
constexpr int kHoEndingMask = 0x3F;
constexpr int kHoEndingBattleSounds = 9;  // the ending whose last map keeps the battle sound set
constexpr int kHoMapEndingBattleSounds = 460;
constexpr int kHoFinishValue = 256;
constexpr int kHoResultInt = 492;   // the battle's result: 1 the party fell
constexpr int kHoResultLost = 1;
constexpr int kHoRegroupInt = 1022;  // script variable 255 (low byte): the regroup state
constexpr int kHoRegroupTwo = 1;     // two followers walk back
constexpr int kHoRegroupOne = 2;
constexpr int kHoRegrouped = 3;
using namespace fieldbattlehandoverplaces;  // the places of this file, in core/map/
constexpr uint8_t kHoAfterBattleWon = 0x02;
constexpr int kHoAllWhiteColours = 432;  // map 479 after a won battle: this many colours turn white
constexpr int kHoMapWhiteAfterBattle = 479;
constexpr int kHoBankWork = 1;
constexpr int kHoBankOutput = 2;
constexpr int kHoMapDefeatPatch = 28;
constexpr int kHoMapDefeatShows = 304;
constexpr int kHoDefeatShownObject = 8;
constexpr int kHoPatchTargets = 0x41;  // layer 0 and its chip page bit

// Set-up byte bits (the battle opcode's second operand).
constexpr int kHoSetupLossContinues = 0x20;
constexpr int kHoSetupKeepBattleMusic = 0x40;
constexpr int kHoSetupNoRegroup = 0x80;

// The music restore after a battle: four port command bytes each, in order;
// the second command's first parameter is the current music.
constexpr uint8_t kHoPortCurrentMusic = 0x11;
constexpr uint8_t kHoMusicRestore[5][4] = {
    {0x81, 0x00, 0x00, 0xFF}, {kHoPortCurrentMusic, 0x00, 0x00, 0x00}, {0x81, 0x40, 0xFF, 0xFF},
    {0x82, 0x00, 0xFF, 0x00}, {0x83, 0x00, 0xFF, 0x00},
};

// Story patches after a battle that was not lost: a rectangle of the map
// copied onto another (first column, first row, last column, last row,
// destination column, row).
struct HoPatch {
    int map;
    uint8_t rect[6];
};
constexpr HoPatch kHoPatches[] = {
    {28, {13, 9, 17, 10, 7, 9}},
    {397, {0, 0, 15, 15, 0, 16}},
    {219, {0, 16, 15, 31, 0, 0}},
};

bool hoIsObject(int operand) { return operand >= 0 && (operand & kNoObject) == 0; }

}  // namespace

void fieldbattle::sendPortCommand(FieldContext& c, const uint8_t command[4]) {
    sendFieldPortCommand(*c.image, command[0], command[1], command[2], command[3]);
}

void fieldbattle::startBattle(FieldContext& c) {
    PlayData& play = *c.playData;
    const uint8_t objectCount = c.image->read8(fieldimage::kLoadedScript);
    if (fieldbattle::prepareBattle(c)) {
        play.fieldRequest &= ~kRequestBattle;
        play.fieldDone |= kDoneBattle;
        fieldengine::leaderFrameReset(c);
        fieldframe::tickPalette(c);
        fieldframe::endFrame(c);
    } else {
        fieldbattle::convertBattleScroll(c);
        c.image->write8(fieldimage::kFrameFlags, c.image->read8(fieldimage::kFrameFlags) | kHoBattleStartFrame);
        fieldframe::tickPalette(c);
        c.image->write8(fieldimage::kFrameFlags,
                      c.image->read8(fieldimage::kFrameFlags) & static_cast<uint8_t>(~kHoBattleStartFrame));
        fieldframe::endFrame(c);
        if (play.mapId == kHoMapClearsWindowRamp) {
            play.fixedColour = 0;
            c.image->write8(kHoWindowMaskShadow, 0);
        }
    }
    c.subState = FieldContext::kBattleRunning;
    c.image->write8(fieldimage::kLoadedScript, objectCount);
}

bool fieldbattle::prepareBattle(FieldContext& c) {
    PlayData& play = *c.playData;
    fieldbattle::collectBattleMonsters(c);
    if (!hoIsObject(play.battleMonstersA[0])) {
        fieldbattle::regroupParty(c);
        return true;
    }
    if (play.msgRequestState != 0) {
        play.msgRequestState = 0;
        play.messageWork[0] = play.messageWork[1] = 0;
        if (c.msgWindow != nullptr) c.msgWindow->close();
    }
    fieldbattle::takeBattleSnapshot(c, false);
    fieldbattle::saveObjectState(c);
    if (const AtelObject* leader = c.leaderObject()) {
        play.entryX = leader->v[atelword::kTileX];
        play.entryY = leader->v[atelword::kTileY];
        play.entryDirection = leader->v[atelword::kDirection];
    }
    return false;
}

int fieldbattle::finishBattle(FieldContext& c) {
    PlayData& play = *c.playData;
    // The fight's sprites stay the field's; the slots must not outlive it.
    for (Character*& slot : c.gameWork->battleData.participantCharacters) slot = nullptr;
    maproutine::loadCommonDataBlock(c);
    SoundPort* port = soundPort();
    if (port != nullptr) port->battleOnFieldFlag = 0;
    fieldbattle::showAllNpcSprites(c);
    purgeSoundFiles();
    if (c.commonData->flagEntry(kHoFlagEndingPhase) != 0 &&
        (c.commonData->flagEntry(kHoFlagEnding) & kHoEndingMask) == kHoEndingBattleSounds &&
        play.mapId == kHoMapEndingBattleSounds && port != nullptr) {
        port->battleOnFieldFlag = 1;
    }
    c.a = kHoFinishValue;
    play.fieldRequest &= ~kRequestBattle;
    play.fieldDone |= kDoneBattle;
    const int result = fieldbattle::afterBattle(c);
    if (result != kFrameContinue) return result;
    fieldengine::leaderFrameReset(c);
    fieldframe::tickPalette(c);
    fieldframe::endFrame(c);
    c.subState = FieldContext::kBattleStart;
    return kFrameContinue;
}

void fieldbattle::applyStoryPatch(FieldContext& c, const uint8_t rect[6]) {
    for (uint32_t k = 0; k < 6; ++k) c.image->write8(serviceimage::kTilePatchParams + k, rect[k]);
    c.image->write8(serviceimage::kTilePatchTargets, kHoPatchTargets);
    maproutine::applyTilePatch(c);
}

int fieldbattle::afterBattle(FieldContext& c) {
    PlayData& play = *c.playData;
    const int setup = c.sharedStateData->battleSetup;
    const int result = play.vars[kHoResultInt];
    objectmotion::clearSpriteWork(c);
    fieldbattle::restoreObjectState(c);
    if (result == kHoResultLost && (setup & kHoSetupLossContinues) == 0) {
        if (play.mapId == kHoMapDefeatPatch) fieldbattle::applyStoryPatch(c, kHoPatches[0].rect);
        if (play.mapId == kHoMapDefeatShows) {
            c.commonData->fieldObjects[kHoDefeatShownObject].v[atelword::kVisible] = 1;
            objectmotion::placeObjects(c);
        }
        c.mode = FieldContext::kModeGameOver;
        objectmotion::clearDepthLinks(c);
        fieldbattle::placeObjectsAfterDefeat(c);
        // The game-over wait runs no object step: the figures the map still
        // holds in view are linked for drawing here, as at a map's entry, so
        // the street is not left empty while it waits.
        objectmotion::placeObjects(c);
        return kAfterBattleLost;
    }
    objectmotion::clearDepthLinks(c);
    fieldbattle::placeObjectsAfterBattle(c);
    fieldscript::loadAtel(c);
    if ((setup & kHoSetupKeepBattleMusic) == 0) {
        for (const auto& restore : kHoMusicRestore) {
            uint8_t command[4] = {restore[0], restore[1], restore[2], restore[3]};
            if (command[0] == kHoPortCurrentMusic) command[1] = c.image->read8(serviceimage::kCurrentMusic);
            fieldbattle::sendPortCommand(c, command);
        }
    }
    fieldscript::runStartupList(c);
    for (const HoPatch& patch : kHoPatches) {
        if (play.mapId == patch.map) fieldbattle::applyStoryPatch(c, patch.rect);
    }
    if (play.mapId == kHoMapWhiteAfterBattle && result == 0) {
        const cocos2d::Color4B white(255, 255, 255, 255);
        for (int colour = 0; colour < kHoAllWhiteColours; ++colour) {
            c.commonData->paletteBanks[kHoBankWork][colour] = white;
            c.commonData->paletteBanks[kHoBankOutput][colour] = white;
        }
    }
    c.setupTreasures();
    c.image->write8(kHoAfterBattleBits, c.image->read8(kHoAfterBattleBits) | kHoAfterBattleWon);
    fieldbattle::regroupParty(c);
    return kFrameContinue;
}

void fieldbattle::regroupParty(FieldContext& c) {
    PlayData& play = *c.playData;
    if ((c.sharedStateData->battleSetup & kHoSetupNoRegroup) != 0) {
        play.vars[kHoRegroupInt] = kHoRegrouped;
        return;
    }
    if (!hoIsObject(play.partyObjects[1])) {
        play.playerControl = 1;
        return;
    }
    play.talkTarget = play.partyObjects[1];
    fieldscript::redirectAtelObject(c);
    if (hoIsObject(play.partyObjects[2])) {
        play.talkTarget = play.partyObjects[2];
        fieldscript::redirectAtelObject(c);
        play.vars[kHoRegroupInt] = kHoRegroupTwo;
    } else {
        play.vars[kHoRegroupInt] = kHoRegroupOne;
    }
    play.scrollWork[1] = play.scrollWork[0];
    play.scrollWork[2] = play.scrollWork[0];
}

void fieldbattle::showAllNpcSprites(FieldContext& c) {
    for (Character* chara : c.npcCharacters) {
        if (chara != nullptr) chara->visible = true;
    }
}
