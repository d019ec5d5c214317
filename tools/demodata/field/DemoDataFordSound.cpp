// Cinder Ford's sounds in the demo data: the ford's music, a slow tune over
// the river that loops, and the bell its keeper rings, a struck tone whose
// partials are not whole multiples, so it rings like metal.
#include <vector>

#include "sound/game/SoundFile.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoFordTune.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "tools/demodata/world/DemoRoadTones.h"

std::vector<double> demoford::fordTune() {
    const std::vector<int> notes = {76, 74, 72, 67, 69, 72, 71, 0, 74, 72, 71, 67, 69, 67, 64, 0};
    const std::vector<int> bass = {48, 45, 43, 48};
    const double step = 60.0 / kFordTempo;
    return demoroad::steppedTune(notes, bass, kFordStepsPerBar, step, {{1, 1.0}, {2, 0.15}, {4, 0.05}});
}

namespace {

// The bell: two and a half seconds of a low struck tone.
constexpr double kBellSeconds = 2.5;
constexpr int kBellNote = 57;

std::vector<double> bellSamples() {
    std::vector<double> out;
    demoroad::addTone(out, 0, kBellSeconds, demoroad::noteHz(kBellNote), 0.35, 0.8,
                      {{1.0, 1.0}, {2.0, 0.6}, {2.76, 0.4}, {5.4, 0.25}, {8.93, 0.1}});
    return out;
}

}  // namespace

bool writeFordSoundDemoData(const std::filesystem::path& root, std::string* error) {
    using namespace demosound;
    const int music = demoford::kFordMusic;
    const int bell = demoford::kBellEffect;
    return writeDemoBytes(root / SoundFile::bankPath(music, SoundFile::kMusic),
                          loopingMusicBank(kMusicBankBase + music, kMusicCategory, demoford::fordTune(),
                                           demoford::kFordTempo),
                          error) &&
           writeDemoBytes(root / SoundFile::bankPath(bell, SoundFile::kEffect),
                          soundBank(kEffectBankBase + bell, kEffectCategory, "bell", bellSamples(), false), error);
}
