// The world scripts group of the demo data: world 0's event script. When
// the world starts it fades the picture in from black, lets the party walk,
// creates the player and then counts the half-seconds in its own work byte,
// so a visit shows the interpreter, its object creation and its waits at
// work.
#include <cstdint>
#include <vector>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace {

// World 0's script file number (its header names script 0).
constexpr const char* kDemoWorldScriptPath = "Game/world/esl/Event_0000.dat";
// Steps the fade-in takes per brightness level (15 levels: one second).
constexpr uint8_t kDemoFadeFrames = 4;
// Steps between two counts: half a second.
constexpr uint8_t kDemoCountSteps = 30;
// The script object's work byte that counts.
constexpr uint8_t kDemoCounterByte = 0x22;

// The world mode byte (global 0x27C) and its walking value; the player's
// behaviour key.
constexpr uint8_t kDemoWorldModeLow = 0x7C;
constexpr uint8_t kDemoWorldModeHigh = 0x02;
constexpr uint8_t kDemoWorldModeWalk = 1;
constexpr uint8_t kDemoPlayerRoutineLow = 0x04;
constexpr uint8_t kDemoPlayerRoutineHigh = 0x34;

// Loaded at bank 1, offset 0x400:
//   0x400  41 n          fade in from black over n x 15 steps
//   0x402  19 0x027C 1   the world mode: walking
//   0x406  66 0x3404     the player, in a reserved slot
//   0x409  56 30         wait 30 steps
//   0x40B  11 0x22       count in o[0x22]
//   0x40D  26 0x0408     jump: go on at 0x409
std::vector<uint8_t> demoWorldScript() {
    return {41, kDemoFadeFrames,
            19, kDemoWorldModeLow, kDemoWorldModeHigh, kDemoWorldModeWalk,
            66, kDemoPlayerRoutineLow, kDemoPlayerRoutineHigh,
            56, kDemoCountSteps, 11, kDemoCounterByte, 26, 0x08, 0x04};
}

}  // namespace

bool writeWorldScriptDemoData(const std::filesystem::path& root, std::string* error) {
    return writeDemoBytes(root / kDemoWorldScriptPath, demoWorldScript(), error);
}
