/*
 * Checks the readers of sound and music banks against banks and records built byte by byte in
 * memory. The writer helpers lay out a record, the tests patch single bytes where a layout depends
 * on its version, and views over those bytes then answer the getters. The views read the bytes in
 * place, so the byte vectors must outlive them, and a few calls write back into them. A missing
 * chunk, entry or field is answered with a null view, a null name, -1 or a default, so lookups can
 * be chained without a check at each step.
 */
#include "sound/engine/formats/MabFile.h"
#include "sound/engine/formats/MabInstrument.h"
#include "sound/engine/formats/SabFile.h"
#include "sound/engine/support/Random.h"
#include "tests/support/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace TAVO::Sd;
using namespace soundfixture;

// The name and its terminator are padded to a multiple of 16 after the 16-byte header. Fifteen
// characters plus the terminator just fill 16 bytes, while sixteen need 17 and so take 32. A
// version 0 header has no name, and its table follows at once.
TEST(SoundBankFormatTest, HeaderNamesPlaceTheChunkTable) {
    const struct {
        int version;
        std::string name;
        size_t table;  // where the chunk table must start
        const char* expectedName;
    } cases[] = {
        {2, "fifteen-chars-x", 16 + 16, "fifteen-chars-x"},
        {2, "sixteen-chars-xx", 16 + 32, "sixteen-chars-xx"},
        {1, "old", 16 + 16, "old"},
        {0, "", 16, nullptr},
    };
    for (const auto& c : cases) {
        BankHeader header;
        header.version = c.version;
        header.name = c.name;
        header.bankNumber = 0x123;
        ByteVector bytes = BankFile(header, {{"snd ", TableChunk({SoundRecord({})})}});
        // The writer's layout is checked on the raw bytes first, so a later failure points at the
        // reader.
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + c.table), 4), "snd ") << c.version;
        const SabFile file(bytes.data(), bytes.size());
        EXPECT_TRUE(file.IsWellFormed("sabf"));
        EXPECT_EQ(file.GetBankNumber(), 0x123);
        if (c.expectedName == nullptr) {
            EXPECT_EQ(file.GetName(), nullptr);
        } else {
            EXPECT_STREQ(file.GetName(), c.expectedName);
        }
        EXPECT_EQ(file.GetSoundChunk().GetCount(), 1) << c.version;
        // The bank has no track chunk, and asking for it gives a null chunk.
        EXPECT_TRUE(file.GetTrackChunk().IsNull());
    }
}

