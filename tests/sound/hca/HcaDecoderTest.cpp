/*
 * Checks the HCA decoder at three levels: its work area and tables, single calls on hand-built
 * headers and blocks, and whole streams made by the hcafixture encoder. DecoderBox supplies a
 * decoder living in caller-owned memory, decodeHeader feeds it a header in one piece, and
 * decodeRegion runs the full loop of header, region, blocks and decode steps. The calls depend on
 * that order, since a decoder without a header answers kHcaNoHeader. Several tests read the
 * decoder's own fields as well as its results, so a change to its layout shows up here too.
 */
#include "sound/hca/HcaDecoder.h"
#include "sound/hca/HcaFileDecoder.h"
#include "sound/hca/HcaTables.h"
#include "tests/support/HcaWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace TAVO::Sd::Hca;
using hcafixture::HcaHeader;
using hcafixture::HcaHeaderSpec;

namespace {

// Keeps the memory and the decoder together, because the decoder is built inside work and is valid
// only while that vector lives and is not resized. The box frees the memory without calling
// HCADecoder_Destroy.
struct DecoderBox {
    std::vector<uint64_t> work;
    HCADecoder* decoder = nullptr;
    // The extra bytes come on top of the required size. HeaderRefusals and
    // BlocksAreCheckedForCrcAndSync pass 4096 instead of the default 65536, and the first of these
    // expects a block of 0xFFFF bytes not to fit.
    explicit DecoderBox(int channels, size_t extra = 0x10000, int spectrumOnly = 0) {
        HCADecoder_Initialize();
        const size_t size = HCADecoder_GetWorkSize(channels, spectrumOnly) + extra;
        // Rounds up to whole 8-byte words, so a size of 8190 gives 1023 + 1 words, or 8192 bytes.
        // The uint64_t elements also give the area an 8-byte aligned start.
        work.resize(size / 8 + 1);
        // This has to be an EXPECT, because the fatal ASSERT macros return from the function and
        // cannot be used in a constructor. After a failure the test goes on with whatever decoder
        // holds.
        EXPECT_EQ(HCADecoder_Create(channels, spectrumOnly, work.data(), size, &decoder), kHcaOk);
    }
};

// Passes all bytes as the first span and leaves the second empty. Split input needs a direct call
// to HCADecoder_DecodeHeader.
int decodeHeader(HCADecoder* d, const std::vector<uint8_t>& bytes, size_t* consumed = nullptr) {
    size_t ignored = 0;
    return HCADecoder_DecodeHeader(d, bytes.data(), bytes.size(), nullptr, 0, consumed ? consumed : &ignored);
}

// Decodes a region of a mono stream the way a caller does: a block whenever
// the decoder has none, then one decode step, until the region ends.
struct RegionRun {
    std::vector<int> steps;      // samples of every decode step
    std::vector<float> samples;  // all samples in order
};

// Both skip and count are in samples, counted from the first sample the blocks decode to, before
// any trimming of inserted samples.
RegionRun decodeRegion(const hcafixture::HcaStream& stream, int64_t skip, int64_t count) {
    RegionRun run;
    DecoderBox box(1);
    size_t consumed = 0;
    EXPECT_EQ(HCADecoder_DecodeHeader(box.decoder, stream.bytes.data(), stream.bytes.size(), nullptr, 0, &consumed),
              kHcaOk);
    EXPECT_EQ(HCADecoder_SetDecodeRegion(box.decoder, skip, count), kHcaOk);
    // The first block begins right after the header, so the consumed count of the header call is
    // its offset.
    size_t position = consumed;
    float buffer[kHcaLines];
    float* outputs[1] = {buffer};
    // The bound stops a decoder that never reports the end from hanging the test. At 128 samples a
    // step, 200 steps reach 25600 samples, well above the longest stream decoded here.
    for (int step = 0; step < 200; ++step) {
        int end = 0;
        HCADecoder_IsEndOfDecodeRegion(box.decoder, &end);
        // The end is tested before more data is fetched, so a finished region never asks for a
        // block that the stream may not have.
        if (end != 0) {
            break;
        }
        int empty = 0;
        HCADecoder_IsDataEmpty(box.decoder, &empty);
        if (empty != 0) {
            if (position >= stream.bytes.size()) {
                // A non-fatal failure plus a break is used because this function returns a value,
                // which rules out ASSERT macros. The caller still gets the samples collected so
                // far.
                ADD_FAILURE() << "the stream ended before the region";
                break;
            }
            // Offers everything that is left. The decoder takes one block and reports its length,
            // so the loop needs no knowledge of the block size.
            EXPECT_EQ(HCADecoder_SetFrameData(box.decoder, stream.bytes.data() + position,
                                              stream.bytes.size() - position, nullptr, 0, &consumed),
                      kHcaOk);
            position += consumed;
        }
        // Starting at -1 makes a call that leaves the count unset visible in steps, since 0 is a
        // valid result for a step that lies wholly in the skipped part.
        int samples = -1;
        EXPECT_EQ(HCADecoder_DecodeBlockFloat32(box.decoder, outputs, 1, kHcaLines, &samples), kHcaOk);
        run.steps.push_back(samples);
        // The check keeps a count of -1 from forming a range that ends before it starts.
        run.samples.insert(run.samples.end(), buffer, buffer + (samples > 0 ? samples : 0));
    }
    return run;
}

}  // namespace

