#include "sound/mixer/effects/Effect.h"

#include "sound/engine/EngineConfig.h"

#include <cmath>

namespace TAVO::Sd::Driver {

int Effect::TruncateParameter(float value) {
    if (!(std::fabs(value) < 2147483520.0f)) {
        return -1;
    }
    return static_cast<int>(value);
}

int Effect::ResetParameters(float /*fadeSeconds*/) {
    return 0;
}

int Effect::Update(float /*elapsedSeconds*/) {
    // No edited presets arrive from outside in this program, so the common
    // step of every update has nothing to apply.
    return 0;
}

int Effect::GetAnalysis(float* /*first*/, float* /*second*/) {
    return -1;
}

int Effect::ApplyPreset(int preset, float fadeSeconds) {
    presetNumber = preset;
    const ConfigFile::EffectPresetChunk chunk = GetConfigFile().GetEffectPresetChunk();
    if (chunk.IsNull()) {
        return -1;
    }
    int layoutVersion = 0;
    const RecordView record = chunk.GetPreset(GetType(), preset, &layoutVersion);
    return ApplyParamRecord(record, layoutVersion, fadeSeconds);
}

}  // namespace TAVO::Sd::Driver
