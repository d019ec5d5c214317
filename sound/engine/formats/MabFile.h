// Views of a music bank ("mabf"): musics with their sections, layers,
// meters, markers, volume automation, modes and methods; its instruments
// are in MabInstrument.h.
#pragma once

#include "sound/engine/formats/SabFile.h"

namespace TAVO::Sd {

// The nested classes are thin views into the loaded bytes: their getters read at offsets from the
// record when called, and nothing is decoded ahead. Many fields were added or moved with a
// record's version, so such getters test GetVersion and give a neutral default for records too old
// to hold the field. A null record reads as version 0 and takes the same defaults, so a missing
// section has volume 1.0 and transition instrument -1.
class MabFile : public AudioBinaryFile {
public:
    class Layer : public BaseClass {
    public:
        using BaseClass::BaseClass;
        // Version 0 records do not use the flag and count as set; later ones use bit 0 of byte 1.
        // A null layer therefore gives true as well.
        bool CutsLoopAtExit() const { return GetVersion() == 0 || (record_.U8(1) & 1) != 0; }
        int GetMaterialIndex() const { return record_.U16(4); }
        int GetKind() const { return record_.U16(6); }
        uint32_t GetStartSample() const { return record_.U32(8); }
        uint32_t GetLength() const { return record_.U32(12); }
    };

    class Meter : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetFlags() const { return record_.U8(1); }
        // Bytes 4 and 5 have two readings: they are a start beat and unit only when the low two
        // flag bits equal 1. Otherwise both start getters give 0, so grid values are not taken for
        // a position.
        int GetStartBeat() const { return (GetFlags() & 3) == 1 ? record_.U8(4) : 0; }
        int GetStartUnit() const { return (GetFlags() & 3) == 1 ? record_.U8(5) : 0; }
        int GetStartBar() const { return record_.I16(6); }
        uint32_t GetStartSample() const { return record_.U32(12); }
        // Of an original meter (flag bits 0 and 1): the grid it defines.
        int GetUnitsPerBeat() const { return record_.U8(4); }
        // Neither this nor GetUnitsPerBeat looks at the flags, so callers must test GetFlags
        // before using them.
        int GetUnitsPerBar() const { return record_.U8(5); }
        float GetTempo() const { return record_.F32(8); }
    };

