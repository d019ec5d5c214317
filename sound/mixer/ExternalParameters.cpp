/*
 * Keeps a global table of named values that move towards their targets over time and drive bus
 * effect parameters. Loading fills the table from the configuration and passes the speaker angles
 * on. Setting a value only gives its entry a new target; UpdateZeroOne then advances the moving
 * entries, flags them as changed, and evaluates the mappings whose input carries that flag. Every
 * lookup goes by name through the same table, so names are valid only between a load and the next
 * unload.
 */
#include "sound/mixer/ExternalParameters.h"

#include "sound/engine/EngineConfig.h"
#include "sound/engine/Log.h"
#include "sound/engine/objects/DynamicValue.h"
#include "sound/engine/support/Memory.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/Panning.h"

#include <cstring>
#include <new>

namespace TAVO::Sd::Driver {

namespace {

// One table row: the configuration record that supplies the name and rates, the fading value, and
// a flag that holds for a single update.
struct Entry {
    ConfigFile::ExternalParameter record;
    DynamicValue<0> value;
    uint8_t changed = 0;
};

Entry* gEntries = nullptr;
int gCount = 0;

// Linear search by exact name. Records without a name are skipped, and of two equal names the one
// loaded first wins.
Entry* Find(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < gCount; ++i) {
        const char* own = gEntries[i].record.GetName();
        if (own != nullptr && std::strcmp(own, name) == 0) {
            return &gEntries[i];
        }
    }
    return nullptr;
}

}  // namespace

int LoadExternalParameters() {
    // Dropping the old table first makes a repeated load a replacement, and leaves an empty table
    // if the allocation below fails.
    UnloadExternalParameters();
    const ConfigFile::File config = GetConfigFile();
    const ConfigFile::ExternalParameterChunk chunk = config.GetExternalParameterChunk();
    const int count = chunk.IsNull() ? 0 : chunk.GetCount();
    if (count > 0) {
        gEntries = CreateArray<Entry>(static_cast<size_t>(count), 0);
        if (gEntries == nullptr) {
            return -1;
        }
        gCount = count;
        for (int i = 0; i < count; ++i) {
            Entry& entry = gEntries[i];
            entry.record = chunk.Get(i);
            entry.value.Reset(0.0f);
            // Rates are read only from records of version 1 or later that ask for mode 1; other
            // entries keep the state Reset gave them.
            if (entry.record.GetVersion() >= 1 && entry.record.GetMode() == 1) {
                entry.value.rateMode = 1;
                entry.value.upRate = entry.record.GetRiseRate();
                entry.value.downRate = entry.record.GetFallRate();
            }
        }
    }
    const ConfigFile::SpeakerAnglesSetting angles = config.GetSpeakerAngles();
    // Without an angle setting the panner keeps the angles it already has.
    if (!angles.IsNull()) {
        float two[2];
        float six[6];
        float eight[8];
        for (int i = 0; i < 8; ++i) {
            if (i < 2) {
                two[i] = angles.GetAngle2(i);
            }
            if (i < 6) {
                six[i] = angles.GetAngle6(i);
            }
            eight[i] = angles.GetAngle8(i);
        }
        SetSpeakerAngles(1, two);
        SetSpeakerAngles(2, six);
        SetSpeakerAngles(3, eight);
    }
    return 0;
}

void UnloadExternalParameters() {
    // The count must still be the allocated one here, so it is cleared only after the array is
    // destroyed.
    DestroyArray(gEntries, static_cast<size_t>(gCount));
    gEntries = nullptr;
    gCount = 0;
}

int GetExternalParameterCount() {
    return gCount;
}

int GetExternalParameter(const char* name, float* value, uint8_t* changed) {
    const Entry* entry = Find(name);
    if (entry == nullptr) {
        return -1;
    }
    if (value != nullptr) {
        *value = entry->value.GetValue();
    }
    if (changed != nullptr) {
        *changed = entry->changed;
    }
    return 0;
}

int SetExternalParameterValue(const char* name, float value) {
    Entry* entry = Find(name);
    if (entry == nullptr) {
        return -1;
    }
    DynamicValue<0>& fade = entry->value;
    const float now = fade.GetValue();
    // The direction of the move picks the rate: going from 0.2 to 0.8 uses upRate, going back uses
    // downRate, and an equal value counts as downward.
    const float rate = value > now ? fade.upRate : fade.downRate;
    if (fade.rateMode == 1 && rate == 0.0f) {
        // A zero rate would never arrive: the value jumps.
        fade.rateMode = 0;
        fade.SetTarget(value, 0.0f, 0, false);
        // Rate limiting was off for that one call only; restoring it lets a later move in the
        // other direction still use its own rate.
        fade.rateMode = 1;
        return 0;
    }
    fade.SetTarget(value, 0.0f, 0, false);
    return 0;
}

void UpdateZeroOne(float elapsedSeconds) {
    for (int i = 0; i < gCount; ++i) {
        Entry& entry = gEntries[i];
        entry.changed = 0;
        // The activity is tested before advancing, so the step that reaches the target is still
        // flagged and its final value gets mapped.
        if (entry.value.active != 0) {
            entry.value.Advance(elapsedSeconds);
            entry.changed = 1;
        }
    }
    const ConfigFile::ZeroOneChunk chunk = GetConfigFile().GetZeroOneChunk();
    for (int i = 0; i < chunk.GetCount(); ++i) {
        const ConfigFile::ZeroOne record = chunk.Get(i);
        float value = 0.0f;
        uint8_t changed = 0;
        // Mappings whose input is unknown or did not move are skipped, so their targets are not
        // written again in this update.
        if (record.IsNull() || GetExternalParameter(record.GetInputName(), &value, &changed) != 0 || changed == 0) {
            continue;
        }
        const float mapped = record.Evaluate(value);
        switch (record.GetTargetKind()) {
        // Kind 2, a bus effect parameter, is the one target applied here; the other kinds only log
        // a warning.
        case 2: {
            BusEffectAddress address;
            address.bus = static_cast<uint16_t>(record.GetTargetBus());
            address.slot = static_cast<uint16_t>(record.GetTargetSlot());
            SetBusEffectParameter(address, record.GetTargetParameter(), mapped, 0.0f);
            break;
        }
        case 1:
            VONA_LOG_WARN("no support zeroone targe bus send");
            break;
        case 3:
            VONA_LOG_WARN("no support zeroone targe category");
            break;
        default:
            VONA_LOG_WARN("no support zeroone taget %d", record.GetTargetKind());
            break;
        }
    }
}

}  // namespace TAVO::Sd::Driver
