#include "tests/tools/demodata/DemoSoundRequests.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ClockMode.h"
#include "app/extras/GalleryScene.h"
#include "battle/BattleEffectTables.h"
#include "battle/BattleImageAddresses.h"
#include "battle/BattleTableAccess.h"
#include "battle/BattleTables.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventStart.h"
#include "battle/event/ops/BattleEventOpTable.h"
#include "battle/flow/BattleFlowSounds.h"
#include "battle/flow/BattleOutro.h"
#include "battle/flow/results/BattleResultsAddresses.h"
#include "battle/sequence/ops/BattleSeqOpTable.h"
#include "core/files/FileBuffer.h"
#include "core/runtime/Asm.h"
#include "core/runtime/MemoryImage.h"
#include "core/tables/BattleTables.h"
#include "event/ending/StaffRollScene.h"
#include "event/engine/SpecialEventRaceSounds.h"
#include "event/scenes/SceneSpecialEventEndingHighSpeed.h"
#include "field/map/FieldMapFiles.h"
#include "field/map/MapFileReader.h"
#include "field/script/AtelScript.h"
#include "field/script/ops/AtelOpcodeLengths.h"
#include "field/script/ops/AtelSoundOpcodes.h"
#include "menu/gallery/SoundTestTracks.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "sound/game/SoundPortRules.h"
#include "ui/menu/MenuSound.h"

namespace demosoundrequests {

namespace {

namespace fs = std::filesystem;

// The menu sound kinds looked up: more than the game's table holds (a kind
// past it plays nothing).
constexpr int kMenuSoundKinds = 256;

// --- Field -------------------------------------------------------------------

// A map's music number with this bit set plays nothing on arrival.
constexpr int kSilentMapMusic = 0x80;

// The lengths the field's opcode handlers advance by where the
// interpreter's length table leaves them to the handler (sprites, walks,
// turns, party steps and the party's sub-commands).
struct HandlerLength {
    uint8_t opcode;
    uint8_t length;
};
constexpr HandlerLength kFieldHandlerLengths[] = {
    {0x81, 2}, {0x82, 2}, {0x96, 3}, {0x97, 3}, {0x9A, 4}, {0xA0, 3}, {0xA1, 3}, {0xA6, 2}, {0xA7, 2}, {0xA8, 2},
    {0xA9, 2}, {0xAF, 2}, {0xB0, 1}, {0xCF, 2}, {0xD0, 2}, {0xD1, 2}, {0xD2, 2}, {0xD3, 2}, {0xD5, 4}, {0xD7, 3},
};
// 0x83 lo hi n b1 .. bn: a second-set sprite, its n bytes after the count.
constexpr uint8_t kSecondSetSprite = 0x83;
constexpr size_t kSecondSetFixedBytes = 4;
// 0xFF sub: below this sub a special event or a warp, two bytes.
constexpr uint8_t kExtendedOpcode = 0xFF;
constexpr uint8_t kFirstExtendedEffect = 0x90;
constexpr size_t kExtendedLength = 2;

uint8_t byteAt(const std::vector<uint8_t>& bytes, size_t at) { return at < bytes.size() ? bytes[at] : 0; }

// The bytes of the field opcode at `at`; 0 when the walk cannot tell.
size_t fieldOpcodeLength(const std::vector<uint8_t>& code, size_t at) {
    const uint8_t opcode = code[at];
    if (const int length = atelOpcodeLength(opcode); length > 0) return static_cast<size_t>(length);
    for (const HandlerLength& h : kFieldHandlerLengths) {
        if (h.opcode == opcode) return h.length;
    }
    if (opcode == kSecondSetSprite) return kSecondSetFixedBytes + byteAt(code, at + 3);
    if (opcode == kExtendedOpcode && byteAt(code, at + 1) < kFirstExtendedEffect) return kExtendedLength;
    return 0;
}

std::string hexByte(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
    return text;
}

// Every opcode of the script, from the code after the objects' function
// tables to the file's end, one after the other.
void walkFieldScript(const std::string& path, const std::vector<uint8_t>& script, Source& out) {
    const size_t objects = std::min<size_t>(byteAt(script, 0), atelscript::kMaxObjects);
    for (size_t at = 1 + objects * atelscript::kTableBytesPerObject; at < script.size();) {
        const uint8_t opcode = script[at];
        const size_t length = fieldOpcodeLength(script, at);
        if (length == 0) {
            out.faults.push_back(path + ": opcode " + hexByte(opcode) + " at " + std::to_string(at) +
                                 " has a length the walk does not know");
            return;
        }
        if (opcode == atelsound::kEffectOpcode) out.add(SoundSet::kEffect, byteAt(script, at + 1));
        if (opcode == atelsound::kMusicOpcode) out.add(SoundSet::kMusic, byteAt(script, at + 1));
        if (opcode == atelsound::kPortCommandOpcode) {
            out.addPortCommand(byteAt(script, at + 1), byteAt(script, at + 2), SoundSet::kEffect);
        }
        if (opcode == atelsound::kItemOpcode) out.add(SoundSet::kEffect, atelsound::kItemGetEffect);
        at += length;
    }
}

// The numbers of the files in `folder` (under root) named prefix<n>suffix.
std::vector<int> numberedFiles(const std::string& root, const std::string& folder, const std::string& prefix,
                               const std::string& suffix) {
    std::set<int> numbers;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(root) / folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.find_first_not_of("0123456789") == std::string::npos) numbers.insert(std::stoi(digits));
    }
    return {numbers.begin(), numbers.end()};
}

