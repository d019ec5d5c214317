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
#include "battle/flow/BattleOutro.h"
#include "battle/menu/BattleMenu.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleData.h"
#include "core/state/GameWork.h"
#include "core/state/SharedStateData.h"
#include "sound/game/SoundPort.h"

namespace boutro {

// Writes the battle's leftovers back for the field and then plays the outro in one blocking run.
// storeBattleEndState and finishBattleEnd do the writing, and the latter calls runBattleOutro,
// which steps its own frames and does not return until the last one is done. The two outro flag
// words steer it: the first decides about music, the second about events. The second is zeroed
// once the events are over, while chooseOutroMusic still needs the first. releaseBattleTables
// stands apart and is meant for after the outro.
constexpr int kSpritePaletteFirst = 257;  // sprite palette entries the battle recoloured
constexpr int kSpritePaletteLast = 511;
constexpr int kSourceBank = 0;
constexpr int kWorkBank = 1;
constexpr int kOutputBank = 2;
constexpr int kTileShift = 4;             // 16-pixel tiles
constexpr int kFineMask = 0x0F;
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
constexpr int kPortFade = soundcmd::kFadeMusic;
constexpr int kPortFadeAll = soundcmd::kFadeAllChannels;
constexpr int kPortFadeB = soundcmd::kFadeEffectChannel1;
constexpr int kPortFadeC = soundcmd::kFadeEffectChannel2;
constexpr int kPortMusic = soundcmd::kPlayMusic;
constexpr int kPortMusicDirect = soundcmd::kPlayMusicSaving;
constexpr int kPortReturnMusic = 0x70;
constexpr int kEventMusic = 0x3A;
// A battle event that never reports idle (a damaged event script) ends the
// wait after a minute of frames instead of holding the battle forever.
constexpr int kEventWaitLimit = 60 * 60;

// Leaves a four-byte command at the sound port and sends it (under the
// port's lock).
void portCommand4(SceneBattle& b, int command, int p1, int p2, int p3) {
    // sendPortCommand carries two parameters, so a command whose third is 0 can go that way. Any
    // other third parameter needs all four bytes written to the port image before the send.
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
    // The request byte holds one request at a time; raising the count with each one keeps two
    // equal requests in a row distinguishable.
    b.wr8(flowimage::kScreenRequestCount, b.rd8(flowimage::kScreenRequestCount) + 1);
    b.wr8(flowimage::kScreenRequest, static_cast<uint32_t>(request));
}

}  // namespace boutro

void bflow::storeBattleEndState(SceneBattle& b) {
    CommonData& common = b.gameWork->commonData;
    // Copies entries 257 to 511 from bank 0 into the work and output banks. Entry 256 and
    // everything below it are left alone.
    for (int i = boutro::kSpritePaletteFirst; i <= boutro::kSpritePaletteLast; ++i) {
        common.paletteBanks[boutro::kWorkBank][i] = common.paletteBanks[boutro::kSourceBank][i];
        common.paletteBanks[boutro::kOutputBank][i] = common.paletteBanks[boutro::kSourceBank][i];
    }
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        const int32_t x = static_cast<int32_t>(b.rd8(flowimage::kUnitScreenX + static_cast<uint32_t>(u)));
        const int32_t y = static_cast<int32_t>(b.rd8(flowimage::kUnitScreenY + static_cast<uint32_t>(u)));
        const int32_t facing = static_cast<int32_t>(b.rd8(boutro::kUnitFacing + static_cast<uint32_t>(u)));
        // Splits a pixel position into a tile and a remainder: x = 107 gives tile 6 and sub-tile
        // 11, since 6 * 16 + 11 = 107. The lambda is generic so that party and monster records can
        // share it.
        auto store = [&](auto& record) {
            record.offsetX = x >> boutro::kTileShift;
            record.offsetY = y >> boutro::kTileShift;
            record.subTileX = x & boutro::kFineMask;
            record.subTileY = y & boutro::kFineMask;
            record.cel = facing;
        };
        if (u < SceneBattle::kPartySlots) {
            store(b.shared->partyRecords[u]);
        } else {
            // Monster records count from 0, so the first unit after the party slots goes into
            // record 0.
            store(b.shared->monsterRecords[u - SceneBattle::kPartySlots]);
        }
    }
    const OptionData& options = b.gameWork->optionData;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        const int32_t c = b.play->partyOrder[s];
        // A party slot with no valid character has nothing to remember. Valid ones are stored by
        // character and not by slot, so the positions follow a character whose place in the order
        // changes.
        if (c < 0 || c >= CommonData::kCharacters) continue;
        int32_t* kept = b.shared->rememberedCommands[c];
        // An option word of 0 means the position is kept. With any other value nothing is copied,
        // and what was remembered before stays as it was.
        if (options.word(boutro::kCommandCursorResetWord) == 0) kept[0] = b.work->savedCommandCursor[s];
        if (options.word(boutro::kListCursorResetWord) == 0) {
            kept[1] = b.work->techTopRow[s];
            kept[2] = b.work->techCursor[s];
            kept[3] = b.work->rememberedListEntry[s];
            // These two words belong to no single member; each pass of the loop writes the same
            // values again.
            b.shared->rememberedExtra[0] = b.work->rememberedExtra[0];
            b.shared->rememberedExtra[1] = b.work->rememberedExtra[1];
        }
    }
    b.wr8(flowimage::kMessageMarker, 0);
}

