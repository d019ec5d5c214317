// Op 0x80 of the battle event scripts: a bundle of small fixed screen
// effects picked by one operand byte: gradients for the fixed-colour
// tables, preset triangle shapes, the scanline clear, the 16-piece sprite,
// the layer bob, the sine line-shift table, falling particles and palette
// helpers.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/layers/BattleScanlineOps.h"
#include "battle/event/ops/BattleColourOpAddresses.h"
#include "battle/event/ops/BattleColourOps.h"
#include "battle/event/ops/BattleEffectOp.h"
#include "core/map/Work22000.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2C000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace beffectop {

using namespace colourops;

constexpr int kSubCodeMask = 0x7F;           // bit 7 of the operand is ignored
constexpr uint32_t kShortGradientLines = 4;  // line count of sub-codes 0 and 14
constexpr uint32_t kLongGradientLines = 20;  // line count of sub-code 19
constexpr uint8_t kBlueBit = 0x80;           // colour value channel bits
constexpr uint8_t kGreenBit = 0x40;
constexpr uint8_t kRedBit = 0x20;
constexpr uint32_t kAllChannelsDark = 0xE0;  // every channel bit, intensity 0
constexpr int kGradientRise = 16;            // entries 0-15 rise, 16-31 fall
constexpr uint32_t kEntryBytes = 4;
constexpr uint32_t kValueByte = 1;
constexpr int kGradientValues = 3 * kGradientEntries;

// Triangle vertex set 0: A, B, C as (x, y) bytes. The two vertex sets
// interleave byte by byte, so the byte after each of set 0's is set 1's and
// every change here stays inside its own byte.
struct Vertex {
    uint32_t x, y;
};
constexpr Vertex kTallTriangle[3] = {{0x80, 0}, {0x80, 0xD4}, {0x80, 0xD4}};
constexpr Vertex kWideTriangle[3] = {{0, 1}, {0, 0x9F}, {0xC0, 0x50}};
constexpr uint32_t kWidenRight = 2;   // sub-code 3: B.x += 2, C.x -= 3
constexpr uint32_t kWidenLeft = 3;
constexpr uint32_t kOpenStep = 2;     // sub-code 7: A.y += 2, B.y -= 2

// The 16-piece sprite.
constexpr int kPieces = 16;
constexpr uint32_t kFirstPieceEntry = 4;
constexpr uint32_t kMovedBytes = 0x1B0;
constexpr uint32_t kSizesMovedBytes = 0x1B;
constexpr uint8_t kAllLarge = 0xAA;          // every entry large, x high bit 0
constexpr uint8_t kPiecePriority = 0x30;
constexpr uint32_t kLastShownY = 0xD4;       // rows below 0xD5 show on the screen
constexpr uint32_t kWrappedShownY = 0xF0;    // with the high bit, rows 0xF0-0xFF are just above
constexpr uint8_t kHiddenY = 0xF0;

// The sine line-shift table: four periods of amplitude 12.
constexpr int kLineShiftBytes = 256;
constexpr uint32_t kLineShiftAmplitude = 12;
constexpr uint32_t kAngleStep = 4;
constexpr uint32_t kHalfTurn = 0x80;

constexpr uint8_t kRangeOn = 0x80;
constexpr uint32_t kRangeLimit = 0x80;         // sub-code 17: count = 0x80 - first colour byte, as a byte
constexpr int kRangeChannels[2] = {10, 11};
constexpr uint32_t kPoint0Top = 0x31;           // sub-code 18: y clamped to 0x31-0xD4
constexpr uint32_t kPoint0Bottom = 0xD4;
constexpr uint32_t kParticleStart = 0x0060;     // sub-code 20
constexpr uint32_t kParticleFrameCount = 0x0040;
constexpr int kParticleDraws = 3;
constexpr uint32_t kParticleFall = 16;
constexpr int kFirstMonsterUnit = 3;

}  // namespace beffectop

void bevent::effectGradient(SceneBattle& b, uint32_t lines) {
    using namespace beffectop;
    uint32_t darkness = b.rd8(kGradientDarkness);
    if (darkness != 0) b.wr8(kGradientDarkness, --darkness);
    for (int j = 0; j < kGradientEntries; ++j) {
        const uint32_t t = j < kGradientRise ? 2 * static_cast<uint32_t>(j) : 2 * static_cast<uint32_t>(kGradientEntries - 1 - j);
        const uint32_t v = darkness > t ? 0 : t - darkness;
        const uint32_t entry = kEntryBytes * static_cast<uint32_t>(j);
        const uint32_t bits[3] = {kBlueBit, kGreenBit, kRedBit};
        for (uint32_t table = 0; table < 3; ++table) {
            const uint32_t at = kGradientTables + kGradientTableBytes * table + entry;
            b.wr8(at, lines);
            b.wr8(at + kValueByte, v | bits[table]);
        }
    }
}

