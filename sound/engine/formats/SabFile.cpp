/*
 * Reads sound bank records whose layout changes with the record version, so a getter whose field
 * has moved picks its offset by version before reading through the RecordView. An index outside a
 * record's count gives an empty object or a default. Effects take several hops: a sound or track
 * locates its table, sabTableRecord follows the entry's offset, and the SoundEffect hands out the
 * parameter block that fits its type.
 */
#include "sound/engine/formats/SabFile.h"

namespace TAVO::Sd {
namespace {

// Record at the offset stored in table entry i (offsets from base).
RecordView sabTableRecord(const RecordView& base, size_t table, int i) {
    // A negative i wraps to a huge entry here, but the i < 0 test rejects it before entry is used.
    // With table 80 and i 2, the record's offset is read from byte 88.
    const size_t entry = table + 4 * static_cast<size_t>(i);
    if (i < 0 || !base.Has(entry, 4)) {
        return RecordView();
    }
    return base.At(base.I32(entry));
}

}  // namespace

SabFile::SoundEffectFilterParam SabFile::SoundEffect::GetFilterParam() const {
    return GetType() == 3 ? SoundEffectFilterParam(record_.At(record_.U16(2))) : SoundEffectFilterParam();
}

SabFile::SoundEffectFlangerParam SabFile::SoundEffect::GetFlangerParam() const {
    return GetType() == 6 ? SoundEffectFlangerParam(record_.At(record_.U16(2))) : SoundEffectFlangerParam();
}

size_t SabFile::Sound::NameEnd() const {
    return static_cast<size_t>(record_.U16(2)) + RecordView::PaddedNameSize(record_.U8(35));
}

const char* SabFile::Sound::GetName() const {
    const int version = GetVersion();
    if (version >= 9) {
        return record_.Text(record_.U16(2));
    }
    return version >= 3 ? record_.Text(80) : nullptr;
}

int SabFile::Sound::GetMacro(int kind) const {
    switch (kind) {
    case 0:
        return record_.U8(10);
    case 1:
        return record_.U8(11);
    case 3:
        return GetVersion() >= 14 ? record_.U8(79) : 0;
    default:
        return 0;
    }
}

int SabFile::Sound::GetAuxSendBus(int i) const {
    if (i < 0 || i >= 4 || GetVersion() < 2) {
        return kAbsentAuxSendBus;
    }
    // The four bus bytes fill 48 to 51 and the four float volumes follow at 52 to 67, so an index
    // past 3 would read volume bytes as a bus.
    return record_.U8(48 + static_cast<size_t>(i));
}

float SabFile::Sound::GetAuxSendVolume(int i) const {
    if (i < 0 || i >= 4 || GetVersion() < 2) {
        return 0.0f;
    }
    return record_.F32(52 + 4 * static_cast<size_t>(i));
}

SabFile::SoundSequenceInfo SabFile::Sound::GetSequenceInfo(int i) const {
    if (i < 0 || i >= GetSequenceInfoCount()) {
        return SoundSequenceInfo();
    }
    // Before version 6 the field at 2 locates the sequence table; from version 9 the same field
    // locates the name, so the version test must come first.
    const size_t table = GetVersion() >= 6 ? record_.U16(26) : record_.U16(2);
    return SoundSequenceInfo(record_.At(static_cast<int64_t>(table) + 16LL * i));
}

SabFile::SoundEffect SabFile::Sound::GetEffect(int i) const {
    if (i < 0 || i >= GetEffectCount()) {
        return SoundEffect();
    }
    const int version = GetVersion();
    // Versions 9 and 10 store no offset for this table; it starts right after the padded name.
    // Below version 6 GetEffectCount is 0, so the last branch serves versions 6 to 8.
    size_t table;
    if (version >= 11) {
        table = record_.U16(70);
    } else if (version >= 9) {
        table = NameEnd();
    } else {
        table = record_.U16(2);
    }
    return SoundEffect(sabTableRecord(record_, table, i));
}

AudioBinaryFile::SoundZeroOneParam SabFile::Sound::GetZeroOneParam(int i) const {
    if (i < 0 || i >= GetZeroOneParamCount()) {
        return SoundZeroOneParam();
    }
    return SoundZeroOneParam(record_.At(static_cast<int64_t>(record_.U16(76)) + 32LL * i));
}

const char* SabFile::Sound::GetSwitchParameterName() const {
    if (GetKind() != 5 || GetVersion() < 10) {
        return nullptr;
    }
    const RecordView parameter = record_.At(static_cast<int64_t>(NameEnd()));
    if (parameter.IsNull()) {
        return nullptr;
    }
    // A nonzero first byte means the text lies at an offset counted from this parameter record;
    // otherwise it sits inline at byte 16.
    return parameter.U8(0) != 0 ? parameter.Text(parameter.U16(2)) : parameter.Text(16);
}

int SabFile::Sequence::GetCommandOffset() const {
    switch (GetVersion()) {
    case 0:
        return record_.U16(2);
    case 1:
        return record_.U16(14);
    case 2:
        return record_.U16(22);
    default:
        return record_.U16(6);
    }
}

int SabFile::Sequence::GetNumber() const {
    const int version = GetVersion();
    if (version >= 3) {
        return record_.U16(4);
    }
    return version == 2 ? record_.U16(16) : record_.U16(8);
}

// These bytes overlap GetSelectionByteA and GetSelectionByteB (from 16 since version 3, from 4 in
// version 2), so the caller must know which reading applies.
float SabFile::Sequence::GetSwitchLow() const {
    const int version = GetVersion();
    return version >= 3 ? record_.F32(16) : version == 2 ? record_.F32(4) : 0.0f;
}

float SabFile::Sequence::GetSwitchHigh() const {
    const int version = GetVersion();
    return version >= 3 ? record_.F32(20) : version == 2 ? record_.F32(8) : 0.0f;
}

int SabFile::Track::GetZeroOneCount() const {
    const int version = GetVersion();
    if (version >= 3) {
        return record_.U8(8);
    }
    return version == 0 ? 0 : 2;
}

SabFile::SoundEffect SabFile::Track::GetEffect(int i) const {
    if (i < 0 || i >= GetEffectCount()) {
        return SoundEffect();
    }
    return SoundEffect(sabTableRecord(record_, record_.U16(2), i));
}

AudioBinaryFile::ZeroOne SabFile::Track::GetZeroOne(int i) const {
    if (i < 0 || i >= GetZeroOneCount()) {
        return ZeroOne();
    }
    const int version = GetVersion();
    if (version >= 3) {
        return ZeroOne(sabTableRecord(record_, record_.U16(2), i));
    }
    const size_t base = version == 1 ? 10 : 18;
    const RecordView curve = record_.At(record_.U16(base + (i == 0 ? 0 : 2)));
    // This const getter writes into the bank's data, so the buffer must be writable. Curve 0 gets
    // 1 and curve 1 gets 2; taking the same curve again stores the same value.
    curve.SetU8(6, i == 0 ? 1 : 2);
    return ZeroOne(curve);
}

// Scans linearly, so when two sounds share a number the lower index wins.
int SabFile::FindSoundIndexByNumber(int number) const {
    const SoundChunk chunk = GetSoundChunk();
    for (int i = 0; i < chunk.GetCount(); ++i) {
        const Sound sound = chunk.Get(i);
        if (!sound.IsNull() && sound.GetNumber() == number) {
            return i;
        }
    }
    return -1;
}

}  // namespace TAVO::Sd