// --- World -------------------------------------------------------------------

// The world's event-script opcodes the walk knows, with their lengths (the
// handlers advance by them: the world keeps no length table), and those
// that hand the sound port a request.
struct WorldOpcode {
    uint8_t opcode;
    uint8_t length;
};
constexpr WorldOpcode kWorldOpcodes[] = {
    {7, 5},  {8, 4},  {11, 2}, {13, 3}, {19, 4}, {20, 4}, {26, 3}, {39, 5}, {41, 2}, {52, 3}, {53, 3}, {54, 3},
    {55, 1}, {56, 2}, {57, 2}, {59, 3}, {60, 3}, {61, 2}, {66, 3}, {69, 3}, {74, 2}, {75, 5}, {82, 1},
};
constexpr uint8_t kWorldEffectOnChannel1 = 59;  // effect, position
constexpr uint8_t kWorldEffectOnChannel2 = 60;
constexpr uint8_t kWorldMusicUnlessHeld = 61;   // music
constexpr uint8_t kWorldMusic = 74;
constexpr uint8_t kWorldPortCommand = 75;       // command, three parameters

void walkWorldScript(const std::string& path, const std::vector<uint8_t>& script, Source& out) {
    for (size_t at = 0; at < script.size();) {
        const uint8_t opcode = script[at];
        size_t length = 0;
        for (const WorldOpcode& known : kWorldOpcodes) {
            if (known.opcode == opcode) length = known.length;
        }
        if (length == 0) {
            out.faults.push_back(path + ": opcode " + std::to_string(opcode) + " at " + std::to_string(at) +
                                 " has a length the walk does not know");
            return;
        }
        const uint8_t first = byteAt(script, at + 1);
        if (opcode == kWorldEffectOnChannel1) out.addPortCommand(soundcmd::kPlayEffectChannel1, first, SoundSet::kEffect);
        if (opcode == kWorldEffectOnChannel2) out.addPortCommand(soundcmd::kPlayEffectChannel2, first, SoundSet::kEffect);
        if (opcode == kWorldMusicUnlessHeld || opcode == kWorldMusic) out.add(SoundSet::kMusic, first);
        if (opcode == kWorldPortCommand) out.addPortCommand(first, byteAt(script, at + 2), SoundSet::kEffect);
        at += length;
    }
}

// --- Battle ------------------------------------------------------------------

