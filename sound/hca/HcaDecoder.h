// The HCA decoder: a plain function library on a caller-given work area.
// Every function returns 0 for success or one of the HcaResult codes and
// writes its results through out-parameters; nothing allocates.
#pragma once

#include <cstddef>
#include <cstdint>

namespace TAVO::Sd::Hca {

enum HcaResult : int {
    kHcaOk = 0,
    kHcaInvalidArgument = 1,
    kHcaOutOfRange = 2,
    kHcaNotInitialized = 5,
    kHcaNoHeader = 6,
    kHcaWorkAreaTooSmall = 7,
    kHcaLayoutTooLarge = 8,
    kHcaNeedMoreData = 9,
    kHcaNotFound = 10,
    kHcaUnsupported = 11,
    kHcaCrcMismatch = 12,
};

constexpr int kHcaMaxChannels = 16;
constexpr int kHcaLines = 128;
constexpr int kHcaSubframes = 8;
constexpr int kHcaSamplesPerBlock = kHcaLines * kHcaSubframes;

struct HCATransformState {
    float overlap[kHcaLines];
    float scratch[kHcaLines];
    float result[kHcaLines];
};

struct HCAChannel {
    float spectrum[kHcaLines];
    float gain[kHcaLines];
    uint8_t scaleFactors[kHcaLines];
    uint8_t resolution[kHcaLines];
    uint8_t intensity[kHcaSubframes];
    HCATransformState* transform;
    int32_t type;
    int32_t codedCount;
};

struct HCADecoder {
    int32_t capacity;
    int32_t channels;
    int32_t sampleRate;
    int32_t blockCount;
    int32_t insertedSamples;
    int32_t appendedSamples;
    int32_t loopStartBlock;
    int32_t loopStartOffset;
    int32_t loopEndBlock;
    int32_t loopEndPadding;
    int32_t headerSize;
    int32_t blockSize;
    int32_t blockBits;
    int32_t totalBands;
    int32_t baseBands;
    int32_t stereoBands;
    int32_t hfrGroups;
    int32_t bandsPerHfrGroup;
    int32_t trackCount;
    int32_t channelConfig;
    float rvaVolume;
    HCAChannel* channel[kHcaMaxChannels];
    int32_t noiseLevel;
    int32_t evaluationBoundary;
    int32_t state;
    int32_t bitPosition;
    uint8_t* blockBuffer;
    int32_t blockBufferSize;
    int32_t cipherType;
    int64_t skip;
    int64_t count;
    const uint8_t* substitution;
};

// The smallest work area HCADecoder_Create accepts for this many channels:
// the records as laid out on this machine plus the minimum block buffer of
// 512 bytes per channel and 96 more. 0 for a channel count outside 1 to 16.
size_t HCADecoder_GetWorkSize(int channels, int spectrumOnly);

int HCADecoder_Initialize();
int HCADecoder_Create(int channels, int spectrumOnly, void* workArea, size_t workSize, HCADecoder** decoder);
int HCADecoder_Destroy(HCADecoder* decoder);
int HCADecoder_DecodeHeader(HCADecoder* decoder, const uint8_t* data1, size_t size1, const uint8_t* data2,
                            size_t size2, size_t* consumed);
int HCADecoder_GetFrameSequenceInfo(const HCADecoder* decoder, int32_t* blockCount, int32_t* insertedSamples,
                                    int32_t* appendedSamples);
int HCADecoder_GetLoopInfo(const HCADecoder* decoder, int32_t* loopStartBlock, int32_t* loopStartOffset,
                           int32_t* loopEndBlock, int32_t* loopEndPadding);
int HCADecoder_GetFormat(const HCADecoder* decoder, int32_t* channels, int32_t* sampleRate, int32_t* cipherType);
int HCADecoder_SetDecodeRegion(HCADecoder* decoder, int64_t skip, int64_t count);
// A 256-byte table that replaces every stored byte of later blocks; null
// stores blocks as they are.
int HCADecoder_SetSubstitutionTable(HCADecoder* decoder, const uint8_t* table);
int HCADecoder_SetFrameData(HCADecoder* decoder, const uint8_t* data1, size_t size1, const uint8_t* data2,
                            size_t size2, size_t* consumed);
int HCADecoder_IsDataEmpty(const HCADecoder* decoder, int* empty);
int HCADecoder_IsEndOfDecodeRegion(const HCADecoder* decoder, int* end);
int HCADecoder_DecodeBlockFloat32(HCADecoder* decoder, float* const* outputs, int outputCount, int outputLength,
                                  int* samples);
int HCADecoder_DecodeBlockSpectrum(HCADecoder* decoder, int* samples);
int HCADecoder_GetSpectrum(const HCADecoder* decoder, float** spectra, int capacity, int* channels, int* bands);

}  // namespace TAVO::Sd::Hca