TEST(HcaDecoderTest, CreateSizesTheWorkAreaFromTheRecords) {
    HCADecoder_Initialize();
    for (const int channels : {1, 2, 8, 16}) {
        for (const int spectrumOnly : {0, 1}) {
            // Packs both loop values into one number for the failure message: 16 channels with
            // spectrumOnly 1 reads as 161.
            SCOPED_TRACE(channels * 10 + spectrumOnly);
            const size_t required = HCADecoder_GetWorkSize(channels, spectrumOnly);
            // A lower bound: the decoder record, one record per channel, and a block buffer of 512
            // bytes per channel plus 96, which is 608 for mono.
            ASSERT_GE(required, sizeof(HCADecoder) + channels * sizeof(HCAChannel) + 512u * channels + 96);
            // Dividing by 8 may lose up to 7 bytes, and the two added words make up for that and
            // for the start being moved by one byte.
            std::vector<uint64_t> work(required / 8 + 2);
            // An unaligned start still fits: the slack covers the alignment.
            uint8_t* start = reinterpret_cast<uint8_t*>(work.data()) + 1;
            HCADecoder* d = nullptr;
            // One byte less than required must fail and leave the out-pointer null, which shows
            // that the reported size is an exact limit.
            EXPECT_EQ(HCADecoder_Create(channels, spectrumOnly, start, required - 1, &d), kHcaWorkAreaTooSmall);
            EXPECT_EQ(d, nullptr);
            ASSERT_EQ(HCADecoder_Create(channels, spectrumOnly, start, required, &d), kHcaOk);
            ASSERT_NE(d, nullptr);
            // The start lies one byte past an aligned address, so the decoder has to move up by 7
            // bytes to reach the next multiple of 8.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(d) % 8, 0u);
            EXPECT_EQ(d->capacity, channels);
            EXPECT_GE(d->blockBufferSize, 512 * channels + 96);
            // The block buffer must not run past the end of the caller's area, even after the
            // alignment has used up some of it.
            EXPECT_LE(d->blockBuffer + d->blockBufferSize, start + required);
            for (int c = 0; c < channels; ++c) {
                // Channels get a transform only when the decoder is to produce samples; with
                // spectrumOnly set the pointer stays null.
                EXPECT_EQ(d->channel[c]->transform == nullptr, spectrumOnly != 0);
            }
            // Until a region is set the sample count is the largest int64_t, so decoding has no
            // practical end.
            EXPECT_EQ(d->count, INT64_MAX);
            EXPECT_EQ(HCADecoder_Destroy(d), kHcaOk);
            // Reading d after Destroy is valid here because its memory belongs to work, which is
            // still alive. Destroy clears the transform pointers but does not release the area.
            EXPECT_EQ(d->channel[0]->transform, nullptr);
        }
    }
    HCADecoder* d = nullptr;
    // 1024 words are exactly the 8192 bytes passed below, so the size given to Create is true.
    std::vector<uint64_t> work(1024);
    EXPECT_EQ(HCADecoder_Create(1, 0, work.data(), 8192, nullptr), kHcaInvalidArgument);
    // Zero and 17 lie just outside the accepted range of 1 to 16 channels.
    EXPECT_EQ(HCADecoder_Create(0, 0, work.data(), 8192, &d), kHcaOutOfRange);
    EXPECT_EQ(HCADecoder_Create(17, 0, work.data(), 8192, &d), kHcaOutOfRange);
    // A null area is reported as too small and not as an invalid argument.
    EXPECT_EQ(HCADecoder_Create(1, 0, nullptr, 8192, &d), kHcaWorkAreaTooSmall);
}

