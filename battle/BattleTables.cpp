/*
 * Fills the battle's table structs from count-prefixed or plain files, loads the battle colour
 * files, and sorts a direction byte into one of four facings. The loaders mostly pair a file name
 * with a struct field; the format work sits in the helpers above them, where readCountedArray
 * opens a file, takes its count and lets a small reader function consume one row at a time. The
 * loaders share no state, so they can run in any order. The bool ones return true whatever was
 * read, so a caller learns nothing about a bad file from the result.
 */
#include "battle/BattleTables.h"

#include <algorithm>

#include "battle/BattleEffectTables.h"
#include "core/files/ColorFile.h"
#include "core/files/DataTable.h"
#include "core/state/BattleData.h"
#include "core/state/CommonData.h"

namespace {

const std::string kTableFolder = "Game/battle/tblb/";

// File bytes of a technique combination index entry (three bytes and a
// 16-bit value) and of a monster action base record (five bytes, six
// 16-bit values and a byte).
constexpr size_t kComboIndexBytes = 3 + 2;
// Comes to 18 bytes. It is passed on for the row count only; readActionBase's row reader does the
// actual stepping, so the two must change together.
constexpr size_t kActionBaseBytes = 5 + 6 * 2 + 1;

// A count-prefixed array of elements of elementBytes file bytes, read
// element by element; fields past the end of the file read as 0. The count
// is held like every table count (TableReader::readRowCount).
template <typename T, typename ReadElement>
std::vector<T> readCountedArray(const char* name, size_t elementBytes, ReadElement readElement) {
    TableReader reader(kTableFolder + name);
    const uint32_t count = reader.readRowCount(elementBytes);
    std::vector<T> out(count);
    // The rows share one reader and nothing realigns it between them, so readElement must consume
    // exactly elementBytes; one byte too few would shift all later rows.
    for (T& element : out) element = readElement(reader);
    return out;
}

// The 2 is the width in the file, not that of the int32_t each value is widened to.
std::vector<int32_t> readU16Array(const char* name) {
    return readCountedArray<int32_t>(name, 2, [](TableReader& r) { return r.u16(); });
}

std::vector<uint8_t> readByteArray(const char* name) {
    return readCountedArray<uint8_t>(name, 1, [](TableReader& r) { return static_cast<uint8_t>(r.u8()); });
}

// N is both the array length and the record's size in the file, so the two cannot drift apart.
// With N = 3, record 2 starts 6 bytes after the count.
template <size_t N>
TableRows<std::array<uint8_t, N>> readByteRecords(const char* name) {
    TableRows<std::array<uint8_t, N>> table;
    table.rows = readCountedArray<std::array<uint8_t, N>>(name, N, [](TableReader& r) {
        std::array<uint8_t, N> row{};
        for (uint8_t& b : row) b = static_cast<uint8_t>(r.u8());
        return row;
    });
    return table;
}

// The fields are read one by one in file order, as the words follow five single bytes: they take
// offsets 5 to 16 of a row and the last byte is at 17.
TableRows<MonsterActionBase> readActionBase(const char* name) {
    TableRows<MonsterActionBase> table;
    table.rows = readCountedArray<MonsterActionBase>(name, kActionBaseBytes, [](TableReader& r) {
        MonsterActionBase row{};
        for (int32_t& b : row.bytes) b = r.u8();
        for (int32_t& v : row.values) v = r.u16();
        row.last = r.u8();
        return row;
    });
    return table;
}

// The whole file, no count.
std::vector<uint8_t> readWholeFile(const char* name) {
    // Nothing is consumed before rest(), so the result starts at the file's first byte.
    TableReader reader(kTableFolder + name);
    return reader.rest();
}

}  // namespace

