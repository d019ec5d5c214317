// Work memory 0x29000-0x29FFF: battle action descriptors, circle window widths, layer scroll, display-register
// shadows; the world's sprite rings.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

// The display list at 0x29000 and its two anchors.
namespace worldimage { inline constexpr uint32_t kDisplayList = 0x29000; }

namespace battleimage { inline constexpr uint32_t kActionDescriptorFirst = 0x2918E; }  // first byte of the action descriptors the battle start clears
namespace turnimage { inline constexpr uint32_t kActionRecord = battleimage::kActionDescriptorFirst; }  // 4 bytes: kind bits | actor, number, flags, 0
// The action descriptor: flag byte | acting unit, action id, technique byte
// 3, 0; and per unit the copy taken when the unit was handled.
namespace effimage { inline constexpr uint32_t kActionDescriptor = battleimage::kActionDescriptorFirst; }
namespace effimage { inline constexpr uint32_t kActionElementByte = 0x29190; }  // the element of the acting unit's action

namespace battleai { inline constexpr uint32_t kLastHitRecords = 0x29192; }  // 4 bytes per unit: the last action that hit it
namespace turnimage { inline constexpr uint32_t kLastHitRecords = battleai::kLastHitRecords; }  // 4 bytes per unit: the last action that hit it
namespace effimage { inline constexpr uint32_t kUnitDescriptors = battleai::kLastHitRecords; }  // the action descriptors kept per unit
namespace battleimage { inline constexpr uint32_t kActionDescriptorLast = 0x291BD; }  // last byte of the action descriptors and per-unit copies the start clears
namespace worldobjectslotsplaces { inline constexpr uint32_t kLinkTemplate = 0x29400; }  // per sprite record: its starting previous and next links (words); a reset copies them
namespace worldimage { inline constexpr uint32_t kDisplayListAnchorA = 0x29500; }  // anchor of the active sprite records' ring (previous, next words); bank offset 0x9500
namespace worldimage { inline constexpr uint32_t kDisplayListAnchorB = 0x29504; }  // anchor of the free sprite records' ring (previous, next words); bank offset 0x9504

// Half-widths of the circle's rows, from the centre row upwards, and their
// count.
namespace circleimage { inline constexpr uint32_t kHalfWidths = 0x29800; }

// The relative line table: 256 (left, right) byte pairs; entry e stands
// for the screen row centre y + e - 128.
namespace circleimage { inline constexpr uint32_t kRelativeLines = 0x29900; }

namespace battleimage { inline constexpr uint32_t kBrightness = 0x29B00; }  // 0 dark - 15 full
namespace fieldimage { inline constexpr uint32_t kBattleBrightness = battleimage::kBrightness; }  // the battle's own brightness 0-15
namespace scanimage { inline constexpr uint32_t kLayer1ExtraX = 0x29B01; }  // word
namespace scanimage { inline constexpr uint32_t kLayer1ExtraY = 0x29B03; }  // word
namespace evimage { inline constexpr uint32_t kLineColourBytes = 0x29B05; }  // + 4k + 2: colour byte of line group k

// The colour gradient the effect op's sub-codes build, line by line.
namespace colourops { inline constexpr uint32_t kGradientTables = 0x29B06; }  // blue, green, red: 32 four-byte entries each

namespace bevstart { inline constexpr uint32_t kLineGroupScroll = 0x29D89; }  // the line groups' scroll words the event start sets
namespace scanimage { inline constexpr uint32_t kLineGroupScroll = bevstart::kLineGroupScroll; }  // + 4g: layer 3 x word, y word of line group g
namespace battlecompositionplaces { inline constexpr uint32_t kCompEntryTableX = bevstart::kLineGroupScroll; }  // modes 2 and 3: + 4 j
namespace battlecompositionplaces { inline constexpr uint32_t kCompEntryTableY = 0x29D8B; }  // modes 2 and 3: + 4 j: the entry's y offset word

// Display-register shadows and window settings.
namespace evimage { inline constexpr uint32_t kMainLayers = 0x29E89; }
namespace effimage { inline constexpr uint32_t kStorySourceA = evimage::kMainLayers; }  // copied, less bit 0, to story byte A when a unit leaves by the special event
namespace battlemasksplaces { inline constexpr uint32_t kMaskScreenEffectA = evimage::kMainLayers; }  // screen-effect byte A: its bit turns the masks to silhouettes
// The display shadows an event writes and their field values.
namespace battleimage { inline constexpr uint32_t kShadowBytes[6] = {0x29E89, 0x29E8A, 0x29E91, 0x29E92, 0x29E99, 0x29E9A}; }

namespace battleimage { inline constexpr uint32_t kEventMaskGate = 0x29E8A; }  // must also be set during the two gated events
namespace evimage { inline constexpr uint32_t kSubLayers = battleimage::kEventMaskGate; }  // the sub screen's layers (op 0x9E, masked by the layer mask)
namespace effimage { inline constexpr uint32_t kStorySourceB = battleimage::kEventMaskGate; }  // on map 219, copied to story byte B when a unit leaves by the special event
namespace battlemasksplaces { inline constexpr uint32_t kMaskScreenEffectB = battleimage::kEventMaskGate; }  // screen-effect byte B: its bit turns the masks to silhouettes
namespace battleobjectdrawplaces { inline constexpr uint32_t kObjScreenEffectByte = battleimage::kEventMaskGate; }  // the screen-effect cue of the object draw
namespace fieldframepaintplaces { inline constexpr uint32_t kBattleBlendMode = battleimage::kEventMaskGate; }  // 2: the battle draws some layers additively
namespace evimage { inline constexpr uint32_t kMainWindowLayers = 0x29E8B; }  // the main screen's windowed layers, set by op 0x9F; nothing reads it
namespace evimage { inline constexpr uint32_t kSubWindowLayers = 0x29E8C; }  // the sub screen's windowed layers, set by op 0xA0; nothing reads it
namespace evimage { inline constexpr uint32_t kColourMathControl = 0x29E91; }  // colour math control, set by event ops and the event start; the screen rules read it
namespace evimage { inline constexpr uint32_t kColourMathLayers = 0x29E92; }  // layers that take colour math, kept within the layer mask
namespace evimage { inline constexpr uint32_t kDisplayShadow = 0x29E99; }  // the event's display byte (0x49 at the start); bit 3 holds the colour math

// Display shadows the ops step or set.
namespace dispimage { inline constexpr uint32_t kLevelShadow = 0x29E9A; }  // high nibble a level, low nibble a mode
