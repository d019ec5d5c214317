/*
 * Decodes HCA audio inside a work area supplied by the caller. The order is Initialize, Create,
 * DecodeHeader, then SetFrameData for a block and repeated decode calls until IsDataEmpty reports
 * that the next block is needed. The fields state, skip and count of HCADecoder drive this: state
 * tells where in the block decoding stands, while skip and count are the samples still to drop and
 * to deliver. A headerSize of 0 marks a decoder that has no header yet.
 */
#include "sound/hca/HcaDecoder.h"

#include "sound/hca/HcaSubframe.h"
#include "sound/hca/HcaTables.h"

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <new>

namespace TAVO::Sd::Hca {

namespace {

// Create refuses to work until this is at least 1.
std::atomic<int> gInitializeCount{0};

// Rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16.
constexpr size_t alignUp(size_t value) { return (value + 7) & ~static_cast<size_t>(7); }

// Must add up to the bytes Create lays out per channel, or the size reported by GetWorkSize would
// no longer fit.
size_t channelSpan(int spectrumOnly) {
    return alignUp(sizeof(HCAChannel)) + (spectrumOnly != 0 ? 0 : alignUp(sizeof(HCATransformState)));
}

// For 2 channels this is 1120 bytes. The buffer also limits how large a header or block the
// decoder accepts.
size_t minimumBlockBuffer(int channels) { return 512 * static_cast<size_t>(channels) + 96; }

// Big-endian reads inside a byte range; reads outside fail.
class BigEndianView {
public:
    BigEndianView(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Comparing length with the space left, after offset is known to be in range, avoids an offset
    // + length sum that could wrap around.
    bool Has(size_t offset, size_t length) const { return offset <= size_ && length <= size_ - offset; }
    // Does no range check itself, so callers test with Has first. Bytes 0x01 0x02 give 0x0102;
    // length must be at most 4 to fit the result.
    uint32_t Read(size_t offset, size_t length) const {
        uint32_t value = 0;
        for (size_t i = 0; i < length; ++i) {
            value = value << 8 | data_[offset + i];
        }
        return value;
    }
    float Float(size_t offset) const {
        const uint32_t bits = Read(offset, 4);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // The top bit of each data byte is ignored, so 0xC8 matches 'H' (0x48) just as 0x48 does.
    bool Tag(size_t offset, const char* tag) const {
        if (!Has(offset, 4)) {
            return false;
        }
        for (size_t i = 0; i < 4; ++i) {
            if ((data_[offset + i] & 0x7F) != static_cast<uint8_t>(tag[i])) {
                return false;
            }
        }
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

// Header values are collected here first, so a rejected header leaves the decoder's own fields as
// they were. The defaults stand for optional chunks that are absent.
struct ParsedHeader {
    int headerSize = 0;
    int channels = 0;
    int sampleRate = 0;
    int64_t blockCount = 0;
    int inserted = 0;
    int appended = 0;
    int blockSize = 0;
    int minResolution = 0;
    int maxResolution = 0;
    int trackCount = 0;
    int channelConfig = 0;
    int totalBands = 0;
    int baseBands = 0;
    int stereoBands = 0;
    int bandsPerHfrGroup = 0;
    int64_t loopStart = 0;
    int64_t loopEnd = 0;
    int loopStartOffset = 0;
    int loopEndPadding = 1024;
    int cipherType = 0;
    float rva = 1.0f;
};

// kShort means that more bytes could still complete the header; kNotHeader means that no header
// starts here and the search has to move on.
enum class ParseResult { kOk, kShort, kNotHeader };

// Reads the chunks in one fixed order, moving the offset past each one found. An optional chunk
// that is missing is passed over, and its defaults remain.
ParseResult parseHeader(const uint8_t* data, size_t size, ParsedHeader& h) {
    BigEndianView v(data, size);
    if (size < 8) {
        return ParseResult::kShort;
    }
    if (!v.Tag(0, "HCA\0")) {
        return ParseResult::kNotHeader;
    }
    const uint32_t version = v.Read(4, 2);
    if (version <= 0x0101 || version > 0x0200) {
        return ParseResult::kNotHeader;
    }
    h.headerSize = static_cast<int>(v.Read(6, 2));
    if (static_cast<size_t>(h.headerSize) > size) {
        return ParseResult::kShort;
    }
    // From here reads are confined to the header's stated size, so no chunk can run into the audio
    // data behind it.
    const BigEndianView hv(data, static_cast<size_t>(h.headerSize));
    // The checksum runs over the whole header including its stored check value, so an intact
    // header gives 0.
    if (h.headerSize < 26 || hcaCrc16(data, static_cast<size_t>(h.headerSize)) != 0) {
        return ParseResult::kNotHeader;
    }
    if (!hv.Tag(8, "fmt\0") || !hv.Has(8, 16)) {
        return ParseResult::kNotHeader;
    }
    h.channels = static_cast<int>(hv.Read(12, 1));
    h.sampleRate = static_cast<int>(hv.Read(13, 3));
    // The cast makes counts above 0x7FFFFFFF negative, and the final check rejects them. The loop
    // blocks below work the same way.
    h.blockCount = static_cast<int32_t>(hv.Read(16, 4));
    h.inserted = static_cast<int>(hv.Read(20, 2));
    h.appended = static_cast<int>(hv.Read(22, 2));
    size_t at = 24;
    if (hv.Tag(at, "comp") && hv.Has(at, 16)) {
        h.blockSize = static_cast<int>(hv.Read(at + 4, 2));
        h.minResolution = static_cast<int>(hv.Read(at + 6, 1));
        h.maxResolution = static_cast<int>(hv.Read(at + 7, 1));
        h.trackCount = static_cast<int>(hv.Read(at + 8, 1));
        h.channelConfig = static_cast<int>(hv.Read(at + 9, 1));
        h.totalBands = static_cast<int>(hv.Read(at + 10, 1));
        h.baseBands = static_cast<int>(hv.Read(at + 11, 1));
        h.stereoBands = static_cast<int>(hv.Read(at + 12, 1));
        h.bandsPerHfrGroup = static_cast<int>(hv.Read(at + 13, 1));
        at += 16;
    } else if (hv.Tag(at, "dec\0") && hv.Has(at, 12)) {
        h.blockSize = static_cast<int>(hv.Read(at + 4, 2));
        h.minResolution = static_cast<int>(hv.Read(at + 6, 1));
        h.maxResolution = static_cast<int>(hv.Read(at + 7, 1));
        // This chunk stores band counts less one: a byte of 127 means 128 bands.
        h.totalBands = static_cast<int>(hv.Read(at + 8, 1)) + 1;
        const int base = static_cast<int>(hv.Read(at + 9, 1)) + 1;
        const int packed = static_cast<int>(hv.Read(at + 10, 1));
        // Two values share one byte: 0x12 gives 1 track and channel configuration 2.
        h.trackCount = packed >> 4;
        h.channelConfig = packed & 15;
        // With the flag set, the bands above the base count are stereo bands: 100 in total with a
        // base of 40 leaves 60. Without it all bands are base bands.
        if (hv.Read(at + 11, 1) != 0) {
            h.baseBands = base;
            h.stereoBands = h.totalBands - base;
        } else {
            h.baseBands = h.totalBands;
            h.stereoBands = 0;
        }
        h.bandsPerHfrGroup = 0;
        at += 12;
    } else {
        return ParseResult::kNotHeader;
    }
    // assignChannelTypes divides by the track count, so it must not be 0.
    if (h.trackCount < 1) {
        h.trackCount = 1;
    }
    // Only stepped over; its content is not used.
    if (hv.Tag(at, "ath\0") && hv.Has(at, 6)) {
        at += 6;
    }
    if (hv.Tag(at, "loop") && hv.Has(at, 16)) {
        h.loopStart = static_cast<int32_t>(hv.Read(at + 4, 4));
        h.loopEnd = static_cast<int32_t>(hv.Read(at + 8, 4));
        h.loopStartOffset = static_cast<int>(hv.Read(at + 12, 2));
        h.loopEndPadding = static_cast<int>(hv.Read(at + 14, 2));
        at += 16;
    }
    if (hv.Tag(at, "ciph") && hv.Has(at, 6)) {
        h.cipherType = static_cast<int>(hv.Read(at + 4, 2));
        at += 6;
    }
    if (hv.Tag(at, "rva\0") && hv.Has(at, 8)) {
        h.rva = hv.Float(at + 4);
        at += 8;
    }
    // Having at least as many channels as tracks gives each track one or more. The loop's end must
    // be a real block: with 100 blocks, 99 is the highest. A stream without a loop chunk passes
    // with 0 for both ends.
    const bool valid = h.channels >= 1 && h.channels <= 16 && h.channels >= h.trackCount && h.sampleRate >= 1 &&
                       h.sampleRate <= 0x7FFFFF && h.blockSize >= 8 && h.blockSize <= 0xFFFF &&
                       h.maxResolution <= 31 && h.maxResolution >= h.minResolution && h.blockCount >= 0 &&
                       h.loopStart >= 0 && h.loopEnd >= 0 && h.loopStart <= h.loopEnd &&
                       (h.blockCount < 1 || h.loopEnd < h.blockCount) &&
                       (h.cipherType == 0 || h.cipherType == 1 || h.cipherType == 56);
    return valid ? ParseResult::kOk : ParseResult::kNotHeader;
}

// Gives each channel its type and, from that, the number of bands coded for it. A type 2 channel
// has only the base bands, the others the stereo bands as well: with 20 base and 60 stereo bands,
// type 1 gets 80 and type 2 gets 20.
void assignChannelTypes(HCADecoder& d) {
    // A decoder can take another header, so types left from the one before are cleared first.
    for (int c = 0; c < d.channels; ++c) {
        d.channel[c]->type = 0;
    }
    // Channels per track, rounded down. With 5 channels in 2 tracks it is 2, and the fifth channel
    // keeps type 0.
    const int n = d.channels / d.trackCount;
    if (d.stereoBands > 0 && n > 1 && n <= 8) {
        // Indexed by the channels per track; rows 0 and 1 are never picked because n is above 1
        // here. Each 1 is followed by the 2 it pairs with.
        static const int8_t kPatterns[9][8] = {
            {}, {}, {1, 2}, {1, 2, 0}, {1, 2, 1, 2}, {1, 2, 0, 1, 2}, {1, 2, 0, 0, 1, 2}, {1, 2, 0, 0, 1, 2, 0},
            {1, 2, 0, 0, 1, 2, 1, 2}};
        static const int8_t kFourOther[4] = {1, 2, 0, 0};
        static const int8_t kFiveOther[5] = {1, 2, 0, 0, 0};
        const int8_t* pattern = kPatterns[n];
        if (n == 4 && d.channelConfig != 0) {
            pattern = kFourOther;
        } else if (n == 5 && d.channelConfig > 2) {
            pattern = kFiveOther;
        }
        for (int track = 0; track < d.trackCount; ++track) {
            for (int i = 0; i < n; ++i) {
                d.channel[track * n + i]->type = pattern[i];
            }
        }
    }
    for (int c = 0; c < d.channels; ++c) {
        HCAChannel& ch = *d.channel[c];
        ch.codedCount = d.baseBands + (ch.type != 2 ? d.stereoBands : 0);
    }
}

// Bytes up to the next byte (after the first) whose low seven bits match.
size_t dropCount(const uint8_t* data, size_t size, uint8_t mask, uint8_t target) {
    // Starting at 1 guarantees progress even when the first byte itself matches but proved to be
    // no real start. For 0x00 0x00 0xC8 with mask 0x7F and target 0x48 the result is 2. If nothing
    // matches, all bytes are dropped.
    size_t count = 1;
    while (count < size && (data[count] & mask) != target) {
        ++count;
    }
    return count;
}

// Handles at most one subframe per call and moves skip and count on by it. While samples are being
// skipped it returns kHcaOk and leaves the sample count at the 0 its callers set, so 0 samples
// does not mean the end.
int decodeStep(HCADecoder* d, float* const* outputs, int* samples) {
    if (d->headerSize == 0) {
        return kHcaNoHeader;
    }
    // No block is loaded, or the loaded one is used up. This is not an error; the caller learns it
    // from IsDataEmpty.
    if (d->state < 1 || d->state > 10) {
        return kHcaOk;
    }
    int64_t s = d->skip;
    int64_t c = d->count;
    if (s <= 0) {
        if (c < 0) {
            d->state = 11;
            return kHcaOk;
        }
        // The ordinary case: nothing to skip and a whole subframe wanted. A count of 300 goes to
        // 172 and then 44, and the last 44 samples take the partial path at the end.
        if (c >= kHcaLines) {
            hcaDecodeSubframe(*d, outputs);
            d->count = c - kHcaLines;
            if (d->count <= 0) {
                d->state = 11;
            }
            *samples = kHcaLines;
            return kHcaOk;
        }
    }
    // Nothing is left to deliver, so the rest of the block is given up without decoding.
    if (c <= 0) {
        d->state = 11;
        return kHcaOk;
    }
    // Far before the region, subframes are passed over without decoding, so the state is advanced
    // by hand. It runs 1, 3, 4 and so on to 9 and then 11: eight steps of 128, one block of 1024
    // samples. A skip of 2000 falls to 1104 in seven such steps.
    if (s > 1152) {
        d->state = d->state == 1 ? 3 : d->state + 1;
        if (d->state >= 10) {
            d->state = 11;
        }
        d->skip = s - kHcaLines;
        return kHcaOk;
    }
    // Closer to the region the subframes are decoded, but no output is written. A skip of 1104
    // comes down to 208 this way.
    if (s > 256) {
        hcaDecodeSubframe(*d, nullptr);
        d->skip = s - kHcaLines;
        return kHcaOk;
    }
    // Here the outputs are written although no samples are reported, so the caller must not use
    // their content. A skip of 208 becomes 80.
    if (s >= kHcaLines) {
        hcaDecodeSubframe(*d, outputs);
        d->skip = s - kHcaLines;
        return kHcaOk;
    }
    hcaDecodeSubframe(*d, outputs);
    // n first counts the samples to drop as well as those wanted, limited to one subframe. Since
    // count is above 0 and skip below 128 here, n stays greater than s.
    int64_t n = c + (s > 0 ? s : 0);
    if (n > kHcaLines) {
        n = kHcaLines;
    }
    // Moves the wanted samples to the front of each output. With a skip of 80 and plenty still to
    // deliver, n is 128, samples 80 to 127 move to 0, and 48 are reported. The ranges can overlap,
    // hence memmove.
    if (outputs != nullptr && s > 0) {
        for (int ch = 0; ch < d->channels; ++ch) {
            if (outputs[ch] != nullptr) {
                std::memmove(outputs[ch], outputs[ch] + s, static_cast<size_t>(n - s) * sizeof(float));
            }
        }
        n -= s;
        d->skip = 0;
    }
    d->count = c - n;
    // The region is complete, so the block counts as used up even if subframes remain in it.
    if (d->count <= 0) {
        d->state = 11;
    }
    *samples = static_cast<int>(n);
    return kHcaOk;
}

// Clears the out-parameters, then checks for a decoder with a header.
int clearAndCheckReady(const HCADecoder* decoder, std::initializer_list<int32_t*> outs) {
    // Cleared before the check, so a caller that ignores the error reads 0. Null pointers are
    // allowed for values not wanted.
    for (int32_t* out : outs) {
        if (out != nullptr) {
            *out = 0;
        }
    }
    if (decoder == nullptr) {
        return kHcaInvalidArgument;
    }
    return decoder->headerSize == 0 ? kHcaNoHeader : kHcaOk;
}

}  // namespace

size_t HCADecoder_GetWorkSize(int channels, int spectrumOnly) {
    if (channels < 1 || channels > kHcaMaxChannels) {
        return 0;
    }
    // The extra 7 bytes let Create move an unaligned start up to the next multiple of 8.
    return 7 + alignUp(sizeof(HCADecoder)) + static_cast<size_t>(channels) * channelSpan(spectrumOnly) +
           minimumBlockBuffer(channels);
}

int HCADecoder_Initialize() {
    // Called before the count goes up, so Create lets nobody through until this call has returned
    // once.
    hcaTables();
    ++gInitializeCount;
    return kHcaOk;
}

// Allocates nothing: the decoder, its channels, their transform states and the block buffer all
// lie in workArea, in that order. The caller must keep that memory for as long as the decoder is
// used.
int HCADecoder_Create(int channels, int spectrumOnly, void* workArea, size_t workSize, HCADecoder** decoder) {
    if (decoder == nullptr) {
        return kHcaInvalidArgument;
    }
    *decoder = nullptr;
    if (gInitializeCount.load() < 1) {
        return kHcaNotInitialized;
    }
    if (channels < 1 || channels > kHcaMaxChannels) {
        return kHcaOutOfRange;
    }
    const size_t required = HCADecoder_GetWorkSize(channels, spectrumOnly);
    if (workArea == nullptr || workSize < required) {
        return kHcaWorkAreaTooSmall;
    }
    std::memset(workArea, 0, workSize);
    uint8_t* base = static_cast<uint8_t*>(workArea);
    // Bytes up to the next multiple of 8: an address ending in 5 needs 3.
    const size_t start = alignUp(reinterpret_cast<uintptr_t>(base)) - reinterpret_cast<uintptr_t>(base);
    size_t at = start;
    auto* d = new (base + at) HCADecoder{};
    at += alignUp(sizeof(HCADecoder));
    for (int c = 0; c < channels; ++c) {
        auto* ch = new (base + at) HCAChannel{};
        at += alignUp(sizeof(HCAChannel));
        if (spectrumOnly == 0) {
            ch->transform = new (base + at) HCATransformState{};
            at += alignUp(sizeof(HCATransformState));
        }
        d->channel[c] = ch;
    }
    // Has to come before the subtraction below, which is unsigned and would wrap around.
    if (at > workSize) {
        return kHcaLayoutTooLarge;
    }
    // All remaining space becomes the block buffer, so a larger work area admits larger blocks.
    const size_t bufferSize = workSize - at;
    if (bufferSize < minimumBlockBuffer(channels)) {
        return kHcaWorkAreaTooSmall;
    }
    d->capacity = channels;
    d->blockBuffer = base + at;
    d->blockBufferSize = static_cast<int32_t>(bufferSize > 0x7FFFFFFF ? 0x7FFFFFFF : bufferSize);
    d->loopEndPadding = 1024;
    d->rvaVolume = 1.0f;
    // With nothing to skip and a practically endless count, the whole stream is decoded unless
    // SetDecodeRegion says otherwise.
    d->state = 0;
    d->skip = 0;
    d->count = INT64_MAX;
    *decoder = d;
    return kHcaOk;
}

// Frees no memory, since the work area belongs to the caller; it only cuts the channels off from
// their transform states.
int HCADecoder_Destroy(HCADecoder* decoder) {
    if (decoder == nullptr) {
        return kHcaInvalidArgument;
    }
    for (int c = 0; c < decoder->capacity && c < kHcaMaxChannels; ++c) {
        if (decoder->channel[c] != nullptr) {
            decoder->channel[c]->transform = nullptr;
        }
    }
    return kHcaOk;
}

// The input may come in two pieces, as from a ring buffer. On success consumed is the header's
// size, on kHcaNotFound the number of bytes to drop before trying again, and on other results 0.
int HCADecoder_DecodeHeader(HCADecoder* decoder, const uint8_t* data1, size_t size1, const uint8_t* data2,
                            size_t size2, size_t* consumed) {
    if (consumed != nullptr) {
        *consumed = 0;
    }
    if (decoder == nullptr || (data1 == nullptr && size1 != 0) || (data2 == nullptr && size2 != 0)) {
        return kHcaInvalidArgument;
    }
    // Moves a lone second piece to the front, so the code below can rely on data1 holding at least
    // one byte.
    if (data1 == nullptr || size1 == 0) {
        data1 = data2;
        size1 = size2;
        data2 = nullptr;
        size2 = 0;
    }
    if (data1 == nullptr || size1 == 0) {
        return kHcaNeedMoreData;
    }
    if ((data1[0] & 0x7F) != 0x48) {
        if (consumed != nullptr) {
            *consumed = dropCount(data1, size1, 0x7F, 0x48);
        }
        return kHcaNotFound;
    }
    // Both pieces together must fit the block buffer, where they may be joined. With a limit of
    // 1120 and 1000 bytes in data1, at most 120 of data2 are used.
    const size_t limit = static_cast<size_t>(decoder->blockBufferSize);
    if (size1 < limit) {
        if (size2 > limit - size1) {
            size2 = limit - size1;
        }
    } else {
        size1 = limit;
        size2 = 0;
    }
    ParsedHeader h;
    ParseResult result = parseHeader(data1, size1, h);
    // The pieces are copied together only when data1 alone is too short; otherwise the header is
    // read in place.
    if (result == ParseResult::kShort && size2 > 0) {
        std::memcpy(decoder->blockBuffer, data1, size1);
        std::memcpy(decoder->blockBuffer + size1, data2, size2);
        result = parseHeader(decoder->blockBuffer, size1 + size2, h);
    }
    if (result == ParseResult::kShort) {
        return kHcaNeedMoreData;
    }
    if (result == ParseResult::kNotHeader) {
        // Only the bytes looked at (data1 up to the block buffer's size).
        if (consumed != nullptr) {
            *consumed = dropCount(data1, size1, 0x7F, 0x48);
        }
        return kHcaNotFound;
    }
    // Band counts must fit the 128 lines of a subframe.
    if (h.channels > decoder->capacity || h.blockSize > decoder->blockBufferSize || h.minResolution != 1 ||
        h.maxResolution != 15 || h.totalBands > kHcaLines || h.baseBands + h.stereoBands > h.totalBands ||
        h.baseBands < 0 || h.stereoBands < 0) {
        // The header is intact but does not suit this decoder, for instance more channels than it
        // was created for. Since consumed stays 0, offering the same bytes again gives the same
        // result.
        return kHcaUnsupported;
    }
    HCADecoder& d = *decoder;
    d.channels = h.channels;
    d.sampleRate = h.sampleRate;
    d.blockCount = static_cast<int32_t>(h.blockCount);
    d.insertedSamples = h.inserted;
    d.appendedSamples = h.appended;
    d.loopStartBlock = static_cast<int32_t>(h.loopStart);
    d.loopStartOffset = h.loopStartOffset;
    d.loopEndBlock = static_cast<int32_t>(h.loopEnd);
    d.loopEndPadding = h.loopEndPadding;
    d.blockSize = h.blockSize;
    d.blockBits = h.blockSize * 8;
    d.totalBands = h.totalBands;
    d.baseBands = h.baseBands;
    d.stereoBands = h.stereoBands;
    d.bandsPerHfrGroup = h.bandsPerHfrGroup;
    const int highBands = h.totalBands - h.baseBands - h.stereoBands;
    // Rounds up so that a last, smaller group counts too: 50 high bands in groups of 8 make 7
    // groups. The checks above keep highBands from being negative.
    d.hfrGroups = h.bandsPerHfrGroup >= 1 ? (highBands + h.bandsPerHfrGroup - 1) / h.bandsPerHfrGroup : 0;
    d.trackCount = h.trackCount;
    d.channelConfig = h.channelConfig;
    d.rvaVolume = h.rva;
    d.cipherType = h.cipherType;
    // Needs the channel, track and band counts stored above.
    assignChannelTypes(d);
    d.headerSize = h.headerSize;
    if (consumed != nullptr) {
        *consumed = static_cast<size_t>(h.headerSize);
    }
    return kHcaOk;
}

int HCADecoder_GetFrameSequenceInfo(const HCADecoder* decoder, int32_t* blockCount, int32_t* insertedSamples,
                                    int32_t* appendedSamples) {
    const int ready = clearAndCheckReady(decoder, {blockCount, insertedSamples, appendedSamples});
    if (ready != kHcaOk) {
        return ready;
    }
    if (blockCount != nullptr) *blockCount = decoder->blockCount;
    if (insertedSamples != nullptr) *insertedSamples = decoder->insertedSamples;
    if (appendedSamples != nullptr) *appendedSamples = decoder->appendedSamples;
    return kHcaOk;
}

// A stream without a loop chunk reports 0, 0, 0 and a padding of 1024.
int HCADecoder_GetLoopInfo(const HCADecoder* decoder, int32_t* loopStartBlock, int32_t* loopStartOffset,
                           int32_t* loopEndBlock, int32_t* loopEndPadding) {
    const int ready = clearAndCheckReady(decoder, {loopStartBlock, loopStartOffset, loopEndBlock, loopEndPadding});
    if (ready != kHcaOk) {
        return ready;
    }
    if (loopStartBlock != nullptr) *loopStartBlock = decoder->loopStartBlock;
    if (loopStartOffset != nullptr) *loopStartOffset = decoder->loopStartOffset;
    if (loopEndBlock != nullptr) *loopEndBlock = decoder->loopEndBlock;
    if (loopEndPadding != nullptr) *loopEndPadding = decoder->loopEndPadding;
    return kHcaOk;
}

// The cipher type is for the caller's information: SetFrameData goes by the substitution table it
// was given, not by this number.
int HCADecoder_GetFormat(const HCADecoder* decoder, int32_t* channels, int32_t* sampleRate, int32_t* cipherType) {
    const int ready = clearAndCheckReady(decoder, {channels, sampleRate, cipherType});
    if (ready != kHcaOk) {
        return ready;
    }
    if (channels != nullptr) *channels = decoder->channels;
    if (sampleRate != nullptr) *sampleRate = decoder->sampleRate;
    if (cipherType != nullptr) *cipherType = decoder->cipherType;
    return kHcaOk;
}

// Both values are in samples. The skip counts from the current decoding position, not from the
// start of the stream, because decodeStep counts it down as it goes.
int HCADecoder_SetDecodeRegion(HCADecoder* decoder, int64_t skip, int64_t count) {
    if (decoder == nullptr || skip < 0 || count < 0) {
        return kHcaInvalidArgument;
    }
    decoder->skip = skip;
    decoder->count = count;
    return kHcaOk;
}

// Keeps the pointer and makes no copy, so the table must stay alive while blocks are set. It is
// indexed by a byte and needs 256 entries; null switches the substitution off.
int HCADecoder_SetSubstitutionTable(HCADecoder* decoder, const uint8_t* table) {
    if (decoder == nullptr) {
        return kHcaInvalidArgument;
    }
    decoder->substitution = table;
    return kHcaOk;
}

// Copies one whole block into the decoder's buffer, so the caller may reuse its input afterwards.
// On success consumed is the block size; on a bad block it is the distance to the next possible
// start.
int HCADecoder_SetFrameData(HCADecoder* decoder, const uint8_t* data1, size_t size1, const uint8_t* data2,
                            size_t size2, size_t* consumed) {
    if (consumed != nullptr) {
        *consumed = 0;
    }
    if (decoder == nullptr || (data1 == nullptr && size1 != 0) || (data2 == nullptr && size2 != 0)) {
        return kHcaInvalidArgument;
    }
    if (decoder->headerSize == 0) {
        return kHcaNoHeader;
    }
    if (data1 == nullptr || size1 == 0) {
        data1 = data2;
        size1 = size2;
        data2 = nullptr;
        size2 = 0;
    }
    if (data1 == nullptr || size1 == 0) {
        return kHcaNeedMoreData;
    }
    int result = kHcaNotFound;
    if (data1[0] == 0xFF) {
        const size_t blockSize = static_cast<size_t>(decoder->blockSize);
        if (size1 + size2 < blockSize) {
            return kHcaNeedMoreData;
        }
        const size_t first = size1 >= blockSize ? blockSize : size1;
        // The checksum covers the bytes as they arrive, before any substitution, and carries on
        // from the first piece into the second.
        uint16_t crc = hcaCrc16(data1, first);
        crc = hcaCrc16(data2, blockSize - first, crc);
        uint8_t* buffer = decoder->blockBuffer;
        std::memcpy(buffer, data1, first);
        // data2 may be null when the first piece holds the whole block, and memcpy must not be
        // given a null pointer even for 0 bytes.
        if (blockSize > first) {
            std::memcpy(buffer + first, data2, blockSize - first);
        }
        if (crc != 0) {
            result = kHcaCrcMismatch;
        } else {
            if (decoder->substitution != nullptr) {
                for (size_t i = 0; i < blockSize; ++i) {
                    buffer[i] = decoder->substitution[buffer[i]];
                }
            }
            // Tested after the substitution, so a table that does not suit the stream ends in
            // kHcaNotFound here unless both bytes still come out as 0xFF.
            if (buffer[0] == 0xFF && buffer[1] == 0xFF) {
                decoder->bitPosition = 0;
                // Marks a fresh block; subframes of the previous one that were not decoded yet are
                // lost.
                decoder->state = 1;
                if (consumed != nullptr) {
                    *consumed = blockSize;
                }
                return kHcaOk;
            }
        }
    }
    if (consumed != nullptr) {
        *consumed = dropCount(data1, size1, 0xFF, 0xFF);
    }
    return result;
}

int HCADecoder_IsDataEmpty(const HCADecoder* decoder, int* empty) {
    if (empty != nullptr) {
        *empty = 0;
    }
    if (decoder == nullptr) {
        return kHcaInvalidArgument;
    }
    // The same range test as in decodeStep: 1 means a decode call would do nothing until the next
    // block is set.
    if (empty != nullptr) {
        *empty = (decoder->state < 1 || decoder->state > 10) ? 1 : 0;
    }
    return kHcaOk;
}

int HCADecoder_IsEndOfDecodeRegion(const HCADecoder* decoder, int* end) {
    if (end != nullptr) {
        *end = 0;
    }
    if (decoder == nullptr) {
        return kHcaInvalidArgument;
    }
    // Both conditions are needed: after the count reaches 0 by SetDecodeRegion, the end shows only
    // once a decode call has closed the loaded block.
    if (end != nullptr) {
        *end = (decoder->count <= 0 && decoder->state > 10) ? 1 : 0;
    }
    return kHcaOk;
}

int HCADecoder_DecodeBlockFloat32(HCADecoder* decoder, float* const* outputs, int outputCount, int outputLength,
                                  int* samples) {
    // decodeStep writes through its samples pointer without a check, so a null from the caller is
    // replaced by a local.
    int ignored = 0;
    int* out = samples != nullptr ? samples : &ignored;
    *out = 0;
    if (decoder == nullptr || outputs == nullptr || outputCount < 0 || outputLength < 0) {
        return kHcaInvalidArgument;
    }
    // Skipped while there is no header, so that decodeStep can report kHcaNoHeader instead of a
    // misleading range error.
    if (decoder->headerSize != 0 && (outputCount < decoder->channels || outputLength < kHcaLines)) {
        return kHcaOutOfRange;
    }
    return decodeStep(decoder, outputs, out);
}

// Runs the same steps without sample outputs; the caller then fetches the result with GetSpectrum.
int HCADecoder_DecodeBlockSpectrum(HCADecoder* decoder, int* samples) {
    int ignored = 0;
    int* out = samples != nullptr ? samples : &ignored;
    *out = 0;
    if (decoder == nullptr) {
        return kHcaInvalidArgument;
    }
    return decodeStep(decoder, nullptr, out);
}

// Hands out pointers into the decoder's own channels, not copies, so they are valid only while the
// work area exists. On an error both counts read -1; before a header the channel count is 0 and no
// pointer is written.
int HCADecoder_GetSpectrum(const HCADecoder* decoder, float** spectra, int capacity, int* channels, int* bands) {
    if (channels != nullptr) {
        *channels = -1;
    }
    if (bands != nullptr) {
        *bands = -1;
    }
    if (decoder == nullptr || spectra == nullptr) {
        return kHcaInvalidArgument;
    }
    if (capacity < decoder->channels) {
        return kHcaOutOfRange;
    }
    for (int c = 0; c < decoder->channels; ++c) {
        spectra[c] = decoder->channel[c]->spectrum;
    }
    if (channels != nullptr) *channels = decoder->channels;
    if (bands != nullptr) *bands = decoder->totalBands;
    return kHcaOk;
}

}  // namespace TAVO::Sd::Hca
