// Plays one bank material through a voice on the mixer core: PCM, MS-ADPCM,
// Ogg Vorbis or HCA, from a start time, with its loop points. The input is
// two bytes of start time (milliseconds), one byte of flags (bit 0: the
// voice may loop) and then the material record as it lies in a bank. The
// set-up must refuse what it cannot play, and the render passes that pull
// the decoded blocks must stay inside the material.
#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/AudioBinaryFile.h"
#include "sound/engine/support/Memory.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/CoreVoiceInterfaces.h"
#include "sound/mixer/voice/Voice.h"
#include "tests/fuzz/SystemLibraryLeaks.h"
#include "tests/fuzz/sound/SoundFuzzMixer.h"
#include "tests/support/MemoryBankStandIn.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;

namespace {

// Passes of 256 frames rendered per input: enough to cross a few decode
// buffers and a loop end.
constexpr int kRenderPasses = 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static soundfuzz::Mixer mixer;
    if (!mixer.ready || size < 3) {
        return 0;
    }
    const float startSeconds = static_cast<float>(data[0] | data[1] << 8) / 1000.0f;
    const uint8_t flags = data[2];
    std::vector<uint8_t> record(data + 3, data + size);

    soundfixture::MemoryBankStandIn bank;
    Voice* voice = CreateObject<Voice>();
    if (voice == nullptr) {
        return 0;
    }
    const Core::SendEntry send{mixer.master, 1.0f};
    const AudioBinaryFile::Material material(RecordView(record.data(), record.size()));
    const VoiceInitParam param = soundfuzz::voiceParam(material, startSeconds, (flags & 1) != 0, &bank, send);
    if (voice->Initialize(param) == 0 && voice->GetState() == Voice::kReady && voice->Play() == 0) {
        for (int pass = 0; pass < kRenderPasses && voice->GetState() != 3; ++pass) {
            Core::RenderCallback(0);
        }
    }
    DestroyObject(voice);
    if (bank.GetRefCount() != 0) {
        std::abort();  // the voice must let go of its bank
    }
    return 0;
}
