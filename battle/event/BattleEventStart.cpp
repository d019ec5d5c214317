// The battle's display set-up at its start (the field's display taken over,
// the resets the frame services, event scripts and screen effects rely on,
// the window line tables, the saved colours and the music) and the
// selection of a battle event (its scripts, parameters, display registers,
// tile maps and effect colours).
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventStart.h"
#include "battle/event/ops/BattleColourOps.h"
#include "battle/frame/BattleFrameRoutine.h"
#include "core/PalAnimaChannel.h"
#include "core/PalAnimaMirror.h"
#include "core/map/Work20000.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2B000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/runtime/Bgr555.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "core/state/SharedStateData.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "sound/game/SoundPort.h"

namespace bevstart {

// Words it clears: the event display keep and layer-1 offsets, the message
// lock and the frame count.
constexpr int kShakeOffsetWords = 6;
// Bytes it sets, with their values.
struct StartByte {
    uint32_t address;
    uint8_t value;
};
constexpr StartByte kStartBytes[] = {
    {battleimage::kLevelCurrent, 8},          // colour level: full
    {battleimage::kLastMessageId, 0xFF},      // last message: none
    {battleimage::kTechNameShown, 0xFF},      // no technique name shown
    {evimage::kEventEffectMode, 8},            // event effect mode
    {battleimage::kPalAnimaSuspend, 0},        // palette animation runs
    {evimage::kLayerMask, 0xFF},              // layer mask: every layer
    {battleimage::kFrameAnimationMode, 0},    // no frame animation
    {battleimage::kFrameClearedFlag, 0},
    {battleimage::kEventBusyCount, 0},        // no event running
    {evimage::kChannels, 0},                  // channel 0 idle
    {evimage::kColourWindow, 0},
    {evimage::kWindowLogic, 0},
    {evimage::kWindowSetting5, 0},
};
constexpr uint8_t kColourLevelMaskValue = 7;  // colour levels step every eighth frame
constexpr int32_t kKeepWidePalAnima = 0x02;   // mapDisplayFlags bit 1: field channels past colour 255 stay
constexpr int kFieldChannels = 8;
constexpr int kBackgroundColours = 256;
constexpr int kLineOffsetCount = 8;
constexpr uint16_t kLineOffsetValue = 0xFF00;
constexpr int32_t kMapDisplaySecondHalf = 0x01;  // mapDisplayFlags bit 0
constexpr uint8_t kSecondHalfLayerMask = 0xFD;
constexpr int kWindowEdgeWords = 448;           // 224 lines of two windows
constexpr uint16_t kEmptyWindow = 0x00FF;       // left 0xFF, right 0: off
constexpr int kLineColourWords = 192;
constexpr int kSavedRow = 1;                    // paletteRowMap entry whose colours 8-15 events may change
constexpr int kSavedRowFirst = 8;
constexpr int kSavedColours = 8;
constexpr int kRowColours = 16;
// The field's layer-3 scroll words copied into every line group.
constexpr int kLineGroups = 32;
constexpr int kLineGroupBytes = 4;
// Music.
constexpr int32_t kKeepFieldMusic = 0x40;  // battle set-up bit: the field's music goes on
constexpr int kPortMusic = 0x14;
constexpr int kPortKeepMusic = 0x70;
// The colour-cycle position.
constexpr int kCycleRow = 5;         // paletteRowMap entry of the cycled row
constexpr int kCyclePositions = 14;
// Event selection.
constexpr int kTargetFamily = 136;   // 136-138: by the unit that is targeted
constexpr int kFamilyUnit = 7;
constexpr int kFamilyFirstTarget = 137;
constexpr int kFamilyOther = 138;
constexpr uint8_t kFieldLayerBit2 = 0x04;
constexpr uint8_t kMainLayersOff1 = 0xFD;  // clears bit 1 of the main-screen layers
constexpr int kMapNoMainLayers = 422;      // this map keeps its layers for one event
constexpr int kEventKeepsLayers = 64;
constexpr uint8_t kEventMainLayers = 0x13;
constexpr int kMapLineOffsetA = 160;
constexpr int kMapLineOffsetB = 161;
constexpr int kMapFamilyOffset = 479;
constexpr uint16_t kLineOffsetOnMaps = 0x4000;
constexpr uint16_t kFamilyOffset = 0x0100;
constexpr int kFamilyLast = 138;
constexpr int kEventTableBytes = 4;
constexpr int kEventParameterCount = 6;
constexpr uint32_t kEventIdMask = 0x7FFF;
constexpr uint8_t kParameterHighBit = 0x40;  // parameter 0 bit 6: the scratch word's high byte
constexpr uint8_t kColourLimitValue = 31;
constexpr uint8_t kEventDisplayShadow = 0x49;
constexpr int kEventDisplaySteps = 4;
constexpr uint16_t kEventScratchValue = 0x0400;
constexpr int kTileMapStarts[] = {0, 0x1000, 0x2000};
constexpr int kTileMapWords = 1024;
constexpr uint16_t kBlankTile = 0x00EE;
constexpr int kShownPageBytes = 4;
// The palette-animation record of an event.
constexpr int kPalRecordBytes = 8;
constexpr uint8_t kPalRecordLoad = 0x80;
// Effect colours.
constexpr int kEffectFirstA = 9;      // colours 9-11 of the battle row from entry 1
constexpr int kEffectFirstB = 13;     // colours 13-15 from entry 2
constexpr int kEffectColours = 3;
constexpr uint8_t kNoEntry = 0xFF;    // counts as entry 0

}  // namespace bevstart