// Party actions' sequence headers and scripts lie in image bank 4; a
// header is read within its bank, a script on past its end.
constexpr uint32_t kPartySequenceBank = 4;
constexpr uint32_t kBankOffsetMask = 0xFFFF;
constexpr uint32_t kScriptOffsetMask = 0x1FFFFF;
// Ops that end a slot's script: the slot's end and the two finishes.
constexpr int kEndSlotOp = 0x00;
constexpr int kFinishOp = 0x01;
constexpr int kAlsoFinishOp = 0x2F;
// Calls go through the image's call table; the walk does not follow them.
constexpr int kCallOp = 0x1E;
// A header: a 32-bit slot mask, then an address per set bit.
constexpr uint32_t kSlotMaskBytes = 4;
constexpr int kSlotMaskBits = 32;
// A slot's script holds no more ops than this.
constexpr int kMostSequenceOps = 4096;
// Effect records: five bytes an action (sequence, object effect, colour,
// animation, battle event); 255 starts no event.
constexpr size_t kEffectRecordBytes = 5;
constexpr size_t kEffectRecordEvent = 4;
constexpr uint8_t kNoEvent = 255;
// Event scripts: the table's rows, a script number's mask, the end byte
// and the most bytes a script runs through.
constexpr uint32_t kEventRowBytes = 4;
constexpr int kEventChannels = 2;
constexpr uint8_t kNoScript = 0xFF;
constexpr uint32_t kScriptNumberMask = 0x7FFF;
constexpr uint8_t kEventScriptEnd = 0xFF;
constexpr int kMostEventBytes = 16384;
constexpr uint8_t kNoMessageSound = 0xFF;

// The bytes a sequence reads: a party action's from image bank 4, a
// monster's from the monster sequence file.
struct SequenceSource {
    const MemoryImage& image;
    const std::vector<uint8_t>* monster;  // null: a party action's

    uint8_t at(uint32_t offset) const {
        if (monster != nullptr) return tableByte(*monster, offset);
        const uint64_t where = uint64_t{Asm::bankBase(kPartySequenceBank)} + (offset & kScriptOffsetMask);
        return MemoryImage::contains(where) ? image.read8(static_cast<uint32_t>(where)) : 0;
    }
};

void addWeaponSounds(const std::vector<uint8_t>& table, Source& out) {
    out.add(SoundSet::kBattleEffect, 0);  // a weapon past the table's end
    for (uint8_t sound : table) out.add(SoundSet::kBattleEffect, sound);
}

void walkSlot(const SequenceSource& bytes, uint32_t pc, const BattleEffectTables& tables, const std::string& where,
              Source& out) {
    for (int n = 0; n < kMostSequenceOps; ++n) {
        const int op = bytes.at(pc);
        if (op >= kSequenceOpCount || op == kEndSlotOp || op == kFinishOp || op == kAlsoFinishOp) return;
        if (op == kCallOp) {
            out.faults.push_back(where + ": a call, which the walk does not follow");
            return;
        }
        if (op == kPlaySoundOp || op == kPlaySoundOp + 1 || op == kPlaySoundAtPointOp || op == kPlaySoundAtPointOp + 1) {
            out.add(SoundSet::kBattleEffect, bytes.at(pc + 1));
        }
        if (op == kWeaponSoundAOp) addWeaponSounds(tables.weaponSoundA, out);
        if (op == kWeaponSoundBOp) addWeaponSounds(tables.weaponSoundB, out);
        pc += static_cast<uint32_t>(sequenceOpLength(op, bytes.at(pc + 1)));
    }
    out.faults.push_back(where + ": no end within " + std::to_string(kMostSequenceOps) + " ops");
}

void walkSequence(const SequenceSource& bytes, uint32_t header, const BattleEffectTables& tables,
                  const std::string& where, Source& out) {
    uint32_t mask = 0;
    for (uint32_t i = 0; i < kSlotMaskBytes; ++i) mask = mask << 8 | bytes.at((header + i) & kBankOffsetMask);
    uint32_t cursor = kSlotMaskBytes;
    for (int bit = kSlotMaskBits - 1; bit >= 0; --bit) {
        if ((mask >> bit & 1) == 0) continue;
        const uint32_t pc =
            bytes.at((header + cursor) & kBankOffsetMask) | bytes.at((header + cursor + 1) & kBankOffsetMask) << 8;
        cursor += 2;
        walkSlot(bytes, pc, tables, where + " slot " + std::to_string(kSlotMaskBits - 1 - bit), out);
    }
}

