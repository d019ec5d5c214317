// The battle event colour, palette and screen ops: colour copy, the flip
// and swap of the units' sprite palettes, the circle window kind, the
// screen shake, the decoding of the sequences' screen-effect block, and the
// whitening and cycle-colour routines the effect op hands over to.
#include <cstdint>
#include <utility>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleTableAccess.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/ops/BattleColourOpAddresses.h"
#include "battle/event/ops/BattleColourOps.h"
#include "battle/frame/BattleObjectUpdateAddresses.h"
#include "core/PalAnimaMirror.h"
#include "core/PalAnimaSteps.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/runtime/Bgr555.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/SharedStateData.h"

namespace bcolourops {

constexpr int kRowColours = 16;
constexpr int kRowShift = 4;
constexpr int kSpriteRowFirst = 8;    // console rows 8-15 are sprite palettes
constexpr int kSpriteColours = 256;   // sprite palette s starts at bank colour 256 + 16s
constexpr int kMirroredColours = 2;   // copies into colours 0 and 1 refresh the mirrored colours
constexpr uint8_t kPaletteFlipBit = 0x08;  // OBJ attribute bit 3: sprite palette p <-> p XOR 4
constexpr int kKeepWidePalAnima = 0x02;    // map display flags bit 1: field channel 7 is in use
constexpr int kSwappedChannel = 7;
constexpr int kChannelRowShift = 4;        // bits 4-7 of a channel's first colour: its palette row
constexpr int32_t kChannelRowBits = 0xF0;
constexpr int kSpritePaletteRows = 8;      // paletteRowMap 8-15: the sprite palettes
constexpr int kSwapPaletteFlip = 4;        // the sprite palette set of the other half
constexpr int kSwapFirstA = 13;            // rows 13-15 trade with rows 9-11
constexpr int kSwapFirstB = 9;
constexpr int kSwapRows = 3;
constexpr uint8_t kShakeStop = 0x80;       // op 0xC0's first byte: stop the shake
constexpr int kShakeOperands = 8;
constexpr int kCircleKindShift = 4;

// The screen-effect block.
constexpr int kModeShift = 4;
constexpr int kLastGradientMode = 3;
constexpr int kShakeMode = 4;
constexpr int kShakeOffMode = 5;
constexpr int kGradientModeBytes = 16;
constexpr int kGradientShapeBytes = 8;
constexpr uint8_t kGradientTypeLight = 0x50;  // p1 bit 6 set
constexpr uint8_t kGradientTypeDark = 0x40;
constexpr uint8_t kP1Mirror = 0x40;        // p1 bit 6: lighter type, ends exchanged
constexpr uint8_t kP1Saturate = 0x80;      // p1 bit 7: ends pushed to 0x80
constexpr uint8_t kGradientEndValue = 0x80;
constexpr int kGradientLevelMask = 7;
constexpr uint32_t kRecordShape = 1;       // offsets in a gradient record
constexpr uint32_t kRecordStep = 3;
constexpr uint32_t kRecordColours = 4;
constexpr uint32_t kRecordLevel = 6;
constexpr uint32_t kRecordEnds = 7;        // two bytes
constexpr int kShakePeriodMask = 7;
constexpr int kShakeStepShift = 5;
constexpr int kShakeLayerMask = 3;

// Cycle colours: the 48 colours 32-79 park at 80-127 while the battle's
// own cycle colours take their place.
constexpr int kCycleFirst = 32;
constexpr int kCycleCount = 48;
constexpr int kCycleParked = 80;
constexpr int kCycleChannels = 3;          // channels 0-2 parked, 3-5 loaded
constexpr int32_t kCycleType = 0x30;       // the palette-animation kind the cycle channels run
constexpr int64_t kCycleColoursOffset = 288;  // in LassScreenCol2.dat
constexpr uint8_t kCycleSavedType = 48;
constexpr int kWhiteRow = 2;               // paletteRowMap [2]: six rows whitened
constexpr int kWhiteColours = 96;
constexpr int kDarkenedFirst = 9;          // sprite palettes 9-11 blackened
constexpr int kWhitenedFirst = 13;         // sprite palettes 13-15 whitened
constexpr int kTouchedRows = 3;

const cocos2d::Color4B kWhite(255, 255, 255, 255);
const cocos2d::Color4B kBlack(0, 0, 0, 255);

bool inBank(int64_t index) { return index >= 0 && index < CommonData::kPaletteColors; }

// Writes one colour into all three banks; a place outside the banks is
// left alone.
void setBankColour(CommonData& common, int64_t index, cocos2d::Color4B colour) {
    if (!inBank(index)) return;
    for (auto& bank : common.paletteBanks) bank[index] = colour;
}

// Bank colour of console colour number q (row q >> 4, entry q & 15);
// -1 when the row map points outside the banks.
int64_t consoleColourIndex(const GameWork& g, uint32_t q) {
    const int row = static_cast<int>(q >> kRowShift) & 0x0F;
    const int64_t index = static_cast<int64_t>(kRowColours) * g.battleData.paletteRowMap[row] + (q & 0x0F) +
                          (row >= kSpriteRowFirst ? kSpriteColours : 0);
    return inBank(index) ? index : -1;
}

int64_t spritePaletteStart(const GameWork& g, int row) {
    return kSpriteColours + static_cast<int64_t>(kRowColours) * g.battleData.paletteRowMap[row];
}

void fillSpritePalette(CommonData& common, int64_t first, cocos2d::Color4B colour) {
    for (int c = 0; c < kRowColours; ++c) setBankColour(common, first + c, colour);
}

cocos2d::Color4B colourFromWord(uint16_t w) {
    int r = 0, g = 0, b = 0;
    bgr555ToRgb(w, r, g, b);
    return cocos2d::Color4B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
}

constexpr int64_t kEffectEntryBytes = 8;  // BgEffectColor.bin: four BGR555 words an entry

}  // namespace bcolourops

