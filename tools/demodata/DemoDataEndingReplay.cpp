// The ending watched again from the gallery ("Watch again" on the ending's
// page): the gallery sets up a game at the ending's story point and opens
// the field map of the ending's visit (593), which the demo data draws as
// Cinder Ford on the night of the bell: the ford's own layout
// (DemoFordLayout.h) under the night's colours, its river and far bank
// running on past the map's sides as by day, the four cold lamps and the
// ferry's lit one on the near bank, the bell post on the grass. Its script
// stands Pell and Dov on the grass below the bank facing the river, holds
// the party still, and after a second rings the bell and lights the lamps
// as the bell's keeper does at the ford (DemoFordBell.h), on into the
// high-speed ending. When the ending has been confirmed the scene flow goes
// back to the gallery.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/extras/GalleryEndingVisit.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoFordBell.h"
#include "tools/demodata/field/DemoFordLayout.h"
#include "tools/demodata/field/DemoScript.h"

namespace demoreplay {
namespace {

constexpr int kReplaySet = 5;

// The ford at night: dark grass and hedges, deep water, stones and iron in
// shadow, the bell's bronze dulled.
constexpr demoford::FordColours kNightColours{
    .grassLight = {3, 8, 6},
    .grassDark = {2, 5, 4},
    .waterLight = {5, 8, 17},
    .waterDark = {1, 3, 10},
    .stone = {9, 9, 12},
    .iron = {3, 3, 5},
    .bronze = {16, 11, 4},
    .reedLeaf = {1, 6, 3},
};

// Where the party stands: by the bell post, on the grass a step up and
// east of it, two rows below the near bank, facing the river (field facing
// 0, up), with the river and every lamp in sight.
constexpr auto kPartyColumn = static_cast<uint8_t>(demoford::kBellColumn + 1);
constexpr auto kPartyRow = static_cast<uint8_t>(demoford::kBellRow - 1);
constexpr uint8_t kFacingRiver = 0;
static_assert(kPartyRow > demoford::kBankRow, "the party stands on the grass below the near bank");

// The script's objects: the party's bodies first (0 and 1), then the
// night's own object (no figure), which rings the bell and lights the
// lamps: the field draws the leader in front of a follower on its spot
// only when the last object is no party body.
constexpr int kNightObject = 2;
constexpr int kReplayObjects = 3;

// The party stands a second on the dark bank before the bell.
constexpr int kStandHalfSeconds = 2;

demofield::DemoFieldMap replayMap(int number) {
    demofield::DemoFieldMap map = demoford::fordLayout(kNightColours);
    map.map = number;
    map.set = kReplaySet;
    map.music = demoford::kFordMusic;  // the ford's tune, as on the night itself
    return map;
}

std::vector<uint8_t> replayScript(std::string* error) {
    demoscript::DemoScript script(kReplayObjects);
    demoford::partyBodiesOnTile(script, kPartyColumn, kPartyRow, kFacingRiver);

    // The night: the party held still from the start, the bell, the lamps,
    // then the ending; its turns go on waiting until the field leaves.
    script.setFunction(kNightObject, demoscript::kStartUp, script.here());
    script.runEveryStep();
    script.playerControl(false);
    script.end();
    demoford::waitHalfSeconds(script, kStandHalfSeconds);
    demoford::ringBellAndLightLamps(script);
    const demoscript::Label still = script.here();
    script.yield();
    script.jump(still);
    return script.assemble(error);
}

}  // namespace
}  // namespace demoreplay

bool writeEndingReplayDemoData(const std::filesystem::path& root, std::string* error) {
    // The map the gallery's visit of the demo's ending opens.
    const GalleryEndingVisit* visit = findGalleryEndingVisit(demoending::kEndingTitleLine);
    if (visit == nullptr) {
        if (error != nullptr) *error = "the gallery has no visit for the demo's ending";
        return false;
    }
    if (!demofield::writeDemoFieldMap(root, demoreplay::replayMap(visit->mapId), error)) return false;
    const std::vector<uint8_t> file = demoreplay::replayScript(error);
    if (file.empty()) return false;
    char name[32];
    std::snprintf(name, sizeof name, "Atel_%04d.dat", visit->mapId);
    return writeDemoBytes(root / "Game/field/atel" / name, file, error);
}