// Pins the CRC as 16 bits wide, polynomial 0x8005, highest bit first and starting from zero, first
// by a known result and then entry by entry.
TEST(HcaDecoderTest, CrcTableMatchesTheCheckValue) {
    const char* text = "123456789";
    EXPECT_EQ(hcaCrc16(reinterpret_cast<const uint8_t*>(text), 9), 0xFEE8);
    // Worked by hand: 1 << 8 is 0x0100, seven shifts make it 0x8000, and the eighth pushes the top
    // bit out and leaves 0x0000 ^ 0x8005.
    EXPECT_EQ(hcaTables().crc[1], 0x8005);
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit) {
            // The shift is done in int, so the cast is what drops the bit that leaves the 16-bit
            // register.
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x8005 : crc << 1);
        }
        EXPECT_EQ(hcaTables().crc[i], crc) << i;
    }
    // Five payload bytes and two at the end as room for the CRC. Running the CRC over payload and
    // stored CRC together gives 0 for intact data.
    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 0, 0};
    hcafixture::SealCrc(bytes.data(), bytes.size());
    EXPECT_EQ(hcaCrc16(bytes.data(), bytes.size()), 0);
}

// Gives each number its own value, so that two fields read in the wrong order would be noticed.
TEST(HcaDecoderTest, HeaderFieldsAndOptionalChunks) {
    DecoderBox box(2);
    HcaHeaderSpec spec;
    spec.channels = 2;
    spec.sampleRate = 44100;
    spec.blockCount = 10;
    spec.insertedSamples = 128;
    spec.appendedSamples = 300;
    spec.ath = true;
    spec.loop = true;
    spec.loopStart = 2;
    spec.loopEnd = 8;
    spec.loopStartOffset = 40;
    spec.loopEndPadding = 50;
    spec.cipherType = 0;
    spec.rva = true;
    spec.rvaVolume = 0.5f;
    spec.extraBytes = 10;
    const std::vector<uint8_t> header = HcaHeader(spec);
    // Asking before a header was decoded is an error even when no output is requested.
    EXPECT_EQ(HCADecoder_GetFrameSequenceInfo(box.decoder, nullptr, nullptr, nullptr), kHcaNoHeader);
    size_t consumed = 0;
    ASSERT_EQ(decodeHeader(box.decoder, header, &consumed), kHcaOk);
    // The header size covers the optional chunks and the 10 extra bytes, so the first block is
    // found behind them.
    EXPECT_EQ(consumed, header.size());
    int32_t blocks = 0, inserted = 0, appended = 0;
    EXPECT_EQ(HCADecoder_GetFrameSequenceInfo(box.decoder, &blocks, &inserted, &appended), kHcaOk);
    EXPECT_EQ(blocks, 10);
    EXPECT_EQ(inserted, 128);
    EXPECT_EQ(appended, 300);
    int32_t ls = 0, lo = 0, le = 0, lp = 0;
    EXPECT_EQ(HCADecoder_GetLoopInfo(box.decoder, &ls, &lo, &le, &lp), kHcaOk);
    EXPECT_EQ(ls, 2);
    EXPECT_EQ(lo, 40);
    EXPECT_EQ(le, 8);
    EXPECT_EQ(lp, 50);
    // Exact comparison is fine, as 0.5 has an exact float representation.
    EXPECT_EQ(box.decoder->rvaVolume, 0.5f);
    EXPECT_EQ(box.decoder->sampleRate, 44100);
    EXPECT_EQ(box.decoder->blockBits, 256 * 8);

    // Signature bytes with their top bits set read the same.
    std::vector<uint8_t> high = HcaHeader(HcaHeaderSpec{});
    // These are the letters H, C and A and a zero byte, each with 0x80 added: 0x48 becomes 0xC8.
    high[0] = 0xC8;
    high[1] = 0xC3;
    high[2] = 0xC1;
    high[3] = 0x80;
    // The CRC covers the signature bytes too, so it must be renewed after the change or the header
    // would be refused for that reason.
    hcafixture::SealCrc(high.data(), high.size());
    DecoderBox other(1);
    EXPECT_EQ(decodeHeader(other.decoder, high), kHcaOk);
    int32_t pad = 0;
    EXPECT_EQ(HCADecoder_GetLoopInfo(other.decoder, nullptr, nullptr, nullptr, &pad), kHcaOk);
    // No loop was set in this spec, yet the call succeeds and reports an end padding of 1024. The
    // outputs not wanted may be null.
    EXPECT_EQ(pad, 1024);
}

