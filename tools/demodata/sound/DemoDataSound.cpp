// The demo data's sound: the engine configuration and one bank per sound the
// front end, the menus and the field's item gain play, every sample
// synthesised here as 16-bit PCM: one for each effect the menu sound kinds
// name (the cursor, the buzzer, the purchase and the chimes of an item or
// a technique used from the menu) and the title piece. Each bank holds
// sound 0, one sequence that keys one material track, and that material;
// the title piece's material loops whole.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "app/ClockMode.h"
#include "sound/engine/music/Timing.h"
#include "sound/engine/objects/Sequence.h"
#include "sound/engine/objects/Track.h"
#include "sound/game/SoundFile.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/sound/DemoGlide.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "tools/demodata/sound/MusicBankWriter.h"
#include "tools/demodata/sound/SoundBankWriter.h"
#include "ui/menu/MenuSound.h"

namespace fs = std::filesystem;
using soundwriter::ByteVector;

using namespace demosound;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Categories of the configuration, with how many sounds of each may play
// at once: the music (a piece and the one replacing it) and the effects.
constexpr int kMusicCategoryMembers = 4;
constexpr int kEffectCategoryMembers = 16;

// The title piece: sixteen eighth notes at 120 beats a minute, one chord
// (four arpeggio notes over a bass note) every four steps.
constexpr double kStepSeconds = 0.25;
constexpr int kStepsPerChord = 4;
struct Chord {
    int bass;  // MIDI note numbers
    int notes[4];
};
constexpr Chord kTitleChords[] = {
    {36, {60, 64, 67, 72}},
    {33, {57, 60, 64, 69}},
    {29, {53, 57, 60, 65}},
    {31, {55, 59, 62, 67}},
};

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