void walkEventScript(const MemoryImage& image, int script, Source& out) {
    const std::string where = "battle event script " + std::to_string(script);
    const uint64_t entry = evimage::kScriptStartTable + 2 * uint64_t{static_cast<uint32_t>(script) & kScriptNumberMask};
    if (!MemoryImage::contains(entry, 2)) {
        out.faults.push_back(where + " has no start entry in the image");
        return;
    }
    const uint32_t bank = Asm::bankBase(evimage::kScriptBank);
    const auto byte = [&image, bank](uint32_t pc) { return static_cast<int>(image.read8(bank + (pc & kBankOffsetMask))); };
    uint32_t pc = image.read16(static_cast<uint32_t>(entry)) + 1;  // past the header byte
    for (int n = 0; n < kMostEventBytes; ++n) {
        const int b = byte(pc);
        if (b == kEventScriptEnd) return;
        const int index = b - kFirstEventOp;
        if (index < 0 || index >= kEventOpCount) {
            ++pc;  // a frame byte, a wait byte or a byte that does nothing
            continue;
        }
        if (b == kQueueSoundOp || b == kQueueSoundAtPointOp) out.add(SoundSet::kBattleEffect, byte(pc + 1));
        pc += 1 + static_cast<uint32_t>(eventOpOperandCount(index));
    }
    out.faults.push_back(where + " has no end within " + std::to_string(kMostEventBytes) + " bytes");
}

// The battle events the actions' effect records start, and event 0, which
// an action past its table's end starts (its record reads 0).
std::set<int> actionEvents(const BattleEffectTables& t) {
    std::set<int> events = {0};
    for (const std::vector<uint8_t>* table : {&t.playerTechEffect, &t.itemEffect, &t.monsterTechEffect}) {
        for (size_t r = kEffectRecordEvent; r < table->size(); r += kEffectRecordBytes) {
            if ((*table)[r] != kNoEvent) events.insert((*table)[r]);
        }
    }
    return events;
}

void walkEvent(const MemoryImage& image, int event, Source& out) {
    const uint64_t row = evimage::kEventTable + uint64_t{kEventRowBytes} * static_cast<uint32_t>(event);
    if (!MemoryImage::contains(row, kEventRowBytes)) return;  // past the table: no scripts
    for (int channel = 0; channel < kEventChannels; ++channel) {
        const int script = image.read8(static_cast<uint32_t>(row) + static_cast<uint32_t>(channel));
        if (script != kNoScript) walkEventScript(image, script, out);
    }
}

// The offsets a sequence table names, and 0, which an index past its end
// reads.
std::set<uint32_t> sequenceOffsets(std::initializer_list<const std::vector<int32_t>*> tables) {
    std::set<uint32_t> offsets = {0};
    for (const std::vector<int32_t>* table : tables) {
        for (int32_t offset : *table) offsets.insert(static_cast<uint32_t>(offset) & kBankOffsetMask);
    }
    return offsets;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    const FileBuffer file(path);
    return file.found() ? std::vector<uint8_t>(file.data, file.data + file.size()) : std::vector<uint8_t>();
}

}  // namespace

void Source::addPortCommand(int command, int p1, SoundSet effectSet) {
    switch (command) {
    case soundcmd::kPlayMusic:
    case soundcmd::kPlayMusicSaving:
        add(SoundSet::kMusic, p1);
        break;
    case soundcmd::kPlayMusicVariant:
        add(SoundSet::kMusic, p1 == soundrule::kVariantRequestMusic ? soundrule::kVariantMusic : p1);
        break;
    case soundcmd::kPlayEffectChannel1:
    case soundcmd::kPlayEffectChannel2:
        add(effectSet, p1);
        break;
    default:
        break;  // fades, stops and pitch bends start no sound
    }
}

bool Source::asks(SoundSet set, int number) const {
    for (const SoundRequest& r : requests) {
        if (r.set == set && r.number == number) return true;
    }
    return false;
}

std::string bankPathOf(const SoundRequest& request) {
    const int n = request.number;
    if (request.set == SoundSet::kMusic) {
        if (n <= 0 || n >= kBgmSoundFileCount) return {};
        return SoundFile::bankPath(n, SoundFile::kMusic);
    }
    if (n < 0 || n == soundrule::kCurrentOrStop || n >= kSeSoundFileCount) return {};
    if (n >= soundrule::kRecordOnlyFirstEffect && n <= soundrule::kRecordOnlyLastEffect) return {};
    return SoundFile::bankPath(n, request.set == SoundSet::kBattleEffect ? SoundFile::kBattleEffect : SoundFile::kEffect);
}

Source menuSounds() {
    Source out{"the menus' sound kinds", {}, {}};
    for (int kind = 0; kind < kMenuSoundKinds; ++kind) {
        if (const int effect = menuSoundEffect(kind); effect >= 0) out.add(SoundSet::kEffect, effect);
    }
    return out;
}

