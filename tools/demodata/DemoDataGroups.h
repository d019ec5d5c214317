// Writers of the demo data set, one per group of scenes, and the file
// helpers they share. Each returns false with error set to one line when a
// file cannot be written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

bool writeDemoBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error);
bool writeDemoText(const std::filesystem::path& path, const std::string& text, std::string* error);
// Sets whole lines (by index) of a message file, keeping the lines other
// writers put there and filling any gap with numbered demo lines.
bool setDemoMessageLines(const std::filesystem::path& path,
                         const std::vector<std::pair<size_t, std::string>>& lines, std::string* error);

// A counted table: the row count (32 bits, low byte first), then count rows
// of rowBytes; each (index, bytes) of rows fills that row from its first
// byte, zeros elsewhere.
std::vector<uint8_t> demoCountedRows(size_t count, size_t rowBytes,
                                     const std::vector<std::pair<size_t, std::vector<uint8_t>>>& rows);

// Lays bytes into image from offset at, growing the image with zeros when
// they reach past its end.
void demoPutBytes(std::vector<uint8_t>& image, size_t at, const std::vector<uint8_t>& bytes);

// Runs write once per game language, with languageIndex set to it and the
// language's folder (root / getLocalizeFolder()), up to the first failure;
// languageIndex is put back afterwards. False when a write failed.
bool forEachDemoLanguage(const std::filesystem::path& root,
                         const std::function<bool(const std::filesystem::path& localize, int language)>& write);

// A group's writer: the files of its scenes under root.
using DemoDataWriter = bool (*)(const std::filesystem::path& root, std::string* error);

// Logo, notice, movies, mode selects and the resolution scene.
bool writeFrontEndDemoData(const std::filesystem::path& root, std::string* error);
// Title scene and era select.
bool writeTitleDemoData(const std::filesystem::path& root, std::string* error);
// Gallery, licence texts, operation manual and cloud saves.
bool writeExtrasDemoData(const std::filesystem::path& root, std::string* error);
// The in-game menu and the save and load pages: place names with their era
// and the menu's texts.
bool writeMenuDemoData(const std::filesystem::path& root, std::string* error);
// The item and equipment pages: a healing item, two weapons, their texts
// and the pages' captions.
bool writeItemsDemoData(const std::filesystem::path& root, std::string* error);
// The tech and party-order pages: two healing techs of the hero, their
// texts and the pages' captions.
bool writeTechsDemoData(const std::filesystem::path& root, std::string* error);
// The shop: shop 0's goods, their prices and the shop's texts (after the
// items group, whose menu records it prices).
bool writeShopDemoData(const std::filesystem::path& root, std::string* error);
// The name entry: soft keyboard pictures, screen texts, default names.
bool writeNameEntryDemoData(const std::filesystem::path& root, std::string* error);
// The gallery pages' pictures and texts.
bool writeGalleryDemoData(const std::filesystem::path& root, std::string* error);
// The gallery's music: its pages' and its ending pages'.
bool writeGalleryMusicDemoData(const std::filesystem::path& root, std::string* error);
// The gallery's films after the attract movie: "002.dat" to "008.dat".
bool writeGalleryFilmsDemoData(const std::filesystem::path& root, std::string* error);
// The sound engine's configuration, the menu sound effects and the title
// piece, under Sound/.
bool writeSoundDemoData(const std::filesystem::path& folder, std::string* error);
// The bus graph of the sound configuration: an effect bus with a reverb and
// a pitch shift beside the master.
bool writeSoundBusDemoData(const std::filesystem::path& root, std::string* error);
// The battle interface's list frames picture (language folders).
bool writeBattleDemoData(const std::filesystem::path& root, std::string* error);
// The battle screen: background effect 0 and the vanish pattern.
bool writeBattleScreenDemoData(const std::filesystem::path& root, std::string* error);
// The battle event the mite's tech plays: event 0's table row and script in
// the battle data image, with the party's sequence and the animation index.
bool writeBattleEventDemoData(const std::filesystem::path& root, std::string* error);
// The fight's action sequences: the mite's sequence and the tables that lead
// every action to its sequence and its animation index.
bool writeBattleSequenceDemoData(const std::filesystem::path& root, std::string* error);
// The demo fight's foe: the mite's hit points and stats, its AI script and
// its tech's damage.
bool writeBattleFoeDemoData(const std::filesystem::path& root, std::string* error);
// What the fight gives: the mite's experience and money, and the results'
// texts.
bool writeBattleRewardsDemoData(const std::filesystem::path& root, std::string* error);
// The battle's own sprite sheet: the target pointers and the member's mark.
bool writeBattleSheetDemoData(const std::filesystem::path& root, std::string* error);
// The battle interface's words, the mite's name and the fight's other
// battle lines.
bool writeBattleTextsDemoData(const std::filesystem::path& root, std::string* error);
// The ordinary battle music, under Sound/.
bool writeBattleMusicDemoData(const std::filesystem::path& root, std::string* error);
// The battle's start cue, ready chime and vanish sound, and the music after
// the party's fall, under Sound/.
bool writeBattleSoundDemoData(const std::filesystem::path& root, std::string* error);
// The attract movie "001.dat".
bool writeMovieDemoData(const std::filesystem::path& root, std::string* error);

// The settings screens: row, category and dialog texts.
bool writeSettingsDemoData(const std::filesystem::path& root, std::string* error);

