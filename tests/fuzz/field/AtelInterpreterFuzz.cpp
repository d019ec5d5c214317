// Runs random event scripts: a random object count (above 64 too), budget
// and script bytes, start-up and a few logic steps with calls between the
// objects. Every step must end, and the game state outside what scripts
// may reach (see guarded) must stay as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "field/logic/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelScript.h"

namespace {

constexpr int kSteps = 8;

// The bytes of `whole` outside the ranges a script may write.
struct Range {
    const void* at;
    size_t size;
};

template <typename T>
std::vector<unsigned char> outside(const T& whole, std::initializer_list<Range> allowed) {
    const auto* base = reinterpret_cast<const unsigned char*>(&whole);
    std::vector<unsigned char> bytes(base, base + sizeof(T));
    for (const Range& r : allowed) {
        const size_t from = static_cast<size_t>(static_cast<const unsigned char*>(r.at) - base);
        std::memset(bytes.data() + from, 0, r.size);
    }
    return bytes;
}

std::vector<unsigned char> guarded(GameWork& work) {
    CommonData& common = work.commonData;
    PlayData& play = work.playData;
    common.flagEntry(-1);  // the sink of out-of-block flag entries back to 0
    // Scripts may write the flag entries, the object and character records,
    // the variables, the message request, the special windows' fade and
    // map-change words, the party order, the party bodies and the leader's
    // step records, the palette banks and channels and the scripted-move
    // record with the direction helper's words. The service opcodes also
    // reach the inventory and gold (with the item-obtained marks), the
    // battle request, saving and the scene hand-over bytes, and the map,
    // jump and request words.
    std::vector<unsigned char> a = outside(common, {{common.commonBlock, sizeof common.commonBlock},
                                                    {common.characters, sizeof common.characters},
                                                    {common.fieldObjects, sizeof common.fieldObjects},
                                                    {common.inventory, sizeof common.inventory},
                                                    {&common.names, sizeof common.names},
                                                    {common.commonRecord, sizeof common.commonRecord},
                                                    {&common.battleStartFlags, sizeof common.battleStartFlags},
                                                    {&common.saveEnabled, sizeof common.saveEnabled},
                                                    {&common.transitionPending, sizeof common.transitionPending},
                                                    {&common.map80LayerShown, sizeof common.map80LayerShown},
                                                    {common.palAnimaChannels, sizeof common.palAnimaChannels},
                                                    {common.paletteBanks, sizeof common.paletteBanks}});
    const std::vector<unsigned char> b =
        outside(play, {{play.vars, sizeof play.vars},
                       {&play.moveDirection, 5 * sizeof(int32_t)},  // with the helper's words and the random index
                       {&play.scriptedMoveDirection, 5 * sizeof(int32_t)},
                       {&play.msgRequestState, 6 * sizeof(int32_t)},
                       {&play.mapId, 4 * sizeof(int32_t)},
                       {&play.returnMapId, 21 * sizeof(int32_t)},  // previous map to playerControl
                       {&play.leaveRequest, sizeof play.leaveRequest},
                       {&play.fieldSubMode, sizeof play.fieldSubMode},
                       {&play.jumpMapId, 4 * sizeof(int32_t)},
                       {play.scrollWork, sizeof play.scrollWork},
                       {&play.fixedColour, sizeof play.fixedColour},
                       {play.partyOrder, sizeof play.partyOrder},
                       {play.partyObjects, sizeof play.partyObjects},
                       {play.charaObjectsA, sizeof play.charaObjectsA},
                       {play.charaObjectsB, sizeof play.charaObjectsB},
                       {play.followRing, sizeof play.followRing},
                       {&play.historyWrite, 3 * sizeof(int32_t)}});
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryImage* image = createMemoryImage();
    if (size < 3) return 0;
    image->clear();
    const auto owned = std::make_unique<GameWork>();
    GameWork* work = owned.get();
    GameWork* const saved = gameWork;
    gameWork = work;
    FieldContext context(image, work);
    AtelInterpreter& in = context.atel();
    work->playData.opcodeBudget = data[1] % 12;
    for (int s = 0; s < 3; ++s) work->playData.partyObjects[s] = data[2] >> (2 * s) & 0x86;
    std::vector<uint8_t> file(data + 2, data + size);
    file[0] = data[0];  // the object count, up to 255
    atelscript::copyScript(*image, file.data(), file.size());

    const std::vector<unsigned char> before = guarded(*work);
    in.initObjects();
    in.runStartupList();
    for (int step = 0; step < kSteps; ++step) {
        in.buildQueue();
        in.runQueue();
        in.currentOperand = 0;
        in.call(data[(step + 3) % size] & 0xFE, data[(step + 4) % size]);
        in.redirect(data[(step + 5) % size]);
        if ((data[(step + 6) % size] & 0x0F) == 0) {
            in.currentOperand = data[(step + 7) % size] & 0x7E;
            in.restartObject();
        }
    }
    const std::vector<unsigned char> after = guarded(*work);
    if (after != before) {
        for (size_t k = 0; k < after.size(); ++k) {
            if (after[k] != before[k]) {
                std::fprintf(stderr, "changed byte %zu of %zu (common data is %zu)\n", k, after.size(), sizeof(CommonData));
                break;
            }
        }
        std::abort();
    }
    gameWork = saved;
    return 0;
}