void bflow::finishBattleEnd(SceneBattle& b) {
    b.wr8(flowimage::kOutroCommandInput, 0);
    b.wr8(flowimage::kOutroObjectEnd, boutro::kObjectEnd);
    CommonData& common = b.gameWork->commonData;
    // Covers every character, not only those in the party, and raises an HP of exactly 0 to 1
    // before the outro starts.
    for (int c = 0; c < CommonData::kCharacters; ++c) {
        if (common.characters[c].hp() == 0) common.setHp(c, 1);
    }
    bflow::runBattleOutro(b);
}

void bflow::runBattleOutro(SceneBattle& b) {
    // References into the shared state: the changes to both words below are seen by
    // chooseOutroMusic and outlast this call.
    int32_t& f1 = b.shared->outroFlags[0];
    int32_t& f2 = b.shared->outroFlags[1];
    // Must come before the fade test and before chooseOutroMusic, which both read the first word.
    // With 0x60 in the first and 0x80 in the second, the first becomes 0x20 and the music does
    // fade.
    if ((f2 & boutro::kF2KeepMusicLevel) != 0) f1 &= ~boutro::kF1KeepMusic;
    if (b.rd8(flowimage::kOutroEventRunning) != 0) b.endLogicFrame();
    b.wr8(battleimage::kQueuedSound, 0);
    if ((f1 & boutro::kF1KeepMusic) == 0) b.sendPortCommand(boutro::kPortFade, boutro::kPortMusic, 0);
    b.wr8(flowimage::kOutroStart, 1);
    b.frameTick();
    // A frame tick follows each request and the effect between them, so one is in place for a
    // frame before the next overwrites it.
    boutro::screenRequest(b, boutro::kRequestFadeOut);
    b.frameTick();
    b.wr8(flowimage::kScreenEffect, boutro::kOutroEffect);
    b.wr8(flowimage::kScreenEffectStrength, boutro::kOutroEffectStrength);
    b.frameTick();
    boutro::screenRequest(b, boutro::kRequestRestore);
    b.frameTick();
    const bool escaped = b.play->vars[boutro::kOutcomeVariable] != 0;
    // Either bit of 0x11 lets events play. After an escape the escape event starts in both cases;
    // otherwise only bit 0x01 brings the full events, and 0x10 alone plays nothing.
    if ((f2 & boutro::kF2Events) != 0) {
        if ((f2 & boutro::kF2FullEvents) == 0 || escaped) {
            if (escaped) {
                b.wr8(flowimage::kEventDisplayStyle, 0);
                // Only started here: unlike playOutroEvents, this branch does not wait for the
                // event to end.
                bflow::startOutroEvent(b, boutro::kEscapeEvent);
            }
        } else {
            bflow::playOutroEvents(b);
        }
    }
    boutro::screenRequest(b, boutro::kRequestFieldBack);
    b.wr8(flowimage::kOutroDisplayDone, 1);
    b.frameTick();
    // Cleared only now, since the event choice above reads it, so its bits do not carry over to a
    // later outro.
    f2 = 0;
    bflow::chooseOutroMusic(b);
    b.wr8(flowimage::kOutroDisplayDone, 1);
    // The last frame of the battle.
    if (b.work->keepObjects == 0) b.screen.clearObjectList(true);
    // The last frame is stepped by hand, counter first, then vblank and the interrupt, in place of
    // another frameTick.
    b.wr8(flowimage::kFrameCounterOld, b.rd8(flowimage::kFrameCounterOld) + 1);
    b.vblank();
    b.frameInterrupt();
    // A message timer still requested at the end is set up here. The low byte of the speed option
    // picks the duration from the table.
    if (b.rd8(battleimage::kMessageTimerRequest) != 0) {
        b.wr8(flowimage::kMessageShownFlag, 1);
        b.wr8(battleimage::kMessageTimerRequest, b.rd8(flowimage::kMessageNextTimer));
        const uint32_t speed = static_cast<uint32_t>(b.gameWork->optionData.messageSpeed) & 0xFF;
        b.wr8(battleimage::kMessageTimer, b.rd8(battleimage::kMessageDurations + speed));
        b.wr8(battleimage::kMessageTimerRunning, b.rd8(battleimage::kMessageTimerRunning) + 1);
    }
}

