// Feeds arbitrary bytes to the HCA decoder as a header and blocks, with the
// first byte choosing the decoder's channel capacity, its mode and whether
// the header's and blocks' CRCs are made right first (so that mutations
// reach the bit stream instead of stopping at the CRC check); then the same
// bytes as a whole file to the file decoder.
#include "sound/hca/HcaDecoder.h"
#include "sound/hca/HcaFileDecoder.h"
#include "sound/hca/HcaTables.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace TAVO::Sd::Hca;

namespace {

volatile float gSink;

void sealCrc(uint8_t* bytes, size_t size) {
    if (size >= 2) {
        const uint16_t crc = hcaCrc16(bytes, size - 2);
        bytes[size - 2] = static_cast<uint8_t>(crc >> 8);
        bytes[size - 1] = static_cast<uint8_t>(crc);
    }
}

// Loads blocks from the bytes after the header and decodes step by step
// until the region ends or the bytes run out.
void decodeBlocks(HCADecoder* decoder, std::vector<uint8_t>& copy, size_t position, bool seal, bool spectrumOnly) {
    const uint8_t* data = copy.data();
    const size_t size = copy.size();
    size_t consumed = 0;
    int result = kHcaOk;
    if (seal) {
        const size_t blockSize = static_cast<size_t>(decoder->blockSize);
        for (size_t at = position; at + blockSize <= size; at += blockSize) {
            copy[at] = 0xFF;
            copy[at + 1] = 0xFF;
            sealCrc(copy.data() + at, blockSize);
        }
    }
    int32_t blocks = 0;
    int32_t inserted = 0;
    int32_t appended = 0;
    HCADecoder_GetFrameSequenceInfo(decoder, &blocks, &inserted, &appended);
    HCADecoder_SetDecodeRegion(decoder, inserted & 0x7FF, 8192);
    std::vector<float> planar(static_cast<size_t>(kHcaMaxChannels) * kHcaLines);
    float* outputs[kHcaMaxChannels];
    for (int c = 0; c < kHcaMaxChannels; ++c) {
        outputs[c] = planar.data() + static_cast<size_t>(c) * kHcaLines;
    }
    float sum = 0.0f;
    for (int step = 0; step < 256 && position < size; ++step) {
        int empty = 0;
        HCADecoder_IsDataEmpty(decoder, &empty);
        if (empty != 0) {
            const size_t half = (size - position) / 3;
            result = HCADecoder_SetFrameData(decoder, data + position, half, data + position + half,
                                             size - position - half, &consumed);
            position += consumed > 0 ? consumed : 1;
            if (result != kHcaOk) {
                continue;
            }
        }
        int samples = 0;
        if (spectrumOnly) {
            HCADecoder_DecodeBlockSpectrum(decoder, &samples);
            float* spectra[kHcaMaxChannels];
            int channels = 0;
            int bands = 0;
            if (HCADecoder_GetSpectrum(decoder, spectra, kHcaMaxChannels, &channels, &bands) == kHcaOk) {
                for (int c = 0; c < channels; ++c) {
                    sum += spectra[c][step & 127];
                }
            }
        } else {
            HCADecoder_DecodeBlockFloat32(decoder, outputs, kHcaMaxChannels, kHcaLines, &samples);
            if (samples < 0 || samples > kHcaLines) {
                __builtin_trap();
            }
            for (int i = 0; i < samples; ++i) {
                sum += planar[static_cast<size_t>(i)];
            }
        }
        int end = 0;
        HCADecoder_IsEndOfDecodeRegion(decoder, &end);
        if (end != 0) {
            break;
        }
    }
    gSink = sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const int capacity = 1 + (data[0] & 15);
    const int spectrumOnly = (data[0] & 0x10) != 0 ? 1 : 0;
    const size_t extra = (data[0] & 0x20) != 0 ? 0x10000 : 0;
    const bool seal = (data[0] & 0x40) != 0;
    std::vector<uint8_t> copy(data + 1, data + size);
    data = copy.data();
    --size;
    if (seal && size >= 8) {
        const size_t headerSize = static_cast<size_t>(data[6] << 8 | data[7]);
        if (headerSize <= size) {
            sealCrc(copy.data(), headerSize);
        }
    }
    HCADecoder_Initialize();
    const size_t workSize = HCADecoder_GetWorkSize(capacity, spectrumOnly) + extra;
    std::vector<uint64_t> work(workSize / 8 + 1);
    HCADecoder* decoder = nullptr;
    if (HCADecoder_Create(capacity, spectrumOnly, work.data(), workSize, &decoder) != kHcaOk) {
        __builtin_trap();
    }
    size_t position = 0;
    size_t consumed = 0;
    int result = kHcaNotFound;
    // Look for a header the way a caller does: drop what the decoder says.
    while (position < size) {
        const size_t half = (size - position) / 2;
        result = HCADecoder_DecodeHeader(decoder, data + position, half, data + position + half,
                                         size - position - half, &consumed);
        if (result != kHcaNotFound || consumed == 0) {
            break;
        }
        position += consumed;
    }
    if (result == kHcaOk) {
        position += consumed;
        decodeBlocks(decoder, copy, position, seal, spectrumOnly != 0);
    }
    HCADecoder_Destroy(decoder);

    DecodedHca decoded;
    std::string error;
    if (decodeHcaFile(copy.data(), copy.size(), decoded, error) && decoded.channels > 0 &&
        decoded.samples.size() % static_cast<size_t>(decoded.channels) != 0) {
        __builtin_trap();
    }
    return 0;
}
