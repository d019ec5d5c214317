/*
 * Checks the HCA mixer, which sums the spectral lines of several decoders and runs one inverse
 * transform per output. Input feeds a decoder from an encoded sine, and MixerBox owns a mixer with
 * its work area. A test attaches spectrum-only decoders to slots, sets levels, then repeats Feed
 * and HCAMixer_Mix. Ordinary decoders run over the same streams supply the expected samples, so
 * both sides must be fed in step.
 */
#include "sound/hca/HcaMixer.h"
#include "tests/support/HcaWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace TAVO::Sd::Hca;

// A decoder over its own work area, fed block by block from a stream.
struct Input {
    // Parses the header straight away; the bytes it consumed are the offset of the first block. A
    // spectrum-only decoder leaves the transform to the mixer, a full one serves as the reference.
    explicit Input(const hcafixture::HcaStream& s, bool spectrumOnly) : stream(s) {
        HCADecoder_Initialize();
        const size_t size = HCADecoder_GetWorkSize(1, spectrumOnly ? 1 : 0) + static_cast<size_t>(s.blockSize);
        // Rounds up to whole 8-byte words, which also aligns the area: 20 bytes give 3 words. The
        // decoder lives inside this vector, so it must not be resized afterwards.
        work.resize(size / 8 + 1);
        EXPECT_EQ(HCADecoder_Create(1, spectrumOnly ? 1 : 0, work.data(), size, &decoder), kHcaOk);
        size_t consumed = 0;
        EXPECT_EQ(HCADecoder_DecodeHeader(decoder, s.bytes.data(), s.bytes.size(), nullptr, 0, &consumed), kHcaOk);
        position = consumed;
    }
    // Loads the next block when the decoder has used up its last one.
    void Feed() {
        int empty = 0;
        HCADecoder_IsDataEmpty(decoder, &empty);
        // Past the end of the stream nothing is loaded and the decoder stays empty, so a test may
        // keep calling Feed at each step.
        if (empty != 0 && position < stream.bytes.size()) {
            size_t consumed = 0;
            ASSERT_EQ(HCADecoder_SetFrameData(decoder, stream.bytes.data() + position, stream.bytes.size() - position,
                                              nullptr, 0, &consumed),
                      kHcaOk);
            position += consumed;
        }
    }

    hcafixture::HcaStream stream;
    std::vector<uint64_t> work;
    HCADecoder* decoder = nullptr;
    size_t position = 0;
};

hcafixture::HcaStream MonoSine(double hz, double amplitude, size_t length = 2500) {
    return hcafixture::EncodeHca({hcafixture::Sine(length, hz, 48000, amplitude)}, 48000);
}

struct MixerBox {
    MixerBox(int slots, int inputs, int outputs) {
        HCAMixer_Initialize();
        const size_t size = HCAMixer_GetWorkSize(slots, inputs, outputs);
        work.resize(size / 8 + 1);
        EXPECT_EQ(HCAMixer_Create(slots, inputs, outputs, work.data(), size, &mixer), kHcaOk);
    }
    // The destructor body runs before the members go, so the mixer is destroyed while its work
    // area still exists.
    ~MixerBox() {
        HCAMixer_Destroy(mixer);
        HCAMixer_Finalize();
    }
    std::vector<uint64_t> work;
    HCAMixer* mixer = nullptr;
};

