// Cinder Ford's map in the demo data (map 2, set 3): the ford's layout
// (DemoFordLayout.h) in the colours of a summer day.
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoFordLayout.h"

namespace {

using namespace demoford;

constexpr int kFordSet = 3;

// The ford by day: green grass and hedges, a blue river, grey stones.
constexpr FordColours kDayColours{
    .grassLight = {9, 20, 7},
    .grassDark = {6, 15, 5},
    .waterLight = {10, 18, 28},
    .waterDark = {4, 9, 20},
    .stone = {17, 16, 14},
    .iron = {6, 6, 7},
    .bronze = {24, 17, 6},
    .reedLeaf = {4, 11, 4},
};

demofield::DemoFieldMap fordMap() {
    demofield::DemoFieldMap map = fordLayout(kDayColours);
    map.map = kFordMap;
    map.set = kFordSet;
    map.music = kFordMusic;
    return map;
}

}  // namespace

bool writeFordMapDemoData(const std::filesystem::path& root, std::string* error) {
    return demofield::writeDemoFieldMap(root, fordMap(), error);
}
