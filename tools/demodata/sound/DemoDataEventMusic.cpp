// The special events' music in the demo data: the race's quick reel, the
// high-speed ending's bright theme over the stars and the staff roll's slow
// march of the lamps, each a looping tune in a music bank of its own.
#include <vector>

#include "sound/game/SoundFile.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "tools/demodata/world/DemoRoadTones.h"

namespace {

struct EventTune {
    int music;
    float tempo;         // beats a minute
    int stepsPerBeat;    // notes a beat
    std::vector<int> notes;  // MIDI numbers, 0 a rest; whole bars of four beats
    std::vector<int> bass;   // one a bar
};

// The race: sixteenth notes at 150, a running figure over a two-chord bass.
EventTune raceTune() {
    return {demoford::kRaceMusic, 150.0f, 4,
            {76, 79, 83, 79, 76, 79, 83, 88, 86, 83, 79, 83, 86, 83, 79, 76,
             74, 78, 81, 78, 74, 78, 81, 86, 84, 81, 78, 81, 84, 81, 78, 74},
            {52, 50}};
}

// The high-speed ending: eighth notes at 112, a rising theme that lands home.
EventTune endingTune() {
    return {demoending::kEndingMusic, 112.0f, 2,
            {67, 72, 76, 79, 77, 76, 74, 72, 69, 72, 77, 81, 79, 77, 76, 74,
             72, 76, 79, 84, 83, 81, 79, 77, 76, 74, 72, 71, 72, 0, 0, 0},
            {48, 53, 48, 55}};
}

// The staff roll: quarter notes at 76, the ford's falling figure turned
// upward, eight bars before it comes round.
EventTune staffRollTune() {
    return {demoending::kStaffRollMusic, 76.0f, 1,
            {64, 67, 72, 71, 69, 72, 76, 74, 72, 71, 69, 67, 65, 69, 72, 0,
             64, 67, 72, 76, 77, 76, 74, 72, 71, 72, 74, 71, 72, 0, 0, 0},
            {48, 45, 41, 43, 48, 45, 43, 48}};
}

bool writeTune(const std::filesystem::path& root, const EventTune& t, std::string* error) {
    const double step = 60.0 / t.tempo / t.stepsPerBeat;
    const std::vector<double> samples =
        demoroad::steppedTune(t.notes, t.bass, 4 * t.stepsPerBeat, step, {{1, 1.0}, {2, 0.3}, {3, 0.1}});
    return writeDemoBytes(root / SoundFile::bankPath(t.music, SoundFile::kMusic),
                          demosound::loopingMusicBank(demosound::kMusicBankBase + t.music, demosound::kMusicCategory,
                                                      samples, t.tempo),
                          error);
}

}  // namespace

bool writeEventMusicDemoData(const std::filesystem::path& root, std::string* error) {
    for (const EventTune& tune : {raceTune(), endingTune(), staffRollTune()}) {
        if (!writeTune(root, tune, error)) return false;
    }
    return true;
}