TEST(HcaDecoderTest, HeaderRefusals) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to a plain function pointer.
        void (*edit)(HcaHeaderSpec&);
        int result;
    };
    // Two kinds of refusal are kept apart. kHcaNotFound is for bytes not accepted as a header,
    // such as a bad version, loop or cipher type; kHcaUnsupported is for limits of the decoder,
    // such as capacity, buffer size and bands. In "bands above total", 90 + 20 = 110 exceeds 100.
    const Case cases[] = {
        {"version 0x0101", [](HcaHeaderSpec& s) { s.version = 0x0101; }, kHcaNotFound},
        {"version 0x0201", [](HcaHeaderSpec& s) { s.version = 0x0201; }, kHcaNotFound},
        {"version 0x0102", [](HcaHeaderSpec& s) { s.version = 0x0102; }, kHcaOk},
        {"no channels", [](HcaHeaderSpec& s) { s.channels = 0; }, kHcaNotFound},
        {"tracks above channels", [](HcaHeaderSpec& s) { s.trackCount = 3; }, kHcaNotFound},
        {"loop end past blocks", [](HcaHeaderSpec& s) { s.loop = true; s.loopEnd = 1; }, kHcaNotFound},
        {"loop start after end", [](HcaHeaderSpec& s) { s.blockCount = 9; s.loop = true; s.loopStart = 3; s.loopEnd = 2; }, kHcaNotFound},
        {"cipher 2", [](HcaHeaderSpec& s) { s.cipherType = 2; }, kHcaNotFound},
        {"cipher 56", [](HcaHeaderSpec& s) { s.cipherType = 56; }, kHcaOk},
        {"resolution 0..15", [](HcaHeaderSpec& s) { s.minResolution = 0; }, kHcaUnsupported},
        {"resolution 1..14", [](HcaHeaderSpec& s) { s.maxResolution = 14; }, kHcaUnsupported},
        {"more channels than capacity", [](HcaHeaderSpec& s) { s.channels = 3; }, kHcaUnsupported},
        {"block above buffer", [](HcaHeaderSpec& s) { s.blockSize = 0xFFFF; }, kHcaUnsupported},
        {"total bands 129", [](HcaHeaderSpec& s) { s.totalBands = 129; s.baseBands = 100; }, kHcaUnsupported},
        {"bands above total", [](HcaHeaderSpec& s) { s.totalBands = 100; s.baseBands = 90; s.stereoBands = 20; }, kHcaUnsupported},
        {"dec total 256", [](HcaHeaderSpec& s) { s.decChunk = true; s.totalBands = 256; s.baseBands = 100; }, kHcaUnsupported},
        {"dec base above total", [](HcaHeaderSpec& s) { s.decChunk = true; s.decStereo = true; s.totalBands = 20; s.baseBands = 30; }, kHcaUnsupported},
        {"dec stereo", [](HcaHeaderSpec& s) { s.decChunk = true; s.decStereo = true; s.totalBands = 100; s.baseBands = 60; }, kHcaOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HcaHeaderSpec spec;
        // Set before the edit, so that the cases which change the channel count override it.
        spec.channels = 2;
        c.edit(spec);
        DecoderBox box(2, 4096);
        EXPECT_EQ(decodeHeader(box.decoder, HcaHeader(spec)), c.result);
        // A non-zero headerSize marks an accepted header, so a refused one must leave it at 0.
        EXPECT_EQ(box.decoder->headerSize != 0, c.result == kHcaOk);
    }
    // A broken CRC makes the bytes no header.
    std::vector<uint8_t> header = HcaHeader(HcaHeaderSpec{});
    header[13] ^= 1;
    DecoderBox box(1);
    EXPECT_EQ(decodeHeader(box.decoder, header), kHcaNotFound);
}

