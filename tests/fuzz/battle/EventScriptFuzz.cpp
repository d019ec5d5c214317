// Runs the two battle event-script channels on random bytes: a random event
// id and two script numbers, four script start entries and the script bytes
// in the script bank. Every frame must return (a channel step ends on a
// frame, wait or end byte or at the step limit), and no access may leave the
// image.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "tests/fuzz/EngineStartLineOnce.h"
#include "tests/fuzz/battle/QuietBattle.h"

namespace {

constexpr int kFrames = 300;
constexpr size_t kHeaderBytes = 11;  // two script numbers, the event id, four start entries
constexpr int kStartEntries = 4;
constexpr size_t kScriptBytes = 0x6000;  // below the event tables of the bank
constexpr uint32_t kScriptBankBase = 0x50000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzlog::engineStartLineOnce();  // each input's game work starts the sound engine
    static MemoryImage* image = createMemoryImage();
    if (size < kHeaderBytes) return 0;
    image->clear();
    const auto owned = std::make_unique<GameWork>();
    GameWork* const saved = gameWork;
    gameWork = owned.get();
    {
        fuzzbattle::QuietBattle battle(image, owned.get());
        const size_t scriptBytes = size - kHeaderBytes < kScriptBytes ? size - kHeaderBytes : kScriptBytes;
        image->writeBytes(kScriptBankBase, data + kHeaderBytes, scriptBytes);
        // Start entries inside the random bytes, so the scripts run them.
        for (int n = 0; n < kStartEntries; ++n) {
            const uint32_t raw = data[3 + 2 * n] | (data[4 + 2 * n] << 8);
            image->write16(evimage::kScriptStartTable + 2 * static_cast<uint32_t>(n), scriptBytes > 0 ? raw % scriptBytes : raw);
        }
        battle.setBattleEvent(data[2]);
        for (int k = 0; k < 2; ++k) {
            const uint8_t n = data[k];
            image->write8(evimage::kChannelScripts + static_cast<uint32_t>(k), (n & 0x80) != 0 ? 0xFF : (n & (kStartEntries - 1)));
        }
        bevent::startEventScripts(battle);
        image->write8(battleimage::kEventBusyCount, 1);
        for (int frame = 0; frame < kFrames; ++frame) battle.runEventScripts();
    }
    gameWork = saved;
    return 0;
}
