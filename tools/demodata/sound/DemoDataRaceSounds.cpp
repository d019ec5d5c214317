// The race's own sound in the demo data: the bump of the boats, a short
// hollow knock of wood on wood. The race sends it on every frame while the
// boats touch, each start beside the ones before, so it is kept under a
// tenth of a second: a run of them is heard as the hulls rubbing.
#include <vector>

#include "sound/game/SoundFile.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "tools/demodata/world/DemoRoadTones.h"

namespace {

// A low thud whose overtones are not whole multiples (a hull, not a
// string), gone within 90 ms.
constexpr double kKnockSeconds = 0.09;
constexpr double kKnockHz = 140.0;
constexpr double kKnockLevel = 0.5;
constexpr double kKnockDecay = 0.02;  // seconds

std::vector<double> knockSamples() {
    std::vector<double> out;
    demoroad::addTone(out, 0, kKnockSeconds, kKnockHz, kKnockLevel, kKnockDecay,
                      {{1.0, 1.0}, {2.31, 0.5}, {3.87, 0.3}, {5.9, 0.15}});
    return out;
}

}  // namespace

bool writeRaceSoundDemoData(const std::filesystem::path& root, std::string* error) {
    using namespace demosound;
    return writeDemoBytes(root / SoundFile::bankPath(kRaceBumpSound, SoundFile::kEffect),
                          soundBank(kEffectBankBase + kRaceBumpSound, kEffectCategory, "race_bump", knockSamples(),
                                    false),
                          error);
}
