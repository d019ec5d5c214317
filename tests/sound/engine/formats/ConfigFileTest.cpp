/*
 * Exercises the sound config reader on byte images built in memory by the fixture writers, then
 * read back through ConfigFile::File. Reads go from file to chunk to record to field, and the
 * expectations pin down byte offsets, evaluated curve values and what a missing record yields. The
 * later tests overwrite counts and offsets in a finished image, or cut it short, to check that
 * reads stay within the buffer. The records found are pointers into the image, so a test's byte
 * vector has to outlive the views made from it.
 */
#include "sound/engine/formats/ConfigFile.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using namespace TAVO::Sd;
using namespace soundfixture;

// The non-const reference keeps a temporary vector from binding here; its bytes would be gone
// before the returned File was read.
ConfigFile::File view(ByteVector& bytes) {
    return ConfigFile::File(bytes.data(), bytes.size());
}

TEST(SoundConfigFileTest, BusesAndCategoriesSizeTheEngine) {
    ByteVector bytes = ConfigFileBytes({
        {"ctgr", TableChunk({CategoryRecord(10), CategoryRecord(20), CategoryRecord(-1), CategoryRecord(0)})},
        {"bus ", PackedChunk({BusRecord(0, 1, 0, ""), BusRecord(0, 2, 0, ""), BusRecord(0, 3, 0, "")})},
    });
    const ConfigFile::File file = view(bytes);
    ASSERT_TRUE(file.IsValid());
    EXPECT_EQ(file.GetTotalCategoryCapacity(), 30);  // sharing and unused add nothing
    EXPECT_EQ(file.GetEngineBusCount(), 4);          // the master bus is added
    // The added master exists in the engine count but not as a record: three records are stored,
    // so index 2 is the last and index 3 is null.
    EXPECT_EQ(file.GetBusChunk().Get(2).GetBusIndex(), 3);
    EXPECT_TRUE(file.GetBusChunk().Get(3).IsNull());

    // Bus 0 is stored in this file, so no master is added and two records give two engine buses.
    // The chunk is also a table here instead of packed, and the category chunk is left out, which
    // must read as null with a capacity of 0.
    ByteVector named = ConfigFileBytes({{"bus ", TableChunk({BusRecord(2, 0, -1, "master"), BusRecord(1, 1, 0, "reverb")})}});
    const ConfigFile::File namedFile = view(named);
    EXPECT_EQ(namedFile.GetEngineBusCount(), 2);
    EXPECT_STREQ(namedFile.GetBusChunk().Get(0).GetName(), "master");
    EXPECT_EQ(namedFile.GetBusChunk().Get(0).GetOutputBus(), -1);
    EXPECT_STREQ(namedFile.GetBusChunk().Get(1).GetName(), "reverb");
    EXPECT_TRUE(namedFile.GetCategoryChunk().IsNull());
    EXPECT_EQ(namedFile.GetTotalCategoryCapacity(), 0);
}

TEST(SoundConfigFileTest, NamesShiftRecordsByTheirPaddedLength) {
    // A version-3 pack with a 16-character name: first element 32 bytes after +2.
    Bytes element(16);
    // 0xFE is -2 as a signed byte, which checks that the preset number is read with its sign.
    element.U8(2, 4).U8(3, 1).U8(4, 0xFE);
    ByteVector bytes = ConfigFileBytes({
        {"epsp", TableChunk({EffectPresetPackRecord(3, "sixteen-chars-xx", {element})})},
        {"evt ", TableChunk({EventRecord("fifteen-chars-x", {1, 8, 2, 0, 0, 0, 0, 0})})},
    });
    const ConfigFile::File file = view(bytes);
    const ConfigFile::EffectPresetPack pack = file.GetEffectPresetPackChunk().Get(0);
    EXPECT_STREQ(pack.GetName(), "sixteen-chars-xx");
    const ConfigFile::EffectPresetPackElement first = pack.GetEffect(0);
    // The name takes 16 characters plus a terminator, 17 bytes, padded up to 32. With the 16 bytes
    // before it, the first element starts at 48.
    EXPECT_EQ(first.View().Data() - pack.View().Data(), 16 + 32);
    EXPECT_EQ(first.GetBusIndex(), 4);
    EXPECT_EQ(first.GetPresetNumber(), -2);
    EXPECT_TRUE(pack.GetEffect(1).IsNull());

    const ConfigFile::Event event = file.GetEventChunk().Get(0);
    EXPECT_STREQ(event.GetName(), "fifteen-chars-x");
    // Fifteen characters and the terminator fill 16 bytes exactly, so no further padding is added
    // and the commands follow 16 bytes after the name starts.
    EXPECT_EQ(event.GetCommands().Data() - (event.View().Data() + 16), 16);
    EXPECT_EQ(event.GetCommandSize(), 8u);
    EXPECT_EQ(event.GetCommands().U8(1), 8);
}