// Word `word` of effect colour entry `entry`; the entry number comes from
// the event and sequence data, so a word past the end of the file reads 0
// (black) instead of running past it.
uint16_t bevent::effectColourWord(const SceneBattle& b, uint32_t entry, int word) {
    return tableWord(b.bgEffectColors, bcolourops::kEffectEntryBytes * entry + 2 * static_cast<int64_t>(word));
}

void bevent::eventOpCopyColor(SceneBattle& b, int) {
    using namespace bcolourops;
    CommonData& common = b.gameWork->commonData;
    const uint32_t d = static_cast<uint32_t>(bevent::eventOperand(b, 1));
    const int64_t from = consoleColourIndex(*b.gameWork, static_cast<uint32_t>(bevent::eventOperand(b, 0)));
    const int64_t to = consoleColourIndex(*b.gameWork, d);
    if (from >= 0 && to >= 0) {
        for (auto& bank : common.paletteBanks) bank[to] = bank[from];
    }
    if (d < kMirroredColours) mirrorPalAnimaColours(common);
    bevent::setEventPc(b, bevent::eventPc(b) + 1);
}

void bevent::eventOpSetCircleKind(SceneBattle& b, int) {
    using namespace bcolourops;
    const uint32_t o = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    b.wr8(colourops::kCircleWindowKinds + (o & 1), o >> kCircleKindShift);
}

