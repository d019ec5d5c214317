// Views of the bank container shared by sound banks ("sabf") and music
// banks ("mabf"): the file header, the chunk table, materials and their
// codec data, and the zero-one curves. Everything is read in place through
// bounds-checked views.
#pragma once

#include "sound/engine/formats/RecordView.h"

namespace TAVO::Sd {

class AudioBinaryFile {
public:
    // The base of every bank record view: the record, null when absent.
    using BaseClass = RecordBase;

    enum Codec { kCodecPcm16 = 1, kCodecMsAdpcm = 2, kCodecVorbis = 3, kCodecHca = 7 };

    class MaterialMSAdpcmExtraData : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetBlockSize() const { return record_.U16(4); }
        uint32_t GetLoopStart() const { return record_.U32(8); }
        uint32_t GetLoopEnd() const { return record_.U32(12); }
    };

    class MaterialHCAExtraData : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetHeaderOffset() const { return record_.U8(1); }
        int GetHeaderSize() const { return record_.U16(2); }
        int GetBlockSize() const { return record_.U16(4); }
        int GetSampleOffset() const { return record_.U16(10); }
        bool UsesMixer() const { return record_.U8(12) != 0; }
        bool IsScrambled() const { return GetVersion() >= 1 && record_.U8(13) != 0; }
    };

    class MaterialVorbisExtraData : public BaseClass {
    public:
        using BaseClass::BaseClass;
        uint32_t GetLoopStartPageOffset() const { return record_.U32(4); }
        uint32_t GetLoopWrapOffset() const { return record_.U32(8); }
        uint32_t GetSampleCount() const { return record_.U32(12); }
        uint32_t GetHeaderPagesSize() const { return GetVersion() >= 2 ? record_.U32(16) : 0; }
        uint32_t GetSeekEntryCount() const { return record_.U32(20); }
        // The byte offset of the page for a time (one entry per tenth of a
        // second); -1 below version 2 or outside the table.
        int64_t GetSeekOffset(float seconds) const;
        // The Ogg header pages stored after the seek table (version 2 on).
        RecordView GetHeaderPages() const;
    };

    class Material : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetChannelCount() const { return record_.U8(4); }
        int GetCodec() const { return record_.U8(5); }
        int GetNumber() const { return record_.U16(6); }
        uint32_t GetSampleRate() const { return record_.U32(8); }
        uint32_t GetLoopStart() const { return record_.U32(12); }
        uint32_t GetLoopEnd() const { return record_.U32(16); }
        bool IsLooping() const { return GetLoopStart() < GetLoopEnd(); }
        int GetHeaderSize() const { return record_.U16(2); }
        uint32_t GetExtraDataSize() const { return record_.U32(20); }
        uint32_t GetDataSize() const { return record_.U32(24); }
        int GetScrambleStart() const { return record_.U8(28); }
        // The codec data, cut to the bytes inside the file; null when it
        // does not lie whole inside the file.
        RecordView GetExtraData() const;
        RecordView GetData() const;
        MaterialMSAdpcmExtraData GetMSAdpcmExtraData() const;
        MaterialHCAExtraData GetHCAExtraData() const;
        MaterialVorbisExtraData GetVorbisExtraData() const;
    };

    class MaterialChunk {
    public:
        MaterialChunk() = default;
        explicit MaterialChunk(RecordView chunk) : chunk_(chunk) {}
        bool IsNull() const { return chunk_.IsNull(); }
        int GetCount() const { return chunk_.GetCount(); }
        Material GetMaterial(int i) const { return Material(chunk_.GetRecord(i)); }
        // The raw offset of record i from the chunk start, -1 when none.
        int64_t GetMaterialOffset(int i) const { return chunk_.GetRecordOffset(i); }

    private:
        ChunkView chunk_;
    };

    // A zero-one curve of sequences, tracks and musics.
    class ZeroOne : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetPointCount() const { return record_.U16(4); }
        int GetTarget() const { return record_.U8(6); }
        int GetSubIndex() const { return record_.U8(7); }
        float GetInputMinimum() const { return record_.F32(8); }
        float GetInputMaximum() const { return record_.F32(12); }
        int GetParameterId() const { return record_.U16(16); }
        int GetSlotIndex() const { return GetVersion() <= 1 ? record_.U8(1) : -1; }
        bool GetStopFlag() const;
        const char* GetInputName() const;
        // A music's record: the layer whose volume a layer-volume target
        // scales, and the name of the value that drives it (at +32 below
        // version 4, where a sequence's has none for versions 0 and 1).
        int GetLayerIndex() const { return record_.U8(18); }
        const char* GetMusicInputName() const;
        float Evaluate(float input) const;

    private:
        RecordView Points() const;
    };

    class SoundZeroOneParam : public BaseClass {
    public:
        using BaseClass::BaseClass;
        int GetKind() const { return record_.U8(1); }
    };

    AudioBinaryFile() = default;
    AudioBinaryFile(uint8_t* data, size_t size) : file_(data, size) {}
    virtual ~AudioBinaryFile() = default;

    const RecordView& View() const { return file_; }
    bool IsSoundBank() const { return file_.TagIs(0, "sabf"); }
    bool IsMusicBank() const { return file_.TagIs(0, "mabf"); }
    int GetFileVersion() const { return file_.U8(4); }
    int GetFlags() const { return file_.U8(5); }
    int GetBankNumber() const { return file_.U16(10); }
    uint32_t GetFileSize() const { return file_.U32(12); }
    const char* GetName() const;
    RecordView FindChunk(const char tag[4]) const;
    MaterialChunk GetMaterialChunk() const { return MaterialChunk(FindChunk("mtrl")); }
    // Header checks shared by both kinds: the magic, and a size and chunk
    // table that lie inside the bytes given.
    bool IsWellFormed(const char magic[4]) const;

protected:
    RecordView file_;
};

}  // namespace TAVO::Sd
