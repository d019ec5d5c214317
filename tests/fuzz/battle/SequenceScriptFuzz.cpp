// Plays action sequences from random bytes: a random request (kind, actor,
// target masks, options), the bytes after it split between image bank 4
// (headers, the call table and scripts of party actions) and the monster
// sequence bytes. Each call of the driver must return, no access may leave
// the image, and the driver gets a fixed number of frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/SceneBattle.h"
#include "battle/sequence/BattleSequence.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "tests/fuzz/EngineStartLineOnce.h"
#include "tests/fuzz/battle/QuietBattle.h"

namespace {

constexpr int kFrames = 96;
constexpr size_t kRequestBytes = 8;
constexpr uint32_t kScriptBank = 0x40000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzlog::engineStartLineOnce();
    static MemoryImage* image = createMemoryImage();
    if (size < kRequestBytes) return 0;
    image->clear();
    const auto owned = std::make_unique<GameWork>();
    GameWork* const saved = gameWork;
    gameWork = owned.get();
    {
        fuzzbattle::QuietBattle battle(image, owned.get());
        BattleState& st = *battle.state;
        st.at(BattleState::kRequestKind) = data[0] & 3;
        st.at(BattleState::kRequestActor) = data[1] % 12;
        st.at(BattleState::kRequestTargetMask) = data[2] << 8 | data[3];
        st.at(BattleState::kRequestOtherTargets) = data[4] << 8 | data[5];
        st.at(BattleState::kRequestOptions) = data[6];
        st.at(BattleState::kRequestPartner1) = data[7] & 0x83;
        st.at(BattleState::kActionTechNumber) = data[7];
        battle.work->unitNumber = 250 + data[7] % 60;
        const size_t rest = size - kRequestBytes;
        const size_t imageBytes = rest / 2;
        image->writeBytes(kScriptBank, data + kRequestBytes, imageBytes < 0x10000 ? imageBytes : 0x10000);
        battle.work->monSeqData.assign(data + kRequestBytes + imageBytes, data + size);
        battle.actionSequenceState = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (bseq::runActionSequence(battle)) break;
        }
    }
    gameWork = saved;
    return 0;
}