void bevent::eventOpScreenShake(SceneBattle& sb, int) {
    using namespace bcolourops;
    using namespace scanimage;
    const uint32_t b0 = static_cast<uint32_t>(bevent::eventOperand(sb, 0));
    if ((b0 & kShakeStop) != 0) {
        sb.wr8(kShakeGenerator1 + kGenEnable, 0);
        sb.wr8(kShakeGenerator2 + kGenEnable, 0);
        sb.wr8(kShakeRouting, 0);
    } else {
        auto b = [&sb](int k) { return static_cast<uint32_t>(bevent::eventOperand(sb, k)); };
        sb.wr8(kShakeGenerator1 + kGenPhaseCounter, 0);
        sb.wr8(kShakeGenerator1 + kGenAmplitudeCounter, 0);
        sb.wr8(kShakeGenerator2 + kGenPhaseCounter, 0);
        sb.wr8(kShakeGenerator2 + kGenAmplitudeCounter, 0);
        sb.wr8(kShakeGenerator1 + kGenPhasePeriod, 1);
        sb.wr8(kShakeGenerator2 + kGenPhasePeriod, 1);
        sb.wr8(kShakeGenerator1 + kGenAmplitude, b(1));
        sb.wr8(kShakeGenerator1 + kGenTargetAmplitude, b(2));
        sb.wr8(kShakeGenerator1 + kGenAmplitudePeriod, b(3));
        sb.wr8(kShakeGenerator2 + kGenAmplitude, b(4));
        sb.wr8(kShakeGenerator2 + kGenTargetAmplitude, b(5));
        sb.wr8(kShakeGenerator2 + kGenAmplitudePeriod, b(6));
        sb.wr8(kShakeRouting, b(7));
        sb.wr8(kShakeGenerator1 + kGenEnable, b(1) | b(2));
        sb.wr8(kShakeGenerator2 + kGenEnable, b(4) | b(5));
    }
    bevent::setEventPc(sb, bevent::eventPc(sb) + kShakeOperands - 1);
}

void bevent::eventOpToggleUnitPalettes(SceneBattle& b, int) {
    using namespace bcolourops;
    b.wr8(objupdate::kNoPartyPulse, b.rd8(objupdate::kNoPartyPulse) + 1);
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        const uint32_t at = objupdate::kSpriteAttribute + static_cast<uint32_t>(u);
        b.wr8(at, b.rd8(at) ^ kPaletteFlipBit);
    }
    b.wr8(colourops::kExtraObjAttribute, b.rd8(colourops::kExtraObjAttribute) ^ kPaletteFlipBit);
    bevent::setEventPc(b, bevent::eventPc(b) - 1);
}

void bevent::eventOpSwapSpritePalettes(SceneBattle& sb, int) {
    using namespace bcolourops;
    const int32_t* rows = sb.gameWork->battleData.paletteRowMap;
    sb.wr8(objupdate::kNoPartyPulse, 0);
    if ((sb.shared->mapDisplayFlags & kKeepWidePalAnima) != 0) {
        PalAnimaChannel& channel = sb.gameWork->commonData.palAnimaChannels[kSwappedChannel];
        const int32_t row = (channel.firstColour & kChannelRowBits) >> kChannelRowShift;
        for (int i = 0; i < kSpritePaletteRows; ++i) {
            if (rows[kSpriteRowFirst + i] != row) continue;
            const int32_t other = rows[kSpriteRowFirst + (i ^ kSwapPaletteFlip)] & 0x0F;
            channel.firstColour = (channel.firstColour & ~kChannelRowBits) | (other << kChannelRowShift);
            break;
        }
    }
    CommonData& common = sb.gameWork->commonData;
    for (int j = 0; j < kSwapRows; ++j) {
        const int64_t a = spritePaletteStart(*sb.gameWork, kSwapFirstA + j);
        const int64_t b = spritePaletteStart(*sb.gameWork, kSwapFirstB + j);
        if (!inBank(a) || !inBank(a + kRowColours - 1) || !inBank(b) || !inBank(b + kRowColours - 1)) continue;
        for (auto& bank : common.paletteBanks) {
            for (int c = 0; c < kRowColours; ++c) std::swap(bank[a + c], bank[b + c]);
        }
    }
    bevent::setEventPc(sb, bevent::eventPc(sb) - 1);
}

