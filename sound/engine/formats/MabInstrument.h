// A music bank's instruments: each picks one of its materials by the
// selection type for a value, or at random.
#pragma once

#include "sound/engine/formats/MabFile.h"

namespace TAVO::Sd {

class Random;

class MabFile::InstrumentMaterial : public AudioBinaryFile::BaseClass {
public:
    using BaseClass::BaseClass;
    int GetWeight() const { return record_.U8(1); }
    int GetMaterialIndex() const { return record_.U16(4); }
    float GetVolume() const { return record_.F32(8); }
    uint32_t GetLeadInSamples() const { return record_.U32(12); }
    uint32_t GetSampleRate() const { return record_.U32(16); }
};

class MabFile::Instrument : public AudioBinaryFile::BaseClass, public SabFile::ISound {
public:
    using BaseClass::BaseClass;
    int GetSelectionType() const { return record_.U8(4); }
    // The stored count, cut to the entries inside the file.
    int GetMaterialCount() const;
    InstrumentMaterial GetMaterial(int i) const;
    // The entry index chosen for value v by the selection type; random
    // picks take the engine generator.
    int ChooseMaterial(int value, Random& random) const;

    const char* GetName() const override { return record_.Text(32); }
    int GetNumber() const override { return GetVersion() >= 1 ? record_.U16(8) : 0; }
    int GetCategory() const override { return record_.U8(6); }
    int GetOutput() const override { return record_.U8(1); }
    int GetPriority() const override { return record_.U8(7); }
    float GetVolume() const override { return 1.0f; }
    int GetMacro(int) const override { return 0; }
    bool IsFixPos() const override { return (record_.U8(10) & 8) != 0; }
    bool IsFixVol() const override { return (record_.U8(10) & 2) != 0; }
    bool IsIgnoreObstruction() const override { return (record_.U8(10) & 16) != 0; }
    int GetPort() const override { return 0; }
    float GetAudibleRange() const override { return GetVersion() >= 2 ? record_.F32(16) : 0.0f; }
    int GetAuxSendBus(int) const override { return 0; }
    float GetAuxSendVolume(int) const override { return 0.0f; }
    int GetAuxSendCount() const override { return 0; }
    float GetInteriorFactor() const override { return GetVersion() >= 2 ? record_.F32(12) : 0.0f; }
    float GetInnerRange() const override { return GetVersion() >= 2 ? record_.F32(20) : 0.0f; }
    int GetDistanceAttenuationCurve() const override { return GetVersion() >= 2 ? record_.U8(11) : 0; }
};

}  // namespace TAVO::Sd
