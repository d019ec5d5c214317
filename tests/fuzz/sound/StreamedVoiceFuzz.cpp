// A streaming bank on any bytes: the first 16 bytes set the ring and block
// sizes, a start time, the loop flag and a run of stream requests; the rest
// is the bank file. Its first material plays through a streamed voice on the
// mixer core while the bank's reader fills the ring in small steps, and the
// second stream takes the requests (prepare, seek, consume, discard, loop,
// reset) between the reader's passes. Nothing may be read outside the ring
// or the bank, a stream never holds more than its ring, and once the voice
// goes the bank is let go.
#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/AudioBinaryFile.h"
#include "sound/engine/objects/AudioStream.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/support/Memory.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/CoreVoiceInterfaces.h"
#include "sound/mixer/voice/Voice.h"
#include "tests/fuzz/sound/SoundFuzzMixer.h"
#include "tests/support/StreamingBankStandIn.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;

namespace {

constexpr size_t kHeaderBytes = 16;
constexpr size_t kRequestFirst = 5;
constexpr int kStreams = 2;
constexpr int kPasses = 32;           // render passes of 256 frames
constexpr int64_t kReaderStep = 700;  // bytes the reader copies a pass, per stream
constexpr int kBlockSizes[] = {1, 2, 4, 36, 64, 256, 512, 1024};
constexpr int kRingBlocks[] = {1, 2, 3, 8};

// The stream's counts stay inside its ring.
void checkStream(AudioStream& stream, size_t ringBytes, const uint8_t* ring) {
    const int64_t readable = stream.GetReadableSize();
    if (readable < 0 || readable > static_cast<int64_t>(ringBytes)) std::abort();
    if (stream.GetHeldBytes() < 0 || stream.GetHeldBytes() > static_cast<int64_t>(ringBytes)) std::abort();
    if (stream.GetWritePosition() - stream.GetReadPosition() > static_cast<int64_t>(ringBytes)) std::abort();
    if (readable > 0) {
        const uint8_t* at = stream.GetReadPointer();
        if (at < ring || at >= ring + ringBytes) std::abort();
    }
}

// One request on the second stream.
void request(AudioStream& stream, uint8_t what, uint8_t value) {
    switch (what % 8) {
    case 0: stream.Prepare(value % 3 - 1, static_cast<float>(value) / 64.0f); break;
    case 1: stream.Seek(static_cast<float>(value) / 100.0f, (value & 1) != 0); break;
    case 2: stream.Consume(value); break;
    case 3: stream.DiscardBuffered(value); break;
    case 4: stream.SetLoop((value & 1) != 0); break;
    case 5: stream.HandleLoop(); break;
    case 6: stream.MarkAsUnused(); break;
    default: stream.Reset(); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static soundfuzz::Mixer mixer;
    if (!mixer.ready || size < kHeaderBytes) {
        return 0;
    }
    const size_t blockBytes = static_cast<size_t>(kBlockSizes[data[0] % 8]);
    const size_t ringBytes = blockBytes * static_cast<size_t>(kRingBlocks[data[1] % 4]);
    const float startSeconds = static_cast<float>(data[2] | data[3] << 8) / 1000.0f;
    const bool loop = (data[4] & 1) != 0;
    soundfixture::StreamingBankStandIn bank(std::vector<uint8_t>(data + kHeaderBytes, data + size), Bank::kSoundBank,
                                            kStreams, ringBytes, blockBytes);
    if (!bank.IsInitialized()) {
        return 0;
    }
    bank.Run();
    bank.Stream(0).Prepare(0, startSeconds);
    bank.Stream(1).Prepare(1, 0.0f);
    bank.Pump(kReaderStep);

    Voice* voice = CreateObject<Voice>();
    if (voice == nullptr) {
        return 0;
    }
    const Core::SendEntry send{mixer.master, 1.0f};
    const VoiceInitParam param = soundfuzz::voiceParam(bank.GetAudioBinaryFile().GetMaterialChunk().GetMaterial(0), startSeconds, loop, &bank, send);
    const bool playing = voice->Initialize(param) == 0 && voice->GetState() == Voice::kReady && voice->Play() == 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        if (playing && voice->GetState() != 3) {
            Core::RenderCallback(0);
        }
        const size_t at = kRequestFirst + static_cast<size_t>(pass) % (kHeaderBytes - kRequestFirst - 1);
        request(bank.Stream(1), data[at], data[at + 1]);
        bank.Pump(kReaderStep);
        for (int s = 0; s < kStreams; ++s) checkStream(bank.Stream(s), ringBytes, bank.Ring(s));
    }
    DestroyObject(voice);
    if (bank.Stream(0).GetOwner() != nullptr) {
        std::abort();  // the voice must let go of its stream
    }
    return 0;
}