TEST(SoundConfigFileTest, CurvesAndZeroOneMappings) {
    ByteVector bytes = ConfigFileBytes({
        {"curv", TableChunk({CurveRecord({{0, 0, 0}, {1, 1, 0}}, 1), CurveRecord({{0, 0, 3}, {1, 1, 0}})})},
        {"zeon", TableChunk({ZeroOneRecord("speed", 0, 10, {{0, 0, 0}, {0.5f, 1, 0}, {1, 0.5f, 0}}),
                             ZeroOneRecord("flat", 2, 2, {{0, 5, 0}}), ZeroOneRecord("one", 0, 1, {{0, 0.25f, 0}})})},
    });
    const ConfigFile::File file = view(bytes);
    const ConfigFile::Curve decibel = file.GetCurveChunk().Get(0);
    EXPECT_FLOAT_EQ(decibel.Evaluate(1.0f), 1.0f);
    // The last argument of CurveRecord selects decibel output for this curve. An input just above
    // zero lands on its floor, 10^(-96/20) = 10^-4.8, about 0.0000158.
    EXPECT_NEAR(decibel.Evaluate(1e-7f), std::pow(10.0f, -4.8f), 1e-7);
    // Exactly zero must give true silence, not the small floor value expected just above.
    EXPECT_EQ(decibel.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(file.GetCurveChunk().Get(1).Evaluate(0.5f), 0.25f);  // shape 3: t squared
    EXPECT_EQ(file.GetCurveChunk().Get(1).Evaluate(2.0f), 1.0f);          // input clamped
    EXPECT_EQ(ConfigFile::Curve().Evaluate(0.5f), 0.0f);

    const ConfigFile::ZeroOne speed = file.GetZeroOneChunk().Get(0);
    EXPECT_STREQ(speed.GetInputName(), "speed");
    EXPECT_EQ(speed.GetTargetKind(), 2);
    // The input is scaled from 0..10 to 0..1 before the points are searched: 2.5 becomes 0.25,
    // halfway from 0 to 1, giving 0.5; 7.5 becomes 0.75, halfway from 1 down to 0.5, giving 0.75.
    // Inputs outside the range take the end values, and NaN must come out as 0.
    const struct {
        float input, expected;
    } cases[] = {{-3, 0}, {0, 0}, {2.5f, 0.5f}, {5, 1}, {7.5f, 0.75f}, {10, 0.5f}, {20, 0.5f}, {NAN, 0}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(speed.Evaluate(c.input), c.expected) << c.input;
    }
    // With minimum and maximum both 2, scaling would divide by zero; the expected result is 0, not
    // the 5 stored in the point.
    EXPECT_EQ(file.GetZeroOneChunk().Get(1).Evaluate(2.0f), 0.0f);   // no input range
    EXPECT_EQ(file.GetZeroOneChunk().Get(2).Evaluate(0.7f), 0.25f);  // one point
}

TEST(SoundConfigFileTest, SettingsRecordsAndEffectPresets) {
    Bytes presets(16);
    presets.U8(0, 2).U16(2, 16).U16(4, 18);
    // The zeros reserve one 4-byte offset for each of the 18 types, up to byte 88, so that the
    // entries appended later land behind the table. An offset left at 0 means the type has no
    // presets.
    for (int t = 0; t < 18; ++t) {
        presets.U32(16 + 4 * static_cast<size_t>(t), 0);
    }
    // Type 3 (filter, 16-byte blocks): two presets, layout version 7.
    Bytes entry(48);
    // Byte 5 holds the layout version and bytes 8-9 the preset count. The blocks start after 16
    // bytes of header, so preset 1 is at 16 + 1 * 16 = 32, where 200 is stored.
    entry.U8(0, 2).U16(2, 16).U8(5, 7).U16(8, 2).F32(16, 100.0f).F32(32, 200.0f);
    presets.U32(16 + 4 * 3, static_cast<uint32_t>(presets.Append(entry)));
    // Type 11 (a reverb whose block size is 0): three presets, one record.
    Bytes shared(56);
    // The single record spans bytes 16 to 56, so its last float, at 52, is 36 bytes into the
    // record.
    shared.U8(0, 2).U16(2, 16).U8(5, 1).U16(8, 3).F32(16, 0.25f).F32(52, 9.0f);
    presets.U32(16 + 4 * 11, static_cast<uint32_t>(presets.Append(shared)));
    ByteVector bytes = ConfigFileBytes({
        {"hcam", HcaMixerRecord(8, 48000, true)},
        {"expr", TableChunk({ExternalParameterRecord("wind", 1, 2.0f, 4.0f)})},
        {"eps ", presets},
    });
    const ConfigFile::File file = view(bytes);
    EXPECT_EQ(file.GetHCAMXSettings().GetInputSlotCount(), 8);
    EXPECT_EQ(file.GetHCAMXSettings().GetSampleRate(), 48000u);
    EXPECT_TRUE(file.GetHCAMXSettings().IsEnabled());
    EXPECT_STREQ(file.GetExternalParameterChunk().Get(0).GetName(), "wind");
    EXPECT_EQ(file.GetExternalParameterChunk().Get(0).GetFallRate(), 4.0f);
    EXPECT_TRUE(file.GetExternalParameterChunk().Get(1).IsNull());
    EXPECT_TRUE(file.GetSpeakerAngles().IsNull());

    const ConfigFile::EffectPresetChunk chunk = file.GetEffectPresetChunk();
    // Starts at a value the file does not contain, so reading 7 afterwards proves GetPreset wrote
    // it. Callers that don't need the layout pass nullptr.
    int layout = -1;
    const RecordView second = chunk.GetPreset(3, 1, &layout);
    ASSERT_FALSE(second.IsNull());
    EXPECT_EQ(second.Size(), 16u);
    EXPECT_EQ(second.F32(0), 200.0f);
    EXPECT_EQ(layout, 7);
    EXPECT_TRUE(chunk.GetPreset(3, 2, nullptr).IsNull());
    EXPECT_TRUE(chunk.GetPreset(3, -1, nullptr).IsNull());
    EXPECT_TRUE(chunk.GetPreset(1, 0, nullptr).IsNull());   // no entry written for type 1
    // Type 40 lies beyond the 18 entries of the offset table.
    EXPECT_TRUE(chunk.GetPreset(40, 0, nullptr).IsNull());

    // Every preset of a type without a block size is the same record.
    const RecordView first = chunk.GetPreset(11, 0, &layout);
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(layout, 1);
    EXPECT_EQ(first.F32(0), 0.25f);
    EXPECT_EQ(first.F32(36), 9.0f);  // the whole 40-byte record is readable
    for (int preset : {1, 2}) {
        EXPECT_EQ(chunk.GetPreset(11, preset, nullptr).Data(), first.Data()) << preset;
    }
    // The stored count of 3 still limits the index, even though a block size of 0 would put preset
    // 3 on the same valid bytes.
    EXPECT_TRUE(chunk.GetPreset(11, 3, nullptr).IsNull());
}

// Sets the 16-bit count at `at` bytes into the chunk tagged `tag`.
void claimCount(ByteVector& bytes, const char tag[4], size_t at, uint16_t count) {
    // Turns the chunk's address into an index into the vector, so the tag must be present in the
    // file. The count is then written low byte first.
    const size_t chunk = static_cast<size_t>(view(bytes).FindChunk(tag).Data() - bytes.data());
    bytes[chunk + at] = static_cast<uint8_t>(count & 0xFF);
    bytes[chunk + at + 1] = static_cast<uint8_t>(count >> 8);
}

TEST(SoundConfigFileTest, CountsNeverReachPastTheBytesThatHoldTheirRecords) {
    // Each file's last chunk claims 65,535 records; a count is cut to the
    // records (or offset-table entries) that lie inside the file.
    constexpr uint16_t kClaim = 0xFFFF;
    // Byte offset of the record count within a chunk, the same for packed and table chunks.
    constexpr size_t kChunkCount = 4;
    std::vector<ByteVector> manyBuses;
    for (int i = 0; i < 300; ++i) {
        // A bus index is one byte, so the 300 records wrap: 0 to 255, then 0 to 43 again.
        manyBuses.push_back(BusRecord(1, i % 256, 0, ""));
    }
    struct Case {
        const char* what;
        ByteVector bytes;
        int engineBuses;
    };
    Case cases[] = {
        {"three packed buses", ConfigFileBytes({{"bus ", PackedChunk({BusRecord(0, 1, 0, ""), BusRecord(0, 2, 0, ""), BusRecord(0, 3, 0, "")})}}), 4},
        {"no packed bus (the master is added)", MinimalConfig({4}), 1},
    };
    for (Case& c : cases) {
        claimCount(c.bytes, "bus ", kChunkCount, kClaim);
        EXPECT_EQ(view(c.bytes).GetEngineBusCount(), c.engineBuses) << c.what;
    }
    // More bus records than a byte can name: the graph stops at 256.
    ByteVector tabled = ConfigFileBytes({{"bus ", TableChunk(manyBuses)}});
    EXPECT_EQ(view(tabled).GetEngineBusCount(), ConfigFile::File::kMaxEngineBuses);

    // A table claiming more entries than the file holds.
    ByteVector events = ConfigFileBytes({{"evt ", TableChunk({EventRecord("a", {1, 8, 1, 0, 0, 0, 0, 0})})}});
    claimCount(events, "evt ", kChunkCount, kClaim);
    // Offset-table entries are 4 bytes wide, so a quarter of the file size bounds any honest
    // count. The check is an upper limit because later bytes of the file may still be counted as
    // entries.
    EXPECT_LE(static_cast<size_t>(view(events).GetEventChunk().GetCount()), events.size() / 4);
    EXPECT_STREQ(view(events).GetEventChunk().Get(0).GetName(), "a");

    // Counts inside records: a pack's elements and a curve's points.
    ByteVector pack = ConfigFileBytes({{"epsp", TableChunk({EffectPresetPackRecord(2, "dusk", {Bytes(16).U8(2, 4)})})}});
    const size_t packAt = static_cast<size_t>(view(pack).GetEffectPresetPackChunk().Get(0).View().Data() - pack.data());
    // The element count sits at bytes 4 and 5 of the pack record; setting both to 0xFF claims
    // 65,535 elements where one is stored.
    pack[packAt + 4] = 0xFF;
    pack[packAt + 5] = 0xFF;
    const ConfigFile::EffectPresetPack lyingPack = view(pack).GetEffectPresetPackChunk().Get(0);
    EXPECT_EQ(lyingPack.GetEffectCount(), 1);
    EXPECT_EQ(lyingPack.GetEffect(0).GetBusIndex(), 4);

    ByteVector curve = ConfigFileBytes({{"curv", TableChunk({CurveRecord({{0, 0, 0}, {1, 1, 0}})})}});
    const size_t curveAt = static_cast<size_t>(view(curve).GetCurveChunk().Get(0).View().Data() - curve.data());
    curve[curveAt + 4] = 0xFF;
    curve[curveAt + 5] = 0xFF;
    // The two real points still make the curve (a count of 65,535 would
    // search points of zeros past the file's end).
    const ConfigFile::Curve lyingCurve = view(curve).GetCurveChunk().Get(0);
    EXPECT_FLOAT_EQ(lyingCurve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(lyingCurve.Evaluate(1.0f), 1.0f);
}

TEST(SoundConfigFileTest, TruncatedAndLyingFilesGiveNullViews) {
    ByteVector good = MinimalConfig({10, 20});
    struct Case {
        const char* what;
        size_t keep;  // bytes kept of the good file
        // Must be smaller than keep, since the patch is written into the shortened copy without a
        // bounds check.
        size_t patchAt;
        uint8_t patch;
    };
    const Case cases[] = {
        {"header only", 16, 0, 's'},
        {"half table", 24, 0, 's'},
        {"chunk count lies", good.size(), 8, 200},
        {"table offset lies", good.size(), 6, 0xF0},
        {"chunk offset lies", good.size(), 16 + 8, 0xFF},
        {"record count lies", good.size(), 48 + 4, 0xFF},
    };
    for (const Case& c : cases) {
        // Copies the kept bytes into their own allocation instead of passing a smaller size over
        // the full file, so that a read past the end leaves the buffer and a sanitizer can notice
        // it.
        ByteVector bytes(good.begin(), good.begin() + static_cast<long>(c.keep));
        bytes[c.patchAt] = c.patch;
        const ConfigFile::File file(bytes.data(), bytes.size());
        // Every read stays inside the bytes (the sanitizers check); totals are whatever survives.
        const int total = file.GetTotalCategoryCapacity();
        // The damage decides how many records survive, so the total is checked against its limits
        // and not an exact value.
        EXPECT_GE(total, 0) << c.what;
        EXPECT_LE(total, ConfigFile::File::kMaxTotalCategoryCapacity) << c.what;
        // The results are dropped on purpose: what matters is that the chain of calls can run to
        // its end when the chunk or record is null.
        file.GetBusChunk().Get(0).GetName();
        file.GetEventChunk().Get(0).GetCommands();
    }
    ByteVector wrong = good;
    wrong[0] = 'x';
    EXPECT_FALSE(view(wrong).IsValid());
    // An invalid file can still be asked for chunks and answers with null ones, so callers need
    // not test IsValid first.
    EXPECT_TRUE(view(wrong).GetCategoryChunk().IsNull());
    EXPECT_FALSE(ConfigFile::File(nullptr, 0).IsValid());
}

}  // namespace
