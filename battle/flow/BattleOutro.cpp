// The end of a battle: what it writes back for the field (unit positions,
// the remembered command positions, the sprite colours), the characters
// left at 0 HP, and the frame-stepped outro with its screen requests, its
// events and its music.
#include <cstdint>
#include <cstdio>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventScript.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/menu/BattleMenu.h"
#include "core/state/BattleData.h"
#include "core/state/GameWork.h"
#include "core/state/SharedStateData.h"
#include "sound/game/SoundPort.h"

namespace boutro {

constexpr int kSpritePaletteFirst = 257;  // sprite palette entries the battle recoloured
constexpr int kSpritePaletteLast = 511;
constexpr int kSourceBank = 0;
constexpr int kWorkBank = 1;
constexpr int kOutputBank = 2;
constexpr int kTileShift = 4;             // 16-pixel tiles
constexpr int kFineMask = 0x0F;
constexpr uint32_t kUnitFacing = 0x27907;  // + unit: the pose the unit ended on
constexpr int kCommandCursorResetWord = 10;  // OptionData: the command cursor is not remembered
constexpr int kListCursorResetWord = 11;     // OptionData: the list cursor is not remembered
constexpr int kOutcomeVariable = 492;
constexpr uint8_t kObjectEnd = 0xFF;
// Outro flags (SharedStateData::outroFlags): F1 and F2.
constexpr int32_t kF2KeepMusicLevel = 0x80;  // clears F1's music bit
constexpr int32_t kF1KeepMusic = 0x40;       // no fade and no return music
constexpr int32_t kF1NoEscapeMusic = 0x20;
constexpr int32_t kF2Events = 0x11;
constexpr int32_t kF2FullEvents = 0x01;
// Screen requests and effects of the outro.
constexpr int kRequestFadeOut = 12;
constexpr int kRequestRestore = 14;
constexpr int kRequestFieldBack = 8;
constexpr uint8_t kOutroEffect = 0x17;
constexpr uint8_t kOutroEffectStrength = 0x80;
constexpr int kOutroEvent = 0x84;
constexpr int kEscapeEvent = 0x87;
constexpr uint8_t kColourLevelEveryFourth = 3;
constexpr uint8_t kColourLevelForce = 0x80;
constexpr int kLevelSettled = 2;
constexpr int kOutroQuietTicks = 128;
// Sound-port commands of the outro.
constexpr int kPortFade = 0x81;
constexpr int kPortFadeAll = 0x80;
constexpr int kPortFadeB = 0x82;
constexpr int kPortFadeC = 0x83;
constexpr int kPortMusic = 0x10;
constexpr int kPortMusicDirect = 0x14;
constexpr int kPortReturnMusic = 0x70;
constexpr int kEventMusic = 0x3A;
constexpr int kEscapeMusic = 0x26;
// A battle event that never reports idle (a damaged event script) ends the
// wait after a minute of frames instead of holding the battle forever.
constexpr int kEventWaitLimit = 60 * 60;

// Leaves a four-byte command at the sound port and sends it (under the
// port's lock).
void portCommand4(SceneBattle& b, int command, int p1, int p2, int p3) {
    if (p3 == 0) {
        b.sendPortCommand(command, p1, p2);
        return;
    }
    b.wr8(kSoundPortImageAddress, static_cast<uint32_t>(command));
    b.wr8(kSoundPortImageAddress + 1, static_cast<uint32_t>(p1));
    b.wr8(kSoundPortImageAddress + 2, static_cast<uint32_t>(p2));
    b.wr8(kSoundPortImageAddress + 3, static_cast<uint32_t>(p3));
    sendSoundPortCommand();
}

void screenRequest(SceneBattle& b, int request) {
    b.wr8(flowimage::kScreenRequestCount, b.rd8(flowimage::kScreenRequestCount) + 1);
    b.wr8(flowimage::kScreenRequest, static_cast<uint32_t>(request));
}

}  // namespace boutro

