// The world music group of the demo data: the music world 0's script starts
// once the map has faded in, a walking tune of eight bars that loops, in a
// music bank of its own.
#include <vector>

#include "sound/game/SoundFile.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "tools/demodata/world/DemoRoadTones.h"
#include "tools/demodata/world/DemoWorldIsland.h"

namespace {

// Eighth notes at 132 beats a minute: a rising figure over four bass notes,
// twice.
constexpr float kWorldTempo = 132.0f;
constexpr int kStepsPerBar = 8;

std::vector<double> worldTune() {
    const std::vector<int> figure = {67, 0, 71, 74, 72, 71, 69, 0, 69, 0, 72, 76, 74, 72, 71, 0,
                                     67, 0, 71, 74, 79, 78, 76, 74, 72, 71, 69, 71, 67, 0, 0, 0};
    std::vector<int> notes = figure;
    notes.insert(notes.end(), figure.begin(), figure.end());
    const std::vector<int> bass = {43, 45, 40, 43, 43, 45, 40, 43};
    const double step = 60.0 / kWorldTempo / 2.0;
    return demoroad::steppedTune(notes, bass, kStepsPerBar, step, {{1, 1.0}, {2, 0.35}, {3, 0.12}});
}

}  // namespace

bool writeWorldMusicDemoData(const std::filesystem::path& root, std::string* error) {
    const int music = demoworld::kWorldMusic;
    const auto bank = demosound::loopingMusicBank(demosound::kMusicBankBase + music, demosound::kMusicCategory,
                                                  worldTune(), kWorldTempo);
    return writeDemoBytes(root / SoundFile::bankPath(music, SoundFile::kMusic), bank, error);
}
