// The battle's own sounds in the demo data, beside its music: the cue that
// opens a fight (a rising sweep), the chime that tells a member's turn has
// come (two bell notes) and the sound of a fallen monster fading away (a
// falling shimmer); the sounds the fight's actions play (DemoBattleSequences.h:
// the blow's dull thump, Spark Ring's crackle of sparks round a ringing
// note and the mite's two-click snap; the Mint Tonic sounds as from the
// menu), each in the battle's effect set; and the music the outro starts
// when the party has fallen, which the field's game-over wait goes on
// playing: a slow minor lament of four bars at 66 beats a minute that loops
// on itself.
#include <cmath>
#include <iterator>
#include <vector>

#include "battle/flow/BattleFlowSounds.h"
#include "battle/flow/BattleOutro.h"
#include "sound/game/SoundFile.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/battle/DemoBattleSequences.h"
#include "tools/demodata/sound/DemoGlide.h"
#include "tools/demodata/sound/DemoSoundBank.h"

namespace fs = std::filesystem;

namespace {

// Bank numbers of the battle's effects, apart from the field's and the
// menus' effect banks.
constexpr int kBsBattleBankBase = demosound::kEffectBankBase + 0x100;

// The lament: a bass note and a held chord of three notes a bar.
constexpr float kBsLamentTempo = 66.0f;
constexpr int kBsLamentBeats = 4;
struct LamentBar {
    int bass;  // MIDI note numbers
    int chord[3];
};
constexpr LamentBar kBsLament[] = {
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {43, {55, 59, 62}},
    {40, {56, 59, 64}},
};

size_t bsFrames(double seconds) { return static_cast<size_t>(std::lround(seconds * demosound::kSampleRate)); }

std::vector<double> startCueSamples() {
    std::vector<double> out(bsFrames(0.35), 0.0);
    demosound::addGlide(out, 0, out.size(), 60, 84, 0.35, 0.25);
    demosound::addGlide(out, 0, out.size(), 67, 91, 0.2, 0.2);
    return out;
}

std::vector<double> readyChimeSamples() {
    std::vector<double> out(bsFrames(0.3), 0.0);
    const size_t second = bsFrames(0.08);
    demosound::addGlide(out, 0, second, 88, 88, 0.3, 0.05);
    demosound::addGlide(out, second, out.size() - second, 93, 93, 0.3, 0.08);
    return out;
}

std::vector<double> vanishSamples() {
    std::vector<double> out(bsFrames(0.6), 0.0);
    demosound::addGlide(out, 0, out.size(), 96, 72, 0.25, 0.3);
    demosound::addGlide(out, bsFrames(0.05), out.size() - bsFrames(0.05), 91, 67, 0.15, 0.3);
    return out;
}

// A blow: a low note dropping fast under a short knock.
std::vector<double> blowSamples() {
    std::vector<double> out(bsFrames(0.2), 0.0);
    demosound::addGlide(out, 0, out.size(), 52, 36, 0.6, 0.06);
    demosound::addGlide(out, 0, bsFrames(0.03), 76, 64, 0.25, 0.015);
    return out;
}

// Spark Ring: quick bright chirps, each a spark, round a ringing high note.
std::vector<double> sparkRingSamples() {
    constexpr double kSparkNotes[] = {98, 91, 101, 94, 103, 96, 100};
    constexpr double kSparkSeconds = 0.018;
    constexpr double kSparkGap = 0.045;
    std::vector<double> out(bsFrames(0.45), 0.0);
    for (size_t k = 0; k < std::size(kSparkNotes); ++k) {
        demosound::addGlide(out, bsFrames(kSparkGap * static_cast<double>(k)), bsFrames(kSparkSeconds), kSparkNotes[k],
                            kSparkNotes[k] + 5, 0.22, 0.02);
    }
    demosound::addGlide(out, 0, out.size(), 93, 93, 0.18, 0.18);
    return out;
}

// The mite's bite: two sharp clicks, the jaws shutting.
std::vector<double> biteSamples() {
    std::vector<double> out(bsFrames(0.14), 0.0);
    const size_t second = bsFrames(0.06);
    demosound::addGlide(out, 0, bsFrames(0.035), 84, 70, 0.45, 0.02);
    demosound::addGlide(out, second, bsFrames(0.035), 81, 67, 0.45, 0.02);
    return out;
}

// Every note ends before its bar does, so the loop joins without a click.
std::vector<double> lamentSamples() {
    const size_t bar = bsFrames(60.0 / kBsLamentTempo * kBsLamentBeats);
    std::vector<double> out(bar * std::size(kBsLament), 0.0);
    for (size_t b = 0; b < std::size(kBsLament); ++b) {
        const LamentBar& notes = kBsLament[b];
        demosound::addGlide(out, bar * b, bar, notes.bass, notes.bass, 0.3, 1.6);
        for (size_t n = 0; n < std::size(notes.chord); ++n) {
            const size_t delay = bsFrames(0.12 * static_cast<double>(n));
            demosound::addGlide(out, bar * b + delay, bar - delay, notes.chord[n], notes.chord[n], 0.12, 1.2);
        }
    }
    return out;
}

bool bsEffect(const fs::path& root, int effect, const char* name, const std::vector<double>& samples,
              std::string* error) {
    const auto bank = demosound::soundBank(kBsBattleBankBase + effect,
                                           demosound::kEffectCategory, name, samples, false);
    return writeDemoBytes(root / SoundFile::bankPath(effect, SoundFile::kBattleEffect), bank, error);
}

}  // namespace

bool writeBattleSoundDemoData(const fs::path& root, std::string* error) {
    constexpr int kLament = bflow::kEscapeMusic;
    const auto lament = demosound::loopingMusicBank(demosound::kMusicBankBase + kLament, demosound::kMusicCategory,
                                                    lamentSamples(), kBsLamentTempo);
    return bsEffect(root, bflowsound::kStartCue, "battle_start", startCueSamples(), error) &&
           bsEffect(root, bflowsound::kReadyChime, "battle_ready", readyChimeSamples(), error) &&
           bsEffect(root, bflowsound::kVanish, "battle_vanish", vanishSamples(), error) &&
           bsEffect(root, demobattle::kBlowSound, "battle_blow", blowSamples(), error) &&
           bsEffect(root, demobattle::kSparkRingSound, "battle_spark_ring", sparkRingSamples(), error) &&
           bsEffect(root, demobattle::kBiteSound, "battle_bite", biteSamples(), error) &&
           writeDemoBytes(root / SoundFile::bankPath(kLament, SoundFile::kMusic), lament, error);
}