TEST(HcaDecoderTest, SplitShortAndGarbageHeaders) {
    const std::vector<uint8_t> header = HcaHeader(HcaHeaderSpec{});
    DecoderBox box(1);
    size_t consumed = 0;
    // The header is cut after 5 bytes, as when it wraps around the end of a ring buffer. The
    // consumed count covers both spans.
    EXPECT_EQ(HCADecoder_DecodeHeader(box.decoder, header.data(), 5, header.data() + 5, header.size() - 5, &consumed),
              kHcaOk);
    EXPECT_EQ(consumed, header.size());
    DecoderBox shortBox(1);
    EXPECT_EQ(HCADecoder_DecodeHeader(shortBox.decoder, header.data(), 5, header.data() + 5, 10, &consumed),
              kHcaNeedMoreData);
    // A null span is valid as long as its size is 0; with a size of 3, as in the next call, it is
    // an invalid argument.
    EXPECT_EQ(HCADecoder_DecodeHeader(shortBox.decoder, nullptr, 0, nullptr, 0, &consumed), kHcaNeedMoreData);
    EXPECT_EQ(HCADecoder_DecodeHeader(shortBox.decoder, nullptr, 3, nullptr, 0, &consumed), kHcaInvalidArgument);

    // A caller finds the real header by dropping the consumed bytes and trying again. The first
    // call drops 1 and 2 and stops at 0xC8, the second drops 0xC8 and 3, and after those four
    // bytes the header begins.
    std::vector<uint8_t> garbage = {1, 2, 0xC8, 3};
    garbage.insert(garbage.end(), header.begin(), header.end());
    EXPECT_EQ(decodeHeader(shortBox.decoder, garbage, &consumed), kHcaNotFound);
    EXPECT_EQ(consumed, 2u);
    // 0xC8 counts as "H" but what follows is no header.
    EXPECT_EQ(HCADecoder_DecodeHeader(shortBox.decoder, garbage.data() + 2, garbage.size() - 2, nullptr, 0, &consumed),
              kHcaNotFound);
    EXPECT_EQ(consumed, 2u);
    const std::vector<uint8_t> none = {1, 2, 3};
    EXPECT_EQ(decodeHeader(shortBox.decoder, none, &consumed), kHcaNotFound);
    // No byte here can start a signature, so all three are dropped.
    EXPECT_EQ(consumed, 3u);

    // An "H" that starts no header, in more bytes than the block buffer
    // holds: only the bytes looked at are dropped.
    std::vector<uint8_t> wide(static_cast<size_t>(shortBox.decoder->blockBufferSize) + 300, 0);
    wide[0] = 'H';
    EXPECT_EQ(decodeHeader(shortBox.decoder, wide, &consumed), kHcaNotFound);
    EXPECT_EQ(consumed, static_cast<size_t>(shortBox.decoder->blockBufferSize));
}

