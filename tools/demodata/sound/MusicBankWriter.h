// Writers of music banks ("mabf"): meter records, version-8 sections
// holding layers and meters, music records with their sections, modes and
// methods, and the bank around them. The demo data writes its music with
// them and the sound tests build their fixtures on them.
#pragma once

#include "tools/demodata/sound/SoundBankWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace soundwriter {

struct MeterSpec {
    int flags = 3;  // bit 0 valid with a tempo, bit 1 original (defines the grid)
    int beatOrUnitsPerBeat = 4;  // original: units per beat; else the start beat
    int unitOrUnitsPerBar = 16;  // original: units per bar; else the start unit
    int bar = 0;
    float tempo = 120.0f;
    uint32_t startSample = 0;
};
ByteVector MeterRecord(const MeterSpec& spec);

struct LayerSpec {
    int material = 0;
    int kind = 0;
    uint32_t startSample = 0;
    uint32_t length = 0;
};

struct AutomationSpec {
    float volume = 1.0f;
    float fadeTime = 0.0f;
    uint32_t sample = 0;
};

struct MarkerPointSpec {
    uint32_t timing = 0;  // as a timing word
    int32_t value = 0;
    int meter = 0;
};

struct SectionSpec {
    int index = 0;
    uint32_t endSample = 96000;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
    int nextSection = -1;
    uint32_t endTiming = 0;  // as a timing word
    std::vector<LayerSpec> layers;
    std::vector<MeterSpec> meters;
    // Read from section version 10 on (MusicWithSectionsSpec::sectionVersion).
    std::vector<AutomationSpec> automation;
    int syncType = 0;  // the exit sync type of requests for other sections
    uint32_t loopStartTiming = 0;  // as a timing word
    int loopMeter = 0;             // the meter resumed at after a loop
    // Marker lists, each a list of points.
    std::vector<std::vector<MarkerPointSpec>> markers;
    // How the section is entered from another one: the sample that falls
    // on the sync point, the crossfade around it (fade-in from section
    // version 9), and a bridge section played first (-1 none).
    uint32_t entrySample = 0;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    float fadeOutDelay = 0.0f;
    int bridge = -1;
};
// A version-8 section: item table after an empty name, then the layer and
// meter records.
ByteVector SectionRecord(const SectionSpec& spec);

struct ModeSpec {
    int version = 2;
    // Transition instrument towards every other mode (negative: none).
    int transitionInstrument = -1;
    int flags = 0;  // bit 0 lowpass on, bit 1 pitch in semitones
    float volume = 1.0f;
    float pitch = 1.0f;
    // The change towards every other mode: sync type, fade (time unit 0:
    // seconds) and the switch's offset from the sync point.
    int transitionSync = 1;
    float transitionFade = 0.0f;
    float transitionOffset = 0.0f;
    // Of every section, from layer 0 (missing layers: 1.0).
    std::vector<float> layerVolumes;
};

struct EndMethodSpec {
    int type = 1;  // 1 fade out and stop, 3 reverb end
    float fadeTime = 0.0f;  // type 3: the send's fade-in
    float stopFadeTime = 0.0f;  // type 3
    int sendIndex = 0;          // type 3, 1-based
};

struct StartMethodSpec {
    int type = 1;  // 1 section top, 2 section at a time, 3 a timing
    int section = 0;
    int mode = 0;
    float startTime = 0.0f;  // type 2
    uint32_t timing = 0;     // type 3, as a timing word
    float fadeInTime = 0.0f;
};

// A music's zero-one record (version 5): the named value, mapped from
// minimum..maximum onto 0..1, runs through the points' straight lines.
struct MusicZeroOneSpec {
    std::string input = "zeroone_slot0";
    int target = 1;  // 1 volume, 2 pitch, 4 a layer's volume, 5 lowpass
    int layer = 0;   // target 4
    float minimum = 0.0f;
    float maximum = 1.0f;
    std::vector<std::pair<float, float>> points;  // x, y; none: switched off
};

struct MusicWithSectionsSpec {
    // The record's version: below 9 the name sits at +16 and the item table
    // straight after the header; below 4 the record has no aux sends.
    int version = 13;
    int number = 0;
    uint32_t sampleRate = 48000;
    int sectionVersion = 8;  // written into every section
    int transitionInstrument = -1;  // of every section
    int category = 0;
    int flags = 0;  // bit 5: a resume waits as long as the pause had faded
    std::vector<AuxSendSpec> auxSends;
    std::vector<SectionSpec> sections;
    std::vector<ModeSpec> modes = {ModeSpec()};
    std::vector<EndMethodSpec> endMethods;
    std::vector<StartMethodSpec> startMethods;
    std::vector<MusicZeroOneSpec> zeroOnes;
};
// A music record of these sections and modes.
ByteVector MusicWithSections(const MusicWithSectionsSpec& spec);
// A music bank ("mabf") of these musics.
// materials: records of the bank's material chunk, which layers name.
// instruments: records of the "inst" chunk (transition sounds).
ByteVector MusicBankOf(int bankNumber, const std::vector<ByteVector>& musics,
                       const std::vector<ByteVector>& materials = {}, const std::vector<ByteVector>& instruments = {});

}  // namespace soundwriter