TEST(SoundBankFormatTest, SoundFieldsVersionDefaultsAndEffectTables) {
    // Version 10, 5-character name: the effect table follows the name.
    Bytes v10(160);
    v10.U8(0, 10).U16(2, 96).U8(35, 5).Text(96, "hello").U8(69, 1);
    // The name at 96 takes 16 bytes with its padding, so the table's first entry lies at 112. It
    // holds 128, the effect's offset; the effect's type is at 129 and its filter values start 16
    // bytes on, at 144.
    v10.I32(96 + 16, 128).U8(128 + 1, 3).U16(128 + 2, 16).U8(128 + 16 + 4, 2).F32(128 + 16 + 8, 1000.0f);
    Bytes v11 = v10;
    // Version 11 stores where the table is: offset 70 holds 140, and the entry there leads to the
    // same effect at 128. The entry at 112 is zeroed, so a reader still looking behind the name
    // would not find the effect.
    v11.U8(0, 11).U16(70, 140).I32(140, 128).I32(96 + 16, 0);
    for (Bytes* record : {&v10, &v11}) {
        ByteVector bytes = BankFile({}, {{"snd ", TableChunk({*record})}});
        const SabFile file(bytes.data(), bytes.size());
        const SabFile::Sound sound = file.GetSoundChunk().Get(0);
        EXPECT_STREQ(sound.GetName(), "hello");
        const SabFile::SoundEffect effect = sound.GetEffect(0);
        ASSERT_FALSE(effect.IsNull()) << sound.GetVersion();
        EXPECT_EQ(effect.GetType(), 3);
        EXPECT_EQ(effect.GetFilterParam().GetFilterType(), 2);
        EXPECT_EQ(effect.GetFilterParam().GetFrequency(), 1000.0f);
        // The parameter getters go by the effect's type: this one is a filter, so asking it for
        // flanger values gives a null view.
        EXPECT_TRUE(effect.GetFlangerParam().IsNull());
        EXPECT_TRUE(sound.GetEffect(1).IsNull());
    }

    Bytes v1(96);
    v1.U8(0, 1).U8(4, 1).U16(8, 77).U8(25, 0x08).U8(32, 3).U8(48, 5).U8(68, 2);
    ByteVector bytes = BankFile({}, {{"snd ", TableChunk({v1})}});
    const SabFile file(bytes.data(), bytes.size());
    const SabFile::Sound sound = file.GetSoundChunk().Get(0);
    EXPECT_EQ(sound.GetAuxSendBus(0), 254);  // below version 2
    EXPECT_EQ(sound.GetAuxSendCount(), 0);
    EXPECT_EQ(sound.GetOutput(), 3);
    EXPECT_EQ(sound.GetNumber(), 77);
    // The single bit 0x08 in byte 25 turns on all three properties in a version 1 record.
    EXPECT_TRUE(sound.IsFixPos() && sound.IsFixVol() && sound.IsIgnoreObstruction());  // the dialog flag
    EXPECT_EQ(sound.GetName(), nullptr);
    EXPECT_EQ(sound.GetMacro(3), 0);
    EXPECT_TRUE(sound.HasPauseDelay());
    // The sound getter checks its index like the others.
    EXPECT_TRUE(file.GetSoundChunk().Get(1).IsNull());
    EXPECT_TRUE(file.GetSoundChunk().Get(-1).IsNull());
}

// The aux-send getters answer the record's bus byte as it stands: 254 for a
// send a record does not name (a sound before version 2, a music before
// version 4, a send index past the four) and for a send marked unused.
TEST(SoundBankFormatTest, AuxSendBusGettersGiveTheRecordsByteByVersion) {
    // The value equals the mark of an unused send, 0xFE, so the bus alone does not tell an absent
    // send from an unused one. The count differs: for version 2, send 0 answers 254 yet is among
    // the 2 counted.
    constexpr int kAbsent = 254;
    const std::vector<AuxSendSpec> unusedThenBus1 = {{0xFE, 0.5f}, {1, 0.25f}};
    SoundSpec sound;
    sound.auxSends = unusedThenBus1;
    MusicSpec music;
    const struct {
        const char* what;
        bool isMusic;
        int version;
        int buses[5];  // aux sends 0 to 3, then send index 4
        int count;
    } cases[] = {
        {"sound of version 0", false, 0, {kAbsent, kAbsent, kAbsent, kAbsent, kAbsent}, 0},
        {"sound of version 1", false, 1, {kAbsent, kAbsent, kAbsent, kAbsent, kAbsent}, 0},
        {"sound of version 2", false, 2, {kAbsent, 1, kAbsent, kAbsent, kAbsent}, 2},
        {"sound of version 14", false, 14, {kAbsent, 1, kAbsent, kAbsent, kAbsent}, 2},
        {"music of version 3", true, 3, {kAbsent, kAbsent, kAbsent, kAbsent, kAbsent}, 0},
        {"music of version 4", true, 4, {kAbsent, 1, kAbsent, kAbsent, kAbsent}, 2},
        {"music of version 13", true, 13, {kAbsent, 1, kAbsent, kAbsent, kAbsent}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ByteVector record;
        if (c.isMusic) {
            music.version = c.version;
            record = MusicRecord(music);
            // These bytes are written for version 3 as well, so its answers of 254 and 0 have to
            // come from the version check and not from an empty record.
            record[44 + 1] = 1;  // aux send 1 to bus 1, aux send 0 left unused (0xFE)
            record[64] = 2;
        } else {
            sound.version = c.version;
            record = SoundRecord(sound);
        }
        const RecordView view(record.data(), record.size());
        const MabFile::Music musicView{view};
        const SabFile::Sound soundView{view};
        // The cast gives both branches a common base type, so the reference binds to the view
        // itself. Both views lie over the same bytes, but only the one matching the record's kind
        // is read.
        const SabFile::ISound& properties = c.isMusic ? static_cast<const SabFile::ISound&>(musicView) : soundView;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(properties.GetAuxSendBus(i), c.buses[i]) << "send " << i;
        }
        EXPECT_EQ(properties.GetAuxSendBus(-1), kAbsent);
        EXPECT_EQ(properties.GetAuxSendCount(), c.count);
    }
}