// A type 1 channel is followed by its type 2 partner, while type 0 stands alone. Pairs form inside
// a track: 5 channels in 2 tracks give two per track and one left over, but 3 channels in 2 tracks
// leave one each and no pair.
TEST(HcaDecoderTest, ChannelTypesFollowTracksAndStereoBands) {
    struct Case {
        int channels;
        int tracks;
        int config;
        int stereoBands;
        std::vector<int> types;
    };
    // With no stereo bands there are no pairs at all, and for 4 or 5 channels in one track the
    // config value decides which channels pair up.
    const Case cases[] = {
        {2, 1, 0, 10, {1, 2}},
        {2, 1, 0, 0, {0, 0}},
        {3, 2, 0, 10, {0, 0, 0}},
        {5, 2, 0, 10, {1, 2, 1, 2, 0}},
        {4, 1, 0, 10, {1, 2, 1, 2}},
        {4, 1, 1, 10, {1, 2, 0, 0}},
        {5, 1, 2, 10, {1, 2, 0, 1, 2}},
        {5, 1, 3, 10, {1, 2, 0, 0, 0}},
        {8, 1, 0, 10, {1, 2, 0, 0, 1, 2, 1, 2}},
        {9, 1, 0, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels * 100 + c.tracks * 10 + c.config);
        HcaHeaderSpec spec;
        spec.channels = c.channels;
        spec.trackCount = c.tracks;
        spec.channelConfig = c.config;
        spec.baseBands = 100;
        spec.stereoBands = c.stereoBands;
        spec.totalBands = 100 + c.stereoBands;
        DecoderBox box(16);
        ASSERT_EQ(decodeHeader(box.decoder, HcaHeader(spec)), kHcaOk);
        for (int ch = 0; ch < c.channels; ++ch) {
            EXPECT_EQ(box.decoder->channel[ch]->type, c.types[static_cast<size_t>(ch)]) << ch;
            // The second channel of a pair codes only the base bands, 100 here, while the others
            // code base and stereo bands, for example 110.
            EXPECT_EQ(box.decoder->channel[ch]->codedCount, c.types[static_cast<size_t>(ch)] == 2 ? 100 : 100 + c.stereoBands);
        }
    }
}

TEST(HcaDecoderTest, BlocksAreCheckedForCrcAndSync) {
    HcaHeaderSpec spec;
    spec.blockSize = 64;
    DecoderBox box(1, 4096);
    std::vector<uint8_t> block(64, 0);
    EXPECT_EQ(HCADecoder_SetFrameData(box.decoder, block.data(), block.size(), nullptr, 0, nullptr), kHcaNoHeader);
    ASSERT_EQ(decodeHeader(box.decoder, HcaHeader(spec)), kHcaOk);
    // A block starts with the sync bytes 0xFF 0xFF and ends with its CRC, which is sealed after
    // the sync is in place.
    block[0] = 0xFF;
    block[1] = 0xFF;
    hcafixture::SealCrc(block.data(), block.size());
    size_t consumed = 0;
    EXPECT_EQ(HCADecoder_SetFrameData(box.decoder, block.data(), 10, block.data() + 10, 54, &consumed), kHcaOk);
    EXPECT_EQ(consumed, 64u);
    int empty = -1;
    HCADecoder_IsDataEmpty(box.decoder, &empty);
    EXPECT_EQ(empty, 0);
    // Out-parameters may be left out; a decoder may not.
    EXPECT_EQ(HCADecoder_IsDataEmpty(box.decoder, nullptr), kHcaOk);
    EXPECT_EQ(HCADecoder_IsEndOfDecodeRegion(box.decoder, nullptr), kHcaOk);
    int end = -1;
    EXPECT_EQ(HCADecoder_IsEndOfDecodeRegion(nullptr, &end), kHcaInvalidArgument);
    // The output is written even when the call fails, so it changes from -1 to 0.
    EXPECT_EQ(end, 0);
    EXPECT_EQ(HCADecoder_IsDataEmpty(nullptr, &empty), kHcaInvalidArgument);
    EXPECT_EQ(HCADecoder_SetFrameData(box.decoder, block.data(), 63, nullptr, 0, &consumed), kHcaNeedMoreData);

    std::vector<uint8_t> damaged = block;
    // One flipped payload bit breaks the CRC while the sync stays intact, so the result can only
    // come from the CRC check.
    damaged[5] ^= 0x10;
    damaged.push_back(7);
    damaged.push_back(0xFF);
    EXPECT_EQ(HCADecoder_SetFrameData(box.decoder, damaged.data(), damaged.size(), nullptr, 0, &consumed), kHcaCrcMismatch);
    EXPECT_EQ(consumed, 1u);  // the second sync byte is the next 0xFF

    std::vector<uint8_t> noSync(64, 0);
    noSync[0] = 0xFF;
    noSync[1] = 0x12;
    // The CRC is made valid on purpose, leaving the wrong second sync byte as the only reason for
    // refusal.
    hcafixture::SealCrc(noSync.data(), noSync.size());
    EXPECT_EQ(HCADecoder_SetFrameData(box.decoder, noSync.data(), noSync.size(), nullptr, 0, &consumed), kHcaNotFound);
    const std::vector<uint8_t> junk = {1, 2, 0xFF};
    EXPECT_EQ(HCADecoder_SetFrameData(box.decoder, junk.data(), junk.size(), nullptr, 0, &consumed), kHcaNotFound);
    // The last 0xFF is kept because it may be the first half of a sync whose second byte has not
    // arrived yet.
    EXPECT_EQ(consumed, 2u);
}