Source sceneSounds() {
    Source out{"the scenes' own sounds", {}, {}};
    for (int music : {ClockMode::kTitleMusic, GalleryScene::kGalleryMusic, GalleryScene::kEndingMusic,
                      StaffRollScene::kStaffRollMusic, SceneSpecialEventEndingHighSpeed::kStreamMusic,
                      racesound::kRaceMusic, bevent::kOrdinaryBattleMusic, bflow::kEscapeMusic}) {
        out.add(SoundSet::kMusic, music);
    }
    out.add(SoundSet::kEffect, racesound::kBumpEffect);
    for (int effect : {bflowsound::kStartCue, bflowsound::kReadyChime, bflowsound::kVanish}) {
        out.add(SoundSet::kBattleEffect, effect);
    }
    return out;
}

Source tuneBoxTracks() {
    Source out{"the tune box's tracks", {}, {}};
    for (const SoundTestTrack& track : soundTestTrackTable) out.add(SoundSet::kMusic, track.music);
    return out;
}

Source fieldSounds(const std::string& root) {
    Source out{"the field maps' music and event scripts", {}, {}};
    const std::vector<int> maps = numberedFiles(root, "Game/field/Mapinfo", "mapinfo_", ".dat");
    if (maps.empty()) out.faults.push_back("no field map descriptions");
    for (int map : maps) {
        const MapInfo info = MapInfo::read(map);
        if ((info.music & kSilentMapMusic) == 0) out.add(SoundSet::kMusic, info.music);
        if (info.scriptNumber == MapInfo::kNoScript) continue;
        const std::string path = mapFilePath("Game/field/atel/Atel_%04d.dat", info.scriptNumber);
        const std::vector<uint8_t> script = fileBytes(path);
        if (script.empty()) {
            out.faults.push_back("map " + std::to_string(map) + " names " + path + ", which cannot be read");
            continue;
        }
        walkFieldScript(path, script, out);
    }
    return out;
}

Source worldSounds(const std::string& root) {
    Source out{"the world's event scripts", {}, {}};
    const std::vector<int> scripts = numberedFiles(root, "Game/world/esl", "Event_", ".dat");
    if (scripts.empty()) out.faults.push_back("no world event scripts");
    for (int number : scripts) {
        char path[48];
        std::snprintf(path, sizeof path, "Game/world/esl/Event_%04d.dat", number);
        walkWorldScript(path, fileBytes(path), out);
    }
    return out;
}

Source battleSounds() {
    Source out{"the battle's actions, events and messages", {}, {}};
    PlayerBattleTables party;
    MonsterBattleTables monsters;
    BattleEffectTables effects;
    loadPlayerBattleTables(party);
    loadMonsterBattleTables(monsters);
    loadBattleEffectTables(effects);
    auto image = std::make_unique<MemoryImage>();
    const std::vector<uint8_t> data = fileBytes("Game/battle/TORVAK6.BIN");
    if (data.empty()) out.faults.push_back("Game/battle/TORVAK6.BIN cannot be read");
    image->writeArea(battleimage::kBattleDataImage, battleimage::kBattleDataImageSize, data.data(), data.size());
    const std::vector<uint8_t> monsterSequences = fileBytes("Game/battle/MonSeqDat.bin");

    const SequenceSource partyBytes{*image, nullptr};
    for (uint32_t header : sequenceOffsets({&party.attackSequence, &party.techSequence, &party.itemSequence})) {
        walkSequence(partyBytes, header, effects, "party sequence at " + std::to_string(header), out);
    }
    const SequenceSource monsterBytes{*image, &monsterSequences};
    for (uint32_t header : sequenceOffsets({&monsters.attackSequence, &monsters.techSequence})) {
        walkSequence(monsterBytes, header, effects, "monster sequence at " + std::to_string(header), out);
    }
    for (int event : actionEvents(effects)) walkEvent(*image, event, out);
    for (uint32_t k = 0; k < resultimage::kMessageSoundCount; ++k) {
        const int sound = image->read8(resultimage::kMessageSounds + k);
        if (sound != kNoMessageSound) out.add(SoundSet::kBattleEffect, sound);
    }
    return out;
}

}  // namespace demosoundrequests