namespace bcolourops {

// Modes 0-3: the two gradient records from the mode's shapes and p1.
void decodeGradient(SceneBattle& b, uint32_t mode, uint32_t p1) {
    using namespace colourops;
    const uint32_t records[2] = {kGradientRecord1, kGradientRecord2};
    for (int r = 0; r < 2; ++r) {
        const uint32_t shape = kGradientShapes + kGradientModeBytes * mode + static_cast<uint32_t>(kGradientShapeBytes * r);
        for (int i = 0; i < kGradientShapeBytes; ++i) b.wr8(records[r] + kRecordShape + static_cast<uint32_t>(i), b.rd8(shape + static_cast<uint32_t>(i)));
    }
    const uint32_t e = (p1 >> 3) & kGradientLevelMask;
    for (uint32_t record : records) {
        b.wr8(record, (p1 & kP1Mirror) != 0 ? kGradientTypeLight : kGradientTypeDark);
        b.wr8(record + kRecordLevel, p1 & kGradientLevelMask);
    }
    b.wr8(kGradientRecord1 + kRecordColours, b.rd8(kGradientColours + 4 * e));
    b.wr8(kGradientRecord1 + kRecordColours + 1, b.rd8(kGradientColours + 4 * e + 1));
    b.wr8(kGradientRecord2 + kRecordColours, b.rd8(kGradientColours + 4 * e + 2));
    b.wr8(kGradientRecord2 + kRecordColours + 1, b.rd8(kGradientColours + 4 * e + 3));
    b.wr8(kGradientRecord1 + kRecordStep, b.rd8(kGradientSteps + 2 * e));
    b.wr8(kGradientRecord2 + kRecordStep, b.rd8(kGradientSteps + 2 * e + 1));
    const bool saturate = (p1 & kP1Saturate) != 0;
    const bool mirror = (p1 & kP1Mirror) != 0;
    for (uint32_t record : records) {
        for (uint32_t k = 0; k < 2; ++k) {
            const uint32_t at = record + kRecordEnds + k;
            const uint32_t v = b.rd8(at);
            if (saturate && mirror && v == 0) b.wr8(at, kGradientEndValue);
            if (saturate && !mirror && v != 0) b.wr8(at, kGradientEndValue);
        }
        if (mirror) {
            const uint32_t first = b.rd8(record + kRecordEnds);
            b.wr8(record + kRecordEnds, b.rd8(record + kRecordEnds + 1));
            b.wr8(record + kRecordEnds + 1, first);
        }
    }
    b.wr8(kGradientRequests, b.rd8(kGradientRequests) + 1);
}

void stopShake(SceneBattle& b) {
    b.wr8(scanimage::kShakeGenerator1 + scanimage::kGenEnable, 0);
    b.wr8(scanimage::kShakeGenerator2 + scanimage::kGenEnable, 0);
    b.wr8(scanimage::kShakeRouting, 0);
}

// Mode 4: both shakers from the packed bytes (p1/p2 shaker 1, p3/p4 shaker 2).
void decodeShake(SceneBattle& b, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4) {
    using namespace scanimage;
    using namespace colourops;
    stopShake(b);
    const uint32_t gens[2] = {kShakeGenerator1, kShakeGenerator2};
    const uint32_t periods[2] = {p1, p3};
    const uint32_t strengths[2] = {p2, p4};
    for (int k = 0; k < 2; ++k) {
        b.wr8(gens[k] + kGenPhasePeriod, b.rd8(kShakeReseedPeriods + ((periods[k] >> 2) & kShakePeriodMask)));
        b.wr8(gens[k] + kGenPhaseCounter, 0);
        b.wr8(gens[k] + kGenAmplitudePeriod, b.rd8(kShakeStepPeriods + (periods[k] >> kShakeStepShift)));
        b.wr8(gens[k] + kGenAmplitudeCounter, 0);
        b.wr8(gens[k] + kGenTargetAmplitude, strengths[k] & 0x0F);
        b.wr8(gens[k] + kGenAmplitude, strengths[k] >> 4);
    }
    b.wr8(kShakeLayerScratch, b.rd8(kShakeLayersX + (p1 & kShakeLayerMask)));
    b.wr8(kShakeRouting, b.rd8(kShakeLayersY + (p3 & kShakeLayerMask)) | b.rd8(kShakeLayerScratch));
    b.wr8(kShakeGenerator1 + kGenEnable, p1 & kShakeLayerMask);
    b.wr8(kShakeGenerator2 + kGenEnable, p3 & kShakeLayerMask);
}

}  // namespace bcolourops

