// The palette animation: reading its tables, setting channels up from an
// animation set, and the tick with the colour cycles, sequences and
// rotations (fades and pulses are in PalAnimaFades.cpp).
#include "core/PalAnima.h"

#include <algorithm>
#include <cstdint>

#include "core/PalAnimaMirror.h"
#include "core/PalAnimaSteps.h"
#include "core/files/FileBuffer.h"
#include "core/state/CommonData.h"

namespace {

constexpr const char* kPalAnimaDataPath = "Game/common/PalAnimaData.dat";
constexpr const char* kPalAnimaAddressPath = "Game/common/PalAnimaAdrs.dat";

// Channel kinds (the high nibble of the type word).
enum PalAnimaKind {
    kKindIdle = 0,
    kKindCycle = 1,        // colour runs copied from the colour table, frame by frame
    kKindRotateDown = 2,
    kKindRotateUp = 3,
    kKindFadeBrighten = 4,
    kKindFadeDarken = 5,
    kKindPulseBrighten = 6,
    kKindPulseDarken = 7,
    kKindSequence = 8,     // a cycle whose frames come from a list in the data
};
constexpr int kKindShift = 4;
constexpr int kLastFrameMask = 0x0F;  // kinds 1 and 8: the low nibble is the last frame number

// Set-up records: a type below 0x10 leaves the channel idle; 0x90 and above
// leaves it untouched. A cycle record is 7 bytes, a sequence 8 plus its
// frames, every other kind 4.
constexpr int32_t kFirstActiveType = 0x10;
constexpr int32_t kFirstUntouchedType = 0x90;
constexpr int kCycleRecordBytes = 7;
constexpr int kSequenceRecordBytes = 8;
constexpr int kSequenceFramesAt = 7;
constexpr int kShortRecordBytes = 4;
constexpr int kChannelsFromSet = 6;  // channels 0-5 come from the set; 6-15 go idle

// A record's colour byte: below 128 a background colour, from 128 on
// sprite palettes 0-7 (bank index c + 128).
constexpr int32_t kSpriteColourByte = 128;
constexpr int32_t kSpriteColourShift = 128;
int32_t colourOfRecordByte(int32_t c) { return c < kSpriteColourByte ? c : c + kSpriteColourShift; }

// Cycles and sequences: the colour-source address counts two-byte console
// colours from 448 entries before the colour table; the table index wraps
// at 1,024.
constexpr int kAddressHighShift = 7;
constexpr int64_t kColourTableBias = 448;
constexpr int64_t kColourTableIndexMask = 0x3FF;
constexpr int kColourTableForCycles = 0;  // "PaletteAnimeColor.bin"

// Colours 20-31 are mirrored to the third layer's palettes when a cycle or
// rotation starting there changes them.
constexpr int kMirroredFirst = 20;
constexpr int kMirroredLast = 31;
bool startsInMirroredColours(int32_t first) { return first >= kMirroredFirst && first <= kMirroredLast; }

// Channel counters are console words: they wrap instead of overflowing.
int32_t wrappingIncrement(int32_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) + 1u); }

// A table file: a u32 element count, then the elements; the count is cut
// to what the file holds.
void readTable(const char* path, std::vector<int32_t>& out, size_t elementBytes) {
    FileBuffer file(path);
    const size_t announced = file.readU32();
    const size_t count = std::min<size_t>(announced, file.remaining() / elementBytes);
    out.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        int32_t value = 0;
        for (size_t b = 0; b < elementBytes; ++b) value |= static_cast<int32_t>(*file.cursor++) << (8 * b);
        out[i] = value;
    }
}

void cycleStep(CommonData& common, const PalAnimaChannel& channel, int64_t frame) {
    const std::vector<cocos2d::Color4B>& table = common.colorTables[kColourTableForCycles];
    const int64_t base =
        (((channel.p7 & 0xFF) << kAddressHighShift) | ((channel.p6 & 0xFF) >> 1)) - kColourTableBias;
    const int64_t start = (static_cast<int64_t>(channel.count) * frame + base) & kColourTableIndexMask;
    const palanima::ColourRange range = palanima::bankRange(channel.firstColour, channel.count);
    cocos2d::Color4B* output = common.paletteBanks[palanima::kOutputBank];
    for (int colour = range.first; colour < range.end; ++colour) {
        const int64_t index = start + (static_cast<int64_t>(colour) - channel.firstColour);
        if (index < static_cast<int64_t>(table.size())) output[colour] = table[static_cast<size_t>(index)];
    }
    if (startsInMirroredColours(channel.firstColour)) mirrorPalAnimaColours(common);
}