void SceneBattle::storeBattleEndState() {
    CommonData& common = gameWork->commonData;
    for (int i = boutro::kSpritePaletteFirst; i <= boutro::kSpritePaletteLast; ++i) {
        common.paletteBanks[boutro::kWorkBank][i] = common.paletteBanks[boutro::kSourceBank][i];
        common.paletteBanks[boutro::kOutputBank][i] = common.paletteBanks[boutro::kSourceBank][i];
    }
    for (int u = 0; u < kUnits; ++u) {
        const int32_t x = static_cast<int32_t>(rd8(flowimage::kUnitScreenX + static_cast<uint32_t>(u)));
        const int32_t y = static_cast<int32_t>(rd8(flowimage::kUnitScreenY + static_cast<uint32_t>(u)));
        const int32_t facing = static_cast<int32_t>(rd8(boutro::kUnitFacing + static_cast<uint32_t>(u)));
        auto store = [&](auto& record) {
            record.offsetX = x >> boutro::kTileShift;
            record.offsetY = y >> boutro::kTileShift;
            record.subTileX = x & boutro::kFineMask;
            record.subTileY = y & boutro::kFineMask;
            record.cel = facing;
        };
        if (u < kPartySlots) {
            store(shared->partyRecords[u]);
        } else {
            store(shared->monsterRecords[u - kPartySlots]);
        }
    }
    const OptionData& options = gameWork->optionData;
    for (int s = 0; s < kPartySlots; ++s) {
        const int32_t c = play->partyOrder[s];
        if (c < 0 || c >= CommonData::kCharacters) continue;
        int32_t* kept = shared->rememberedCommands[c];
        if (options.word(boutro::kCommandCursorResetWord) == 0) kept[0] = work->savedCommandCursor[s];
        if (options.word(boutro::kListCursorResetWord) == 0) {
            kept[1] = work->techTopRow[s];
            kept[2] = work->techCursor[s];
            kept[3] = work->rememberedListEntry[s];
            shared->rememberedExtra[0] = work->rememberedExtra[0];
            shared->rememberedExtra[1] = work->rememberedExtra[1];
        }
    }
    wr8(flowimage::kMessageMarker, 0);
}

void SceneBattle::finishBattleEnd() {
    wr8(flowimage::kOutroCommandInput, 0);
    wr8(flowimage::kOutroObjectEnd, boutro::kObjectEnd);
    CommonData& common = gameWork->commonData;
    for (int c = 0; c < CommonData::kCharacters; ++c) {
        if (common.characters[c].hp() == 0) common.setHp(c, 1);
    }
    runBattleOutro();
}

void SceneBattle::runBattleOutro() {
    int32_t& f1 = shared->outroFlags[0];
    int32_t& f2 = shared->outroFlags[1];
    if ((f2 & boutro::kF2KeepMusicLevel) != 0) f1 &= ~boutro::kF1KeepMusic;
    if (rd8(flowimage::kOutroEventRunning) != 0) endLogicFrame();
    wr8(battleimage::kQueuedSound, 0);
    if ((f1 & boutro::kF1KeepMusic) == 0) sendPortCommand(boutro::kPortFade, boutro::kPortMusic, 0);
    wr8(flowimage::kOutroStart, 1);
    frameTick();
    boutro::screenRequest(*this, boutro::kRequestFadeOut);
    frameTick();
    wr8(flowimage::kScreenEffect, boutro::kOutroEffect);
    wr8(flowimage::kScreenEffectStrength, boutro::kOutroEffectStrength);
    frameTick();
    boutro::screenRequest(*this, boutro::kRequestRestore);
    frameTick();
    const bool escaped = play->vars[boutro::kOutcomeVariable] != 0;
    if ((f2 & boutro::kF2Events) != 0) {
        if ((f2 & boutro::kF2FullEvents) == 0 || escaped) {
            if (escaped) {
                wr8(flowimage::kEventDisplayStyle, 0);
                startOutroEvent(boutro::kEscapeEvent);
            }
        } else {
            playOutroEvents();
        }
    }
    boutro::screenRequest(*this, boutro::kRequestFieldBack);
    wr8(flowimage::kOutroDisplayDone, 1);
    frameTick();
    f2 = 0;
    chooseOutroMusic();
    wr8(flowimage::kOutroDisplayDone, 1);
    // The last frame of the battle.
    if (work->keepObjects == 0) screen.clearObjectList(true);
    wr8(flowimage::kFrameCounterOld, rd8(flowimage::kFrameCounterOld) + 1);
    vblank();
    frameInterrupt();
    if (rd8(battleimage::kMessageTimerRequest) != 0) {
        wr8(flowimage::kMessageShownFlag, 1);
        wr8(battleimage::kMessageTimerRequest, rd8(flowimage::kMessageNextTimer));
        const uint32_t speed = static_cast<uint32_t>(gameWork->optionData.messageSpeed) & 0xFF;
        wr8(battleimage::kMessageTimer, rd8(battleimage::kMessageDurations + speed));
        wr8(battleimage::kMessageTimerRunning, rd8(battleimage::kMessageTimerRunning) + 1);
    }
}