TEST(SoundBankFormatTest, SoundsByIdSequencesTracksAndMaterials) {
    ByteVector bytes = SimpleSoundBank(3, {1, 5, 9});
    SabFile file(bytes.data(), bytes.size());
    // The lookup goes from a sound's number to its place in the chunk: 5 is the second of 1, 5 and
    // 9, so index 1. A number that is not there gives -1.
    EXPECT_EQ(file.FindSoundIndexByNumber(5), 1);
    EXPECT_EQ(file.FindSoundIndexByNumber(6), -1);
    const SabFile::Sound sound = file.GetSoundChunk().Get(2);
    ASSERT_EQ(sound.GetSequenceInfoCount(), 1);
    EXPECT_EQ(sound.GetSequenceInfo(0).GetSequenceIndex(), 2);
    EXPECT_EQ(file.GetSequenceChunk().Get(2).GetNumber(), 2);
    EXPECT_TRUE(file.GetSequenceChunk().Get(3).IsNull());
    EXPECT_EQ(file.GetTrackChunk().Get(0).GetType(), SabFile::Track::kMaterialTrack);
    const AudioBinaryFile::Material material = file.GetMaterialChunk().GetMaterial(0);
    EXPECT_EQ(material.GetCodec(), 1);
    EXPECT_EQ(material.GetData().Size(), 64u);
    EXPECT_TRUE(material.GetVorbisExtraData().IsNull());
    EXPECT_TRUE(file.GetMaterialChunk().GetMaterial(1).IsNull());
    // Selection memory lives in the loaded bank.
    sound.SetSelectionMemory(7);
    EXPECT_EQ(file.GetSoundChunk().Get(2).GetSelectionMemory(), 7);
}

