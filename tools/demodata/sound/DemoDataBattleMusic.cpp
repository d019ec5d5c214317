// The battle music of the demo data: the ordinary fight's piece, a driving
// loop of two 4/4 bars at 150 beats a minute. A plucked bass walks in
// eighth notes under a short minor figure of square-ish stabs; every note
// dies away inside its step, so the loop joins without a click.
#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/event/BattleEventStart.h"
#include "sound/game/SoundFile.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/sound/DemoSoundBank.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFightPi = 3.14159265358979323846;
constexpr float kFightTempo = 150.0f;
constexpr int kFightStepsPerBeat = 2;  // eighth notes
constexpr int kFightSteps = 16;        // two bars
// MIDI notes per step: the bass line and the stab over it (0: rest).
constexpr int kFightBass[kFightSteps] = {45, 45, 57, 45, 43, 43, 55, 43, 41, 41, 53, 41, 40, 40, 52, 44};
constexpr int kFightStab[kFightSteps] = {69, 0, 72, 0, 67, 0, 71, 74, 65, 0, 69, 0, 64, 68, 71, 0};
constexpr double kFightBassLevel = 0.28;
constexpr double kFightStabLevel = 0.16;

double fightHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A tone of odd harmonics (a soft square) or of the fundamental and its
// octave, with a short attack, an exponential decay and a release at the
// end of its frames.
void addFightNote(std::vector<double>& out, size_t start, size_t frames, int midi, double level, double tau,
                  bool square) {
    const double hz = fightHz(midi);
    const double attack = 0.003 * demosound::kSampleRate;
    const double release = 0.01 * demosound::kSampleRate;
    for (size_t i = 0; i < frames && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / demosound::kSampleRate;
        const double phase = 2.0 * kFightPi * hz * t;
        const double wave = square ? std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5
                                   : std::sin(phase) + 0.4 * std::sin(2 * phase);
        double envelope = std::exp(-t / tau) * std::min(1.0, static_cast<double>(i) / attack);
        envelope *= std::min(1.0, static_cast<double>(frames - 1 - i) / release);
        out[start + i] += level * envelope * wave;
    }
}

std::vector<double> fightSamples() {
    const auto step = static_cast<size_t>(std::lround(60.0 / kFightTempo / kFightStepsPerBeat * demosound::kSampleRate));
    std::vector<double> out(step * kFightSteps, 0.0);
    for (int s = 0; s < kFightSteps; ++s) {
        const size_t at = step * static_cast<size_t>(s);
        addFightNote(out, at, step, kFightBass[s], kFightBassLevel, 0.12, false);
        if (kFightStab[s] != 0) addFightNote(out, at, step, kFightStab[s], kFightStabLevel, 0.06, true);
    }
    return out;
}

}  // namespace

bool writeBattleMusicDemoData(const fs::path& root, std::string* error) {
    constexpr int kMusic = bevent::kOrdinaryBattleMusic;
    const auto bank = demosound::loopingMusicBank(demosound::kMusicBankBase + kMusic, demosound::kMusicCategory,
                                                  fightSamples(), kFightTempo);
    return writeDemoBytes(root / SoundFile::bankPath(kMusic, SoundFile::kMusic), bank, error);
}
