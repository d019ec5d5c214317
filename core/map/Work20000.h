// Work memory 0x20000-0x20FFF: the event data copy, the character records the field scripts reach, the
// field-to-battle hand-over block, the battle work start.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace endingmachineeventplaces { inline constexpr uint32_t kMeTileBank = 0x20000; }  // the machine's tiles as the event data holds them
namespace scenespecialeventbadendplaces { inline constexpr uint32_t kBeDebrisSprites = endingmachineeventplaces::kMeTileBank; }  // per cel byte: tile word, x, y
namespace efximage { inline constexpr uint32_t kWorkRam = endingmachineeventplaces::kMeTileBank; }  // copyWordsSpread addresses are offsets in it
namespace fieldimage { inline constexpr uint32_t kScriptWork0 = endingmachineeventplaces::kMeTileBank; }  // two script work bytes cleared at map entry
namespace worldoverviewimageplaces { inline constexpr uint32_t kOvChipBank = endingmachineeventplaces::kMeTileBank; }  // chip data is read from bank 2
namespace worldperspectiveviewplaces { inline constexpr uint32_t kPvBank = endingmachineeventplaces::kMeTileBank; }  // bank 0x7E
namespace worldwindow { inline constexpr uint32_t kWorkMemory = endingmachineeventplaces::kMeTileBank; }  // bank 0x7E: a line table not "in bank 1" is read from here
// The bank the layout, the chip tables and the column buffer live in.
namespace worldscrolllayersplaces { inline constexpr uint32_t kWorkBank = endingmachineeventplaces::kMeTileBank; }
namespace worlddisplaylistplaces { inline constexpr uint32_t kDlListBank = endingmachineeventplaces::kMeTileBank; }  // image offset of bank 0x7E's window
namespace worldobjectslotsplaces { inline constexpr uint32_t kBankImage = endingmachineeventplaces::kMeTileBank; }  // image offset of bank 0x7E offset 0
namespace fieldimage { inline constexpr uint32_t kScriptWork1 = 0x20001; }  // the second script work byte; map entry clears it
namespace fieldwarp { inline constexpr uint32_t kWarpBackgroundColours = 0x20020; }  // 32 console colours (BGR555) that pulse
namespace fieldwarp { inline constexpr uint32_t kWarpObjectColours = 0x20102; }  // 15 console colours cycled with the object picture
namespace endingmachineeventplaces { inline constexpr uint32_t kMeTileCopy = 0x20200; }  // where the reordered machine tiles go

// The palette wave swaps these word pairs every eighth frame.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kWavePairs[8][2] = {{0x20228, 0x2022A}, {0x20222, 0x20224}, {0x2021A, 0x2025A}, {0x2021C, 0x2025C}, {0x20028, 0x2002A}, {0x20022, 0x20024}, {0x2001A, 0x2005A}, {0x2001C, 0x2005C}}; }
namespace bresultsop { inline constexpr uint32_t kImageBytesA = 0x20300; }  // the results image bytes A the battle work keeps
namespace bresultsop { inline constexpr uint32_t kImageBytesB = 0x20380; }  // the results image bytes B the battle work keeps

// Routine 0x8D83: a 32-byte table cleared and five start words.
namespace specialeventnativeplaces { inline constexpr uint32_t kTableClearTable = 0x203C0; }

// The console's character records: 80 bytes each from kCharaRecords.
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kCharaRecords = 0x20600; }
namespace atelwindow { inline constexpr uint32_t kWindow42Base = atelwindow::atelmemorywindowsplaces::kCharaRecords; }  // byte 0 of script memory window 42
namespace atelwindow { inline constexpr uint32_t kWindow43Base = 0x20700; }  // byte 0 of script memory window 43
namespace atelwindow { inline constexpr uint32_t kWindow44Base = 0x20800; }  // byte 0 of script memory window 44

// The learned single techs follow the seven character records: console
// bytes 0x20830-0x20836 hold each character's count of learned techs and
// 0x20837-0x2083D its learned bits, startRecord words 0-13, which 0x4C
// writes (a script teaching a tech) and the byte read of 0x48 sees as 0.
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kLearnedTechsFirst = 0x20830; }

// Bytes the byte read of 0x48 sees as 0.
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kZeroReadFirst = 0x20837; }
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kZeroReadLast = 0x2083D; }  // the last of them: the seventh character's learned-tech bits
namespace flowimage { inline constexpr uint32_t kNoRewards = 0x20880; }  // non-zero: a victory gives nothing

namespace worldimage { inline constexpr uint32_t kPartySpriteSlots = 0x20980; }  // 3 bytes: characters of the party sprites
namespace worldparty { inline constexpr uint32_t kMemberCharacters = worldimage::kPartySpriteSlots; }  // one byte per party slot, bit 7 = empty
namespace atelwindow { inline constexpr uint32_t kWindow46Base = 0x20990; }  // byte 0 of script memory window 46

namespace battleimage { inline constexpr uint32_t kSpecialFightVariant = 0x209AC; }  // which special fight: 1 and 2 change the start
// The special fight's variant, as the turn code reads it.
namespace turnimage { inline constexpr uint32_t kSpecialFightVariant = battleimage::kSpecialFightVariant; }
namespace battleimage { inline constexpr uint32_t kRandomIndex = 0x209AD; }  // the battle random index, 1-255 at set-up