TEST(HcaMixerTest, CreateSizesTheWorkAreaFromTheRecords) {
    HCAMixer_Initialize();
    for (const int channels : {1, 2, 8, 16}) {
        SCOPED_TRACE(channels);
        const size_t size = HCAMixer_GetWorkSize(6, channels, channels);
        ASSERT_GT(size, 0u);
        // Two extra words leave room for the shift by one byte below: with a size of 20 there are
        // 32 bytes, of which 1 to 20 are used.
        std::vector<uint64_t> work(size / 8 + 2);
        // The records may start anywhere: an odd address costs only slack.
        auto* odd = reinterpret_cast<uint8_t*>(work.data()) + 1;
        HCAMixer* mixer = nullptr;
        // One byte less than the reported size has to be refused, with the caller's pointer left
        // null, so the reported size is exact even at an odd address.
        EXPECT_EQ(HCAMixer_Create(6, channels, channels, odd, size - 1, &mixer), kHcaWorkAreaTooSmall);
        EXPECT_EQ(mixer, nullptr);
        ASSERT_EQ(HCAMixer_Create(6, channels, channels, odd, size, &mixer), kHcaOk);
        ASSERT_NE(mixer, nullptr);
        EXPECT_EQ(mixer->outputChannels, channels);
        EXPECT_EQ(mixer->inputChannels, channels);
        EXPECT_EQ(mixer->slotCount, 6);
        EXPECT_EQ(mixer->mixCount, 0);
        // One past the last byte handed over. The ends of the accumulators, the transforms and the
        // last slot's gain table must not pass it.
        const auto* end = odd + size;
        for (int o = 0; o < channels; ++o) {
            EXPECT_LE(reinterpret_cast<const uint8_t*>(mixer->accumulator[o] + kHcaLines), end);
            EXPECT_LE(reinterpret_cast<const uint8_t*>(mixer->outputTransform[o] + 1), end);
        }
        EXPECT_LE(reinterpret_cast<const uint8_t*>(mixer->slots[5].gains + channels * channels), end);
        EXPECT_EQ(HCAMixer_Destroy(mixer), kHcaOk);
    }
    std::vector<uint64_t> work(4096);
    HCAMixer* mixer = nullptr;
    const struct {
        int slots, inputs, outputs;
        void* area;
        HCAMixer** out;
        int code;
    } cases[] = {
        {4, 1, 0, work.data(), &mixer, kHcaOutOfRange},  {4, 1, 17, work.data(), &mixer, kHcaOutOfRange},
        {4, 0, 2, work.data(), &mixer, kHcaOutOfRange},  {-1, 1, 2, work.data(), &mixer, kHcaOutOfRange},
        {4, 1, 2, nullptr, &mixer, kHcaInvalidArgument}, {4, 1, 2, work.data(), nullptr, kHcaInvalidArgument},
    };
    // Outputs 0 and 17 are refused, while 16 was accepted above. Since none of these calls creates
    // a mixer, Finalize can follow without a Destroy.
    for (const auto& c : cases) {
        EXPECT_EQ(HCAMixer_Create(c.slots, c.inputs, c.outputs, c.area, work.size() * 8, c.out), c.code)
            << c.slots << " " << c.inputs << " " << c.outputs;
    }
    EXPECT_EQ(HCAMixer_Destroy(nullptr), kHcaInvalidArgument);
    HCAMixer_Finalize();
}

TEST(HcaMixerTest, SlotsAreTakenLowestFirstAndFreedAtOnce) {
    MixerBox box(2, 2, 3);
    const hcafixture::HcaStream stream = MonoSine(440.0, 0.5);
    Input a(stream, true), b(stream, true), c(stream, true);
    HCAMixerSlot* first = nullptr;
    HCAMixerSlot* second = nullptr;
    HCAMixerSlot* third = nullptr;
    ASSERT_EQ(HCAMixer_CreateVoice(box.mixer, a.decoder, &first), kHcaOk);
    ASSERT_EQ(HCAMixer_CreateVoice(box.mixer, b.decoder, &second), kHcaOk);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(second->index, 1);
    // Both slots are taken, so the pointer stays null. The null decoder in the next call is
    // reported as a bad argument although the mixer is full, so arguments are checked before
    // slots.
    EXPECT_EQ(HCAMixer_CreateVoice(box.mixer, c.decoder, &third), kHcaNoFreeSlot);
    EXPECT_EQ(third, nullptr);
    EXPECT_EQ(HCAMixer_CreateVoice(box.mixer, nullptr, &third), kHcaInvalidArgument);

    // Moves a level and the volume off their defaults, so that the reset after the slot is reused
    // can be seen.
    EXPECT_EQ(HCAMixer_SetSendLevel(first, 1, 2, 0.75f), kHcaOk);
    EXPECT_EQ(HCAMixer_SetVolume(first, 0.5f), kHcaOk);
    const struct {
        HCAMixerSlot* slot;
        int input, output, code;
    } levels[] = {{first, 2, 0, kHcaOutOfRange}, {first, -1, 0, kHcaOutOfRange}, {first, 0, 3, kHcaOutOfRange},
                  {first, 0, -1, kHcaOutOfRange}, {nullptr, 0, 0, kHcaInvalidArgument}};
    // With 2 inputs and 3 outputs the valid indices are 0 to 1 and 0 to 2; the cases lie just
    // outside them.
    for (const auto& l : levels) {
        EXPECT_EQ(HCAMixer_SetSendLevel(l.slot, l.input, l.output, 1.0f), l.code) << l.input << " " << l.output;
    }
    EXPECT_EQ(HCAMixer_SetVolume(nullptr, 1.0f), kHcaInvalidArgument);

    // A freed slot goes to the next input at once, with its levels reset.
    EXPECT_EQ(HCAMixer_DestroyVoice(first), kHcaOk);
    ASSERT_EQ(HCAMixer_CreateVoice(box.mixer, c.decoder, &third), kHcaOk);
    // Slot 1 is still held, so the lowest free slot is the one just released.
    EXPECT_EQ(third, first);
    EXPECT_EQ(third->decoder, c.decoder);
    // Gains are stored input by input with 3 outputs each, so input 1 to output 2 is entry 5, the
    // one set to 0.75 above.
    EXPECT_EQ(third->gains[1 * 3 + 2].load(), 0.0f);
    EXPECT_EQ(third->volume.load(), 1.0f);
    EXPECT_EQ(third->bandStart, 0);
    EXPECT_EQ(third->bandCount, kHcaLines);

    // A zeroed slot that no mixer handed out is refused, as is null.
    HCAMixerSlot stray{};
    EXPECT_EQ(HCAMixer_DestroyVoice(&stray), kHcaInvalidArgument);
    EXPECT_EQ(HCAMixer_DestroyVoice(nullptr), kHcaInvalidArgument);
}

