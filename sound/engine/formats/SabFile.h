// Views of a sound bank ("sabf"): sounds, sequences, tracks and the property
// interface shared by sounds, musics and instruments.
#pragma once

#include "sound/engine/formats/AudioBinaryFile.h"

namespace TAVO::Sd {

class SabFile : public AudioBinaryFile {
public:
    // The properties of anything that plays like a sound.
    class ISound {
    public:
        // The aux-send bus byte of a record too old to name one, and of a
        // send index past the four: 0xFE, which the send list reads as a
        // signed byte (-2), no send.
        static constexpr int kAbsentAuxSendBus = 0xFE;

        virtual ~ISound() = default;
        virtual const char* GetName() const = 0;
        virtual int GetNumber() const = 0;
        virtual int GetCategory() const = 0;
        virtual int GetOutput() const = 0;
        virtual int GetPriority() const = 0;
        virtual float GetVolume() const = 0;
        virtual int GetMacro(int kind) const = 0;  // 0 start, 1 stop, 3 finish
        virtual bool IsFixPos() const = 0;
        virtual bool IsFixVol() const = 0;
        virtual bool IsIgnoreObstruction() const = 0;
        virtual int GetPort() const = 0;
        virtual float GetAudibleRange() const = 0;
        // The bus byte of aux send i as the record holds it (0..255); the
        // send list reads it as a signed byte, a negative bus being no send.
        virtual int GetAuxSendBus(int i) const = 0;
        virtual float GetAuxSendVolume(int i) const = 0;
        virtual int GetAuxSendCount() const = 0;
        virtual float GetInteriorFactor() const = 0;
        virtual float GetInnerRange() const = 0;
        virtual int GetDistanceAttenuationCurve() const = 0;
    };

    class SoundSequenceInfo : public BaseClass {
    public:
        using BaseClass::BaseClass;
        bool TakesEdits() const { return record_.U8(0) != 0; }
        int GetSequenceIndex() const { return record_.U16(4); }
        int GetEditId() const { return record_.U16(6); }
    };

    class SoundEffectFilterParam : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetFilterType() const { return record_.U8(4); }
        float GetFrequency() const { return record_.F32(8); }
        float GetQ() const { return record_.F32(12); }
        float GetGain() const { return record_.F32(16); }
    };

    class SoundEffectFlangerParam : public BaseClass {
    public:
        using BaseClass::BaseClass;
        uint32_t GetValue(int i) const { return i >= 0 && i < 5 ? record_.U32(4 + 4 * static_cast<size_t>(i)) : 0; }
    };

