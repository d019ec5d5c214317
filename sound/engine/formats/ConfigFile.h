// Views of the engine configuration file "scnf": a header, a chunk table of
// 16-byte entries and chunks of records, read in place and bounds-checked.
#pragma once

#include "sound/engine/formats/RecordView.h"

namespace TAVO::Sd::ConfigFile {

// The base of every configuration record view.
using BaseClass = RecordBase;

class BusEffect : public BaseClass {
public:
    using BaseClass::BaseClass;
    int GetType() const { return record_.U8(1); }  // 0..17; others make no effect
};

class Bus : public BaseClass {
public:
    using BaseClass::BaseClass;
    int GetBusIndex() const { return record_.U8(1); }
    int GetOutputBus() const { return record_.I8(4); }  // negative: no output
    int GetEffectCount() const { return record_.U8(5); }
    int GetSendBus(int i) const { return i >= 0 && i < 4 ? record_.U8(6 + static_cast<size_t>(i)) : 0; }
    int GetSendCount() const { return record_.U8(10); }
    float GetOutputVolume() const { return record_.F32(12); }
    float GetSendVolume(int i) const { return i >= 0 && i < 4 ? record_.F32(16 + 4 * static_cast<size_t>(i)) : 0.0f; }
    const char* GetName() const;
    BusEffect GetEffect(int i) const;
};

class Category : public BaseClass {
public:
    using BaseClass::BaseClass;
    // Positive: most members at once; -k: shares category k's list; 0 unused.
    int GetMemberSetting() const { return record_.I16(4); }
};

class CategoryLayer : public BaseClass {
public:
    using BaseClass::BaseClass;
};

class Curve : public BaseClass {
public:
    using BaseClass::BaseClass;
    int GetPointCount() const { return record_.U16(4); }
    int GetOutputMapping() const { return record_.U8(6); }
    // Input clamped to 0..1; mapping 1 turns y > 0 into 10^((1 - y) x -4.8).
    float Evaluate(float input) const;
};

class EffectPresetPackElement : public BaseClass {
public:
    using BaseClass::BaseClass;
    int GetBusIndex() const { return record_.U8(2); }
    int GetEffectSlot() const { return record_.U8(3); }
    int GetPresetNumber() const { return record_.I8(4); }  // -2 keep, -1 bypass
};

class EffectPresetPackBusElement : public BaseClass {
public:
    using BaseClass::BaseClass;
    int GetBusIndex() const { return record_.U8(2); }
    int GetSendIndex() const { return record_.I8(3); }
    float GetSendGain() const { return record_.F32(4); }
};

class EffectPresetPack : public BaseClass {
public:
    using BaseClass::BaseClass;
    const char* GetName() const;
    // The stored counts, cut to the elements inside the file.
    int GetEffectCount() const { return record_.CountInside(EffectTable(), record_.U16(4), kElementBytes); }
    int GetBusCount() const {
        return GetVersion() >= 2 ? record_.CountInside(record_.U16(8), record_.U16(6), kElementBytes) : 0;
    }
    EffectPresetPackElement GetEffect(int i) const;
    EffectPresetPackBusElement GetBus(int i) const;

private:
    static constexpr size_t kElementBytes = 16;
    size_t EffectTable() const;
};

class Event : public BaseClass {
public:
    using BaseClass::BaseClass;
    const char* GetName() const { return record_.Text(record_.U16(2)); }
    int GetNameLength() const { return record_.U8(4); }
    // The command area, cut to the bytes that lie inside the file.
    RecordView GetCommands() const;
    uint32_t GetCommandSize() const;
};

class ExternalParameter : public BaseClass {
public:
    using BaseClass::BaseClass;
    const char* GetName() const { return record_.Text(record_.U16(2)); }
    int GetMode() const { return record_.U8(4); }
    float GetRiseRate() const { return record_.F32(16); }
    float GetFallRate() const { return record_.F32(20); }
};

class HCAMXSettings : public BaseClass {
public:
    using BaseClass::BaseClass;
    int GetInputSlotCount() const { return record_.U8(1); }
    uint32_t GetSampleRate() const { return record_.U32(4); }
    bool IsEnabled() const { return record_.U8(8) != 0; }
};

class Macro : public BaseClass {
public:
    using BaseClass::BaseClass;
    RecordView GetCommands() const { return record_.At(record_.U16(2)); }
};

class PlatformExtraSettings : public BaseClass {
public:
    using BaseClass::BaseClass;
};

class SpeakerAnglesSetting : public BaseClass {
public:
    using BaseClass::BaseClass;
    // Degrees, layouts of 2, 6 and 8 channels.
    float GetAngle2(int i) const { return i >= 0 && i < 2 ? record_.F32(4 + 4 * static_cast<size_t>(i)) : 0.0f; }
    float GetAngle6(int i) const { return i >= 0 && i < 6 ? record_.F32(12 + 4 * static_cast<size_t>(i)) : 0.0f; }
    float GetAngle8(int i) const { return i >= 0 && i < 8 ? record_.F32(36 + 4 * static_cast<size_t>(i)) : 0.0f; }
};

class ZeroOne : public BaseClass {
public:
    using BaseClass::BaseClass;
    const char* GetInputName() const { return record_.Text(record_.U16(2)); }
    int GetPointCount() const { return record_.U16(4); }
    float GetInputMinimum() const { return record_.F32(8); }
    float GetInputMaximum() const { return record_.F32(12); }
    int GetTargetBus() const { return record_.U8(16); }
    int GetTargetSlot() const { return record_.U8(17); }
    uint32_t GetTargetParameter() const { return record_.U32(20); }
    int GetTargetKind() const { return record_.U8(32); }  // 1 send, 2 effect parameter, 3 category
    float Evaluate(float input) const;
};

// Chunks whose records sit behind an offset table (or, for buses and
// categories of chunk version 0, one after the other in 32-byte records).
template <class Record>
class RecordChunk {
public:
    static constexpr size_t kPackedRecordBytes = 32;

