// The world scripts group of the demo data: world 0's event script. When
// the world starts it fades the picture in from black and then counts the
// half-seconds in its own work byte, so a visit shows the interpreter,
// its object creation and its waits at work.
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

// Loaded at bank 1, offset 0x400:
//   0x400  41 n        fade in from black over n x 15 steps
//   0x402  56 30       wait 30 steps
//   0x404  11 0x22     count in o[0x22]
//   0x406  26 0x0401   jump: go on at 0x402
std::vector<uint8_t> demoWorldScript() {
    return {41, kDemoFadeFrames, 56, kDemoCountSteps, 11, kDemoCounterByte, 26, 0x01, 0x04};
}

}  // namespace

bool writeWorldScriptDemoData(const std::filesystem::path& root, std::string* error) {
    return writeDemoBytes(root / kDemoWorldScriptPath, demoWorldScript(), error);
}