// The field scene: its menu button label.
bool writeFieldDemoData(const std::filesystem::path& root, std::string* error);
// The event scripts of the demo's field maps.
bool writeFieldScriptDemoData(const std::filesystem::path& root, std::string* error);
// The field maps: the files of the first map and the palette animation set.
bool writeFieldMapDemoData(const std::filesystem::path& root, std::string* error);
// The field sprites: the walking figures of Pell and Dov (party characters
// 0 and 1) and of the bramble mite (character file 100).
bool writeFieldSpriteDemoData(const std::filesystem::path& root, std::string* error);
// The field's common files: the console data block, the staff font and the
// demo map's music.
bool writeFieldCommonDemoData(const std::filesystem::path& root, std::string* error);

// The world map: world 0's map files and pictures, an island with one road,
// and the names of its two places.
bool writeWorldDemoData(const std::filesystem::path& root, std::string* error);
// World 0's event script and event table: a fade-in, the party's objects,
// then a counter in its object; the places and the waymark's event.
bool writeWorldScriptDemoData(const std::filesystem::path& root, std::string* error);
// The world's walking party: the party figure picture (the leader and Dov),
// the walk and stand animations with their frames, and world 0's tile
// attributes (the sea blocks, the places and the waymark are event tiles).
bool writeWorldPlayerDemoData(const std::filesystem::path& root, std::string* error);
// The world's music, started by world 0's script.
bool writeWorldMusicDemoData(const std::filesystem::path& root, std::string* error);

// Cinder Ford (field map 2): its map files, its event script (the bell's
// keeper, the lamps along the river, the ferryman) and its sounds.
bool writeFordMapDemoData(const std::filesystem::path& root, std::string* error);
bool writeFordScriptDemoData(const std::filesystem::path& root, std::string* error);
bool writeFordSoundDemoData(const std::filesystem::path& root, std::string* error);

// The cottage's store room (field map 3), behind the cottage's east door:
// its map files and its event script (the party's bodies).
bool writeStoreRoomDemoData(const std::filesystem::path& root, std::string* error);

// The race event: its engine lists (patched into the shared event file),
// the course, the start line's pattern and the backdrops.
bool writeRaceDemoData(const std::filesystem::path& root, std::string* error);

// The way to an ending: the high-speed ending's event data, the staff roll's
// text and pictures, the clear-result texts.
bool writeEndingDemoData(const std::filesystem::path& root, std::string* error);
// The ending watched again from the gallery: its field map (593) and script,
// which ring the bell, light the lamps and start the ending.
bool writeEndingReplayDemoData(const std::filesystem::path& root, std::string* error);
// The race's, the high-speed ending's and the staff roll's music.
bool writeEventMusicDemoData(const std::filesystem::path& root, std::string* error);
// The race's bump of the boats.
bool writeRaceSoundDemoData(const std::filesystem::path& root, std::string* error);
// The tune box's airs for the tracks no other group gives music.
bool writeTuneBoxDemoData(const std::filesystem::path& root, std::string* error);

// The label font of the Western languages and its copyright notice.
bool writeFontDemoData(const std::filesystem::path& root, std::string* error);

struct DemoDataGroup {
    const char* name;
    DemoDataWriter write;
};

// The group writers in the order writeDemoData runs them, after the shared
// files (shaders, zero tables, interface pictures, two lines in every message
// file) and before the achievement table. A writer may replace what the
// shared part or an earlier group wrote (a zero table it fills, a message
// line). A new group adds its DemoData<Group>.cpp, its declaration above and
// one row here.
inline constexpr DemoDataGroup kDemoDataGroups[] = {
    {"font", writeFontDemoData},
    {"front end", writeFrontEndDemoData},
    {"title", writeTitleDemoData},
    {"extras", writeExtrasDemoData},
    {"menu", writeMenuDemoData},
    {"items", writeItemsDemoData},
    {"techs", writeTechsDemoData},
    {"shop", writeShopDemoData},
    {"name entry", writeNameEntryDemoData},
    {"gallery", writeGalleryDemoData},
    {"gallery music", writeGalleryMusicDemoData},
    {"settings", writeSettingsDemoData},
    {"sound", writeSoundDemoData},
    {"sound buses", writeSoundBusDemoData},
    {"field", writeFieldDemoData},
    {"field scripts", writeFieldScriptDemoData},
    {"field map", writeFieldMapDemoData},
    {"field sprites", writeFieldSpriteDemoData},
    {"field common", writeFieldCommonDemoData},
    {"movie", writeMovieDemoData},
    {"gallery films", writeGalleryFilmsDemoData},
    {"battle", writeBattleDemoData},
    {"battle screen", writeBattleScreenDemoData},
    {"battle event", writeBattleEventDemoData},
    {"battle sequences", writeBattleSequenceDemoData},
    {"battle foe", writeBattleFoeDemoData},
    {"battle rewards", writeBattleRewardsDemoData},
    {"battle sheet", writeBattleSheetDemoData},
    {"battle texts", writeBattleTextsDemoData},
    {"battle music", writeBattleMusicDemoData},
    {"battle sounds", writeBattleSoundDemoData},
    {"world", writeWorldDemoData},
    {"world scripts", writeWorldScriptDemoData},
    {"world player", writeWorldPlayerDemoData},
    {"world music", writeWorldMusicDemoData},
    {"ford map", writeFordMapDemoData},
    {"ford script", writeFordScriptDemoData},
    {"ford sound", writeFordSoundDemoData},
    {"store room", writeStoreRoomDemoData},
    // The ending writes the shared event file whole; the race patches its
    // lists into it afterwards.
    {"ending", writeEndingDemoData},
    {"ending replay", writeEndingReplayDemoData},
    {"race", writeRaceDemoData},
    {"event music", writeEventMusicDemoData},
    {"race sounds", writeRaceSoundDemoData},
    // The tune box fills the tracks that the groups above left without
    // music: it runs after every group that writes music.
    {"tune box", writeTuneBoxDemoData},
};