TEST(SoundBankFormatTest, VorbisSeekTableAndZeroOneCurves) {
    Bytes extra(32);
    extra.U8(0, 2).U16(2, 32).U32(20, 30);
    // The seek table follows the 32-byte header, and each entry holds 1000 plus its own index, so
    // the value read back shows which entry was picked.
    for (uint32_t i = 0; i < 30; ++i) {
        extra.U32(32 + 4 * i, 1000 + i);
    }
    MaterialSpec spec;
    spec.codec = 3;
    spec.extra = extra;
    spec.data = ByteVector(16, 0);
    ByteVector material = MaterialRecord(spec);
    ByteVector bytes = BankFile({}, {{"mtrl", TableChunk({material})}});
    const SabFile file(bytes.data(), bytes.size());
    const auto vorbis = file.GetMaterialChunk().GetMaterial(0).GetVorbisExtraData();
    ASSERT_FALSE(vorbis.IsNull());
    // There is an entry for each tenth of a second: 2.37 s falls in entry 23, which holds 1023.
    // The 30 entries cover 0 up to but not including 3.0 s, and times outside that give -1.
    EXPECT_EQ(vorbis.GetSeekOffset(2.37f), 1023);
    EXPECT_EQ(vorbis.GetSeekOffset(-0.1f), -1);
    EXPECT_EQ(vorbis.GetSeekOffset(3.0f), -1);

    // A curve with equal bounds gives 0; one point gives its y.
    Bytes flat(48);
    // Both input bounds are 1 and the points' heights are 3 and 4. The curve itself could not give
    // 0, so the 0 expected below comes from the empty range, which also avoids a division by zero.
    flat.U8(0, 1).U16(2, 32).U16(4, 2).F32(8, 1).F32(12, 1).F32(32, 0).F32(36, 3).F32(48, 1).F32(52, 4);
    Bytes single(48);
    single.U8(0, 1).U16(2, 32).U16(4, 1).F32(8, 0).F32(12, 1).F32(36, 0.3f);
    const AudioBinaryFile::ZeroOne flatCurve{RecordView(flat.Data().empty() ? nullptr : const_cast<uint8_t*>(flat.Data().data()), flat.Size())};
    const AudioBinaryFile::ZeroOne singleCurve{RecordView(const_cast<uint8_t*>(single.Data().data()), single.Size())};
    EXPECT_EQ(flatCurve.Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(singleCurve.Evaluate(0.9f), 0.3f);

    // A version-1 track marks the target byte of the curve it hands out.
    Bytes track(64);
    // Offsets 10 and 12 hold the places of two curves, 32 and 48. Fetching a curve writes its
    // index plus one as its target, so the two answer 1 and 2 though no target was set here.
    track.U8(0, 1).U8(1, 1).U16(10, 32).U16(12, 48).U16(32 + 4, 0);
    ByteVector trackBytes = BankFile({}, {{"trk ", TableChunk({track})}});
    const SabFile trackFile(trackBytes.data(), trackBytes.size());
    const SabFile::Track view = trackFile.GetTrackChunk().Get(0);
    EXPECT_EQ(view.GetZeroOneCount(), 2);
    EXPECT_EQ(view.GetZeroOne(0).GetTarget(), 1);
    EXPECT_EQ(view.GetZeroOne(1).GetTarget(), 2);
    EXPECT_TRUE(view.GetZeroOne(2).IsNull());
}

TEST(SoundBankFormatTest, TruncatedAndLyingBanksStayInBounds) {
    const ByteVector good = SimpleSoundBank(1, {1, 2});
    // The cuts go from an empty bank upwards in steps of 7, so they fall inside fields as well as
    // between them.
    for (size_t keep = 0; keep < good.size(); keep += 7) {
        ByteVector bytes(good.begin(), good.begin() + static_cast<long>(keep));
        const SabFile file(bytes.data(), bytes.size());
        EXPECT_FALSE(file.IsWellFormed("sabf")) << keep;
        // The results are dropped on purpose. What counts is that a chain of getters over a cut
        // bank returns at all, with each vector holding only the bytes that were kept.
        const SabFile::Sound sound = file.GetSoundChunk().Get(1);
        sound.GetName();
        sound.GetSequenceInfo(0).GetSequenceIndex();
        file.GetMaterialChunk().GetMaterial(0).GetData();
    }
    ByteVector lying = good;
    // Bytes 12 and 13 are the low end of the little-endian size, which now claims at least 65535
    // bytes.
    lying[12] = 0xFF;  // size beyond the bytes
    lying[13] = 0xFF;
    EXPECT_FALSE(SabFile(lying.data(), lying.size()).IsWellFormed("sabf"));
    EXPECT_FALSE(SabFile(lying.data(), lying.size()).IsWellFormed("mabf"));
}

TEST(MusicBankFormatTest, ItemTablesModesAndInstruments) {
    MusicSpec named;
    named.version = 9;
    named.name = "seven77";
    ByteVector v9 = MusicRecord(named);
    // The table follows the 7-character name by 16 bytes.
    const MabFile::Music music9{RecordView(v9.data(), v9.size())};
    EXPECT_STREQ(music9.GetName(), "seven77");
    // The first table entry sits at 96 + 16 = 112. Its low two bytes, put together little-endian,
    // must be the section's offset from the start of the record.
    EXPECT_EQ(music9.GetSection(0).View().Data() - v9.data(), static_cast<long>(v9[96 + 16] | v9[96 + 17] << 8));

    MusicSpec old;
    old.version = 8;
    old.name = "old";
    ByteVector v8 = MusicRecord(old);
    const MabFile::Music music8{RecordView(v8.data(), v8.size())};
    EXPECT_STREQ(music8.GetName(), "old");

    // The kinds share one table in the order sections, modes, end methods, start methods: entries
    // 0 to 2, 3 and 4, 5, and 6. Byte 1 of each item holds its entry number, so a getter that adds
    // up the counts before it wrongly shows a wrong number.
    MusicSpec counts;
    counts.sections = 3;
    counts.modes = 2;
    counts.endMethods = 1;
    counts.startMethods = 1;
    ByteVector bytes = MusicRecord(counts);
    const MabFile::Music music{RecordView(bytes.data(), bytes.size())};
    EXPECT_EQ(music.GetStartMethod(0).View().U8(1), 6);  // table entry 6
    EXPECT_EQ(music.GetEndMethod(0).View().U8(1), 5);
    EXPECT_EQ(music.GetMode(1).View().U8(1), 4);
    // Entry 5 exists but is an end method, so a mode's index must be checked against the number of
    // modes and not the table's length.
    EXPECT_TRUE(music.GetMode(2).IsNull());
    EXPECT_TRUE(music.GetZeroOne(0).IsNull());
    EXPECT_EQ(music.GetAuxSendBus(0), 254);  // the record's byte 0xFE

    Bytes mode(160);
    mode.U8(0, 1).U8(4, 2).U32(8, 32);
    for (int r = 0; r < 3; ++r) {
        // Each of the three 32-byte records carries its own index in byte 28, so the instrument
        // read back tells which was chosen. Argument 3 leads to record 2, the last one.
        mode.U8(32 + 32 * static_cast<size_t>(r) + 28, static_cast<unsigned>(r));
    }
    const MabFile::Mode view{RecordView(const_cast<uint8_t*>(mode.Data().data()), mode.Size())};
    EXPECT_EQ(view.GetTransitionParam(3).GetInstrument(), 2);
    EXPECT_EQ(view.GetTransitionParam(1).GetInstrument(), 1);
    EXPECT_EQ(view.GetTransitionParam(0).GetInstrument(), 0);

    // The weights add up along the entries: values 1 to 30 pick entry 0, 31 to 60 entry 1 and 61
    // to 100 entry 2. A value outside 1 to 100, such as 101 or -5, falls to entry 0.
    ByteVector instrument = InstrumentRecord(4, 3, {{30, 0}, {30, 1}, {40, 2}});
    const MabFile::Instrument choice{RecordView(instrument.data(), instrument.size())};
    Random random(1);
    const struct {
        int value, entry;
    } picks[] = {{1, 0}, {30, 0}, {31, 1}, {60, 1}, {61, 2}, {100, 2}, {101, 0}, {-5, 0}};
    for (const auto& p : picks) {
        EXPECT_EQ(choice.ChooseMaterial(p.value, random), p.entry) << p.value;
    }
    EXPECT_EQ(choice.GetAuxSendBus(0), 0);
    EXPECT_EQ(choice.GetNumber(), 4);
    // The second argument is 1 here and not 3, which makes the choice random by weight: the value
    // passed stays 0 while the picks vary.
    ByteVector weighted = InstrumentRecord(4, 1, {{30, 0}, {30, 1}, {40, 2}});
    const MabFile::Instrument randomChoice{RecordView(weighted.data(), weighted.size())};
    int seen[3] = {};
    for (int i = 0; i < 300; ++i) {
        ++seen[randomChoice.ChooseMaterial(0, random)];
    }
    // By weight, 300 draws should give about 90, 90 and 120. The bounds are kept far looser than
    // that, so ordinary scatter does not fail the test.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[2], seen[0] / 2);

    ByteVector bank = SimpleMusicBank(9, {3, 4});
    const MabFile file(bank.data(), bank.size());
    EXPECT_TRUE(file.IsWellFormed("mabf"));
    EXPECT_EQ(file.GetMusicChunk().Get(1).GetNumber(), 4);
    EXPECT_TRUE(file.GetMusicChunk().Get(2).IsNull());
}

}  // namespace