    RecordChunk() = default;
    explicit RecordChunk(RecordView chunk, bool packedWhenVersion0 = false)
        : chunk_(chunk), packed_(packedWhenVersion0 && chunk.U8(0) == 0) {}
    bool IsNull() const { return chunk_.IsNull(); }
    int GetVersion() const { return chunk_.GetVersion(); }
    // The stored count, cut to the records or table entries inside the file.
    int GetCount() const { return packed_ ? chunk_.GetCountOfPacked(kPackedRecordBytes) : chunk_.GetCount(); }
    Record Get(int i) const {
        if (packed_) {
            if (i < 0 || i >= GetCount()) {
                return Record();
            }
            return Record(chunk_.View().At(static_cast<int64_t>(chunk_.View().U16(2)) +
                                           static_cast<int64_t>(kPackedRecordBytes) * i));
        }
        return Record(chunk_.GetRecord(i));
    }

private:
    ChunkView chunk_;
    bool packed_ = false;
};

using BusChunk = RecordChunk<Bus>;
using CategoryChunk = RecordChunk<Category>;
using CategoryLayerChunk = RecordChunk<CategoryLayer>;
using CurveChunk = RecordChunk<Curve>;
using EffectPresetPackChunk = RecordChunk<EffectPresetPack>;
using EventChunk = RecordChunk<Event>;
using ExternalParameterChunk = RecordChunk<ExternalParameter>;
using MacroChunk = RecordChunk<Macro>;
using PlatformExtraSettingsChunk = RecordChunk<PlatformExtraSettings>;
using ZeroOneChunk = RecordChunk<ZeroOne>;

// Effect presets: entry t of the table describes the presets of bus-effect type t.
class EffectPresetChunk {
public:
    static constexpr int kTypeCount = 18;
    EffectPresetChunk() = default;
    explicit EffectPresetChunk(RecordView chunk) : chunk_(chunk) {}
    bool IsNull() const { return chunk_.IsNull(); }
    static int GetBlockSize(int effectType);
    int GetPresetCount(int effectType) const;
    // The parameter block of a preset and its layout version; null when the
    // type or preset number names nothing. Every preset of a type whose
    // block size is 0 is the start of the type's data.
    RecordView GetPreset(int effectType, int preset, int* layoutVersion) const;

private:
    ChunkView chunk_;
};

// The whole file.
class File {
public:
    File() = default;
    File(uint8_t* data, size_t size) : file_(data, size) {}
    bool IsValid() const { return file_.TagIs(0, "scnf"); }
    uint32_t GetFileSize() const { return file_.U32(12); }
    RecordView FindChunk(const char tag[4]) const;

    BusChunk GetBusChunk() const { return BusChunk(FindChunk("bus "), true); }
    CategoryChunk GetCategoryChunk() const { return CategoryChunk(FindChunk("ctgr"), true); }
    CategoryLayerChunk GetCategoryLayerChunk() const { return CategoryLayerChunk(FindChunk("ctgl")); }
    CurveChunk GetCurveChunk() const { return CurveChunk(FindChunk("curv")); }
    EffectPresetChunk GetEffectPresetChunk() const { return EffectPresetChunk(FindChunk("eps ")); }
    EffectPresetPackChunk GetEffectPresetPackChunk() const { return EffectPresetPackChunk(FindChunk("epsp")); }
    EventChunk GetEventChunk() const { return EventChunk(FindChunk("evt ")); }
    ExternalParameterChunk GetExternalParameterChunk() const { return ExternalParameterChunk(FindChunk("expr")); }
    HCAMXSettings GetHCAMXSettings() const { return HCAMXSettings(FindChunk("hcam")); }
    MacroChunk GetMacroChunk() const { return MacroChunk(FindChunk("mcr ")); }
    PlatformExtraSettingsChunk GetPlatformExtraSettingsChunk() const {
        return PlatformExtraSettingsChunk(FindChunk("pext"));
    }
    SpeakerAnglesSetting GetSpeakerAngles() const { return SpeakerAnglesSetting(FindChunk("spka")); }
    ZeroOneChunk GetZeroOneChunk() const { return ZeroOneChunk(FindChunk("zeon")); }

    // A bus record names the engine bus it configures in one byte, so no
    // graph has more buses than that byte can name.
    static constexpr int kMaxEngineBuses = 256;
    // The bus records the graph reads: those the chunk holds, and no more
    // than can each name a bus of their own (a version-0 chunk's master bus
    // has no record).
    int GetBusRecordCount() const;
    // The engine bus count: one more than the records for a version-0 chunk
    // (the master bus at index 0).
    int GetEngineBusCount() const;
    // The sum of the positive category member settings, capped so that every
    // manager sized from it keeps its slot indices within 16 bits.
    static constexpr int kMaxTotalCategoryCapacity = 16000;
    int GetTotalCategoryCapacity() const;

private:
    RecordView file_;
};

}  // namespace TAVO::Sd::ConfigFile
