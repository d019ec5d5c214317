/*
 * Decodes the parts of bank records whose position depends on a version, a stored offset or a
 * padded name. A file view finds a chunk by tag, the chunk hands out materials or curves, and
 * these derive further views from their own record. Failed lookups come back as a null view, a
 * null name, -1 or 0, so callers test the result.
 */
#include "sound/engine/formats/AudioBinaryFile.h"

#include "sound/engine/formats/PointCurve.h"

#include <cmath>

namespace TAVO::Sd {
namespace {

// All or nothing: a size past the end gives a null view, not a shortened one. The comparison is
// made in 64 bits, before the size is narrowed.
RecordView cut(const RecordView& view, uint64_t size) {
    if (view.IsNull() || size > view.Size()) {
        return RecordView();
    }
    return RecordView(view.Data(), static_cast<size_t>(size));
}

}  // namespace

int64_t AudioBinaryFile::MaterialVorbisExtraData::GetSeekOffset(float seconds) const {
    if (IsNull() || GetVersion() < 2) {
        return -1;
    }
    const float scaled = seconds * 10.0f;
    // The negated test also rejects NaN, and both limits must hold before the cast to an integer.
    // For example, 2.37 s scales to 23.7 and reads entry 23, 92 bytes into the table.
    if (!(scaled >= 0.0f) || scaled >= static_cast<float>(GetSeekEntryCount())) {
        return -1;
    }
    const size_t index = static_cast<size_t>(scaled);
    const size_t entry = static_cast<size_t>(record_.U16(2)) + 4 * index;
    if (!record_.Has(entry, 4)) {
        return -1;
    }
    return record_.U32(entry);
}

RecordView AudioBinaryFile::MaterialVorbisExtraData::GetHeaderPages() const {
    if (IsNull() || GetVersion() < 2) {
        return RecordView();
    }
    // The pages begin at the next multiple of 16 after the seek table: a table at 24 with 3
    // entries ends at 36, so they start at 48.
    const uint64_t start = (static_cast<uint64_t>(record_.U16(2)) + 4ULL * GetSeekEntryCount() + 15) & ~15ULL;
    return cut(record_.At(static_cast<int64_t>(start)), GetHeaderPagesSize());
}

RecordView AudioBinaryFile::Material::GetExtraData() const {
    return cut(record_.At(GetHeaderSize()), GetExtraDataSize());
}

RecordView AudioBinaryFile::Material::GetData() const {
    // Added in 64 bits, since the 32-bit extra data size could wrap the sum.
    const int64_t start = static_cast<int64_t>(GetHeaderSize()) + static_cast<int64_t>(GetExtraDataSize());
    return cut(record_.At(start), GetDataSize());
}

AudioBinaryFile::MaterialMSAdpcmExtraData AudioBinaryFile::Material::GetMSAdpcmExtraData() const {
    return GetCodec() == kCodecMsAdpcm ? MaterialMSAdpcmExtraData(GetExtraData()) : MaterialMSAdpcmExtraData();
}

AudioBinaryFile::MaterialHCAExtraData AudioBinaryFile::Material::GetHCAExtraData() const {
    return GetCodec() == kCodecHca ? MaterialHCAExtraData(GetExtraData()) : MaterialHCAExtraData();
}

AudioBinaryFile::MaterialVorbisExtraData AudioBinaryFile::Material::GetVorbisExtraData() const {
    return GetCodec() == kCodecVorbis ? MaterialVorbisExtraData(GetExtraData()) : MaterialVorbisExtraData();
}

// From version 5 the flag is stored in bit 0; versions 3 and 4 count as set, older ones as clear.
bool AudioBinaryFile::ZeroOne::GetStopFlag() const {
    const int version = GetVersion();
    if (version >= 5) {
        return (record_.U8(20) & 1) != 0;
    }
    return version == 3 || version == 4;
}

const char* AudioBinaryFile::ZeroOne::GetInputName() const {
    const int version = GetVersion();
    if (version >= 4) {
        return record_.Text(record_.U16(2));
    }
    return version == 2 || version == 3 ? record_.Text(32) : nullptr;
}

const char* AudioBinaryFile::ZeroOne::GetMusicInputName() const {
    return GetVersion() >= 4 ? record_.Text(record_.U16(2)) : record_.Text(32);
}

RecordView AudioBinaryFile::ZeroOne::Points() const {
    if (GetVersion() >= 4) {
        // From version 4 the offset at 2 leads to the name, and the points follow its padded size.
        return record_.At(static_cast<int64_t>(record_.U16(2)) +
                          static_cast<int64_t>(RecordView::PaddedNameSize(record_.U8(1))));
    }
    return record_.At(record_.U16(2));
}

float AudioBinaryFile::ZeroOne::Evaluate(float input) const {
    const int count = GetPointCount();
    if (IsNull() || count == 0) {
        return 0.0f;
    }
    float value = input;
    // Version 0 passes its input on unscaled; later ones map it to the curve's range, so 5 in
    // 0..20 becomes 0.25. An empty, reversed or NaN range gives 0 before the division.
    if (GetVersion() != 0) {
        const float range = GetInputMaximum() - GetInputMinimum();
        if (!(range > 0.0f)) {
            return 0.0f;
        }
        value = (input - GetInputMinimum()) / range;
    }
    return EvaluatePoints(Points(), count, value, {0, 4, 8});
}

const char* AudioBinaryFile::GetName() const {
    const int version = GetFileVersion();
    if (version >= 2) {
        return file_.Text(file_.U16(6));
    }
    return version == 1 ? file_.Text(16) : nullptr;
}

RecordView AudioBinaryFile::FindChunk(const char tag[4]) const {
    if (!IsSoundBank() && !IsMusicBank()) {
        return RecordView();
    }
    size_t table = file_.U16(6);
    // From version 2 the file name sits at this offset, ahead of the chunk table, and must be
    // skipped.
    if (GetFileVersion() >= 2) {
        table += RecordView::PaddedNameSize(file_.U8(9));
    }
    return file_.FindChunk(table, file_.U8(8), tag);
}

bool AudioBinaryFile::IsWellFormed(const char magic[4]) const {
    if (!file_.TagIs(0, magic) || !file_.Has(0, 16)) {
        return false;
    }
    const uint32_t size = GetFileSize();
    // Bytes after the stated size are accepted, but a file shorter than it is refused.
    return size >= 16 && size <= file_.Size();
}

}  // namespace TAVO::Sd