    // One 16-byte point of a marker, reached through Marker::GetPoint. A last point cut short by
    // the end of the file gives 0 for the fields past it.
    class MarkerPoint : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetMeterIndex() const { return record_.U8(1); }
        uint32_t GetTiming() const { return record_.U32(4); }
        uint32_t GetSampleOffset() const { return record_.U32(8); }
        int32_t GetValue() const { return record_.I32(12); }
    };

    class Marker : public BaseClass {
    public:
        using BaseClass::BaseClass;
        // The stored count, cut to the points inside the file.
        int GetPointCount() const;
        MarkerPoint GetPoint(int i) const;
    };

    class VolumeAutomation : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetCurve() const { return record_.U8(1); }
        float GetVolume() const { return record_.F32(4); }
        float GetFadeTime() const { return record_.F32(8); }
        uint32_t GetSample() const { return record_.U32(12); }
    };

    // The versions tested here are the section record's own, not those of the music that holds it.
    class Section : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetIndex() const { return record_.U8(1); }
        // The stored counts of the items behind the section's offset table
        // (layers, meters, markers, volume automation in that order), each
        // cut to the table entries inside the file.
        int GetLayerCount() const { return EntriesAfter(0, record_.U8(5)); }
        // The stored count is a byte at +4 before version 8 and 16 bits at +24 from then on, where
        // +4 holds the name length instead.
        int GetMeterCount() const;
        // The counts build on one another in table order: a wrong earlier count would shift the
        // entries of the later kinds, so the order of the sums must match the table.
        int GetMarkerCount() const { return EntriesAfter(GetLayerCount() + GetMeterCount(), record_.U16(6)); }
        int GetVolumeAutomationCount() const;
        uint32_t GetEntrySample() const { return record_.U32(8); }
        uint32_t GetEndSample() const { return record_.U32(12); }
        uint32_t GetLoopStartSample() const { return GetVersion() >= 7 ? record_.U32(16) : 0; }
        uint32_t GetLoopEndSample() const { return GetVersion() >= 7 ? record_.U32(20) : 0; }
        // From version 6 the rate is in the music record, where Music::GetSampleRate reads it.
        uint32_t GetLegacySampleRate() const { return GetVersion() < 6 ? record_.U32(24) : 0; }
        int GetLoopMeterIndex() const;
        int GetTransitionInstrument() const { return GetVersion() >= 2 ? record_.I16(28) : -1; }
        int GetSyncType() const;
        int GetFadeCurve() const { return record_.U8(33); }
        // This and the bridge section are signed bytes: a stored 0xFF reads as -1, not 255.
        int GetNextSection() const { return record_.I8(34); }
        int GetBridgeSection() const { return record_.I8(35); }
        float GetFadeOutTime() const { return record_.F32(36); }
        float GetFadeOutDelay() const { return record_.F32(40); }
        uint32_t GetEndTiming() const { return record_.U32(44); }
        float GetVolume() const;
        uint32_t GetLoopStartTiming() const;
        float GetFadeInTime() const { return GetVersion() >= 9 ? record_.F32(56) : 0.0f; }
        uint32_t GetPlayTiming() const { return GetVersion() >= 9 ? record_.U32(60) : 0; }
        Layer GetLayer(int i) const;
        Meter GetMeter(int i) const;
        Marker GetMarker(int i) const;
        VolumeAutomation GetVolumeAutomation(int i) const;

    private:
        size_t Table() const;
        RecordView Item(int entry) const;
        // Of `stored` items that follow `before` others in the table, those
        // whose entries lie inside the file.
        int EntriesAfter(int before, int stored) const;
    };

    class ModeParam : public BaseClass {
    public:
        using BaseClass::BaseClass;
        float GetLayerVolume(int layer) const {
            // Eight floats fill +16 to +47, one per layer; a ninth layer would read past them, so
            // it gives 0.
            return layer >= 0 && layer < 8 ? record_.F32(16 + 4 * static_cast<size_t>(layer)) : 0.0f;
        }
    };

    class ModeTransitionParam : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetSyncType() const;
        int GetFadeCurve() const { return record_.U8(18); }
        int GetTimeUnit() const { return record_.U8(19); }
        float GetFadeTime() const { return record_.F32(20); }
        float GetOffset() const { return record_.F32(24); }
        int GetInstrument() const { return record_.I16(28); }
    };

    class Mode : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetFlags() const { return record_.U8(1); }
        int GetIndex() const { return record_.U8(4); }
        float GetVolume() const { return record_.F32(16); }
        float GetPitchRatio() const;
        float GetLowpassFactor() const { return record_.F32(24); }
        float GetGranularPitchFactor() const { return GetVersion() >= 1 ? record_.F32(28) : 1.0f; }
        ModeParam GetSectionParam(int section) const;
        ModeTransitionParam GetTransitionParam(int targetMode) const;
    };

    class StartMethod : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetType() const { return record_.U8(1); }
        int GetSection() const { return record_.U8(6); }
        int GetMode() const { return record_.U8(7); }
        // The four bytes at +8 are a float here and an unsigned integer in GetTiming; the view
        // does not check which applies, so the caller must pick the matching getter.
        float GetStartTime() const { return record_.F32(8); }
        uint32_t GetTiming() const { return record_.U32(8); }
        float GetFadeInTime() const { return record_.F32(12); }
    };

    // Some fields share bytes: +16 is a fade time as a float or a section number as a byte, and
    // +20 is a curve byte or a stop fade time. The view does not check which applies, so callers
    // must read only the fields that fit the method's type.
    class EndMethod : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetType() const { return record_.U8(1); }
        float GetFadeTime() const { return record_.F32(16); }
        int GetCurve() const { return record_.U8(20); }
        int GetSection() const { return record_.U8(16); }
        float GetSendFadeInTime() const { return record_.F32(16); }
        float GetStopFadeTime() const { return record_.F32(20); }
        int GetAuxSendIndex() const { return record_.U8(24); }
    };

    // Serves both as a bank record and as a SabFile::ISound that can be queried without knowing
    // the format. The overrides fill in what old versions lack: volume 1.0, ranges of 0 and no
    // auxiliary sends.
    class Music : public BaseClass, public SabFile::ISound {
    public:
        using BaseClass::BaseClass;
        int GetSectionCount() const { return record_.U8(4); }
        int GetModeCount() const { return record_.U8(5); }
        int GetFlags() const { return record_.U8(10); }
        // Zero for versions without the field, so the group takes no entries in the table and the
        // next group follows directly.
        int GetEndMethodCount() const { return GetVersion() >= 5 ? record_.U8(65) : 0; }
        int GetStartMethodCount() const { return GetVersion() >= 7 ? record_.U8(66) : 0; }
        int GetZeroOneCount() const { return GetVersion() >= 8 ? record_.U8(67) : 0; }
        uint32_t GetSampleRate() const;
        Section GetSection(int i) const;
        Mode GetMode(int i) const;
        EndMethod GetEndMethod(int i) const;
        StartMethod GetStartMethod(int i) const;
        AudioBinaryFile::ZeroOne GetZeroOne(int i) const;

        const char* GetName() const override;
        int GetNumber() const override { return record_.U16(8); }
        int GetCategory() const override { return record_.U8(6); }
        int GetOutput() const override { return record_.U8(1); }
        int GetPriority() const override { return record_.U8(7); }
        float GetVolume() const override { return GetVersion() >= 3 ? record_.F32(40) : 1.0f; }
        int GetMacro(int kind) const override;
        bool IsFixPos() const override { return GetVersion() >= 3 && (GetFlags() & 8) != 0; }
        bool IsFixVol() const override { return GetVersion() >= 2 && (GetFlags() & 2) != 0; }
        bool IsIgnoreObstruction() const override { return GetVersion() >= 2 && (GetFlags() & 16) != 0; }
        int GetPort() const override { return GetVersion() >= 11 ? record_.U8(73) : 0; }
        float GetAudibleRange() const override { return GetVersion() >= 2 ? record_.F32(32) : 0.0f; }
        int GetAuxSendBus(int i) const override;
        float GetAuxSendVolume(int i) const override;
        // The stored count is not limited to four, but GetAuxSendBus and GetAuxSendVolume know
        // four slots and give their absent values past them.
        int GetAuxSendCount() const override { return GetVersion() >= 4 ? record_.U8(64) : 0; }
        float GetInteriorFactor() const override { return GetVersion() >= 2 ? record_.F32(12) : 0.0f; }
        float GetInnerRange() const override { return GetVersion() >= 2 ? record_.F32(36) : 0.0f; }
        int GetDistanceAttenuationCurve() const override { return GetVersion() >= 2 ? record_.U8(11) : 0; }

    private:
        RecordView Item(int entry) const;
    };

    // An instrument and the materials it picks from (MabInstrument.h).
    class InstrumentMaterial;
    // Only declared here; code that reads instruments through InstrumentChunk must include
    // MabInstrument.h, which includes this header in turn.
    class Instrument;

    using MusicChunk = SabFile::Chunk<Music>;
    using InstrumentChunk = SabFile::Chunk<Instrument>;

    MabFile() = default;
    MabFile(uint8_t* data, size_t size) : AudioBinaryFile(data, size) {}
    bool IsValid() const { return IsMusicBank(); }
    // Looks the chunk up by its tag on each call, so keep the result when going through many
    // records.
    MusicChunk GetMusicChunk() const { return MusicChunk(FindChunk("musc")); }
    InstrumentChunk GetInstrumentChunk() const { return InstrumentChunk(FindChunk("inst")); }
};

}  // namespace TAVO::Sd