TEST(HcaDecoderTest, DecodeRegionCountsAndSkips) {
    const hcafixture::HcaStream stream = hcafixture::EncodeHca({hcafixture::Sine(3000, 440, 48000, 0.5)}, 48000);
    // Seven full steps give 896 samples, and the eighth is cut to 104 to reach exactly 1000.
    EXPECT_EQ(decodeRegion(stream, 0, 1000).steps, (std::vector<int>{128, 128, 128, 128, 128, 128, 128, 104}));
    const std::vector<int> skipped = decodeRegion(stream, 300, 1000).steps;
    ASSERT_GE(skipped.size(), 3u);
    EXPECT_EQ(skipped[0], 0);
    EXPECT_EQ(skipped[1], 0);
    // Skipping 300 uses up two steps of 128 and 44 samples of the third, which leaves 128 - 44 =
    // 84.
    EXPECT_EQ(skipped[2], 84);
    EXPECT_EQ(decodeRegion(stream, 1300, 200).samples.size(), 200u);

    DecoderBox box(1);
    EXPECT_EQ(HCADecoder_SetDecodeRegion(box.decoder, -1, 5), kHcaInvalidArgument);
    float buffer[128];
    float* outputs[1] = {buffer};
    int samples = 0;
    EXPECT_EQ(HCADecoder_DecodeBlockFloat32(box.decoder, outputs, 1, 128, &samples), kHcaNoHeader);
    // This decoder has no header either, so the result shows that arguments are checked before the
    // header state.
    EXPECT_EQ(HCADecoder_DecodeBlockFloat32(box.decoder, nullptr, 1, 128, &samples), kHcaInvalidArgument);
}

// Dropping the start of a region decodes some subframes without their side
// information or without the transform; none of that may reach the output,
// which must be the very samples a decode from the start gives there.
TEST(HcaDecoderTest, SkippedStartsGiveTheSamplesOfADecodeFromTheStart) {
    std::vector<float> tone(4600);
    for (size_t i = 0; i < tone.size(); ++i) {
        // A slow and a fast sine together peak at no more than 0.7, and their sum differs enough
        // along the stream that samples from a wrong position would not match.
        tone[i] = static_cast<float>(0.5 * std::sin(0.03 * static_cast<double>(i)) +
                                     0.2 * std::sin(0.41 * static_cast<double>(i)));
    }
    const hcafixture::HcaStream stream = hcafixture::EncodeHca({tone}, 48000);
    // Counts whole blocks, including the padding around the tone, because decodeRegion does not
    // trim it.
    const int64_t total = static_cast<int64_t>(stream.blockCount) * kHcaSamplesPerBlock;
    const std::vector<float> full = decodeRegion(stream, 0, total).samples;
    ASSERT_EQ(static_cast<int64_t>(full.size()), total);
    // Values lie on, just before or just after multiples of the 128-sample step, such as 127, 128,
    // 1152 and 1153, and also well inside a step. The furthest read ends at 3700, inside the full
    // decode.
    for (const int64_t skip : {1, 127, 128, 200, 256, 257, 300, 1024, 1100, 1152, 1153, 1300, 2100, 2400, 3000}) {
        SCOPED_TRACE(skip);
        const std::vector<float> part = decodeRegion(stream, skip, 700).samples;
        ASSERT_EQ(part.size(), 700u);
        for (size_t i = 0; i < part.size(); ++i) {
            // Equality is exact and has no tolerance: both runs decode the same blocks, so any
            // difference means that skipping changed the decoder's state.
            ASSERT_EQ(part[i], full[static_cast<size_t>(skip) + i]) << i;
        }
    }
}

