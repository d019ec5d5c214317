// The MS-ADPCM block decoder of voices: whole blocks of 4-bit nibbles with
// a per-channel header (predictor index, delta, two samples) become
// interleaved 16-bit samples; and the voice codec that decodes a material
// of such blocks into its ring of buffers.
#pragma once

#include "sound/mixer/voice/VoiceCodec.h"

#include <cstddef>
#include <cstdint>

namespace TAVO::Sd::Driver {

// Samples per channel in one block (0 when the block cannot hold a header).
int MsAdpcmSamplesPerBlock(int blockAlign, int channels);

// The format's predictors: a block header names one of these pairs of
// weights of the last two samples (out of 256).
constexpr int kMsAdpcmPredictors = 7;
constexpr int kMsAdpcmCoefficients[kMsAdpcmPredictors][2] = {{256, 0},   {512, -256}, {0, 0},     {192, 64},
                                                             {240, 0},   {460, -208}, {392, -232}};
// The smallest step size a sample adapts the step to.
constexpr int kMsAdpcmMinDelta = 16;

// One channel while its block is decoded: the predictor's weights, the step
// size and the last two samples.
struct MsAdpcmChannel {
    int coefficient1 = 0;
    int coefficient2 = 0;
    int delta = 0;
    int sample1 = 0;
    int sample2 = 0;
};

// The sample the channel's predictor expects next.
int MsAdpcmPredict(const MsAdpcmChannel& state);
// Decodes one 4-bit step (0..15, a signed step of -8..7) into the next
// sample and moves the channel on: its samples and its adapted step size.
int16_t MsAdpcmDecodeNibble(MsAdpcmChannel& state, int nibble);

struct MsAdpcmResult {
    size_t bytesConsumed = 0;
    size_t bytesProduced = 0;
    bool failed = false;  // a block header named a predictor outside the table
};

// Decodes whole blocks from `input` while one remains and its samples fit
// into `output` (capacity in bytes). Stops at the first bad block.
MsAdpcmResult DecodeMsAdpcmBlocks(const uint8_t* input, size_t inputBytes, int blockAlign, int channels,
                                  int16_t* output, size_t outputCapacity);

}  // namespace TAVO::Sd::Driver

namespace TAVO::Sd::Driver {

// From memory, or block by block from the voice's stream (whose ring holds
// whole blocks; the stream has already moved to the start time).
class VoiceMsAdpcm final : public VoiceCodec {
public:
    SetupResult SetUp(const VoiceSource& source, float startTime, uint32_t* samplePosition) override;
    Buffer Fill(const VoiceSource& source) override;

private:
    Buffer FillFromStream(const VoiceSource& source);

    int blockAlign_ = 0;
    int samplesPerBlock_ = 0;
    uint32_t loopStart_ = 0;  // the extra data's loop, samples
    uint32_t loopEnd_ = 0;
};

}  // namespace TAVO::Sd::Driver