namespace beffectop {

uint32_t vertexX(int k) { return efximage::kTriangleSetX + efximage::kVertexStride * static_cast<uint32_t>(k); }
uint32_t vertexY(int k) { return efximage::kTriangleSetY + efximage::kVertexStride * static_cast<uint32_t>(k); }

void setVertexSet(SceneBattle& b, const Vertex (&set)[3]) {
    for (int k = 0; k < 3; ++k) {
        b.wr8(vertexX(k), set[k].x);
        b.wr8(vertexY(k), set[k].y);
    }
}

void addToVertexByte(SceneBattle& b, uint32_t at, uint32_t delta) { b.wr8(at, (b.rd8(at) + delta) & 0xFF); }

void rotateGradientValues(SceneBattle& b) {
    const uint32_t first = b.rd8(kGradientTables + kValueByte);
    for (int i = 0; i + 1 < kGradientValues; ++i) {
        const uint32_t at = kGradientTables + kValueByte + kEntryBytes * static_cast<uint32_t>(i);
        b.wr8(at, b.rd8(at + kEntryBytes));
    }
    b.wr8(kGradientTables + kValueByte + kEntryBytes * (kGradientValues - 1), first);
}

void rotateVertexSet(SceneBattle& b) {
    uint32_t x[3], y[3];
    for (int k = 0; k < 3; ++k) {
        x[k] = b.rd8(vertexX(k));
        y[k] = b.rd8(vertexY(k));
    }
    for (int k = 0; k < 3; ++k) {
        const int from = (k + 2) % 3;  // A takes C, B takes A, C takes B
        b.wr8(vertexX(k), x[from]);
        b.wr8(vertexY(k), y[from]);
    }
}

// Copies `count` bytes from `from` to the higher `to`, highest byte first.
void moveUp(SceneBattle& b, uint32_t from, uint32_t to, uint32_t count) {
    for (uint32_t i = count; i-- > 0;) b.wr8(to + i, b.rd8(from + i));
}

void clampPoint0(SceneBattle& b) {
    const uint32_t y = b.rd8(scanimage::kTrackedPoint0Y);
    if (y < kPoint0Top) b.wr8(scanimage::kTrackedPoint0Y, kPoint0Top);
    if (y >= kPoint0Bottom) b.wr8(scanimage::kTrackedPoint0Y, kPoint0Bottom);
}

}  // namespace beffectop

void bevent::effectSpritePieces(SceneBattle& b) {
    using namespace beffectop;
    moveUp(b, kMovedFrom, kMovedTo, kMovedBytes);
    moveUp(b, kSizesMovedFrom, kSizesMovedTo, kSizesMovedBytes);
    const uint32_t channel = bevent::eventChannelBase(b);
    const uint32_t px = (b.rd16(channel + evimage::kChScrollBaseX) + b.rd16(channel + evimage::kChScrollOffsetX)) & 0xFFFF;
    const uint32_t py = (b.rd16(channel + evimage::kChScrollBaseY) + b.rd16(channel + evimage::kChScrollOffsetY)) & 0xFFFF;
    for (int k = 0; k < kPieces; ++k) {
        const uint32_t piece = kSpritePieces + kEntryBytes * static_cast<uint32_t>(k);
        const uint32_t sum = (py & 0xFF) + b.rd8(piece + 1);
        uint32_t y = sum & 0xFF;
        const uint32_t high = ((py >> 8) + (sum >> 8)) & 1;
        if (high == 0 ? y > kLastShownY : y < kWrappedShownY) y = kHiddenY;
        const uint32_t entry = kSpriteBuffer + kEntryBytes * (kFirstPieceEntry + static_cast<uint32_t>(k));
        b.wr8(entry, ((px & 0xFF) + b.rd8(piece)) & 0xFF);
        b.wr8(entry + 1, y);
        b.wr8(entry + 2, b.rd8(piece + 2));
        b.wr8(entry + 3, b.rd8(piece + 3) | kPiecePriority);
    }
    for (uint32_t i = 0; i < 4; ++i) b.wr8(kPieceSizes + i, kAllLarge);
}

void bevent::effectBob(SceneBattle& b, bool down) {
    using namespace beffectop;
    const uint32_t x = b.rd16(evimage::kWorkChannel);
    const uint32_t counter = kBobCounters + x;
    const uint32_t i = b.rd8(counter);
    const uint32_t wave = b.rd8(kBobWave + i);
    const uint32_t v = (wave & 0x80) != 0 ? wave | 0xFF00 : wave;  // sign-extended to 16 bits
    const uint32_t offsetY = bevent::eventChannelBase(b) + evimage::kChScrollOffsetY;
    b.wr16(offsetY, (down ? b.rd16(offsetY) + v : b.rd16(offsetY) - v) & 0xFFFF);
    b.wr8(counter, (i + 1) & 0xFF);
}

void bevent::effectSineLineShifts(SceneBattle& b) {
    using namespace beffectop;
    for (int k = 0; k < kLineShiftBytes; ++k) {
        const uint32_t a = (kAngleStep * static_cast<uint32_t>(k)) & 0xFF;
        const uint32_t p = (b.rd8(scanimage::kSineMagnitudes + a) * kLineShiftAmplitude) >> 8;
        b.wr8(scanimage::kLineShiftTables + static_cast<uint32_t>(k), a < kHalfTurn ? p : (0x100 - p) & 0xFF);
    }
}