void bflow::playOutroEvents(SceneBattle& b) {
    b.frameTick();
    b.wr8(flowimage::kColourLevelMask, boutro::kColourLevelEveryFourth);
    b.wr8(flowimage::kColourLevelForced, boutro::kColourLevelForce);
    // Events that are already running must finish before the outro's own event replaces them; 128
    // quiet ticks follow.
    bflow::waitEventsIdle(b);
    for (int i = 0; i < boutro::kOutroQuietTicks; ++i) b.frameTick();
    bflow::startOutroEvent(b, boutro::kOutroEvent);
    bflow::waitEventsIdle(b);
    // The music stop goes through the port's lock: the main thread's sound
    // loop may be stepping the port at the same time.
    boutro::portCommand4(b, boutro::kPortMusic, 0x00, 0xFF, 0);
    // There may be no port at all. The lock covers the map number and both updates together, so
    // the sound loop cannot step the port halfway through.
    if (SoundPort* port = soundPort()) {
        const std::lock_guard<std::recursive_mutex> lock(port->soundPortMutex);
        port->soundPortState.mapNumber = b.play->mapId;
        updatePortChannelFades();
        updatePortPitchRamps();
    }
}

void bflow::startOutroEvent(SceneBattle& b, int eventId) {
    boutro::portCommand4(b, boutro::kPortFadeAll, 0x00, 0xFF, 0);
    b.sendPortCommand(boutro::kPortMusic, boutro::kEventMusic, 0);
    b.setBattleEvent(eventId);
    // The count starts from 0, and after the scripts have started one more is added to whatever
    // they left. waitEventsIdle does not report idle while the count is above 0.
    b.wr8(battleimage::kEventBusyCount, 0);
    bevent::startEventScripts(b);
    b.wr8(battleimage::kEventBusyCount, b.rd8(battleimage::kEventBusyCount) + 1);
}

// Steps frames until the colour level has settled and no event is busy. At least one frame passes
// even when everything is idle already.
void bflow::waitEventsIdle(SceneBattle& b) {
    int frames = 0;
    auto oneFrame = [&b, &frames] {
        b.frameTick();
        b.waitFrame();
        b.waitNextFrame();
        ++frames;
    };
    // All four must be 0 at the same moment; one of them still set means another round.
    auto idle = [&b] {
        return b.rd8(flowimage::kColourLevelTransition) == 0 && b.rd8(battleimage::kEventFinished) == 0 &&
               b.rd8(battleimage::kEventBusyCount) == 0 && b.work->eventBusy == 0;
    };
    do {
        do {
            // The inner loop runs on while the colour level target is 2 or more, so idle is tested
            // only after that. Both loops share one frame count, which keeps the limit of 3600
            // frames valid for the whole wait.
            oneFrame();
        } while (b.rd8(flowimage::kColourLevelTarget) >= boutro::kLevelSettled && frames < boutro::kEventWaitLimit);
    } while (!idle() && frames < boutro::kEventWaitLimit);
    if (frames >= boutro::kEventWaitLimit) {
        std::fprintf(stderr, "battle: outro event did not end within %d frames; going on\n", boutro::kEventWaitLimit);
    }
}

void bflow::chooseOutroMusic(SceneBattle& b) {
    const int32_t f1 = b.shared->outroFlags[0];
    // The escape music is decided first: with outcome 1 and bit 0x20 clear, the keep-music bit is
    // not looked at.
    if (b.play->vars[boutro::kOutcomeVariable] == 1 && (f1 & boutro::kF1NoEscapeMusic) == 0) {
        bflow::playEscapeMusic(b);
        return;
    }
    if ((f1 & boutro::kF1KeepMusic) == 0) {
        b.wr8(flowimage::kMusicKeep, 0);
    } else {
        b.sendPortCommand(boutro::kPortReturnMusic, 0x00, 0);
    }
}

void bflow::playEscapeMusic(SceneBattle& b) {
    b.wr8(flowimage::kMusicKeep, 0);
    // The two fades around the start of the music carry a third parameter of 0xFF and so take the
    // four-byte way through portCommand4. They differ in their other parameters, so they cannot be
    // swapped.
    boutro::portCommand4(b, boutro::kPortFade, 0x00, 0x00, 0xFF);
    b.sendPortCommand(boutro::kPortMusicDirect, kEscapeMusic, 0);
    boutro::portCommand4(b, boutro::kPortFade, 0x80, 0xFF, 0xFF);
    boutro::portCommand4(b, boutro::kPortFadeB, 0x00, 0xFF, 0);
    boutro::portCommand4(b, boutro::kPortFadeC, 0x00, 0xFF, 0);
}

void bflow::releaseBattleTables(SceneBattle& b) {
    // Without a menu there are no effect sprites to hide, but the tables below are released all
    // the same.
    if (b.menu != nullptr) {
        for (EffectSpriteEntry& entry : b.menu->effectSprites) {
            entry.visible = 0;
            entry.cel = 0;
        }
    }
    BattleData& data = b.gameWork->battleData;
    data.playerTables.release();
    data.monsterTables.release();
    data.battleFlag = 0;
}
