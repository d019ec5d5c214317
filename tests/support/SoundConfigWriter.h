// Writers of small engine configuration files ("scnf") for tests.
#pragma once

#include "tests/support/SoundFixtureBytes.h"

#include <utility>
#include <vector>

namespace soundfixture {

struct CurvePoint {
    float x;
    float y;
    int shape;
};

using soundwriter::BusRecord;
using soundwriter::BusRecordWithEffects;
using soundwriter::CategoryRecord;
using soundwriter::ConfigFileBytes;

ByteVector CurveRecord(const std::vector<CurvePoint>& points, int outputMapping = 0);
ByteVector EventRecord(const std::string& name, const ByteVector& commands);
ByteVector ExternalParameterRecord(const std::string& name, int mode, float riseRate, float fallRate);
ByteVector ZeroOneRecord(const std::string& inputName, float minimum, float maximum,
                         const std::vector<CurvePoint>& points, int kind = 2);
ByteVector EffectPresetPackRecord(int version, const std::string& name, const std::vector<ByteVector>& effects);
ByteVector HcaMixerRecord(int inputSlots, uint32_t sampleRate, bool enabled);

// Categories (as a version-1 "ctgr" chunk) and one master bus: the least a
// configuration needs; extra chunks follow them, and an extra "bus " chunk
// takes the place of the default one.
ByteVector MinimalConfig(const std::vector<int>& categoryMembers, const std::vector<Chunk>& extra = {});

}  // namespace soundfixture