// Summing lines before one transform gives what transforming each input and
// summing the samples gives: the transform is linear.
TEST(HcaMixerTest, MixEqualsTheWeightedSumOfSeparateDecodes) {
    const hcafixture::HcaStream streamA = MonoSine(440.0, 0.4);
    // Shorter than stream A, so the number of steps has to follow A and not B.
    const hcafixture::HcaStream streamB = MonoSine(1250.0, 0.3, 1800);
    Input mixA(streamA, true), mixB(streamB, true);
    Input refA(streamA, false), refB(streamB, false);
    MixerBox box(4, 2, 2);
    HCAMixerSlot* slotA = nullptr;
    HCAMixerSlot* slotB = nullptr;
    ASSERT_EQ(HCAMixer_CreateVoice(box.mixer, mixA.decoder, &slotA), kHcaOk);
    ASSERT_EQ(HCAMixer_CreateVoice(box.mixer, mixB.decoder, &slotB), kHcaOk);
    HCAMixer_SetSendLevel(slotA, 0, 0, 1.5f);   // 1.0 or more: unscaled
    HCAMixer_SetSendLevel(slotA, 0, 1, 0.5f);
    HCAMixer_SetSendLevel(slotB, 0, 0, 0.25f);  // x volume 0.8
    HCAMixer_SetSendLevel(slotB, 0, 1, -1.0f);  // adds nothing
    HCAMixer_SetVolume(slotB, 0.8f);

    std::vector<float> out0(kHcaLines), out1(kHcaLines), a(kHcaLines), b(kHcaLines);
    float* outputs[2] = {out0.data(), out1.data()};
    float* aOut[1] = {a.data()};
    float* bOut[1] = {b.data()};
    int steps = 0;
    double worst = 0.0;
    // All four decoders are fed once per step, which keeps the mixed inputs and their references
    // on the same subframe.
    for (;; ++steps) {
        mixA.Feed();
        mixB.Feed();
        refA.Feed();
        refB.Feed();
        int samples = -1;
        ASSERT_EQ(HCAMixer_Mix(box.mixer, outputs, 2, kHcaLines, &samples), kHcaOk);
        int na = 0;
        int nb = 0;
        // A reference that has run dry must count as silence; otherwise samples from its last step
        // could be added again.
        std::fill(a.begin(), a.end(), 0.0f);
        std::fill(b.begin(), b.end(), 0.0f);
        HCADecoder_DecodeBlockFloat32(refA.decoder, aOut, 1, kHcaLines, &na);
        HCADecoder_DecodeBlockFloat32(refB.decoder, bOut, 1, kHcaLines, &nb);
        // The mixer may report no samples only when both references have none left either.
        if (samples == 0) {
            EXPECT_EQ(na + nb, 0);
            break;
        }
        ASSERT_EQ(samples, kHcaLines);
        EXPECT_EQ(box.mixer->mixCount, steps + 1);
        for (int i = 0; i < kHcaLines; ++i) {
            // The weight is level times volume: B adds 0.25 x 0.8 = 0.2 to output 0, while A's 1.5
            // counts as 1.0. Output 1 gets half of A and nothing of B.
            worst = std::fmax(worst, std::fabs(out0[i] - (a[i] + 0.2f * b[i])));
            worst = std::fmax(worst, std::fabs(out1[i] - 0.5f * a[i]));
        }
    }
    // Each block yields 8 mixes of kHcaLines samples.
    EXPECT_EQ(steps, static_cast<int>(streamA.blockCount) * 8);
    EXPECT_LT(worst, 1e-5);
    // Nothing left: the outputs stay as they were.
    out0[5] = 7.0f;
    int samples = -1;
    EXPECT_EQ(HCAMixer_Mix(box.mixer, outputs, 2, kHcaLines, &samples), kHcaOk);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(out0[5], 7.0f);
}