void SceneBattle::playOutroEvents() {
    frameTick();
    wr8(flowimage::kColourLevelMask, boutro::kColourLevelEveryFourth);
    wr8(flowimage::kColourLevelForced, boutro::kColourLevelForce);
    waitEventsIdle();
    for (int i = 0; i < boutro::kOutroQuietTicks; ++i) frameTick();
    startOutroEvent(boutro::kOutroEvent);
    waitEventsIdle();
    // The music stop goes through the port's lock: the main thread's sound
    // loop may be stepping the port at the same time.
    boutro::portCommand4(*this, boutro::kPortMusic, 0x00, 0xFF, 0);
    {
        const std::lock_guard<std::recursive_mutex> lock(soundPortMutex);
        soundPortState.mapNumber = play->mapId;
        updatePortChannelFades();
        updatePortPitchRamps();
    }
}

void SceneBattle::startOutroEvent(int eventId) {
    boutro::portCommand4(*this, boutro::kPortFadeAll, 0x00, 0xFF, 0);
    sendPortCommand(boutro::kPortMusic, boutro::kEventMusic, 0);
    setBattleEvent(eventId);
    wr8(battleimage::kEventBusyCount, 0);
    bevent::startEventScripts(*this);
    wr8(battleimage::kEventBusyCount, rd8(battleimage::kEventBusyCount) + 1);
}

void SceneBattle::waitEventsIdle() {
    int frames = 0;
    auto oneFrame = [this, &frames] {
        frameTick();
        waitFrame();
        waitNextFrame();
        ++frames;
    };
    auto idle = [this] {
        return rd8(flowimage::kColourLevelTransition) == 0 && rd8(battleimage::kEventFinished) == 0 &&
               rd8(battleimage::kEventBusyCount) == 0;
    };
    do {
        do {
            oneFrame();
        } while (rd8(flowimage::kColourLevelTarget) >= boutro::kLevelSettled && frames < boutro::kEventWaitLimit);
    } while (!idle() && frames < boutro::kEventWaitLimit);
    if (frames >= boutro::kEventWaitLimit) {
        std::fprintf(stderr, "battle: outro event did not end within %d frames; going on\n", boutro::kEventWaitLimit);
    }
}

void SceneBattle::chooseOutroMusic() {
    const int32_t f1 = shared->outroFlags[0];
    if (play->vars[boutro::kOutcomeVariable] == 1 && (f1 & boutro::kF1NoEscapeMusic) == 0) {
        playEscapeMusic();
        return;
    }
    if ((f1 & boutro::kF1KeepMusic) == 0) {
        wr8(flowimage::kMusicKeep, 0);
    } else {
        sendPortCommand(boutro::kPortReturnMusic, 0x00, 0);
    }
}

void SceneBattle::playEscapeMusic() {
    wr8(flowimage::kMusicKeep, 0);
    boutro::portCommand4(*this, boutro::kPortFade, 0x00, 0x00, 0xFF);
    sendPortCommand(boutro::kPortMusicDirect, boutro::kEscapeMusic, 0);
    boutro::portCommand4(*this, boutro::kPortFade, 0x80, 0xFF, 0xFF);
    boutro::portCommand4(*this, boutro::kPortFadeB, 0x00, 0xFF, 0);
    boutro::portCommand4(*this, boutro::kPortFadeC, 0x00, 0xFF, 0);
}

void SceneBattle::releaseBattleTables() {
    if (menu != nullptr) {
        for (EffectSpriteEntry& entry : menu->effectSprites) {
            entry.visible = 0;
            entry.cel = 0;
        }
    }
    BattleData& data = gameWork->battleData;
    data.playerTables.release();
    data.monsterTables.release();
}