void bevent::battleStartInit(SceneBattle& sb) {
    using namespace bevstart;
    sb.scrollFieldLayers();
    bevent::copyFieldDisplayState(sb);
    for (uint32_t address : kResetBytes) sb.wr8(address, 0);
    for (uint32_t address : kResetWords) sb.wr16(address, 0);
    for (int i = 0; i < kShakeOffsetWords; ++i) sb.wr16(kShakeOffsets + static_cast<uint32_t>(2 * i), 0);
    for (const StartByte& b : kStartBytes) sb.wr8(b.address, b.value);
    bevent::findCyclePosition(sb);
    sb.wr8(kColourLevelMask, kColourLevelMaskValue);
    if ((sb.shared->mapDisplayFlags & kKeepWidePalAnima) == 0) {
        for (int c = 0; c < kFieldChannels; ++c) {
            PalAnimaChannel& channel = sb.gameWork->commonData.palAnimaChannels[c];
            if (channel.firstColour >= kBackgroundColours) channel.type = 0;
        }
    }
    for (int i = 0; i < kLineOffsetCount; ++i) sb.wr16(kLineOffsetWords + static_cast<uint32_t>(2 * i), kLineOffsetValue);
    sb.wr8(evimage::kWindowSetting1, 0);
    sb.wr8(evimage::kWindowSetting2, 0);
    if ((sb.shared->mapDisplayFlags & kMapDisplaySecondHalf) != 0) sb.wr8(evimage::kLayerMask, kSecondHalfLayerMask);
    bframe::savePalAnimaTypes(sb);
    for (int i = 0; i < kWindowEdgeWords; ++i) {
        sb.wr16(evimage::kWindowEdges + static_cast<uint32_t>(2 * i), kEmptyWindow);
        sb.wr16(evimage::kWindowEdgesOdd + static_cast<uint32_t>(2 * i), kEmptyWindow);
    }
    for (int i = 0; i < kLineColourWords; ++i) sb.wr16(evimage::kLineColourBytes + static_cast<uint32_t>(2 * i), 0);
    BattleData& data = sb.gameWork->battleData;
    const int first = kRowColours * data.paletteRowMap[kSavedRow] + kSavedRowFirst;
    for (int i = 0; i < kSavedColours; ++i) {
        const int index = first + i;
        // A row number outside the bank keeps the colour saved before.
        if (index >= 0 && index < CommonData::kPaletteColors) data.savedRowColors[i] = sb.gameWork->commonData.paletteBanks[0][index];
    }
    bevent::playBattleMusic(sb);
}

void bevent::copyFieldDisplayState(SceneBattle& b) {
    using namespace bevstart;
    uint8_t scroll[kLineGroupBytes];
    b.image->readBytes(kFieldLayer3Scroll, scroll, sizeof scroll);
    for (int g = 0; g < kLineGroups; ++g) b.image->writeBytes(kLineGroupScroll + static_cast<uint32_t>(kLineGroupBytes * g), scroll, sizeof scroll);
    b.restoreDisplayShadows();
}

