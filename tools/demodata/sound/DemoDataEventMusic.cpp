// The special events' music in the demo data: the race's quick reel, the
// high-speed ending's bright theme over the stars and the staff roll's slow
// march of the lamps, each a looping tune in a music bank of its own.
#include <vector>

#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/sound/DemoLoopingTune.h"

namespace {

using demosound::LoopingTune;

// Every event tune's voice: a round tone with a little of its second and
// third harmonics.
const std::vector<demoroad::Harmonic> kEventVoice = {{1, 1.0}, {2, 0.3}, {3, 0.1}};

// The race: sixteenth notes at 150, a running figure over a two-chord bass.
LoopingTune raceTune() {
    return {demoford::kRaceMusic, 150.0f, 4,
            {76, 79, 83, 79, 76, 79, 83, 88, 86, 83, 79, 83, 86, 83, 79, 76,
             74, 78, 81, 78, 74, 78, 81, 86, 84, 81, 78, 81, 84, 81, 78, 74},
            {52, 50},
            kEventVoice};
}

// The high-speed ending: eighth notes at 112, a rising theme that lands home.
LoopingTune endingTune() {
    return {demoending::kEndingMusic, 112.0f, 2,
            {67, 72, 76, 79, 77, 76, 74, 72, 69, 72, 77, 81, 79, 77, 76, 74,
             72, 76, 79, 84, 83, 81, 79, 77, 76, 74, 72, 71, 72, 0, 0, 0},
            {48, 53, 48, 55},
            kEventVoice};
}

// The staff roll: quarter notes at 76, the ford's falling figure turned
// upward, eight bars before it comes round.
LoopingTune staffRollTune() {
    return {demoending::kStaffRollMusic, 76.0f, 1,
            {64, 67, 72, 71, 69, 72, 76, 74, 72, 71, 69, 67, 65, 69, 72, 0,
             64, 67, 72, 76, 77, 76, 74, 72, 71, 72, 74, 71, 72, 0, 0, 0},
            {48, 45, 41, 43, 48, 45, 43, 48},
            kEventVoice};
}

}  // namespace

bool writeEventMusicDemoData(const std::filesystem::path& root, std::string* error) {
    for (const LoopingTune& tune : {raceTune(), endingTune(), staffRollTune()}) {
        if (!demosound::writeLoopingTune(root, tune, error)) return false;
    }
    return true;
}
