// The sounds whose record picks which of its sequences play: random, order,
// cycle and switch sounds, and the placeholder that stands for a sound whose
// bank is not loaded yet.
#pragma once

#include "sound/engine/objects/Sound.h"

namespace TAVO::Sd::Driver {

// One weighted pick per start, never the same entry twice in a row unless
// the record allows repeats.
class RandomSound : public Sound {
public:
    using Sound::Sound;
    void StartSequences() override;
};

// Marked runs always, then the unmarked runs in turn across every start.
class OrderSound : public Sound {
public:
    using Sound::Sound;
    void StartSequences() override;
};

// Like a random sound, and adds a pick of a group not playing yet after
// every random interval while fewer groups play than the record's limit.
class CycleSound : public Sound {
public:
    using Sound::Sound;
    int Initialize(const SoundCreation& creation) override;
    void Update(float elapsed) override;
    void StartSequences() override;
    bool EndsWithoutSequences() const override { return false; }

private:
    void NewInterval();
    void CyclePick();
    float cycleTimer_ = 0.0f;
};

// Every sequence whose switch range holds the switch value read at start.
class SwitchSound : public Sound {
public:
    using Sound::Sound;
    void StartSequences() override;
};

// No record and never ready: it keeps what is asked of it until the sound
// manager replaces it with the real sound once the bank has loaded.
class VariationSound : public Sound {
public:
    using Sound::Sound;
    int Initialize(const SoundCreation& creation) override;
    int GetNumber() const override { return requestedNumber_; }
    // The index of the creation, search flag included, for the real sound.
    int GetRequestedIndex() const { return requestedIndex_; }
    bool IsPlaceholder() const override { return true; }
    bool IsReady() const override { return false; }
    void StartSequences() override {}

private:
    int requestedNumber_ = -1;
    int requestedIndex_ = -1;
};

// The largest of the sound classes, for the pool's block size.
constexpr size_t kLargestSoundSize = sizeof(CycleSound) > sizeof(VariationSound) ? sizeof(CycleSound)
                                                                                  : sizeof(VariationSound);

}  // namespace TAVO::Sd::Driver
