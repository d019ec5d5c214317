// Reads every record of an arbitrary configuration file through the views.
// Each value they return is converted on its own: a file may hold any
// value, and a sum of two of them in an int could overflow here.
#include "sound/engine/formats/ConfigFile.h"
#include "sound/engine/support/Memory.h"
#include "sound/mixer/Category.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace TAVO::Sd;

namespace {

// Asks for the indices from -1 to count inclusive, so that both ends are overstepped by one: with
// 3 records it visits -1, 0, 1, 2 and 3, and with none it still visits -1 and 0. The cap of 64
// bounds the work when the file gives a huge count; a negative count below -1 visits nothing.
template <class Chunk, class Visit>
void eachRecord(const Chunk& chunk, Visit visit) {
    const int count = chunk.GetCount() < 64 ? chunk.GetCount() : 64;
    for (int i = -1; i <= count; ++i) {
        visit(chunk.Get(i));
    }
}

// Volatile, so that the final store must happen and the reads summed into it can't be dropped as
// unused.
volatile float gSink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Must outlive the file view and the categories built from it, as the view is given a pointer
    // into this buffer.
    std::vector<uint8_t> bytes(data, data + size);
    const ConfigFile::File file(bytes.data(), bytes.size());
    float sum = static_cast<float>(file.GetTotalCategoryCapacity()) + static_cast<float>(file.GetEngineBusCount());
    eachRecord(file.GetBusChunk(), [&](const ConfigFile::Bus& bus) {
        sum += bus.GetOutputVolume() + bus.GetSendVolume(1);
        // The name may be null, so its first character is read only after the check.
        if (const char* name = bus.GetName()) {
            sum += static_cast<float>(name[0]);
        }
        for (int e = 0; e < 4; ++e) {
            sum += static_cast<float>(bus.GetEffect(e).GetType());
        }
    });
    eachRecord(file.GetCurveChunk(), [&](const ConfigFile::Curve& curve) {
        sum += curve.Evaluate(0.0f) + curve.Evaluate(0.37f) + curve.Evaluate(1.0f);
    });
    eachRecord(file.GetZeroOneChunk(), [&](const ConfigFile::ZeroOne& zeroOne) {
        sum += zeroOne.Evaluate(0.5f) + zeroOne.Evaluate(-3.0f);
        if (const char* name = zeroOne.GetInputName()) {
            sum += static_cast<float>(name[0]);
        }
    });
    eachRecord(file.GetEventChunk(), [&](const ConfigFile::Event& event) {
        const RecordView commands = event.GetCommands();
        // The offset of the last two bytes: 8 for a size of 10. Sizes up to 2 take 0, since the
        // unsigned subtraction would wrap for 0 or 1; the 16-bit read then reaches past the end of
        // such a short view.
        const size_t last = commands.Size() > 2 ? commands.Size() - 2 : 0;
        sum += static_cast<float>(commands.U8(0)) + static_cast<float>(commands.U16(last));
    });
    eachRecord(file.GetEffectPresetPackChunk(), [&](const ConfigFile::EffectPresetPack& pack) {
        sum += static_cast<float>(pack.GetEffect(0).GetPresetNumber()) +
               static_cast<float>(pack.GetBus(0).GetSendIndex());
    });
    eachRecord(file.GetExternalParameterChunk(), [&](const ConfigFile::ExternalParameter& p) {
        sum += p.GetRiseRate();
    });
    eachRecord(file.GetMacroChunk(), [&](const ConfigFile::Macro& macro) { sum += macro.GetCommands().U8(1); });
    const ConfigFile::EffectPresetChunk presets = file.GetEffectPresetChunk();
    for (int type = 0; type < ConfigFile::EffectPresetChunk::kTypeCount; ++type) {
        // Set beforehand so that the sum stays defined if the call leaves it unwritten.
        int layout = 0;
        sum += static_cast<float>(presets.GetPreset(type, 0, &layout).Size()) + static_cast<float>(layout);
    }
    sum += file.GetHCAMXSettings().GetInputSlotCount() + file.GetSpeakerAngles().GetAngle8(7);
    // The categories built from it, with their shared lists resolved.
    Memory::SetHooks(std::malloc, std::free);
    if (Driver::Category::InitializeAll(file) == 0) {
        for (int i = 0; i < Driver::Category::GetCount() && i < 64; ++i) {
            if (Driver::Category* category = Driver::Category::Get(i)) {
                // The last argument cycles through -1, 0, 1 and 2 as i grows.
                category->SetLayerVolume(0.5f, 0.1f, i % 4 - 1);
                sum += category->GetVolume() + static_cast<float>(category->GetMemberCount());
            }
        }
        Driver::Category::UpdateAll(0.05f);
    }
    // Runs after a failed initialization too, so that no category carries over into the next
    // input.
    Driver::Category::FinalizeAll();
    gSink = sum;
    return 0;
}