    class SoundEffect : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetType() const { return record_.U8(1); }  // 3 filter, 6 flanger
        SoundEffectFilterParam GetFilterParam() const;
        SoundEffectFlangerParam GetFlangerParam() const;
    };

    class Sound : public BaseClass, public ISound {
    public:
        using BaseClass::BaseClass;
        int GetKind() const { return record_.U8(4); }  // 0 empty, 1 sound, 2 random, 3 order, 4 cycle, 5 switch
        int GetSelectionMemory() const { return record_.U8(1); }
        void SetSelectionMemory(uint8_t value) const { record_.SetU8(1, value); }
        int GetSequenceInfoCount() const { return record_.U8(5); }
        uint32_t GetCycleIntervalMin() const { return record_.U32(16); }
        uint32_t GetCycleIntervalMax() const { return record_.U32(20); }
        int GetCycleLimit() const { return record_.U8(24); }
        int GetFlags() const { return record_.U8(25); }
        int GetEffectCount() const { return GetVersion() >= 6 ? record_.U8(69) : 0; }
        int GetZeroOneParamCount() const { return GetVersion() >= 12 ? record_.U8(78) : 0; }
        bool HasPauseDelay() const { return GetVersion() < 17 || (record_.U8(81) & 4) != 0; }
        SoundSequenceInfo GetSequenceInfo(int i) const;
        SoundEffect GetEffect(int i) const;
        AudioBinaryFile::SoundZeroOneParam GetZeroOneParam(int i) const;
        // The name of the parameter that drives a switch sound (version 10 on).
        const char* GetSwitchParameterName() const;

        const char* GetName() const override;
        int GetNumber() const override { return record_.U16(8); }
        int GetCategory() const override { return record_.U8(6); }
        int GetOutput() const override { return GetVersion() >= 1 ? record_.U8(32) : 0; }
        int GetPriority() const override { return record_.U8(7); }
        float GetVolume() const override { return record_.F32(12); }
        int GetMacro(int kind) const override;
        bool IsFixPos() const override { return (GetFlags() & 0x09) != 0; }
        bool IsFixVol() const override { return (GetFlags() & 0x0A) != 0; }
        bool IsIgnoreObstruction() const override { return (GetFlags() & 0x18) != 0; }
        int GetPort() const override { return GetVersion() >= 8 ? record_.U8(34) : 0; }
        float GetAudibleRange() const override { return record_.F32(28); }
        int GetAuxSendBus(int i) const override;
        float GetAuxSendVolume(int i) const override;
        int GetAuxSendCount() const override { return GetVersion() >= 2 ? record_.U8(68) : 0; }
        float GetInteriorFactor() const override { return GetVersion() >= 4 ? record_.F32(40) : 0.0f; }
        float GetInnerRange() const override { return GetVersion() >= 4 ? record_.F32(44) : 0.0f; }
        int GetDistanceAttenuationCurve() const override { return GetVersion() >= 5 ? record_.U8(33) : 0; }

    private:
        size_t NameEnd() const;
    };

    class Sequence : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetCommandOffset() const;
        RecordView GetCommands() const { return record_.At(GetCommandOffset()); }
        int GetNumber() const;
        int GetSelectionByteA() const { return record_.U8(GetVersion() >= 3 ? 16 : 4); }
        int GetSelectionByteB() const { return record_.U8(GetVersion() >= 3 ? 17 : 5); }
        float GetSwitchLow() const;
        float GetSwitchHigh() const;
    };

    class Track : public BaseClass {
    public:
        using BaseClass::BaseClass;
        enum Type { kMaterialTrack = 1, kSoundTrack = 2 };
        int GetType() const { return record_.U8(1); }
        int GetItemNumber() const { return record_.U16(4); }  // material or sound number
        int GetItemBankNumber() const { return record_.U16(6); }
        int GetZeroOneCount() const;
        int GetEffectCount() const { return GetVersion() >= 2 ? record_.U8(12) : 0; }
        RecordView GetCommands() const { return record_.At(GetVersion() >= 2 ? record_.U16(14) : record_.U16(2)); }
        SoundEffect GetEffect(int i) const;
        // Versions 1 and 2 mark the curve's target byte in place when taken.
        AudioBinaryFile::ZeroOne GetZeroOne(int i) const;
    };

    template <class Record>
    class Chunk {
    public:
        Chunk() = default;
        explicit Chunk(RecordView chunk) : chunk_(chunk) {}
        bool IsNull() const { return chunk_.IsNull(); }
        int GetCount() const { return chunk_.GetCount(); }
        // Null for an index outside the chunk (sounds included).
        Record Get(int i) const { return Record(chunk_.GetRecord(i)); }

    private:
        ChunkView chunk_;
    };
    using SoundChunk = Chunk<Sound>;
    using SequenceChunk = Chunk<Sequence>;
    using TrackChunk = Chunk<Track>;

    SabFile() = default;
    SabFile(uint8_t* data, size_t size) : AudioBinaryFile(data, size) {}
    bool IsValid() const { return IsSoundBank(); }
    SoundChunk GetSoundChunk() const { return SoundChunk(FindChunk("snd ")); }
    SequenceChunk GetSequenceChunk() const { return SequenceChunk(FindChunk("seq ")); }
    TrackChunk GetTrackChunk() const { return TrackChunk(FindChunk("trk ")); }
    // The sound with a 16-bit id, in record order; -1 when none has it.
    int FindSoundIndexByNumber(int number) const;
};

}  // namespace TAVO::Sd