TEST(HcaDecoderTest, EncodedStreamDecodesBackWithinTolerance) {
    for (const int channels : {1, 2, 6}) {
        SCOPED_TRACE(channels);
        std::vector<std::vector<float>> input;
        for (int c = 0; c < channels; ++c) {
            // Each channel has its own frequency, from 200 Hz up in steps of 150, so swapped
            // channels would exceed the tolerance.
            input.push_back(hcafixture::Sine(5000, 200.0 + 150.0 * c, 48000, 0.6));
        }
        const hcafixture::HcaStream stream = hcafixture::EncodeHca(input, 48000);
        DecodedHca decoded;
        std::string error;
        ASSERT_TRUE(decodeHcaFile(stream.bytes.data(), stream.bytes.size(), decoded, error)) << error;
        EXPECT_EQ(decoded.channels, channels);
        EXPECT_EQ(decoded.sampleRate, 48000);
        // The file decoder returns exactly the 5000 input samples per channel, without the padding
        // that fills up the blocks.
        ASSERT_EQ(decoded.samples.size(), 5000u * channels);
        double worst = 0.0;
        for (size_t i = 0; i < 5000; ++i) {
            for (int c = 0; c < channels; ++c) {
                // The output is interleaved, so sample 10 of channel 2 in a stream of six is at
                // index 62, whereas the input has one vector per channel.
                worst = std::fmax(worst, std::fabs(decoded.samples[i * channels + c] - input[c][i]));
            }
        }
        // The coding is lossy, so the limit is an absolute error, small against the amplitude of
        // 0.6.
        EXPECT_LT(worst, 2e-3);
    }
}

TEST(HcaDecoderTest, FileDecoderRefusesDamagedAndScrambledStreams) {
    const hcafixture::HcaStream stream = hcafixture::EncodeHca({hcafixture::Sine(1500, 300, 48000, 0.5)}, 48000);
    DecodedHca decoded;
    std::string error;
    // Removing 10 bytes leaves the last block incomplete.
    std::vector<uint8_t> cut(stream.bytes.begin(), stream.bytes.end() - 10);
    EXPECT_FALSE(decodeHcaFile(cut.data(), cut.size(), decoded, error));
    std::vector<uint8_t> damaged = stream.bytes;
    // Lands past the header in the first block, so the header still decodes and the error has to
    // name the block's CRC.
    damaged[static_cast<size_t>(stream.headerSize) + 40] ^= 4;
    EXPECT_FALSE(decodeHcaFile(damaged.data(), damaged.size(), decoded, error));
    EXPECT_NE(error.find("CRC"), std::string::npos);

    HcaHeaderSpec spec;
    spec.cipherType = 1;
    const std::vector<uint8_t> scrambled = HcaHeader(spec);
    // Only a header is passed, with no block behind it, so the refusal comes from the cipher type
    // alone.
    EXPECT_FALSE(decodeHcaFile(scrambled.data(), scrambled.size(), decoded, error));
    EXPECT_NE(error.find("scrambled"), std::string::npos);
    EXPECT_FALSE(decodeHcaFile(nullptr, 0, decoded, error));

    // A header that claims two billion blocks ahead of one real block.
    HcaHeaderSpec huge;
    // Matches the real block's size, so that block is accepted and the error arises only when the
    // next one is missing.
    huge.blockSize = stream.blockSize;
    huge.blockCount = 0x7FFFFFFF;
    std::vector<uint8_t> claimed = HcaHeader(huge);
    claimed.insert(claimed.end(), stream.bytes.begin() + stream.headerSize,
                   stream.bytes.begin() + stream.headerSize + stream.blockSize);
    EXPECT_FALSE(decodeHcaFile(claimed.data(), claimed.size(), decoded, error));
    // The message must be about the data running out, so the claimed count may not make the
    // decoder fail earlier, for instance while sizing its output.
    EXPECT_NE(error.find("ends before"), std::string::npos) << error;
}
