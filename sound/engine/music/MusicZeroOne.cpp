// A music's zero-one records: each maps a named value (one of the music's
// two zero-one slots, or an external parameter the game sets) through its
// curve onto a factor of the music's volume, pitch, one layer's volume or
// lowpass. Read every pass before the fades advance.
#include "sound/engine/music/MusicZeroOne.h"

#include "sound/engine/music/Music.h"
#include "sound/mixer/ExternalParameters.h"

#include <cmath>
#include <cstring>

namespace TAVO::Sd::Magi {
namespace {

// What a record's factor scales.
constexpr int kZeroOneTargetVolume = 1;
constexpr int kZeroOneTargetPitch = 2;
constexpr int kZeroOneTargetLayerVolume = 4;
constexpr int kZeroOneTargetLowpass = 5;

// Stores a new factor; says whether it changed (so the voices hear it).
bool storeZeroOneFactor(float* factor, float value) {
    if (*factor == value) {
        return false;
    }
    *factor = value;
    return true;
}

}  // namespace

namespace mzeroone {

bool ZeroOneInput(const Music& m, const char* name, float* out) {
    if (name == nullptr) {
        return false;
    }
    if (std::strcmp(name, "zeroone_slot0") == 0) {
        *out = m.zeroOneSlot_[0].GetValue();
        return true;
    }
    if (std::strcmp(name, "zeroone_slot1") == 0) {
        *out = m.zeroOneSlot_[1].GetValue();
        return true;
    }
    return Driver::GetExternalParameter(name, out, nullptr) == 0;
}

void UpdateZeroOne(Music& m) {
    const int count = m.data_.GetZeroOneCount();
    for (int i = 0; i < count; ++i) {
        const AudioBinaryFile::ZeroOne record = m.data_.GetZeroOne(i);
        // A record without points is switched off.
        if (record.IsNull() || record.GetPointCount() == 0) {
            continue;
        }
        float input = 0.0f;
        if (!ZeroOneInput(m, record.GetMusicInputName(), &input)) {
            continue;  // nothing of that name: the factor keeps its value
        }
        const float factor = record.Evaluate(input);
        if (!std::isfinite(factor)) {
            continue;  // a damaged curve never reaches the voices
        }
        switch (record.GetTarget()) {
        case kZeroOneTargetVolume:
            if (storeZeroOneFactor(&m.zeroOneVolume_, factor)) {
                m.volumeDirty_ = 1;
            }
            break;
        case kZeroOneTargetPitch:
            if (storeZeroOneFactor(&m.zeroOnePitch_, factor)) {
                m.pitchDirty_ = 1;
            }
            break;
        case kZeroOneTargetLayerVolume:
            if (record.GetLayerIndex() < Music::kMaxLayers &&
                storeZeroOneFactor(&m.zeroOneLayer_[record.GetLayerIndex()], factor)) {
                m.volumeDirty_ = 1;
            }
            break;
        case kZeroOneTargetLowpass:
            if (storeZeroOneFactor(&m.zeroOneLowpass_, factor)) {
                m.lowpassValueDirty_ = 1;
            }
            break;
        default:
            break;  // other targets mean nothing to a music
        }
    }
}

}  // namespace mzeroone

}  // namespace TAVO::Sd::Magi
