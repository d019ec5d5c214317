/*
 * Renders a tune's steps to samples and writes them as the bank file of its music number.
 */
#include "tools/demodata/sound/DemoLoopingTune.h"

#include "sound/game/SoundFile.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/sound/DemoSoundBank.h"

namespace demosound {

bool writeLoopingTune(const std::filesystem::path& root, const LoopingTune& t, std::string* error) {
    constexpr int kBeatsPerBar = 4;
    // Seconds a step: tempo 120 with 2 steps a beat gives 0.25, and a bar then takes 8 steps.
    const double step = 60.0 / t.tempo / t.stepsPerBeat;
    const std::vector<double> samples =
        demoroad::steppedTune(t.notes, t.bass, kBeatsPerBar * t.stepsPerBeat, step, t.voice);
    return writeDemoBytes(root / SoundFile::bankPath(t.music, SoundFile::kMusic),
                          loopingMusicBank(kMusicBankBase + t.music, kMusicCategory, samples, t.tempo), error);
}

}  // namespace demosound