void bevent::playBattleMusic(SceneBattle& b) {
    using namespace bevstart;
    if ((b.shared->battleSetup & kKeepFieldMusic) == 0) {
        // Music 0 would stop the field's music and leave the fight silent:
        // a battle nobody chose a music for plays the ordinary one.
        const int chosen = b.gameWork->battleData.battleMusicId & 0xFF;
        b.wr8(kMusicPortCopy, 0xFF);
        b.sendPortCommand(kPortMusic, chosen != 0 ? chosen : bevent::kOrdinaryBattleMusic, 0);
    } else {
        b.sendPortCommand(kPortKeepMusic, 1, 0);
    }
}

void bevent::findCyclePosition(SceneBattle& sb) {
    using namespace bevstart;
    const int row = sb.gameWork->battleData.paletteRowMap[kCycleRow];
    int position = 0;
    for (int i = 0; i < kCyclePositions; ++i) {
        const int index = kRowColours * row + 1 + i;
        if (index < 0 || index >= CommonData::kPaletteColors) break;
        const cocos2d::Color4B& c = sb.gameWork->commonData.paletteBanks[0][index];
        const uint32_t word = static_cast<uint32_t>((c.r >> 3) | ((c.g >> 3) << 5) | ((c.b >> 3) << 10));
        if (word == sb.rd16(battleimage::kLevelColours + static_cast<uint32_t>(2 * i))) {
            position = i;
            break;
        }
    }
    sb.wr8(battleimage::kCyclePosition, static_cast<uint32_t>(position));
}

void SceneBattle::ownSetBattleEvent(int eventId) {
    using namespace bevstart;
    int id = eventId;
    if (id == kTargetFamily) {
        if (work->otherTargets()[0] == kFamilyUnit) {
            id = kTargetFamily;
        } else {
            id = work->firstTarget() == kFamilyUnit ? kFamilyFirstTarget : kFamilyOther;
        }
    }
    wr16(battleimage::kBattleEventId, static_cast<uint32_t>(id));
    for (uint32_t address : kEventResetBytes) wr8(address, 0);
    const bool ordinary = evimage::isOrdinaryEvent(id);
    const int map = play->mapId;
    if (ordinary) {
        if ((shared->mapDisplayFlags & kMapDisplaySecondHalf) != 0) {
            bevent::loadEventPalAnima(*this);
            wr8(evimage::kMainLayers, rd8(evimage::kMainLayers) & kMainLayersOff1);
        } else {
            if (((rd8(battleimage::kFieldMainLayers) | rd8(battleimage::kFieldSubLayers)) & kFieldLayerBit2) != 0) {
                bevent::loadEventPalAnima(*this);
                eventDisplayActive = 1;
            }
            if (!(map == kMapNoMainLayers && id == kEventKeepsLayers)) wr8(evimage::kMainLayers, kEventMainLayers);
        }
        uint16_t v = 0;
        if (map == kMapLineOffsetA || map == kMapLineOffsetB) v = kLineOffsetOnMaps;
        else if (map == kMapFamilyOffset && id >= kTargetFamily && id <= kFamilyLast) v = kFamilyOffset;
        wr8(evimage::kColourMathControl, v & 0xFF);
        wr8(evimage::kColourMathLayers, v >> 8);
        if (map == kMapNoMainLayers) {
            wr8(evimage::kMainLayers, rd8(evimage::kMainLayers) & 0xFE);
            wr8(evimage::kSubLayers, rd8(evimage::kSubLayers) & 0xFE);
            wr8(evimage::kLayerMask, id == kEventKeepsLayers ? 0xFF : (rd8(evimage::kLayerMask) & 0xFE));
        }
    }
    // Ids past the table's end (only a bad caller passes them) read as no
    // scripts and entry 0 rather than bytes outside the image.
    const uint64_t table = evimage::kEventTable + static_cast<uint64_t>(kEventTableBytes) * static_cast<uint32_t>(id);
    const bool inTable = id >= 0 && MemoryImage::contains(table, kEventTableBytes);
    for (int i = 0; i < kEventTableBytes; ++i) {
        const uint32_t fallback = i < 2 ? 0xFF : 0;
        wr8(evimage::kChannelScripts + static_cast<uint32_t>(i), inTable ? rd8(static_cast<uint32_t>(table) + i) : fallback);
    }
    for (int i = 0; i < kShownPageBytes; ++i) wr8(evimage::kShownPage + static_cast<uint32_t>(i), 0xFF);
    bevent::loadEventParameters(*this, id);
    const uint32_t high = (rd8(evimage::kEventParameterBytes) & kParameterHighBit) != 0 ? 0x100 : 0;
    wr16(evimage::kScratchWord, rd8(evimage::kEventParameterBytes + 1) + high);
    wr8(evimage::kEventColourLimit, kColourLimitValue);
    if (!ordinary) return;
    eventDisplayActive = 1;
    wr8(evimage::kDisplayShadow, kEventDisplayShadow);
    for (int i = 0; i < kEventDisplaySteps; ++i) wr8(evimage::kEventDisplayCount, rd8(evimage::kEventDisplayCount) + 1);
    wr16(evimage::kScratchWord, kEventScratchValue);
    for (int start : kTileMapStarts) bevent::fillEventTileMap(*this, start);
    bevent::applyEffectColors(*this);
    events.eventFlashPending = 1;
    events.colorMathForced = 0;
    events.flashPhase = 0;
    flashStep = 0;
}

