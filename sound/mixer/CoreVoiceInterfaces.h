// The mixer core's three kinds of voice, as their owners see them, and the
// callback through which a source voice talks to its owner. Blocks are
// frames of eight float lanes.
#pragma once

#include <cstdint>

namespace TAVO::Sd::Driver::Core {

class ICoreEffect;

class ICoreVoice {
public:
    enum VoiceType { kTypeMaster = 1, kTypeSubmix = 2, kTypeSource = 3 };
    virtual ~ICoreVoice() = default;
    virtual int32_t GetType() const = 0;
};

class ICoreSubmixVoice;

// One destination of a voice: a submix or master voice and a level.
struct SendEntry {
    ICoreSubmixVoice* voice = nullptr;
    float level = 0.0f;
};

constexpr int kMaxSends = 5;
constexpr int kMaxVoiceEffects = 4;

class ICoreSourceVoiceCallback {
public:
    virtual ~ICoreSourceVoiceCallback() = default;
    // A queued buffer has played to its end and left the queue.
    virtual void OnBufferEnd(int32_t context) = 0;
    // The position has reached the marker.
    virtual void OnMarker() = 0;
};

class ICoreSourceVoice : public ICoreVoice {
public:
    // Sample formats.
    enum Format { kFormatNone = 0, kFormatInt16 = 1, kFormatFloat = 2 };

    virtual int GetQueuedBufferCount() = 0;
    virtual int Start() = 0;
    virtual int Stop() = 0;
    virtual int Release() = 0;
    virtual int SetVolume(float volume) = 0;
    virtual int SetFrequencyRatio(float ratio) = 0;
    // 8 x channel-count gains: input channel i into lane o at o x channels + i.
    virtual int SetOutputMatrix(const float* matrix) = 0;
    virtual int CommitChanges() = 0;
    virtual int SubmitSourceBuffer(const void* data, uint32_t bytes, int32_t context, int32_t positionTag) = 0;
    virtual float GetVolume() = 0;
    virtual int GetOutputMatrix(float* matrix) = 0;
    virtual int GetChannelCount() = 0;
    virtual int GetFormat() = 0;
    virtual int GetOutputCount() = 0;
    virtual int GetOutput(int index, SendEntry* out) = 0;
    virtual int SetOutputLevel(float level, int index) = 0;
    virtual int SetOutputs(const SendEntry* outputs, int count) = 0;
};

class ICoreSubmixVoice : public ICoreVoice {
public:
    // Inputs mixed in the last render.
    virtual int GetInputCount() = 0;
    // Copies the held peaks (eight lanes) and restarts the hold.
    virtual int GetPeakLevels(float* peaks) = 0;
    virtual int GetOutputCount() = 0;
    virtual int GetOutput(int index, SendEntry* out) = 0;
    virtual int SetOutputLevel(float level, int index) = 0;
};

}  // namespace TAVO::Sd::Driver::Core