int frameCount(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

// Adds a decaying tone of `partials` (harmonic number, level) to out from
// frame start for `frames` frames: a short attack, an exponential decay of
// time constant tau and a release over the last `release` seconds, so the
// tone starts and ends at zero.
struct Partial {
    int harmonic;
    double level;
};
void addTone(std::vector<double>& out, int start, int frames, double hz, double level, double tau,
             const std::vector<Partial>& partials) {
    const double attack = 0.004 * kSampleRate;
    const double release = 0.006 * kSampleRate;
    for (int i = 0; i < frames && start + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double envelope = std::exp(-t / tau);
        envelope *= std::min(1.0, i / attack);
        envelope *= std::min(1.0, (frames - 1 - i) / release);
        double wave = 0.0;
        for (const Partial& p : partials) wave += p.level * std::sin(2.0 * kPi * hz * p.harmonic * t);
        out[static_cast<size_t>(start + i)] += level * envelope * wave;
    }
}

ByteVector pcm16(const std::vector<double>& samples) {
    ByteVector bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double clamped = std::clamp(samples[i], -1.0, 1.0);
        const auto value = static_cast<int16_t>(std::lround(clamped * 32767.0));
        bytes[2 * i] = static_cast<uint8_t>(value & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    }
    return bytes;
}

// A bright two-note blip.
std::vector<double> cursorSamples() {
    std::vector<double> out(static_cast<size_t>(frameCount(0.07)));
    const int half = frameCount(0.03);
    addTone(out, 0, half, noteHz(93), 0.5, 0.03, {{1, 1.0}, {2, 0.2}});
    addTone(out, half, static_cast<int>(out.size()) - half, noteHz(100), 0.5, 0.02, {{1, 1.0}, {2, 0.2}});
    return out;
}

// A purchase: two quick bright clinks, like coins on a counter.
std::vector<double> purchaseSamples() {
    std::vector<double> out(static_cast<size_t>(frameCount(0.22)));
    const int second = frameCount(0.07);
    const std::vector<Partial> metal = {{1, 1.0}, {3, 0.3}, {5, 0.1}};
    addTone(out, 0, second, noteHz(96), 0.45, 0.04, metal);
    addTone(out, second, static_cast<int>(out.size()) - second, noteHz(103), 0.45, 0.06, metal);
    return out;
}

// An item got in the field: a rising arpeggio of four notes, the last held.
std::vector<double> itemGetSamples() {
    constexpr int kNotes[] = {72, 76, 79, 84};
    const int step = frameCount(0.09);
    const int count = static_cast<int>(std::size(kNotes));
    std::vector<double> out(static_cast<size_t>(step * (count - 1) + frameCount(0.4)));
    for (int n = 0; n < count; ++n) {
        const int frames = n + 1 < count ? step : static_cast<int>(out.size()) - step * n;
        addTone(out, step * n, frames, noteHz(kNotes[n]), 0.4, n + 1 < count ? 0.08 : 0.2, {{1, 1.0}, {2, 0.2}});
    }
    return out;
}

// A tonic drunk: three glugs from the bottle, each a bubble's quick rise,
// then a bright two-note chime as it takes effect.
std::vector<double> healSamples() {
    constexpr double kGlugStarts[] = {0.0, 0.085, 0.17};
    constexpr double kGlugSeconds = 0.07;
    constexpr double kChimeStart = 0.28;
    constexpr double kSecondChime = 0.36;
    std::vector<double> out(static_cast<size_t>(frameCount(0.7)));
    for (double at : kGlugStarts) {
        addGlide(out, static_cast<size_t>(frameCount(at)), static_cast<size_t>(frameCount(kGlugSeconds)), 50, 62, 0.4,
                 0.05);
    }
    const auto chime = static_cast<size_t>(frameCount(kChimeStart));
    const auto second = static_cast<size_t>(frameCount(kSecondChime));
    addGlide(out, chime, second - chime, 84, 84, 0.3, 0.08);
    addGlide(out, second, out.size() - second, 91, 91, 0.3, 0.14);
    return out;
}

// Technique points given back: a quick rising sparkle of three high notes
// with a soft shimmer under them.
std::vector<double> spiritSamples() {
    constexpr int kNotes[] = {88, 92, 95};
    std::vector<double> out(static_cast<size_t>(frameCount(0.5)));
    const int step = frameCount(0.05);
    for (int n = 0; n < static_cast<int>(std::size(kNotes)); ++n) {
        const auto start = static_cast<size_t>(step * n);
        addGlide(out, start, out.size() - start, kNotes[n], kNotes[n], 0.22, 0.12);
    }
    addGlide(out, 0, out.size(), 79, 83, 0.12, 0.2);
    return out;
}

// A low, rough buzz: two detuned square-like tones (odd harmonics).
std::vector<double> buzzerSamples() {
    std::vector<double> out(static_cast<size_t>(frameCount(0.25)));
    const std::vector<Partial> square = {{1, 1.0}, {3, 0.33}, {5, 0.2}, {7, 0.14}, {9, 0.11}};
    addTone(out, 0, static_cast<int>(out.size()), 98.0, 0.25, 1.0, square);
    addTone(out, 0, static_cast<int>(out.size()), 104.0, 0.25, 1.0, square);
    return out;
}

// The looping title piece: every note ends before its step does, so the end
// joins the start without a click.
std::vector<double> titleSamples() {
    const int step = frameCount(kStepSeconds);
    const int chordFrames = step * kStepsPerChord;
    const int chordCount = static_cast<int>(std::size(kTitleChords));
    std::vector<double> out(static_cast<size_t>(chordFrames * chordCount));
    for (int c = 0; c < chordCount; ++c) {
        const Chord& chord = kTitleChords[c];
        addTone(out, c * chordFrames, chordFrames, noteHz(chord.bass), 0.3, 0.6, {{1, 1.0}, {2, 0.3}, {3, 0.1}});
        for (int n = 0; n < kStepsPerChord; ++n) {
            addTone(out, c * chordFrames + n * step, step, noteHz(chord.notes[n]), 0.25, 0.12,
                    {{1, 1.0}, {2, 0.25}, {3, 0.08}});
        }
    }
    return out;
}

ByteVector engineConfig() {
    using namespace soundwriter;
    std::vector<ByteVector> categories(2);
    categories[kMusicCategory] = CategoryRecord(kMusicCategoryMembers);
    categories[kEffectCategory] = CategoryRecord(kEffectCategoryMembers);
    // A bus chunk without records: the master bus alone.
    return ConfigFileBytes({{"ctgr", TableChunk(categories)}, {"bus ", PackedChunk({})}});
}

bool writeEffect(const fs::path& folder, int effect, const char* name, const std::vector<double>& samples,
                 std::string* error) {
    const ByteVector bank = soundBank(kEffectBankBase + effect, kEffectCategory, name, samples, false);
    return writeDemoBytes(folder / SoundFile::bankPath(effect, SoundFile::kEffect), bank, error);
}

}  // namespace