void loadPlayerBattleTables(PlayerBattleTables& t) {
    t.attackSequence = readU16Array("PlyAtkSeqTbl.dat");
    t.attackAnimation = readU16Array("PlyAtkAnimTbl.dat");
    t.attackColour = readU16Array("PlyAtkColTbl.dat");
    t.techSequence = readU16Array("PlyTecSeqTbl.dat");
    t.techAnimation = readU16Array("PlyTecAnimTbl.dat");
    t.techColour = readU16Array("PlyTecColTbl.dat");
    t.itemSequence = readU16Array("ItemSeqTbl.dat");
    t.itemColour = readU16Array("ItemColTbl.dat");
    // Each row is three bytes, then the 16-bit value at offset 3, matching kComboIndexBytes.
    t.comboIndex.rows = readCountedArray<TechComboIndexEntry>("TechConbiIndexTbl.dat", kComboIndexBytes,
                                                              [](TableReader& r) {
        TechComboIndexEntry e{};
        for (int32_t& b : e.bytes) b = r.u8();
        e.value = r.u16();
        return e;
    });
    t.comboObtain = readByteRecords<3>("TechConbiObtainTbl.dat");
    t.techTargetOffsets = readU16Array("TechTargetOftTbl.dat");
    t.techTargetSets = readByteArray("TechTargetSetTbl.dat");
    t.waitData = readByteArray("WaitDataTbl.dat");
}

void loadMonsterBattleTables(MonsterBattleTables& t) {
    t.techBase = readActionBase("MonsTeckBaseDataTable.dat");
    t.techData0 = readByteRecords<12>("MonsTeckData0Table.dat");
    t.techData1 = readByteRecords<2>("MonsTeckData1Table.dat");
    t.attackBase = readActionBase("MonsAtkBaseDataTable.dat");
    t.attackData0 = readByteRecords<12>("MonsAtkData0Table.dat");
    t.attackData1 = readByteRecords<2>("MonsAtkData1Table.dat");
    t.attackSequence = readU16Array("MonAtkSeqTbl.dat");
    t.attackAnimation = readU16Array("MonAtkAnimTbl.dat");
    t.attackColour = readU16Array("MonAtkColTbl.dat");
    t.techSequence = readU16Array("MonTecSeqTbl.dat");
}

bool loadBattleTables(BattleData& data) {
    loadPlayerBattleTables(data.playerTables);
    loadMonsterBattleTables(data.monsterTables);
    return true;
}

// loadBattleTables does not reach these tables; SceneBattle::init loads them through a separate
// call.
void loadBattleEffectTables(BattleEffectTables& t) {
    t.weaponEffect = readByteArray("WeaponEffectTable.dat");
    t.monsterAttackEffect = readByteArray("MonsterAttackEffectTable.dat");
    t.playerTechEffect = readByteArray("PlayerTechnicEffectTable.dat");
    t.monsterTechEffect = readByteArray("MonsterTechnicEffectTable.dat");
    t.itemEffect = readByteArray("ItemEffectTable.dat");
    t.weaponSoundA = readByteArray("WeaponSeTableA.dat");
    t.weaponSoundB = readByteArray("WeaponSeTableB.dat");
    t.bossData = readU16Array("BossDataTable.dat");
    t.deadSequence = readByteArray("DeadSeqNumTable.dat");
    t.damageDisplayHp = readByteArray("DamageDispDataHpTable.dat");
    t.damageDisplayMp = readByteArray("DamageDispDataMpTable.dat");
    // Read through readByteArray, this file's opening bytes would be taken for a count and lost
    // from the data.
    t.monsterNames = readWholeFile("MonsterNameData.dat");
    t.lassScreenColours = readWholeFile("LassScreenCol2.dat");
}

// The paths are written out in full because these files lie outside kTableFolder.
bool loadBattleColors(CommonData& common) {
    loadColorFile(common.colorTables[kBattleColor4Table], "Game/battle/Color4.bin");
    loadColorFile(common.colorTables[kBattleColor8Table], "Game/battle/Color8.bin");
    loadColorFile(common.colorTables[kBattleChangeColorTable], "Game/battle/ChangeColor.bin");
    return true;
}

int battleIdKind(int a) {
    // Quarter turns centred on right (0), down (64), left (128) and up (192).
    constexpr int kFacingUp = 0;
    constexpr int kFacingDown = 1;
    constexpr int kFacingLeft = 2;
    constexpr int kFacingRight = 3;
    // Directions are not wrapped: 256 gives up, although 0 gives right.
    if (a < 0 || a > 255) return kFacingUp;
    // Right straddles the wrap, so it is tested twice: 0-31 here and 224-255 by the final return.
    // The limits lie 32, half a quarter turn, either side of each centre: 100 is past 95 and below
    // 160, so it gives left.
    if (a < 32) return kFacingRight;
    if (a < 96) return kFacingDown;
    if (a < 160) return kFacingLeft;
    if (a < 224) return kFacingUp;
    return kFacingRight;
}