// A random draw starts particle r moving; draws of 212-255 count up words
// past the particles, inside the image, which nothing reads.
void bevent::countUpRandomParticle(SceneBattle& b) {
    using namespace beffectop;
    const uint32_t i = b.rd8(kParticleDraw);
    b.wr8(kParticleDraw, (i + 1) & 0xFF);
    const uint32_t r = b.gameWork->commonData.randomTable[i];
    const uint32_t at = kParticleCounts + kEntryBytes * r;
    b.wr16(at, (b.rd16(at) + 1) & 0xFFFF);
}

void bevent::effectParticles(SceneBattle& b) {
    using namespace beffectop;
    for (int n = 0; n < kParticleDraws; ++n) bevent::countUpRandomParticle(b);
    for (int i = 0; i < kParticles; ++i) {
        const uint32_t offset = kEntryBytes * static_cast<uint32_t>(i);
        if (b.rd16(kParticleCounts + offset) == 0) continue;
        b.wr16(kParticlePositions + offset, (b.rd16(kParticlePositions + offset) - kParticleFall) & 0xFFFF);
    }
}

void bevent::eventOpEffect(SceneBattle& b, int) {
    using namespace beffectop;
    const int sub = bevent::eventOperand(b, 0) & kSubCodeMask;
    switch (sub) {
        case 0:
            b.wr8(kGradientDarkness, 0);
            bevent::effectGradient(b, kShortGradientLines);
            break;
        case 1: rotateGradientValues(b); break;
        case 2: setVertexSet(b, kTallTriangle); break;
        case 3:
            addToVertexByte(b, vertexX(1), kWidenRight);
            addToVertexByte(b, vertexX(2), 0x100 - kWidenLeft);
            break;
        case 4:
            for (uint32_t at = scanimage::kBufferA; at < scanimage::kBufferB; ++at) b.wr8(at, 0);
            b.wr8(kScanlineClearByte, 0);
            break;
        case 5: rotateVertexSet(b); break;
        case 6: setVertexSet(b, kWideTriangle); break;
        case 7:
            addToVertexByte(b, vertexY(0), kOpenStep);
            addToVertexByte(b, vertexY(1), 0x100 - kOpenStep);
            break;
        case 8:
            for (int i = 0; i < kVertexAngleBytes; ++i) b.wr8(kVertexAngles + static_cast<uint32_t>(i), 0);
            break;
        case 9: bevent::effectSpritePieces(b); break;
        case 10: bevent::effectBob(b, true); break;
        case 11: bevent::effectBob(b, false); break;
        case 12: bevent::effectSineLineShifts(b); break;
        case 13: bevent::shiftWindowLines(b); break;
        case 14: bevent::effectGradient(b, kShortGradientLines); break;
        case 15: b.wr8(kClearBytes + b.rd8(kClearIndex), 0); break;
        case 16:
            for (int j = 0; j < kGradientValues; ++j) b.wr8(kGradientTables + kValueByte + kEntryBytes * static_cast<uint32_t>(j), kAllChannelsDark);
            break;
        case 17: {
            b.wr8(kRangeFlag, b.rd8(kRangeFlag) | kRangeOn);
            const uint32_t v = b.rd8(kRangeColour);
            const int32_t colour = b.gameWork->battleData.paletteRowMap[v >> 4] * 16 + static_cast<int32_t>(v & 0x0F);
            for (int c : kRangeChannels) {
                // A colour byte past 0x80 wraps the count round to a large
                // one, never a negative count.
                b.gameWork->commonData.palAnimaChannels[c].count = static_cast<int32_t>((kRangeLimit - v) & 0xFF);
                b.gameWork->commonData.palAnimaChannels[c].firstColour = colour;
            }
            break;
        }
        case 18: clampPoint0(b); break;
        case 19:
            b.wr8(kEffectFlag, 1);
            bevent::effectGradient(b, kLongGradientLines);
            break;
        case 20:
            b.wr16(kParticleWord, kParticleStart);
            b.wr16(battleimage::kFrameCount, kParticleFrameCount);
            break;
        case 21:
            for (uint32_t at = kParticlePositions; at < kParticleWordsEnd; ++at) b.wr8(at, 0);
            break;
        case 22: bevent::effectParticles(b); break;
        case 23: bevent::loadCycleColors(b); break;
        case 24: bevent::parkCycleColors(b); break;
        case 25: b.wr8(kEffectCounter, b.rd8(kEffectCounter) + 1); break;
        case 26: bevent::whitenRowsDarkenSprites(b); break;
        case 27:
            for (int u = kFirstMonsterUnit; u < SceneBattle::kUnits; ++u) ++b.work->unitState[u];
            break;
        case 28: bevent::whitenSpritePalettes(b); break;
        default: break;  // sub-codes 29-127 do nothing
    }
}