void bevent::loadEventPalAnima(SceneBattle& b) {
    using namespace bevstart;
    const int offset = b.palAnimaTableOffset();
    if (b.rd8(battleimage::kPalTableFlag) != 0) return;
    for (int i = 0; i < kPalRecordBytes; ++i) {
        b.wr8(battleimage::kPalRecordBytes + static_cast<uint32_t>(i), b.rd8(evimage::kEventPalAnimaTable + static_cast<uint32_t>(offset + i)));
    }
    b.wr8(battleimage::kPalRecordStep, b.rd8(battleimage::kPalTableStep));
    b.wr8(battleimage::kPalRecordFlags, b.rd8(battleimage::kPalRecordFlags) | kPalRecordLoad);
}

void bevent::fillEventTileMap(SceneBattle& b, int start) {
    using namespace bevstart;
    for (int i = 0; i < kTileMapWords; ++i) {
        const uint32_t at = static_cast<uint32_t>(start + 2 * i);
        b.wr16(evimage::kEventTileMaps + at, kBlankTile);
        b.wr16(evimage::kEventTileMapsB + at, kBlankTile);
    }
}

void bevent::loadEventParameters(SceneBattle& b, int eventId) {
    using namespace bevstart;
    const uint64_t at = evimage::kEventParameters +
                        static_cast<uint64_t>(kEventParameterCount) * (static_cast<uint32_t>(eventId) & kEventIdMask);
    // The masked id reaches past the battle data for ids of 5,000 and more:
    // those read as zero parameters.
    const bool inside = MemoryImage::contains(at, kEventParameterCount);
    if (!inside) cocos2d::logOnce(cocos2d::StringUtils::format(
        "battle event: parameters of event %d lie outside the image; zeros used", eventId));
    for (int i = 0; i < kEventParameterCount; ++i) {
        b.wr8(evimage::kEventParameterBytes + static_cast<uint32_t>(i), inside ? b.rd8(static_cast<uint32_t>(at) + i) : 0);
    }
}

void bevent::applyEffectColors(SceneBattle& sb) {
    using namespace bevstart;
    CommonData& common = sb.gameWork->commonData;
    const int row = sb.gameWork->battleData.paletteRowMap[kSavedRow];
    const int firsts[2] = {kEffectFirstA, kEffectFirstB};
    for (int e = 0; e < 2; ++e) {
        uint32_t entry = sb.rd8(evimage::kEffectColourEntries + static_cast<uint32_t>(e));
        if (entry == kNoEntry) entry = 0;
        for (int k = 0; k < kEffectColours; ++k) {
            const uint16_t w = bevent::effectColourWord(sb, entry, k + 1);
            int r = 0, g = 0, b = 0;
            bgr555ToRgb(w, r, g, b);
            const int index = kRowColours * row + firsts[e] + k;
            if (index < 0 || index >= CommonData::kPaletteColors) continue;
            const cocos2d::Color4B colour(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
            for (auto& bank : common.paletteBanks) bank[index] = colour;
        }
    }
    mirrorPalAnimaColours(common);
}