TEST(HcaMixerTest, OnlyInputsWithDataAreMixedAndSilenceClearsTheOverlap) {
    const hcafixture::HcaStream stream = MonoSine(300.0, 0.5);
    Input ready(stream, true), starved(stream, true), reference(stream, false);
    MixerBox box(3, 1, 1);
    HCAMixerSlot* slots[2] = {};
    // The starved input takes slot 0, ahead of the ready one, so the mixer has to skip an empty
    // slot and go on rather than stop there.
    ASSERT_EQ(HCAMixer_CreateVoice(box.mixer, starved.decoder, &slots[0]), kHcaOk);
    ASSERT_EQ(HCAMixer_CreateVoice(box.mixer, ready.decoder, &slots[1]), kHcaOk);
    HCAMixer_SetSendLevel(slots[0], 0, 0, 1.0f);
    HCAMixer_SetSendLevel(slots[1], 0, 0, 1.0f);
    std::vector<float> out(kHcaLines), expected(kHcaLines);
    float* outputs[1] = {out.data()};
    float* refOut[1] = {expected.data()};
    // Twelve steps are one and a half blocks, so the overlap is carried across a block boundary
    // and data is still left when the input is detached.
    for (int step = 0; step < 12; ++step) {
        ready.Feed();  // the starved input never gets a block
        reference.Feed();
        int samples = 0;
        int n = 0;
        ASSERT_EQ(HCAMixer_Mix(box.mixer, outputs, 1, kHcaLines, &samples), kHcaOk);
        HCADecoder_DecodeBlockFloat32(reference.decoder, refOut, 1, kHcaLines, &n);
        ASSERT_EQ(samples, kHcaLines);
        for (int i = 0; i < kHcaLines; ++i) {
            ASSERT_NEAR(out[i], expected[i], 1e-5f) << step << " " << i;
        }
    }
    EXPECT_EQ(box.mixer->mixCount, 12);
    // No input with data: nothing written, and the next sound starts from
    // a silent overlap.
    HCAMixer_DestroyVoice(slots[1]);
    int samples = -1;
    ASSERT_EQ(HCAMixer_Mix(box.mixer, outputs, 1, kHcaLines, &samples), kHcaOk);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(box.mixer->mixCount, 12);
    for (float v : box.mixer->outputTransform[0]->overlap) {
        ASSERT_EQ(v, 0.0f);
    }
    // Zero outputs and a buffer of 127 samples are range errors; a null output list or mixer is a
    // bad argument.
    EXPECT_EQ(HCAMixer_Mix(box.mixer, outputs, 0, kHcaLines, &samples), kHcaOutOfRange);
    EXPECT_EQ(HCAMixer_Mix(box.mixer, outputs, 1, 127, &samples), kHcaOutOfRange);
    EXPECT_EQ(HCAMixer_Mix(box.mixer, nullptr, 1, kHcaLines, &samples), kHcaInvalidArgument);
    EXPECT_EQ(HCAMixer_Mix(nullptr, outputs, 1, kHcaLines, &samples), kHcaInvalidArgument);
}

}  // namespace
