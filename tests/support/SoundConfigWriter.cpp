/*
 * Lays out the records of an engine configuration file and joins chunks of them into a small whole
 * one. The record functions do not depend on one another: they write a fixed-size header, with a
 * name or elements behind it where the record has them. MinimalConfig makes the category records
 * itself, takes the rest as finished chunks and passes the list to ConfigFileBytes.
 */
#include "tests/support/SoundConfigWriter.h"

#include <algorithm>

namespace soundfixture {

ByteVector CurveRecord(const std::vector<CurvePoint>& points, int outputMapping) {
    Bytes curve(16);
    curve.U8(0, 0).U16(2, 16).U16(4, static_cast<unsigned>(points.size())).U8(6, static_cast<unsigned>(outputMapping));
    for (size_t i = 0; i < points.size(); ++i) {
        // A point here has its shape at +2 and x, y at +4 and +8; ZeroOneRecord places them
        // differently.
        curve.U8(16 + 16 * i + 2, static_cast<unsigned>(points[i].shape)).F32(16 + 16 * i + 4, points[i].x).F32(16 + 16 * i + 8, points[i].y);
    }
    return curve;
}

ByteVector EventRecord(const std::string& name, const ByteVector& commands) {
    Bytes event(16);
    event.U8(0, 0).U16(2, 16).U8(4, static_cast<unsigned>(name.size())).U32(8, static_cast<uint32_t>(commands.size()));
    event.Text(16, name);
    // The commands follow the padded name: 16 characters take 32 bytes with the terminating zero,
    // which puts them at 48.
    event.Raw(16 + PaddedNameSize(name.size()), commands);
    return event;
}

ByteVector ExternalParameterRecord(const std::string& name, int mode, float riseRate, float fallRate) {
    Bytes parameter(32);
    parameter.U8(0, 1).U16(2, 32).U8(4, static_cast<unsigned>(mode)).F32(16, riseRate).F32(20, fallRate);
    parameter.Text(32, name);
    return parameter;
}

ByteVector ZeroOneRecord(const std::string& inputName, float minimum, float maximum,
                         const std::vector<CurvePoint>& points, int kind) {
    Bytes zeroOne(48);
    zeroOne.U8(0, 0).U8(1, static_cast<unsigned>(inputName.size())).U16(2, 48).U16(4, static_cast<unsigned>(points.size()));
    zeroOne.F32(8, minimum).F32(12, maximum).U8(32, static_cast<unsigned>(kind));
    zeroOne.Text(48, inputName);
    const size_t first = 48 + PaddedNameSize(inputName.size());
    for (size_t i = 0; i < points.size(); ++i) {
        zeroOne.F32(first + 16 * i, points[i].x).F32(first + 16 * i + 4, points[i].y).U8(first + 16 * i + 8, static_cast<unsigned>(points[i].shape));
    }
    return zeroOne;
}

ByteVector EffectPresetPackRecord(int version, const std::string& name, const std::vector<ByteVector>& effects) {
    Bytes pack(16);
    pack.U8(0, static_cast<unsigned>(version)).U8(1, static_cast<unsigned>(name.size())).U16(2, 16);
    pack.U16(4, static_cast<unsigned>(effects.size()));
    size_t first = 16;
    // The version decides what the size at +2 covers. From 3 on it stays 16 and excludes the name;
    // versions 1 and 2 include the padded name, so "echo" makes it 32. Version 0 stores the name's
    // length but not its text.
    if (version >= 3) {
        pack.Text(16, name);
        first += PaddedNameSize(name.size());
    } else if (version >= 1) {
        pack.Text(16, name);
        first = 16 + PaddedNameSize(name.size());
        pack.U16(2, static_cast<unsigned>(first));
    }
    for (size_t i = 0; i < effects.size(); ++i) {
        ByteVector element = effects[i];
        // Shorter effects are filled with zeros and longer ones cut, which keeps element i at
        // first + 16 * i.
        element.resize(16, 0);
        pack.Raw(first + 16 * i, element);
    }
    return pack;
}

ByteVector HcaMixerRecord(int inputSlots, uint32_t sampleRate, bool enabled) {
    return Bytes(16).U8(1, static_cast<unsigned>(inputSlots)).U32(4, sampleRate).U8(8, enabled ? 1 : 0);
}

ByteVector MinimalConfig(const std::vector<int>& categoryMembers, const std::vector<Chunk>& extra) {
    std::vector<ByteVector> categories;
    for (int members : categoryMembers) {
        categories.push_back(CategoryRecord(members));
    }
    std::vector<Chunk> chunks = {{"ctgr", TableChunk(categories)}};
    // The tag is matched with its trailing space. A second bus chunk would otherwise join the
    // caller's own.
    const bool ownBuses = std::any_of(extra.begin(), extra.end(), [](const Chunk& c) { return c.tag == "bus "; });
    if (!ownBuses) chunks.push_back({"bus ", PackedChunk({})});
    chunks.insert(chunks.end(), extra.begin(), extra.end());
    return ConfigFileBytes(chunks);
}

}  // namespace soundfixture