// Colours first to first + count (count + 1 of them) move one place down
// (the first goes to the end) or up, in the work bank and then the output.
void rotateStep(CommonData& common, const PalAnimaChannel& channel, bool down) {
    const palanima::ColourRange range = palanima::bankRange(channel.firstColour, static_cast<int64_t>(channel.count) + 1);
    if (range.end - range.first >= 2) {
        for (int bank : {palanima::kWorkBank, palanima::kOutputBank}) {
            cocos2d::Color4B* colours = common.paletteBanks[bank];
            if (down) {
                std::rotate(colours + range.first, colours + range.first + 1, colours + range.end);
            } else {
                std::rotate(colours + range.first, colours + range.end - 1, colours + range.end);
            }
        }
    }
    if (startsInMirroredColours(channel.firstColour)) mirrorPalAnimaColours(common);
}

}  // namespace

namespace palanima {

ColourRange bankRange(int64_t first, int64_t count) {
    const int64_t begin = std::max<int64_t>(first, 0);
    const int64_t end = std::min<int64_t>(first + count, CommonData::kPaletteColors);
    if (count <= 0 || begin >= end) return {};
    return {static_cast<int>(begin), static_cast<int>(end)};
}

}  // namespace palanima

void loadPalAnimaTables(CommonData& common) {
    if (common.palAnimaTablesLoaded != 0) return;
    common.palAnimaTablesLoaded = 1;
    readTable(kPalAnimaDataPath, common.palAnimaTables.data, 1);
    readTable(kPalAnimaAddressPath, common.palAnimaTables.addresses, 2);
}

void selectPalAnimaSet(CommonData& common, int set) {
    const PalAnimaTables& tables = common.palAnimaTables;
    int64_t i = tables.addressOf(set);
    for (int n = 0; n < kChannelsFromSet; ++n) {
        PalAnimaChannel& channel = common.palAnimaChannels[n];
        const int32_t type = tables.dataAt(i);
        if (type >= kFirstUntouchedType) {
            ++i;
            continue;
        }
        channel.type = type;
        channel.spare = 0;
        if (type < kFirstActiveType) {
            ++i;
            continue;
        }
        channel.firstColour = colourOfRecordByte(tables.dataAt(i + 1));
        channel.count = tables.dataAt(i + 2);
        channel.period = tables.dataAt(i + 3);
        channel.step = 0;
        channel.tick = 0;
        const int kind = type >> kKindShift;
        if (kind == kKindCycle || kind == kKindSequence) {
            channel.p6 = tables.dataAt(i + 4);
            channel.p7 = tables.dataAt(i + 5);
            channel.p8 = 0;
            if (kind == kKindSequence) {
                channel.frameList = static_cast<int32_t>(i + kSequenceFramesAt);
                i += kSequenceRecordBytes + (type & kLastFrameMask);
            } else {
                i += kCycleRecordBytes;
            }
        } else {
            // Kinds 4-7 keep the variant and levels whoever set them before.
            i += kShortRecordBytes;
        }
    }
    for (int n = kChannelsFromSet; n < CommonData::kPalAnimaChannels; ++n) {
        common.palAnimaChannels[n].type = 0;
        common.palAnimaChannels[n].spare = 0;
    }
}

void updatePalAnima(CommonData& common) {
    for (PalAnimaChannel& channel : common.palAnimaChannels) {
        const int kind = channel.type >> kKindShift;
        if (kind == kKindIdle) continue;
        channel.tick = wrappingIncrement(channel.tick);
        if (channel.tick < channel.period) continue;
        channel.tick = 0;
        if (kind == kKindCycle || kind == kKindSequence) {
            channel.step = wrappingIncrement(channel.step);
            // A frame set from outside beyond the last one starts over too.
            if (channel.step < 0 || channel.step >= (channel.type & kLastFrameMask) + 1) channel.step = 0;
        }
        switch (kind) {
        case kKindCycle:
            cycleStep(common, channel, channel.step);
            break;
        case kKindSequence:
            cycleStep(common, channel, common.palAnimaTables.dataAt(static_cast<int64_t>(channel.frameList) + channel.step));
            break;
        case kKindRotateDown:
            rotateStep(common, channel, true);
            break;
        case kKindRotateUp:
            rotateStep(common, channel, false);
            break;
        case kKindFadeBrighten:
            palanima::fadeStep(common, channel, true);
            break;
        case kKindFadeDarken:
            palanima::fadeStep(common, channel, false);
            break;
        case kKindPulseBrighten:
            palanima::pulseStep(common, channel, true);
            break;
        case kKindPulseDarken:
            palanima::pulseStep(common, channel, false);
            break;
        default:
            break;  // kinds 9 and above do nothing
        }
    }
}