// A bank whose sound 0 plays the samples once, or looping whole.
ByteVector demosound::soundBank(int bankNumber, int category, const char* name, const std::vector<double>& samples,
                     bool looping) {
    soundwriter::MaterialSpec material;
    material.sampleRate = kSampleRate;
    material.data = pcm16(samples);
    if (looping) material.loopEnd = static_cast<uint32_t>(samples.size() - 1);
    return soundBankOf(bankNumber, category, name, material);
}

ByteVector demosound::soundBankOf(int bankNumber, int category, const char* name,
                                  const soundwriter::MaterialSpec& material) {
    using namespace soundwriter;
    using TAVO::Sd::Driver::Sequence;
    using TAVO::Sd::Driver::Track;
    SoundSpec sound;
    sound.category = category;
    sound.name = name;
    sound.sequences = {0};
    const ByteVector keyOn = Command(Sequence::kKeyOn, 16).U32(4, 0);  // track 0
    const ByteVector sequenceEnd = Command(Sequence::kEnd);
    const ByteVector trackEnd = Command(Track::kEnd);
    BankHeader header;
    header.bankNumber = bankNumber;
    header.name = name;
    return BankFile(header, {{"snd ", TableChunk({SoundRecord(sound)})},
                             {"seq ", TableChunk({SequenceRecord(0, Concat({keyOn, sequenceEnd}))})},
                             {"trk ", TableChunk({TrackRecord(Track::kMaterial, 0, bankNumber, trackEnd)})},
                             {"mtrl", TableChunk({MaterialRecord(material)})}});
}

ByteVector demosound::loopingMusicBank(int bankNumber, int category, const std::vector<double>& samples, float tempo) {
    using namespace soundwriter;
    constexpr float kEndFadeSeconds = 0.5f;
    constexpr int kFadeOutAndStop = 1;
    constexpr double kBeatsPerBar = 4.0;
    const auto frames = static_cast<uint32_t>(samples.size());
    MaterialSpec material;
    material.sampleRate = kSampleRate;
    material.data = pcm16(samples);
    material.loopEnd = frames - 1;
    MeterSpec meter;
    meter.tempo = tempo;
    const double barSeconds = kBeatsPerBar * 60.0 / tempo;
    const auto bars = static_cast<int>(std::lround(static_cast<double>(frames) / kSampleRate / barSeconds));
    SectionSpec section;
    section.index = 0;
    section.nextSection = 0;  // loops on itself
    section.endSample = frames;
    section.loopEnd = frames;
    section.endTiming = TAVO::Sd::Magi::Timing{static_cast<int16_t>(std::max(1, bars)), 0, 0}.ToWord();
    section.layers = {{0, 1, 0, frames}};
    section.meters = {meter};
    MusicWithSectionsSpec music;
    music.sampleRate = kSampleRate;
    music.category = category;
    music.sections = {section};
    music.endMethods = {{kFadeOutAndStop, kEndFadeSeconds}};
    return MusicBankOf(bankNumber, {MusicWithSections(music)}, {MaterialRecord(material)});
}

bool writeSoundDemoData(const fs::path& folder, std::string* error) {
    if (!writeDemoBytes(folder / "Sound/vona.config", engineConfig(), error)) return false;
    if (!writeEffect(folder, menuSoundEffect(menusound::kCursor), "cursor", cursorSamples(), error)) return false;
    if (!writeEffect(folder, menuSoundEffect(menusound::kRefusal), "buzzer", buzzerSamples(), error)) return false;
    if (!writeEffect(folder, menuSoundEffect(menusound::kPurchase), "purchase", purchaseSamples(), error)) return false;
    if (!writeEffect(folder, menuSoundEffect(menusound::kHeal), "heal", healSamples(), error)) return false;
    if (!writeEffect(folder, menuSoundEffect(menusound::kSpirit), "spirit", spiritSamples(), error)) return false;
    if (!writeEffect(folder, kFieldItemSound, "item_get", itemGetSamples(), error)) return false;
    const int music = ClockMode::kTitleMusic;
    const ByteVector title = soundBank(kMusicBankBase + music, kMusicCategory, "title", titleSamples(), true);
    return writeDemoBytes(folder / SoundFile::bankPath(music, SoundFile::kMusic), title, error);
}
