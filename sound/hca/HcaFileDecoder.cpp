/*
 * Turns a complete HCA stream in memory into interleaved floats by driving the block decoder from
 * header to last sample. The header sets the channel count, block size and decode region; after
 * that a loop feeds one block at a time and drains it in runs of at most 128 samples per channel.
 * The decoder lives inside a local buffer, so it must not outlive the call. A failure inside the
 * loop returns false with the samples decoded so far still in out.
 */
#include "sound/hca/HcaFileDecoder.h"

#include "sound/hca/HcaDecoder.h"

namespace TAVO::Sd::Hca {

bool decodeHcaFile(const uint8_t* data, size_t size, DecodedHca& out, std::string& error,
                   const uint8_t* substitution) {
    out = DecodedHca{};
    HCADecoder_Initialize();
    // Room for 16 channels and the largest block a header can state.
    const size_t workSize = HCADecoder_GetWorkSize(kHcaMaxChannels, 0) + 0x10000;
    // Words of 64 bits give the work area the alignment of a 64-bit integer, and the extra one
    // makes up for the division rounding down: 20 bytes become 20 / 8 + 1 = 3 words, or 24 bytes.
    std::vector<uint64_t> work(workSize / sizeof(uint64_t) + 1);
    HCADecoder* decoder = nullptr;
    if (HCADecoder_Create(kHcaMaxChannels, 0, work.data(), work.size() * sizeof(uint64_t), &decoder) != kHcaOk) {
        error = "the decoder could not be created";
        return false;
    }
    size_t consumed = 0;
    const int headerResult = HCADecoder_DecodeHeader(decoder, data, size, nullptr, 0, &consumed);
    if (headerResult != kHcaOk) {
        error = headerResult == kHcaNeedMoreData  ? "the header is cut short"
                : headerResult == kHcaUnsupported ? "the stream's format is not supported"
                                                  : "not an HCA stream";
        return false;
    }
    int32_t channels = 0;
    int32_t sampleRate = 0;
    int32_t cipherType = 0;
    int32_t blockCount = 0;
    int32_t inserted = 0;
    int32_t appended = 0;
    HCADecoder_GetFormat(decoder, &channels, &sampleRate, &cipherType);
    HCADecoder_GetFrameSequenceInfo(decoder, &blockCount, &inserted, &appended);
    if (cipherType != 0) {
        if (substitution == nullptr) {
            error = "the stream is scrambled (cipher type " + std::to_string(cipherType) +
                    ") and no substitution table was given";
            return false;
        }
        HCADecoder_SetSubstitutionTable(decoder, substitution);
    }
    // Widened before multiplying so that a large block count cannot overflow 32 bits. Ten blocks
    // with 128 inserted and 112 appended samples leave 10 * 1024 - 128 - 112 = 10000 to output.
    const int64_t total = static_cast<int64_t>(blockCount) * kHcaSamplesPerBlock - inserted - appended;
    if (total < 0) {
        error = "the stream's sample counts do not fit its blocks";
        return false;
    }
    HCADecoder_SetDecodeRegion(decoder, inserted, total);
    out.channels = channels;
    out.sampleRate = sampleRate;
    // A header may claim far more blocks than the bytes hold: room only for
    // the blocks that are there.
    const size_t blockSize = static_cast<size_t>(decoder->blockSize);
    // Both tests matter: a zero block size would divide by zero, and size - consumed would wrap
    // round if consumed were larger.
    const size_t present = blockSize > 0 && size > consumed ? (size - consumed) / blockSize : 0;
    const int64_t room = static_cast<int64_t>(present) * kHcaSamplesPerBlock;
    out.samples.reserve(static_cast<size_t>(total < room ? total : room) * static_cast<size_t>(channels));
    std::vector<float> planar(static_cast<size_t>(channels) * kHcaLines);
    std::vector<float*> outputs(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c) {
        outputs[static_cast<size_t>(c)] = planar.data() + static_cast<size_t>(c) * kHcaLines;
    }
    size_t position = consumed;
    int32_t block = 0;
    for (;;) {
        int end = 0;
        HCADecoder_IsEndOfDecodeRegion(decoder, &end);
        if (end != 0 || total == 0) {
            break;
        }
        int empty = 0;
        HCADecoder_IsDataEmpty(decoder, &empty);
        // One block yields several runs, so a new one is read only once the decoder has used up
        // the last.
        if (empty != 0) {
            if (block >= blockCount || position >= size) {
                error = "the stream ends before its last block";
                return false;
            }
            const int result = HCADecoder_SetFrameData(decoder, data + position, size - position, nullptr, 0, &consumed);
            if (result != kHcaOk) {
                error = "block " + std::to_string(block) +
                        (result == kHcaCrcMismatch ? " is damaged (CRC)"
                         : result == kHcaNeedMoreData ? " is cut short"
                                                      : " does not begin with its sync word");
                return false;
            }
            position += consumed;
            ++block;
        }
        int samples = 0;
        if (HCADecoder_DecodeBlockFloat32(decoder, outputs.data(), channels, kHcaLines, &samples) != kHcaOk) {
            error = "decoding failed";
            return false;
        }
        // Planar to interleaved: with two channels, sample 0 of both comes before sample 1 of
        // either.
        for (int i = 0; i < samples; ++i) {
            for (int c = 0; c < channels; ++c) {
                out.samples.push_back(outputs[static_cast<size_t>(c)][i]);
            }
        }
    }
    HCADecoder_Destroy(decoder);
    return true;
}

}  // namespace TAVO::Sd::Hca
