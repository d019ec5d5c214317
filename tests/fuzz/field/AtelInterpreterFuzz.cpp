// Runs random event scripts: a random object count (above 64 too), budget
// (with the title demo's mark), party bodies and script bytes, start-up and a few logic steps with calls between the
// objects. Every step must end, and the game state outside what scripts
// may write (see the lists below) must stay as it was; a change names the
// record and the byte offset in it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelScript.h"
#include "tests/fuzz/EngineStartLineOnce.h"

namespace {

constexpr int kSteps = 8;

// A run of bytes of a record that scripts may write.
struct Range {
    const void* at;
    size_t size;
};

template <typename T>
Range field(const T& f) {
    return {&f, sizeof f};
}

// Fields first to last, both included, as they lie in the record.
template <typename A, typename B>
Range through(const A& first, const B& last) {
    const auto* from = reinterpret_cast<const unsigned char*>(&first);
    const auto* to = reinterpret_cast<const unsigned char*>(&last) + sizeof last;
    return {from, static_cast<size_t>(to - from)};
}

// The bytes of `whole` with the ranges scripts may write cleared.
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

std::vector<unsigned char> guardedCommon(CommonData& common) {
    common.flagEntry(-1);  // the sink of out-of-block flag entries back to 0
    return outside(common, {
        field(common.commonBlock),       // the flag entries: the flag opcodes
        field(common.fieldObjects),      // the object records: every opcode on an object
        field(common.characters),        // HP, status, level, experience and equipment through the
                                         // character windows; the service opcodes' healing and joining
        field(common.statusWork),        // the equipment status scratch of every equip (window 0x4D
                                         // and the equip sub-command) and of a status recalculation
        field(common.startRecord),       // the learned techs through 0x4C (a script teaching a tech)
        field(common.inventory),         // items given and taken by the service opcodes
        field(common.names),             // money, the party order copy and names (sub-commands)
        field(common.commonRecord),      // the item-obtained marks of a chest or gift
        field(common.battleStartFlags),  // the battle request
        field(common.saveEnabled),       // the save point opcodes
        field(common.transitionPending),  // the scene hand-over
        field(common.map80LayerShown),    // the third layer of map 80 (an effect opcode)
        field(common.palAnimaChannels),   // palette animation channels: sprite opcodes and window 41
        field(common.paletteBanks),       // the palette banks the palette opcodes fade and copy
        field(common.titleReturnCode),    // special event 2, the end of the title demo: back to
        field(common.demoActive),         // the title, the demo over
    });
}

std::vector<unsigned char> guardedPlay(PlayData& play) {
    return outside(play, {
        field(play.vars),  // the variables and the story bytes
        // The map, the party's place on it and the map-change words: the
        // map-change and entry opcodes and windows 3, 4, 8-12 and 76.
        through(play.mapId, play.entryDirection),
        through(play.returnMapId, play.playerControl),
        field(play.leaveRequest),
        field(play.fieldSubMode),
        through(play.jumpMapId, play.jumpDir),
        through(play.msgRequestState, play.msgRequestReset),  // the message request of the message opcodes
        field(play.partyObjects),                             // the party bodies
        field(play.followRing),                               // the leader's step records and their
        through(play.historyWrite, play.follower2Read),        // write and read places
        // The movement opcodes' direction helper and its random index, and
        // the scripted-move record.
        through(play.moveDirection, play.fieldRandomIndex),
        through(play.scriptedMoveDirection, play.scriptedTargetY),
        field(play.scrollWork),   // the scroll opcodes
        field(play.fixedColour),  // the screen colour opcodes
        field(play.charaObjectsA),
        field(play.charaObjectsB),
        field(play.npcSpriteCount),  // counts the NPC sprites that 0x82 hands out
        field(play.partyOrder),      // the party order: window 45 and the formation opcodes
    });
}

// Aborts, naming the record and offset, when a guarded byte changed.
void expectSame(const char* record, const std::vector<unsigned char>& before, const std::vector<unsigned char>& after) {
    for (size_t k = 0; k < after.size(); ++k) {
        if (after[k] != before[k]) {
            std::fprintf(stderr, "a script changed byte %zu of %s, which scripts may not write\n", k, record);
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzlog::engineStartLineOnce();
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
    work->commonData.demoActive = data[1] >> 7;  // the title's demo runs the map
    for (int s = 0; s < 3; ++s) work->playData.partyObjects[s] = data[2] >> (2 * s) & 0x86;
    std::vector<uint8_t> file(data + 2, data + size);
    file[0] = data[0];  // the object count, up to 255
    atelscript::copyScript(*image, file.data(), file.size());

    const std::vector<unsigned char> commonBefore = guardedCommon(work->commonData);
    const std::vector<unsigned char> playBefore = guardedPlay(work->playData);
    in.initObjects();
    in.runStartupList();
    bool restarted = false;  // one restart an input: each may run a whole start-up's opcodes
    for (int step = 0; step < kSteps; ++step) {
        in.buildQueue();
        in.runQueue();
        in.currentOperand = 0;
        in.call(data[(step + 3) % size] & 0xFE, data[(step + 4) % size]);
        in.redirect(data[(step + 5) % size]);
        if (!restarted && (data[(step + 6) % size] & 0x0F) == 0) {
            restarted = true;
            in.currentOperand = data[(step + 7) % size] & 0x7E;
            in.restartObject();
        }
    }
    expectSame("CommonData", commonBefore, guardedCommon(work->commonData));
    expectSame("PlayData", playBefore, guardedPlay(work->playData));
    gameWork = saved;
    return 0;
}