void bevent::setScreenEffectParams(SceneBattle& b) {
    using namespace bcolourops;
    const uint32_t block = colourops::kScreenEffectBlock;
    const uint32_t mode = b.rd8(block) >> kModeShift;
    const uint32_t p1 = b.rd8(block + 1), p2 = b.rd8(block + 2), p3 = b.rd8(block + 3), p4 = b.rd8(block + 4);
    if (mode <= kLastGradientMode) {
        decodeGradient(b, mode, p1);
    } else if (mode == kShakeMode) {
        decodeShake(b, p1, p2, p3, p4);
    } else if (mode == kShakeOffMode) {
        stopShake(b);
    }
}

void bevent::whitenRowsDarkenSprites(SceneBattle& b) {
    using namespace bcolourops;
    CommonData& common = b.gameWork->commonData;
    const int64_t first = static_cast<int64_t>(kRowColours) * b.gameWork->battleData.paletteRowMap[kWhiteRow];
    for (int c = 0; c < kWhiteColours; ++c) setBankColour(common, first + c, kWhite);
    for (int j = 0; j < kTouchedRows; ++j) fillSpritePalette(common, spritePaletteStart(*b.gameWork, kDarkenedFirst + j), kBlack);
}

void bevent::whitenSpritePalettes(SceneBattle& b) {
    using namespace bcolourops;
    for (int j = 0; j < kTouchedRows; ++j) fillSpritePalette(b.gameWork->commonData, spritePaletteStart(*b.gameWork, kWhitenedFirst + j), kWhite);
}

void bevent::parkCycleColors(SceneBattle& b) {
    using namespace bcolourops;
    CommonData& common = b.gameWork->commonData;
    for (int i = 0; i < kCycleCount; ++i) {
        setBankColour(common, kCycleParked + i, common.paletteBanks[palanima::kSourceBank][kCycleFirst + i]);
        setBankColour(common, kCycleFirst + i, kBlack);
    }
    for (int k = 0; k < kCycleChannels; ++k) {
        PalAnimaChannel& channel = common.palAnimaChannels[k];
        channel = common.palAnimaChannels[kCycleChannels + k];
        channel.firstColour += kCycleCount;
        channel.type = kCycleType;
    }
    for (int k = 0; k < kCycleChannels; ++k) {
        b.wr8(battleimage::kSavedPalAnimaTypes + static_cast<uint32_t>(k), kCycleSavedType);
        b.wr8(battleimage::kSavedPalAnimaTypes + static_cast<uint32_t>(kCycleChannels + k), 0);
    }
    b.wr8(scanimage::kLineWaveClear, 0);
    b.wr8(battleimage::kPalAnimaSuspended, b.rd8(battleimage::kPalAnimaSuspended) + 1);
}

// The 48 colours are BGR555 words read like every other colour of the
// battle (low byte first, five bits each of red, green and blue).
void bevent::loadCycleColors(SceneBattle& b) {
    using namespace bcolourops;
    CommonData& common = b.gameWork->commonData;
    b.wr8(scanimage::kLineWaveClear, b.rd8(scanimage::kLineWaveClear) + 1);
    b.wr8(battleimage::kFramesForUpload, b.rd8(battleimage::kFramesForUpload) + 1);
    for (int i = 0; i < kCycleCount; ++i) {
        const uint16_t w = tableWord(b.effectTables.lassScreenColours, kCycleColoursOffset + 2 * i);
        setBankColour(common, kCycleFirst + i, colourFromWord(w));
    }
    for (int k = kCycleChannels; k < 2 * kCycleChannels; ++k) {
        PalAnimaChannel& channel = common.palAnimaChannels[k];
        channel = common.palAnimaChannels[k - kCycleChannels];
        channel.firstColour -= kCycleCount;
        channel.type = kCycleType;
        channel.tick = 0;
        channel.period = 1;
    }
    for (int k = 0; k < kCycleChannels; ++k) {
        b.wr8(battleimage::kSavedPalAnimaTypes + static_cast<uint32_t>(kCycleChannels + k), kCycleSavedType);
    }
    b.wr8(battleimage::kPalAnimaSuspended, b.rd8(battleimage::kPalAnimaSuspended) + 1);
}