// The console work-memory byte that travels with the names (bank 0x7E,
// address 0x09AE).
namespace commondatasaveplaces { inline constexpr uint32_t kImageSavedByte = 0x209AE; }
namespace serviceimage { inline constexpr uint32_t kCurrentMusic = commondatasaveplaces::kImageSavedByte; }  // the music playing now
namespace worlddispatchplaces { inline constexpr uint32_t kPartyEraByte = commondatasaveplaces::kImageSavedByte; }  // world native 7B25 sets the party's era (its music) from the scratch byte
namespace worldstart { inline constexpr uint32_t kPartyEra = commondatasaveplaces::kImageSavedByte; }  // the party's fixed music

// 16 x 16 cells of attribute grids B and C from the camera's top-left cell,
// row by row.
namespace battlefield { inline constexpr uint32_t kMapWindowB = 0x20A23; }
namespace flowimage { inline constexpr uint32_t kFieldAttributesA = battlefield::kMapWindowB; }  // 256 cells, bit 7: a cell units may ignore

namespace battlefield { inline constexpr uint32_t kMapWindowC = 0x20B23; }  // grid C of the map window copy, 16 x 16 cells
namespace flowimage { inline constexpr uint32_t kFieldAttributesB = battlefield::kMapWindowC; }  // 256 cells, bit 7: a wall
namespace atelwindow { inline constexpr uint32_t kWindow51Base = 0x20C23; }  // byte 0 of script memory window 51

// The battle parameter block: display and scroll state the field hands the battle.
namespace battlefield { inline constexpr uint32_t kPartyLayerBytes = 0x20C56; }  // three bytes: the field's layer switches per screen
namespace battlefield { inline constexpr uint32_t kParamByte59 = 0x20C59; }  // the battle hand-over clears it; nothing reads it
namespace battlefield { inline constexpr uint32_t kParamWord5A = 0x20C5A; }  // 32-bit, cleared
namespace battlefield { inline constexpr uint32_t kParamWord5E = 0x20C5E; }  // 32-bit, cleared
namespace battlefield { inline constexpr uint32_t kLayer2ScrollX = 0x20C62; }  // 16-bit: the third layer's scroll at the start
namespace battlefield { inline constexpr uint32_t kLayer2ScrollY = 0x20C64; }  // 16-bit: the third layer's y scroll at the start

namespace battlefield { inline constexpr uint32_t kMainLayers = 0x20C66; }  // the field's main-screen layer bits
namespace battleimage { inline constexpr uint32_t kFieldMainLayers = battlefield::kMainLayers; }  // the field's main-screen layers; bit 2 (here or sub) loads an event's palette animation
namespace battleimage { inline constexpr uint32_t kFieldShadowBytes[6] = {0x20C66, 0x20C67, 0x20C6A, 0x20C6B, 0x20C6E, 0x20C6F}; }  // six field display bytes an event's end copies back into the battle's display shadows

namespace battlefield { inline constexpr uint32_t kSubLayers = 0x20C67; }  // the field's sub-screen layer bits
namespace battleimage { inline constexpr uint32_t kFieldSubLayers = battlefield::kSubLayers; }  // the field's sub-screen layers; tested with the main ones for bit 2
namespace battlefield { inline constexpr uint32_t kParamByte68 = 0x20C68; }  // the battle hand-over clears it; nothing reads it
namespace battlefield { inline constexpr uint32_t kParamByte69 = 0x20C69; }  // the battle hand-over clears it; nothing reads it
namespace battlefield { inline constexpr uint32_t kParamByte6A = 0x20C6A; }  // 2 at the start

namespace battlefield { inline constexpr uint32_t kColourMathLayers = 0x20C6B; }  // the field's colour-math layers (map table byte 0x2EBDF)
namespace battleimage { inline constexpr uint32_t kFieldColourMathLayers = battlefield::kColourMathLayers; }  // bit 6 selects the second palette table row
namespace battlefield { inline constexpr uint32_t kWindowHeight = 0x20C6C; }  // PlayData's window height (224 after a map reset)
namespace battlefield { inline constexpr uint32_t kParamByte6D = 0x20C6D; }  // the battle hand-over clears it; nothing reads it
namespace battlefield { inline constexpr uint32_t kParamByte6E = 0x20C6E; }  // 9 at the start
namespace battlefield { inline constexpr uint32_t kParamByte6F = 0x20C6F; }  // the battle hand-over clears it; an event's end copies it to the display shadows

namespace battlefield { inline constexpr uint32_t kParamWord70 = 0x20C70; }  // 32-bit, cleared
// Layer scroll.
namespace scanimage { inline constexpr uint32_t kFieldLayerScroll = battlefield::kParamWord70; }  // six words: field layers 0-2, x then y

// The detached layers' fine positions (16-bit): layer 1 x, y, layer 2 x, y.
namespace battlefield { inline constexpr uint32_t kLayer1FineX = 0x20C74; }
namespace blayerscroll { inline constexpr uint32_t kFieldLayer2X = battlefield::kLayer1FineX; }  // then y, layer 3 x, y
namespace battlefield { inline constexpr uint32_t kLayer1FineY = 0x20C76; }  // 16-bit: the second layer's y during a fight, moved by its scroll speed

namespace battlefield { inline constexpr uint32_t kLayer2FineX = 0x20C78; }  // 16-bit: the third layer's x during a fight, moved by its scroll speed
// The field's layer-3 scroll words copied into every line group.
namespace bevstart { inline constexpr uint32_t kFieldLayer3Scroll = battlefield::kLayer2FineX; }  // four bytes
namespace battlefield { inline constexpr uint32_t kLayer2FineY = 0x20C7A; }  // 16-bit: the third layer's y during a fight, moved by its scroll speed
namespace battleimage { inline constexpr uint32_t kWorkClearFirst = 0x20D01; }  // the work area the reset clears
