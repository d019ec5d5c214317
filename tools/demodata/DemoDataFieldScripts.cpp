// The field scripts group of the demo data: the event script of Wick
// Cottage (map 0, script 0). Its first object marks the arrival in a story
// byte at the map start and then counts its turns in 16-bit script variable 1, so
// a display test can tell the script runs frame by frame; its second object
// becomes the party leader's body, which walks where the player steers it.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCottageScript = 0;
constexpr int kCottageObjects = 2;  // the counter and the leader's body
constexpr int kFunctionsPerObject = 16;
// Script positions of the code after the objects' function tables.
constexpr uint16_t kCottageStartUp = 2 * kFunctionsPerObject * kCottageObjects;
constexpr uint16_t kCottageStartList = kCottageStartUp + 4;
constexpr uint16_t kLeaderStartUp = kCottageStartList + 6;

std::vector<uint8_t> cottageScript() {
    std::vector<uint8_t> file{kCottageObjects};
    for (int object = 0; object < kCottageObjects; ++object) {
        for (int f = 0; f < kFunctionsPerObject; ++f) {
            uint16_t entry = 0;
            if (object == 0 && f == 0) entry = kCottageStartUp;
            if (object == 0 && f == 1) entry = kCottageStartList;
            if (object == 1 && f == 0) entry = kLeaderStartUp;
            file.push_back(static_cast<uint8_t>(entry));
            file.push_back(static_cast<uint8_t>(entry >> 8));
        }
    }
    file.insert(file.end(), {
                                0x65, 0x00, 0x02,  // start-up: story byte 2, bit 0: arrived at the cottage
                                0x00,              // end of the start-up code
                                0x00,              // the start-up list: nothing to do
                                0x72, 0x01,        // every turn: 16-bit variable 1 + 1
                                0xB1,              // end the turn
                                0x11, 0x04,        // back to the count
                                // The leader's body: character 0 (the party's
                                // first member) stands at the map entry.
                                0x57,              // start-up: become the body of character 0
                                0x00,              // end of the start-up code
                                0xB0,              // every turn: the party-body step
                                0x11, 0x02,        // back to the step
                            });
    return file;
}

}  // namespace

bool writeFieldScriptDemoData(const fs::path& root, std::string* error) {
    char name[32];
    std::snprintf(name, sizeof name, "Atel_%04d.dat", kCottageScript);
    return writeDemoBytes(root / "Game/field/atel" / name, cottageScript(), error);
}
