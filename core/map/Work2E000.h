// Work memory 0x2E000-0x2E7FF: the direct page and scratch of the translated routines (each reuses these bytes its
// own way); the world's and the field's state.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace specialevent { inline constexpr uint32_t kEngineArea = 0x2E000; }  // the engine page: list commands write its bytes and words by offset; cleared at the start
namespace specialevent { inline constexpr uint32_t kDoneWord = specialevent::kEngineArea; }  // non-zero ends the event
// The emulated direct page: work bytes of the translated routines that the
// frame interrupt saves and puts back around its own work.
namespace battleimage { inline constexpr uint32_t kDirectPage = specialevent::kEngineArea; }
namespace battleai { inline constexpr uint32_t kShiftCount = specialevent::kEngineArea; }  // the mask routines' shift count, left 0
namespace efximage { inline constexpr uint32_t kPokeDirectPage = specialevent::kEngineArea; }  // op 0xF9: console addresses below 0x2000
namespace flowimage { inline constexpr uint32_t kEscapeStepCounter = specialevent::kEngineArea; }  // the eight frame steps of an escape
// Party commands and target resolution (direct-page work bytes).
namespace flowimage { inline constexpr uint32_t kWorkA = specialevent::kEngineArea; }  // item id / target type / combination slot 1's unit
// The party preparation's technique member index.
namespace effimage { inline constexpr uint32_t kMemberIndex = specialevent::kEngineArea; }
namespace effimage { inline constexpr uint32_t kDrainAmount = specialevent::kEngineArea; }  // word
namespace motionimage { inline constexpr uint32_t kAmplitude = specialevent::kEngineArea; }  // byte: the radius sineTimesAmplitude scales the sine by
// Scratch cells the translated routines pass values through.
namespace worldimage { inline constexpr uint32_t kScratch0 = specialevent::kEngineArea; }
// Work words of the perspective update.
namespace worldview { inline constexpr uint32_t kCosMagnitude = specialevent::kEngineArea; }  // later A of the centre offset
namespace worldscrolllayersplaces { inline constexpr uint32_t kScrollLayer = specialevent::kEngineArea; }  // u16, low two bits: the layer
// Working words of the display-list emitter.
namespace worlddisplaylistplaces { inline constexpr uint32_t kDlPieceCount = specialevent::kEngineArea; }  // u16 pieces left
namespace worldobj { inline constexpr uint32_t kWorkBase = specialevent::kEngineArea; }  // image offset X is relative to
// Where a step hands its layer and pixels to the layer scroll.
namespace worldobjectstepsplaces { inline constexpr uint32_t kOsStepLayer = specialevent::kEngineArea; }
namespace worldparty { inline constexpr uint32_t kProbeKey = specialevent::kEngineArea; }  // u16 (x >> 4) | ((y >> 4) << 8)
// Direct-page cells of the drawer: centre, size, and the per-line slots.
namespace worldselect { inline constexpr uint32_t kCentreX = specialevent::kEngineArea; }
namespace worldselect { inline constexpr uint32_t kLineSlots = specialevent::kEngineArea; }  // three words: edge x per active edge
namespace worldevent::worldeventopsmapplaces { inline constexpr uint32_t kEmHeldA = specialevent::kEngineArea; }  // byte: a map op's operand: the event record number, the copy width or the layer
// The global variables of the scripts: g[a] is the byte at kGlobalBase + a.
namespace worldscript { inline constexpr uint32_t kGlobalBase = specialevent::kEngineArea; }
namespace atelwindow { inline constexpr uint32_t kWindow00Base = specialevent::kEngineArea; }  // byte 0 of script memory window 0

namespace worldimage { inline constexpr uint32_t kScratch1 = 0x2E001; }  // byte: the tile row handed to the tile lookups and the rectangle test
namespace worldstart { inline constexpr uint32_t kSpawnScriptBank = worldimage::kScratch1; }  // byte: its image bank
namespace worldscrolllayersplaces { inline constexpr uint32_t kScrollAmount = worldimage::kScratch1; }  // signed pixels to move
namespace worldobjectstepsplaces { inline constexpr uint32_t kOsStepPixels = worldimage::kScratch1; }  // byte: the signed pixels a step hands to the layer scroll (kScrollAmount)
namespace worldselect { inline constexpr uint32_t kCentreY = worldimage::kScratch1; }  // byte: the selection pointer's centre row, set each draw; nothing reads it back
namespace worldevent::worldeventopsmapplaces { inline constexpr uint32_t kEmHeldB = worldimage::kScratch1; }  // byte: the cell copy's height; 0 for an event-record switch

namespace specialeventdriverplaces { inline constexpr uint32_t kInputDirectionsWord = 0x2E002; }  // word: this frame's pad directions, set before the object routines run
// Pad words: the direction bits delayed through three words (bit 15 of the
// last asks to end the race after the finish).
namespace raceaddr { inline constexpr uint32_t kPadNow = specialeventdriverplaces::kInputDirectionsWord; }
namespace flowimage { inline constexpr uint32_t kWorkB = specialeventdriverplaces::kInputDirectionsWord; }  // combination slot 2's unit
namespace motionimage { inline constexpr uint32_t kSignedSine = specialeventdriverplaces::kInputDirectionsWord; }  // word
namespace worldimage { inline constexpr uint32_t kScratch2 = specialeventdriverplaces::kInputDirectionsWord; }  // byte: the rectangle test's first row; the tile lookup's half-column bit
namespace worldview { inline constexpr uint32_t kSinMagnitude = specialeventdriverplaces::kInputDirectionsWord; }  // later B
namespace worldscrolllayersplaces { inline constexpr uint32_t kRedrawColumnsLeft = specialeventdriverplaces::kInputDirectionsWord; }  // word: chip columns the layer redraw has still to build (18 down to 1)
namespace worlddisplaylistplaces { inline constexpr uint32_t kDlEntryAttributes = specialeventdriverplaces::kInputDirectionsWord; }  // word: the entry's flip and palette bits, put on each piece's tile
namespace worldimage { inline constexpr uint32_t kScratch3 = 0x2E003; }  // byte: the rectangle test's end row; the tile lookup's half-row bit

namespace raceaddr { inline constexpr uint32_t kPadNext = 0x2E004; }  // pad word: next frame's directions
namespace flowimage { inline constexpr uint32_t kWorkC = raceaddr::kPadNext; }  // party-side scan end / combination slot 3's unit
namespace motionimage { inline constexpr uint32_t kSineProduct = raceaddr::kPadNext; }  // three bytes
namespace worldimage { inline constexpr uint32_t kScratch4 = raceaddr::kPadNext; }  // byte: the rectangle test's first column (the tile lookup clears the word)
namespace worldview { inline constexpr uint32_t kScaleC = raceaddr::kPadNext; }  // word: parameter C of the line being built: minus the sine width over distance 2
namespace worldscrolllayersplaces { inline constexpr uint32_t kRedrawRowOffset = raceaddr::kPadNext; }  // u16 chip row * 96

namespace worldimage { inline constexpr uint32_t kScratch5 = 0x2E005; }  // byte: the rectangle test's end column
namespace worldparty { inline constexpr uint32_t kScanColumn = worldimage::kScratch5; }  // byte: the follower route scan's cursor column

namespace raceaddr { inline constexpr uint32_t kPadDelayed = 0x2E006; }  // pad word: the directions two frames back (the end key)
namespace flowimage { inline constexpr uint32_t kWorkD = raceaddr::kPadDelayed; }  // preferred target
namespace flowimage { inline constexpr uint32_t kItemNameId = raceaddr::kPadDelayed; }  // word: the item a steal or drop obtained
namespace effimage { inline constexpr uint32_t kStolenItem = raceaddr::kPadDelayed; }  // word: the item a steal obtained
namespace worldimage { inline constexpr uint32_t kScratch6 = raceaddr::kPadDelayed; }  // byte: the rectangle test's outcode, 0 when the point is inside
namespace worldview { inline constexpr uint32_t kScaleD = raceaddr::kPadDelayed; }  // word: parameter D of the line being built: the cosine width over distance 2
namespace worldscrolllayersplaces { inline constexpr uint32_t kRedrawBufferOffset = raceaddr::kPadDelayed; }  // u16 offset in the column buffer
namespace worlddisplaylistplaces { inline constexpr uint32_t kDlEntryBase = raceaddr::kPadDelayed; }  // word: the entry's first tile, added to each piece's tile number
namespace worldparty { inline constexpr uint32_t kScanRow = raceaddr::kPadDelayed; }  // byte: the follower route scan's cursor row

namespace worldparty { inline constexpr uint32_t kScanEnd = 0x2E007; }  // byte: the column or row the follower route scan runs to
// multiplySigned: signed byte m, signed word n, signed 24-bit product.
namespace worldselect { inline constexpr uint32_t kMulByte = worldparty::kScanEnd; }

namespace specialevent { inline constexpr uint32_t kFrameCounterWord = 0x2E008; }  // counted up once a frame; the view and wave routines pace themselves on it
namespace battleai { inline constexpr uint32_t kWorkByte8 = specialevent::kFrameCounterWord; }  // op 0x0A keeps the chosen unit byte here
namespace flowimage { inline constexpr uint32_t kWorkE = specialevent::kFrameCounterWord; }  // area parameter
namespace worldimage { inline constexpr uint32_t kPointX = specialevent::kFrameCounterWord; }  // u16 object X for angle and box tests
namespace worldstart { inline constexpr uint32_t kSpawnRoutine = specialevent::kFrameCounterWord; }  // u16 routine id of the object being spawned
namespace worldview { inline constexpr uint32_t kWidthCos = specialevent::kFrameCounterWord; }  // word: the view angle's cosine, without its sign, times the zoom
namespace worldscrolllayersplaces { inline constexpr uint32_t kRedrawStartColumn = specialevent::kFrameCounterWord; }  // u16 chip column of the redraw
// Path planner cells.
namespace worldparty { inline constexpr uint32_t kPlanObjectColumn = specialevent::kFrameCounterWord; }
namespace worldselect { inline constexpr uint32_t kSizeA = specialevent::kFrameCounterWord; }  // word: the selection pointer's size, set each draw; nothing reads it back

namespace battleai { inline constexpr uint32_t kWorkByte9 = 0x2E009; }  // cleared when op 0x22 ends
namespace worldparty { inline constexpr uint32_t kPlanTargetColumn = battleai::kWorkByte9; }  // byte: the tile column the follower plans a route to (leader or trail point)

namespace battleai { inline constexpr uint32_t kWorkWordA = 0x2E00A; }  // cleared per monster; a counter or an offset
namespace flowimage { inline constexpr uint32_t kSideFlag = battleai::kWorkWordA; }  // byte: the side argument the area steps hand on (areaSide), set per target type
namespace turnimage { inline constexpr uint32_t kBranchDraw = battleai::kWorkWordA; }  // the draw of a random branch
namespace effimage { inline constexpr uint32_t kSideWord = battleai::kWorkWordA; }  // cleared by the attack power; the added status mark
namespace worldimage { inline constexpr uint32_t kPointY = battleai::kWorkWordA; }  // u16 object Y
namespace worldstart { inline constexpr uint32_t kSpawnScriptOffset = battleai::kWorkWordA; }  // u16 script offset of a script object
namespace worldview { inline constexpr uint32_t kWidthSin = battleai::kWorkWordA; }  // word: the view angle's sine, without its sign, times the zoom
namespace worldscrolllayersplaces { inline constexpr uint32_t kRedrawStartRow = battleai::kWorkWordA; }  // u16 chip row of the redraw
namespace worldparty { inline constexpr uint32_t kPlanObjectRow = battleai::kWorkWordA; }  // byte: the follower's own tile row for the route planner
namespace worldselect { inline constexpr uint32_t kSizeB = battleai::kWorkWordA; }  // word: a second copy of the pointer's size; nothing reads it back
namespace worldparty { inline constexpr uint32_t kPlanTargetRow = 0x2E00B; }  // byte: the tile row the follower plans a route to

namespace flowimage { inline constexpr uint32_t kWorkF = 0x2E00C; }  // area id / acting unit
// Direct-page work places.
namespace turnimage { inline constexpr uint32_t kWorkSlot = flowimage::kWorkF; }  // word: the slot an attack is prepared for
namespace resultimage { inline constexpr uint32_t kReactingRecord = flowimage::kWorkF; }  // word: the reacting member's record offset
namespace worldimage { inline constexpr uint32_t kTargetPointX = flowimage::kWorkF; }  // u16 target X
namespace worldview { inline constexpr uint32_t kDistance1 = flowimage::kWorkF; }  // later the centre offset X
namespace worldscrolllayersplaces { inline constexpr uint32_t kRedrawPixelX = flowimage::kWorkF; }  // u16 tile-map pixel column
namespace worlddisplaylistplaces { inline constexpr uint32_t kDlOriginX = flowimage::kWorkF; }  // word: the entry's screen x the piece offsets add to; nothing reads it back

namespace rush { inline constexpr uint32_t kCeilingCountWord = 0x2E00E; }  // word: counts the ceiling passes of the cockpit perspective; nothing reads it
namespace battleai { inline constexpr uint32_t kWorkCandidate = rush::kCeilingCountWord; }  // candidate monster unit, or the monster's unit
namespace flowimage { inline constexpr uint32_t kAreaFlag = rush::kCeilingCountWord; }  // byte: the area step's flag bit (1 or 0), handed on as areaToTarget
namespace turnimage { inline constexpr uint32_t kWorkKind = rush::kCeilingCountWord; }  // the mapped kind or number; the HP mode of a summon
namespace turnimage { inline constexpr uint32_t kRecordOffset = rush::kCeilingCountWord; }  // the current action's result record offset
// Result record offsets (a byte, the high byte 0).
namespace effimage { inline constexpr uint32_t kTargetRecordOffset = rush::kCeilingCountWord; }
namespace effimage { inline constexpr uint32_t kTargetStatusByte = rush::kCeilingCountWord; }  // the target's status byte while a step reads it
                                                                                               // at kTargetRecordOffset
namespace worldimage { inline constexpr uint32_t kTargetPointY = rush::kCeilingCountWord; }  // u16 target Y
namespace worldview { inline constexpr uint32_t kDistance2 = rush::kCeilingCountWord; }  // later the centre offset Y
namespace worldscrolllayersplaces { inline constexpr uint32_t kScrollLayerOffset = rush::kCeilingCountWord; }  // u16 2 * (layer - 1)
namespace worldscrolllayersplaces { inline constexpr uint32_t kRedrawPixelY = rush::kCeilingCountWord; }  // u16 tile-map pixel row
namespace worlddisplaylistplaces { inline constexpr uint32_t kDlOriginY = rush::kCeilingCountWord; }  // word: the entry's screen y the piece offsets add to; nothing reads it back
namespace worldparty { inline constexpr uint32_t kRouteBits = rush::kCeilingCountWord; }  // byte: blocked bits of the follower's two L-shaped routes; 0: both free
namespace worldselect { inline constexpr uint32_t kMulWord = rush::kCeilingCountWord; }  // word: multiplySigned's signed factor n, left as its magnitude

namespace specialeventtextroutinesplaces { inline constexpr uint32_t kObjectBaseByte = 0x2E010; }  // byte: where the scroll set-up starts the sprite-table writes
namespace flowimage { inline constexpr uint32_t kMonsterScanEnd = specialeventtextroutinesplaces::kObjectBaseByte; }  // also the next area step record
namespace turnimage { inline constexpr uint32_t kActorRecord = specialeventtextroutinesplaces::kObjectBaseByte; }  // record offset of the unit a timer event handles
namespace effimage { inline constexpr uint32_t kActorRecordOffset = specialeventtextroutinesplaces::kObjectBaseByte; }  // word: the acting unit's result-record offset (the high byte 0)
namespace worldimage { inline constexpr uint32_t kLayoutPointer = specialeventtextroutinesplaces::kObjectBaseByte; }  // 24-bit pointer to the tile layout
// Overview sources: 24-bit map-row pointers of layout layers 1 and 2 and
// the 24-bit chip-definition bases of the two layers.
namespace worldview { inline constexpr uint32_t kRowPointer1 = specialeventtextroutinesplaces::kObjectBaseByte; }
namespace worldview { inline constexpr uint32_t kQuadrant = specialeventtextroutinesplaces::kObjectBaseByte; }  // byte: the angle's cos and sin sign bits; later a word of the four scales' sign bits
namespace worldscrolllayersplaces { inline constexpr uint32_t kScrollTable0 = specialeventtextroutinesplaces::kObjectBaseByte; }  // word: the layer's chip table (scroll) or tile map (redraw); nothing reads it
namespace worlddisplaylistplaces { inline constexpr uint32_t kDlWalkEntry = specialeventtextroutinesplaces::kObjectBaseByte; }  // u16 entry being emitted
// The overlap tests' pointers to the two extent records (offset word, bank).
namespace worldmoveobjectplaces { inline constexpr uint32_t kMoExtentP = specialeventtextroutinesplaces::kObjectBaseByte; }
namespace worldselect { inline constexpr uint32_t kTablePointer = specialeventtextroutinesplaces::kObjectBaseByte; }  // 24-bit pointer the lookup leaves
// Pointers the cell routines leave behind: offset word, then bank byte.
namespace worldevent::worldeventopsmapplaces { inline constexpr uint32_t kEmCellPointer = specialeventtextroutinesplaces::kObjectBaseByte; }
namespace specialevent { inline constexpr uint32_t kSpriteCountWord = 0x2E011; }  // sprite-table offset reached this frame

// The shape being ordered: (x0, y0, x1, y1, x2, y2, x3, y3).
namespace efximage { inline constexpr uint32_t kWorkVertices = 0x2E012; }
namespace flowimage { inline constexpr uint32_t kAreaStep = efximage::kWorkVertices; }  // byte: the number of the area step being run, 0 before the first
namespace turnimage { inline constexpr uint32_t kWorkTech = efximage::kWorkVertices; }  // word: the tech a summon or spawn shows
namespace turnimage { inline constexpr uint32_t kRepeatCount = efximage::kWorkVertices; }  // the passes left of a repeated choice
namespace resultimage { inline constexpr uint32_t kControlledUnit = efximage::kWorkVertices; }  // word: the unit under a controlling status
namespace worldview { inline constexpr uint32_t kLineCounter = efximage::kWorkVertices; }  // byte: the 112 line entries while they are built, 0 once done; nothing reads it

namespace specialevent { inline constexpr uint32_t kHighTableWord = 0x2E013; }  // data-bank address of the high-table byte
namespace worldimage { inline constexpr uint32_t kAttributePointer = specialevent::kHighTableWord; }  // 24-bit pointer to the tile attributes
namespace worldview { inline constexpr uint32_t kRowPointer2 = specialevent::kHighTableWord; }  // three bytes: layout layer 2's row pointer the overview picture walks
namespace worldscrolllayersplaces { inline constexpr uint32_t kScrollTable1 = specialevent::kHighTableWord; }  // word: the scrolled layer's layout offset; nothing reads it back
namespace worlddisplaylistplaces { inline constexpr uint32_t kDlSizeFlag = specialevent::kHighTableWord; }  // byte: 1 when the entry's pieces are large sprites; nothing reads it back
namespace worldmoveobjectplaces { inline constexpr uint32_t kMoExtentQ = specialevent::kHighTableWord; }  // three bytes: the overlap test's pointer to the second extent record
namespace worldevent::worldeventopsmapplaces { inline constexpr uint32_t kEmSecondPointer = specialevent::kHighTableWord; }  // three bytes: where a cell copy writes to (offset, bank 2); nothing reads it back

namespace flowimage { inline constexpr uint32_t kAreaStepsLeft = 0x2E014; }  // byte: the steps of the action's area set; nothing reads it back
namespace turnimage { inline constexpr uint32_t kMemberNumber = flowimage::kAreaStepsLeft; }  // word: the member handed to the battle routines
namespace resultimage { inline constexpr uint32_t kCancelMember = flowimage::kAreaStepsLeft; }  // word: the member whose command is cancelled
namespace worldscrolllayersplaces { inline constexpr uint32_t kRedrawChipTable = flowimage::kAreaStepsLeft; }  // word: the redrawn layer's chip-table offset; nothing reads it back

// The cursor where the text writer and the sprite placers put the next
// sprite (column and row words, screen pixels); the roll marker and the
// planet of the fall leave their place here too.
namespace specialevent { inline constexpr uint32_t kCursorColumnWord = 0x2E015; }
namespace raceaddr { inline constexpr uint32_t kMarkerScratchX = specialevent::kCursorColumnWord; }  // the map marker x being placed

namespace battleimage { inline constexpr uint32_t kActionScratchFirst = 0x2E016; }  // first of the work bytes the battle start clears (to kActionScratchLast)
// The handlers' work words.
namespace effimage { inline constexpr uint32_t kWorkA = battleimage::kActionScratchFirst; }  // guard result / hit rating / formula / attack power / status mode / heal base
namespace worldview { inline constexpr uint32_t kChipBase1 = battleimage::kActionScratchFirst; }  // word: layer 1's chip-definition base for the overview picture
namespace worldview { inline constexpr uint32_t kTiltStep = battleimage::kActionScratchFirst; }  // word: how much both distances grow from one line entry to the next
namespace worldscrolllayersplaces { inline constexpr uint32_t kScrollTable2 = battleimage::kActionScratchFirst; }  // word: the layer's tile map (scroll) or layout (redraw); nothing reads it
namespace worldselect { inline constexpr uint32_t kLineTablePointer = battleimage::kActionScratchFirst; }  // u16 the buffer being drawn

namespace specialevent { inline constexpr uint32_t kCursorRowWord = 0x2E017; }  // the text cursor row (the ending roll marker row)
namespace raceaddr { inline constexpr uint32_t kMarkerScratchY = specialevent::kCursorRowWord; }  // the map marker y being placed

namespace effimage { inline constexpr uint32_t kWorkB = 0x2E018; }  // evade rating / roll / defence / status bits / heal multiplier
namespace worldscrolllayersplaces { inline constexpr uint32_t kRedrawLayoutColumn = effimage::kWorkB; }  // u16 layout offset of the chip column
namespace worldselect { inline constexpr uint32_t kLineTableBankCell = effimage::kWorkB; }  // bank byte of the drawer's long pointer

namespace worldview { inline constexpr uint32_t kChipBase2 = 0x2E019; }  // word: layer 2's chip-definition base for the overview picture
namespace worldselect { inline constexpr uint32_t kMulProduct = worldview::kChipBase2; }  // word: multiplySigned's signed product, low word

namespace scanimage { inline constexpr uint32_t kLineOffsetEnableCopies = 0x2E01A; }  // three words
namespace effimage { inline constexpr uint32_t kWorkC = scanimage::kLineOffsetEnableCopies; }  // miss code / restore flags / drain kind / chance result / lines to merge
namespace effimage { inline constexpr uint32_t kMergeCount = scanimage::kLineOffsetEnableCopies; }  // at kWorkC
namespace worldselect { inline constexpr uint32_t kMulProductHigh = 0x2E01B; }  // byte: multiplySigned's product, high byte

namespace effimage { inline constexpr uint32_t kWorkD = 0x2E01C; }  // 1 when a guard blocked / special parameter 1
namespace worldimage { inline constexpr uint32_t kBrightnessShadowA = effimage::kWorkD; }  // byte: the display-off bit (0x80) put on the brightness register each frame
namespace worldstartplaces { inline constexpr uint32_t kShadowBlank = effimage::kWorkD; }  // byte: the start turns the display off here (kBrightnessShadowA)
namespace worldimage { inline constexpr uint32_t kBrightnessShadowB = 0x2E01D; }  // byte: the screen brightness 0-15 the fades move; the frame sends it on

namespace effimage { inline constexpr uint32_t kWorkE = 0x2E01E; }  // special parameter 2 / drain bits
namespace worldimage { inline constexpr uint32_t kBgModeShadow = effimage::kWorkE; }  // byte: the background mode sent each frame (7: the tilted view)
namespace worldstartplaces { inline constexpr uint32_t kShadowBgMode = effimage::kWorkE; }  // byte: the start's background mode (kBgModeShadow)

// The whirlpool's rotation matrix A-D (A the zoomed cosine), then its centre and
// origin words; nothing reads them back.
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpMatrixA = 0x2E01F; }
namespace worldimage { inline constexpr uint32_t kMosaicShadow = specialeventwhirlpoolroutinesplaces::kWpMatrixA; }  // byte: the mosaic setting sent to its register each frame

namespace efximage { inline constexpr uint32_t kOrderFlag = 0x2E020; }  // cleared before each triangle is ordered
namespace effimage { inline constexpr uint32_t kWorkF = efximage::kOrderFlag; }  // special routine number
namespace worldimage { inline constexpr uint32_t kLayer1ScrollX = efximage::kOrderFlag; }  // u16; camera X outside world 5
namespace worldview { inline constexpr uint32_t kScrollX = efximage::kOrderFlag; }  // word: the tilted view's layer-1 scroll x: the rotation centre less 128
namespace worldscrolllayersplaces { inline constexpr uint32_t kLayerPixelColumn = efximage::kOrderFlag; }  // u16 + offset: 0..1535

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpMatrixB = 0x2E021; }  // word: the whirlpool's matrix B, the zoomed sine; nothing reads it back
namespace endingmachineeventplaces { inline constexpr uint32_t kMeSwapByte = specialeventwhirlpoolroutinesplaces::kWpMatrixB; }  // set when the machine swaps its tiles; cleared once done
namespace rush { inline constexpr uint32_t kSetupDoneWord = specialeventwhirlpoolroutinesplaces::kWpMatrixB; }  // raised by the set-up, cleared by routine 2
namespace battleimage { inline constexpr uint32_t kActionScratchLast = specialeventwhirlpoolroutinesplaces::kWpMatrixB; }  // last of the work bytes the battle start clears (from kActionScratchFirst)
namespace efximage { inline constexpr uint32_t kWorkScale = specialeventwhirlpoolroutinesplaces::kWpMatrixB; }  // word

namespace turnimage { inline constexpr uint32_t kReadyUnit = 0x2E022; }  // word: the unit whose turn timer ran out
namespace worldimage { inline constexpr uint32_t kLayer2ScrollX = turnimage::kReadyUnit; }  // u16; camera X in world 5

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpMatrixC = 0x2E023; }  // word: the whirlpool's matrix C, minus the zoomed sine; nothing reads it back
namespace efximage { inline constexpr uint32_t kPointA = specialeventwhirlpoolroutinesplaces::kWpMatrixC; }  // x, y of the point looked from
namespace efximage { inline constexpr uint32_t kDividend = specialeventwhirlpoolroutinesplaces::kWpMatrixC; }  // word (multiply8by16: the byte factor)

// Cleared by the battle start as it takes the party in.
namespace battleimage { inline constexpr uint32_t kParticipantScratch = 0x2E024; }
namespace battleai { inline constexpr uint32_t kPartyWiped = battleimage::kParticipantScratch; }  // 1 when no party member is present
namespace flowimage { inline constexpr uint32_t kEscapeSucceeded = battleimage::kParticipantScratch; }  // the party's escape action worked
namespace turnimage { inline constexpr uint32_t kPartyGone = battleimage::kParticipantScratch; }  // 1 once no member is left (the flow's defeat ending)
namespace worldscrolltasksplaces { inline constexpr uint32_t kScFarScrollX = battleimage::kParticipantScratch; }  // word: the third (weather) layer's scroll x the drift and pan tasks move
namespace worldobjectstepsplaces { inline constexpr uint32_t kOsThirdLayerX = battleimage::kParticipantScratch; }  // word: the third layer's scroll x; a map step moves it along unless held
// driftLayer3: the third layer's scroll, the leader's pending move, and
// the drift's acceleration per step (16.16).
namespace worldeventnativemotionplaces { inline constexpr uint32_t kNmLayer3ScrollX = battleimage::kParticipantScratch; }

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpMatrixD = 0x2E025; }  // word: the whirlpool's matrix D, the zoomed cosine; nothing reads it back
// The random routines and the long division.
namespace battleimage { inline constexpr uint32_t kRandomLow = specialeventwhirlpoolroutinesplaces::kWpMatrixD; }
namespace efximage { inline constexpr uint32_t kPointB = specialeventwhirlpoolroutinesplaces::kWpMatrixD; }  // x, y of the point looked at
namespace efximage { inline constexpr uint32_t kDivisor = specialeventwhirlpoolroutinesplaces::kWpMatrixD; }  // word (multiply8by16: the word factor)

namespace battleimage { inline constexpr uint32_t kRandomIndexByte = 0x2E026; }  // index of the random walk, also an event-script work byte
namespace flowimage { inline constexpr uint32_t kSavedRandomIndex = battleimage::kRandomIndexByte; }  // byte: the random walk's index at the set-up, put back when the battle ends
namespace worldimage { inline constexpr uint32_t kLayer1ScrollY = battleimage::kRandomIndexByte; }  // u16; camera Y outside world 5
namespace worldview { inline constexpr uint32_t kScrollY = battleimage::kRandomIndexByte; }  // word: the tilted view's layer-1 scroll y: the rotation centre less 224
namespace worldscrolllayersplaces { inline constexpr uint32_t kLayerPixelRow = battleimage::kRandomIndexByte; }  // u16 + offset: 0..1023

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpCentreX = 0x2E027; }  // word: the whirlpool's rotation centre x (the view x); nothing reads it back
namespace rush { inline constexpr uint32_t kZoomCopyWord = specialeventwhirlpoolroutinesplaces::kWpCentreX; }  // the zoom word as tracking last saw it
namespace efximage { inline constexpr uint32_t kQuotient = specialeventwhirlpoolroutinesplaces::kWpCentreX; }  // word (multiply8by16: the 24-bit product)
namespace flowimage { inline constexpr uint32_t kPassCounter = specialeventwhirlpoolroutinesplaces::kWpCentreX; }  // timers are dispatched on odd passes
namespace turnimage { inline constexpr uint32_t kStepCounter = specialeventwhirlpoolroutinesplaces::kWpCentreX; }  // the battle's pass counter; timers run on odd passes

namespace battleimage { inline constexpr uint32_t kLongDividend = 0x2E028; }  // word
namespace battleai { inline constexpr uint32_t kMulOperandA = battleimage::kLongDividend; }  // the 16-bit multiply's operands and product
// The 16-bit multiply and the division that shares its work words.
namespace effimage { inline constexpr uint32_t kMultiplicand = battleimage::kLongDividend; }  // word
namespace worldimage { inline constexpr uint32_t kLayer2ScrollY = battleimage::kLongDividend; }  // u16; camera Y in world 5

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpCentreY = 0x2E029; }  // word: the whirlpool's rotation centre y (the view y); nothing reads it back
namespace efximage { inline constexpr uint32_t kRemainder = specialeventwhirlpoolroutinesplaces::kWpCentreY; }  // word

namespace battleimage { inline constexpr uint32_t kLongDivisor = 0x2E02A; }  // word
namespace battleai { inline constexpr uint32_t kMulOperandB = battleimage::kLongDivisor; }  // word: the unit-record stride the AI start multiplies by; nothing reads it back
namespace effimage { inline constexpr uint32_t kMultiplier = battleimage::kLongDivisor; }  // word
namespace worldscrolltasksplaces { inline constexpr uint32_t kScFarScrollY = battleimage::kLongDivisor; }  // word: the third (weather) layer's scroll y the drift and pan tasks move
namespace worldobjectstepsplaces { inline constexpr uint32_t kOsThirdLayerY = battleimage::kLongDivisor; }  // word: the third layer's scroll y; a map step moves it along unless held
namespace worldeventnativemotionplaces { inline constexpr uint32_t kNmLayer3ScrollY = battleimage::kLongDivisor; }  // word: the third layer's scroll y: driftLayer3 adds the velocity and the leader's move
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpOriginX = 0x2E02B; }  // word: the whirlpool's view origin x (the view x); nothing reads it back

namespace battleimage { inline constexpr uint32_t kLongQuotient = 0x2E02C; }  // word
namespace battleai { inline constexpr uint32_t kMulProduct = battleimage::kLongQuotient; }  // four bytes: the AI monster's unit-record offset (unit x stride); nothing reads it
namespace turnimage { inline constexpr uint32_t kTurnDeltaCopy = battleimage::kLongQuotient; }  // word: a turn-speed op's delta without its sign
namespace effimage { inline constexpr uint32_t kProductLow = battleimage::kLongQuotient; }  // word
namespace effimage { inline constexpr uint32_t kQuotient = battleimage::kLongQuotient; }  // word, after the division

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpOriginY = 0x2E02D; }  // word: the whirlpool's view origin y (the view y); nothing reads it back
namespace worldstartplaces { inline constexpr uint32_t kShadowMainA = specialeventwhirlpoolroutinesplaces::kWpOriginY; }  // byte: set to 1 by the world start; nothing reads it

namespace battleimage { inline constexpr uint32_t kLongDividendHigh = 0x2E02E; }  // word, the product's high word
namespace effimage { inline constexpr uint32_t kProductHigh = battleimage::kLongDividendHigh; }  // word
namespace effimage { inline constexpr uint32_t kDrainBase = 0x2E030; }  // word
namespace battleimage { inline constexpr uint32_t kLongRemainder = 0x2E032; }  // word
namespace worldstartplaces { inline constexpr uint32_t kShadowMainB = 0x2E033; }  // byte: set to 1 by the world start; nothing reads it
namespace worldview { inline constexpr uint32_t kCentreX = 0x2E034; }  // word: the tilted view's rotation centre x: the origin plus the centre offset
namespace worldview { inline constexpr uint32_t kCentreY = 0x2E036; }  // word: the tilted view's rotation centre y: the origin plus the centre offset

// The engine object whose view words the rotated surface follows.
namespace specialevent { inline constexpr uint32_t kSurfaceObjectWord = 0x2E037; }
namespace worldimage { inline constexpr uint32_t kWindowShadows = 0x2E038; }  // 15 bytes mirrored to registers 0x123..0x131
namespace raceaddr { inline constexpr uint32_t kSpriteCycleDone = 0x2E039; }  // cleared when a racer sprite cycle restarts
namespace flowimage { inline constexpr uint32_t kTargetClass = 0x2E03A; }  // byte: the action's target class once chosen; nothing reads it back
namespace atelwindow { inline constexpr uint32_t kWindow01Base = flowimage::kTargetClass; }  // byte 0 of script memory window 1

namespace flowimage { inline constexpr uint32_t kAreaDataOffset = 0x2E03B; }  // word
namespace worldstartplaces { inline constexpr uint32_t kShadowCountA = flowimage::kAreaDataOffset; }  // byte: window 1's left edge (kWindowShadows + 3); the start makes it 1

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpRadiusSeen = 0x2E03D; }  // word: the spot radius last handed to the play data
namespace fortressroutinesplaces { inline constexpr uint32_t kColumnPhase = specialeventwhirlpoolroutinesplaces::kWpRadiusSeen; }  // word: the fortress wave's phase; each wave step adds the wave word
namespace flowimage { inline constexpr uint32_t kPartnerLink = specialeventwhirlpoolroutinesplaces::kWpRadiusSeen; }  // also b0 of the current area step
namespace worldstartplaces { inline constexpr uint32_t kShadowCountB = specialeventwhirlpoolroutinesplaces::kWpRadiusSeen; }  // byte: window 2's left edge (kWindowShadows + 5); the start makes it 1
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpCircleSeen = 0x2E03F; }  // word: the circle radius last handed to the play data

// The interpreter's work registers while a channel steps.
namespace evimage { inline constexpr uint32_t kWorkPc = 0x2E040; }  // word

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpAnimateMark = 0x2E041; }  // word: set to 0xFFFF by each animation pass; nothing reads it
namespace worldstartplaces { inline constexpr uint32_t kShadowWindowA = specialeventwhirlpoolroutinesplaces::kWpAnimateMark; }  // byte: the layers on the main screen (kWindowShadows + 9); 0x17 at the start

namespace evimage { inline constexpr uint32_t kWorkBank = 0x2E042; }  // byte: the bank of the stepping channel's script, from its channel record
namespace worldstartplaces { inline constexpr uint32_t kShadowWindowB = evimage::kWorkBank; }  // byte: the layers on the sub screen (kWindowShadows + 10); 0x13 at the start

namespace fortressroutinesplaces { inline constexpr uint32_t kColumnAngles = 0x2E043; }  // 32 words
namespace evimage { inline constexpr uint32_t kWorkChannel = fortressroutinesplaces::kColumnAngles; }  // word: the channel offset X

// Shared race words.
// Byte 0x2E044 is counted up by the second race's set-up and by nothing
// else in a race, so it serves under two names: the second race's mark
// (its track, its steering) and "the race has started" (the finish flags,
// the rival's settled turn). The star field keeps its divisor there too.
namespace raceaddr { inline constexpr uint32_t kSecondRaceMark = 0x2E044; }
namespace raceaddr { inline constexpr uint32_t kRaceStarted = raceaddr::kSecondRaceMark; }  // at kSecondRaceMark
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStarDivisorByte = raceaddr::kSecondRaceMark; }  // the race's second-race mark elsewhere
namespace rush { inline constexpr uint32_t kCockpitCountWord = raceaddr::kSecondRaceMark; }  // counts the cockpit's perspective builds
namespace scenespecialeventbadendplaces { inline constexpr uint32_t kBeParticleSpawnLow = raceaddr::kSecondRaceMark; }  // non-zero: new particles start below the screen

namespace battleimage { inline constexpr uint32_t kSpriteLimit = 0x2E045; }  // the sprites a frame may draw
namespace evimage { inline constexpr uint32_t kWorkParam = battleimage::kSpriteLimit; }  // word: operand handed between ops and routines (also the sprite limit)
namespace efximage { inline constexpr uint32_t kDirectionResult = battleimage::kSpriteLimit; }  // byte: pointDirection's answer: the angle from point A to point B
// Arithmetic work places.
namespace efximage { inline constexpr uint32_t kSquashAngle = battleimage::kSpriteLimit; }  // halfSineScaleTwice: angle of its second factor
namespace scanimage { inline constexpr uint32_t kLayerScroll = battleimage::kSpriteLimit; }  // six words: this frame's layer 1-3 scroll, x then y

namespace specialeventroutinelistsplaces { inline constexpr uint32_t kTextLineOffset = 0x2E046; }  // byte: the line offset routine 0x9E8C gives the scroll layer (the roll scroll's low byte)
// The roll's scroll in points: the endings place their labels by it.
namespace specialevent { inline constexpr uint32_t kRollScrollWord = specialeventroutinelistsplaces::kTextLineOffset; }
namespace rush { inline constexpr uint32_t kCockpitHeightWord = specialeventroutinelistsplaces::kTextLineOffset; }  // the cockpit's line, 168 and up
namespace ending::endingsharedplaces { inline constexpr uint32_t kRollWord = specialeventroutinelistsplaces::kTextLineOffset; }  // the roll's offset word: its first line sits kRollSpan lines below
namespace raceaddr { inline constexpr uint32_t kPlayerRecord = specialeventroutinelistsplaces::kTextLineOffset; }  // the player's racer record, 0x25 bytes (raceaddr::RacerWords)

// Bytes the text-line routine (0x9E8C) copies.
namespace specialeventroutinelistsplaces { inline constexpr uint32_t kTextLineScroll = 0x2E047; }
namespace efximage { inline constexpr uint32_t kRadiusFactor = specialeventroutinelistsplaces::kTextLineScroll; }  // halfSineScale: the factor m
namespace circleimage { inline constexpr uint32_t kHalfWidthCount = specialeventroutinelistsplaces::kTextLineScroll; }  // the half-widths the circle window holds
namespace flowimage { inline constexpr uint32_t kOutroDisplayDone = specialeventroutinelistsplaces::kTextLineScroll; }  // byte: set once the outro has handed the field back; nothing reads it
namespace worldimage { inline constexpr uint32_t kFixedBlue = specialeventroutinelistsplaces::kTextLineScroll; }  // byte: the fixed colour's blue (0-31), sent to its register each frame
// Cleared at every world load.
namespace worldloadingplaces { inline constexpr uint32_t kFixedBlueWord = specialeventroutinelistsplaces::kTextLineScroll; }

// The roll line a new line goes to: 0x4800 + 32 x line (line 0-31).
namespace specialevent { inline constexpr uint32_t kRollRowWord = 0x2E048; }
namespace worldimage { inline constexpr uint32_t kFixedRed = specialevent::kRollRowWord; }  // byte: the fixed colour's red (0-31), sent to its register each frame

namespace specialeventroutinelistsplaces { inline constexpr uint32_t kCycleReload = 0x2E049; }  // byte: the frames routine 0x7123 waits between two phase steps
namespace efximage { inline constexpr uint32_t kWorkAlpha = specialeventroutinelistsplaces::kCycleReload; }  // also the second factor of halfSineScaleTwice
// The orbit's work bytes, set right before each step.
namespace motionimage { inline constexpr uint32_t kOrbitAmplitudes = specialeventroutinelistsplaces::kCycleReload; }  // a1, a2, a3, a4
namespace worldimage { inline constexpr uint32_t kFixedGreen = specialeventroutinelistsplaces::kCycleReload; }  // byte: the fixed colour's green (0-31), sent to its register each frame
namespace worldloadingplaces { inline constexpr uint32_t kFixedGreenByte = specialeventroutinelistsplaces::kCycleReload; }  // byte: the fixed colour's green, cleared at every world load

namespace specialeventroutinelistsplaces { inline constexpr uint32_t kCycleTimer = 0x2E04A; }  // byte: frames left before routine 0x7123 steps the phase on
// The bank-0 address of the next text byte of the roll.
namespace specialevent { inline constexpr uint32_t kRollTextPointer = specialeventroutinelistsplaces::kCycleTimer; }
namespace rush { inline constexpr uint32_t kCockpitJitterWord = specialeventroutinelistsplaces::kCycleTimer; }  // mask of the cockpit's random lift
namespace worldimage { inline constexpr uint32_t kHdmaShadow = specialeventroutinelistsplaces::kCycleTimer; }  // byte: the line-effect channels to run, sent to their enable register each frame

namespace specialeventnativeplaces { inline constexpr uint32_t kBranchGateByte = 0x2E04B; }  // the second table is used only while set
namespace efximage { inline constexpr uint32_t kWorkBeta = specialeventnativeplaces::kBranchGateByte; }  // byte: the vertex turn's x-z angle (beta), the object's

namespace specialeventroutinelistsplaces { inline constexpr uint32_t kCyclePhase = 0x2E04C; }  // byte: the cycle's phase 0-7, one step each time the timer runs out
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpFixedDirection = specialeventroutinelistsplaces::kCyclePhase; }  // 0xFF: pick at random
namespace endingmachineeventplaces { inline constexpr uint32_t kMeMachineHalfHeight = specialeventroutinelistsplaces::kCyclePhase; }  // the machine's half height
namespace rush { inline constexpr uint32_t kDirectionTimerWord = specialeventroutinelistsplaces::kCyclePhase; }  // word: frames left before the direction script takes its next entry
namespace worldimage { inline constexpr uint32_t kChangeFlags = specialeventroutinelistsplaces::kCyclePhase; }  // byte: change bits (bit 1: palettes); the frame step clears them, nothing else reads

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpLastDirection = 0x2E04D; }  // byte: the last random drift direction drawn, 16 x direction; never twice running
namespace efximage { inline constexpr uint32_t kWorkGamma = specialeventwhirlpoolroutinesplaces::kWpLastDirection; }  // byte: the vertex turn's x-y angle (gamma), the object's
namespace motionimage { inline constexpr uint32_t kOrbitCentreX = specialeventwhirlpoolroutinesplaces::kWpLastDirection; }  // byte: the orbit's centre x, set right before each step
namespace worldimage { inline constexpr uint32_t kSpriteCount = specialeventwhirlpoolroutinesplaces::kWpLastDirection; }  // byte: the sprites placed so far this step; the frame clears it

namespace endingimage { inline constexpr uint32_t kDirectionWord = 0x2E04E; }  // word: the machine's facing frame: 0x1200 + 32 x its direction bits
namespace rush { inline constexpr uint32_t kDirectionScriptWord = endingimage::kDirectionWord; }  // word: where the direction script stands in the list bank
namespace motionimage { inline constexpr uint32_t kOrbitCentreY = endingimage::kDirectionWord; }  // byte: the orbit's centre y, set right before each step
namespace worldimage { inline constexpr uint32_t kCurrentObject = endingimage::kDirectionWord; }  // u16 record offset X of the running object

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpWavePhase = 0x2E04F; }  // word: the wave lines' sine phase, moved on by the wave rate each frame
namespace efximage { inline constexpr uint32_t kWorkModelOffset = specialeventwhirlpoolroutinesplaces::kWpWavePhase; }  // byte: where the model being drawn starts in the model table
namespace dispimage { inline constexpr uint32_t kPathWorkX = specialeventwhirlpoolroutinesplaces::kWpWavePhase; }  // scratch: the first point's x
namespace worldimage { inline constexpr uint32_t kCurrentRoutine = 0x2E050; }  // u16 its behaviour key

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpState = 0x2E051; }  // byte: figure 0's state from the field (figure records: 22 bytes each)
namespace efximage { inline constexpr uint32_t kWorkDepth = specialeventwhirlpoolroutinesplaces::kWpState; }  // byte: the depth added to each vertex z of the model being drawn
namespace dispimage { inline constexpr uint32_t kPathWorkY = specialeventwhirlpoolroutinesplaces::kWpState; }  // and y

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpFigure = 0x2E052; }  // word: the figure's character (the party order); nothing reads it back
// Working copies of the running animation command's position.
namespace worldscript { inline constexpr uint32_t kCommandOffset = specialeventwhirlpoolroutinesplaces::kWpFigure; }  // u16 offset of the command being executed

namespace battleimage { inline constexpr uint32_t kPalTableStep = 0x2E053; }  // byte: the palette-animation step the restore copies into the record
namespace evimage { inline constexpr uint32_t kScratchWord = battleimage::kPalTableStep; }  // scratch word; also the palette record step
namespace colourops { inline constexpr uint32_t kScreenEffectBlock = battleimage::kPalTableStep; }  // mode nibble, then p1-p4
namespace effimage { inline constexpr uint32_t kUploadLength = battleimage::kPalTableStep; }  // word: the length queueGraphicsTransfer takes
namespace resultimage { inline constexpr uint32_t kMessageTime = battleimage::kPalTableStep; }  // the delay of the message just started

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpScreenX = 0x2E054; }  // byte: the figure's screen x about the whirlpool's centre
namespace worldscript { inline constexpr uint32_t kCommandBank = specialeventwhirlpoolroutinesplaces::kWpScreenX; }  // byte: console bank of the animation

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpScreenY = 0x2E055; }  // byte: the figure's screen y about the whirlpool's centre
// The palette-animation restore after an event.
namespace battleimage { inline constexpr uint32_t kPalTableFlag = specialeventwhirlpoolroutinesplaces::kWpScreenY; }
namespace worldstart { inline constexpr uint32_t kSpriteFrameOffset = specialeventwhirlpoolroutinesplaces::kWpScreenY; }  // u16 frame of the sprite being queued
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpStartA = 0x2E056; }  // word: a fixed start word per figure; nothing reads it back
namespace worldstart { inline constexpr uint32_t kSpriteFrameBank = 0x2E057; }  // byte: the bank of the frame of the sprite being queued

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpStartB = 0x2E058; }  // word: a second fixed start word per figure; nothing reads it back
// The three countdowns and the machine words they move.
namespace scenespecialeventendinghighspeedplaces { inline constexpr uint32_t kHsCountdowns = specialeventwhirlpoolroutinesplaces::kWpStartB; }
// Working copies of the running event opcode's position.
namespace worldscript { inline constexpr uint32_t kOpOffset = specialeventwhirlpoolroutinesplaces::kWpStartB; }  // u16 offset of the opcode being executed

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpStateCopy = 0x2E05A; }  // byte: the figure's state as the animation last took it; one change taken a pass
namespace worldscript { inline constexpr uint32_t kOpBank = specialeventwhirlpoolroutinesplaces::kWpStateCopy; }  // byte: console bank of the script

// Player sprite size words and the rival's.
namespace raceaddr { inline constexpr uint32_t kPlayerWidth = 0x2E05B; }
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpAngle = raceaddr::kPlayerWidth; }  // word: the figure's angle about the centre (0-1023); the common angle is added
namespace colourops { inline constexpr uint32_t kShakeLayerScratch = raceaddr::kPlayerWidth; }  // shaker 1's layer bits while the block decodes
namespace worldimage { inline constexpr uint32_t kNativeKey = raceaddr::kPlayerWidth; }  // u16 key of the event script's native call

namespace raceaddr { inline constexpr uint32_t kPlayerHeight = 0x2E05D; }  // word: the player sprite's height on screen; the projection raises its row by it
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpRadius = raceaddr::kPlayerHeight; }  // byte: the figure's signed distance from the centre; the countdown brings it to 0
namespace worldimage { inline constexpr uint32_t kNativeArgument = raceaddr::kPlayerHeight; }  // its argument (bank) byte

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpPaletteA = 0x2E05E; }  // byte: the figure's palette; nothing reads it back
namespace worldstart { inline constexpr uint32_t kQueueBusy = specialeventwhirlpoolroutinesplaces::kWpPaletteA; }  // transfer queue locked when not 0
namespace atelwindow { inline constexpr uint32_t kWindow02Base = specialeventwhirlpoolroutinesplaces::kWpPaletteA; }  // byte 0 of script memory window 2

namespace raceaddr { inline constexpr uint32_t kPlayerRightEdge = 0x2E05F; }  // word: the player sprite's right edge on screen; nothing reads it back
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpPaletteB = raceaddr::kPlayerRightEdge; }  // byte: the palette after the figure's; nothing reads it back
namespace worldstart { inline constexpr uint32_t kQueueLength = raceaddr::kPlayerRightEdge; }  // bytes of queued entries

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpStartC = 0x2E060; }  // word: 0x3000 for each figure at the start; nothing reads it back
namespace worldstart { inline constexpr uint32_t kQueueEntries = specialeventwhirlpoolroutinesplaces::kWpStartC; }  // 8-byte entries

// Text cursor words (overlapping by one byte, as the console stored them).
namespace specialeventnativeplaces { inline constexpr uint32_t kTextCursorXWord = 0x2E064; }

namespace specialeventnativeplaces { inline constexpr uint32_t kTextCursorYWord = 0x2E065; }  // word: the text cursor row native 0x98A9 hands the text writer
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpFacing = specialeventnativeplaces::kTextCursorYWord; }  // byte: the figure's facing from its angle (0 up, 1 down, 2 left, 3 right)
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpFacingCopy = 0x2E066; }  // byte: the facing last shown; a change restarts the walk frames
namespace raceaddr { inline constexpr uint32_t kLeadScore = 0x2E069; }  // the player's lead score, never below 0
namespace scenespecialeventendinghighspeedplaces { inline constexpr uint32_t kHsListJumpByte = 0x2E06A; }  // non-zero lets the routine list jump on
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kGlobeTiltScale = 0x2E06B; }  // word: the globe tilt's strength, multiplied into both tilt words
namespace raceaddr { inline constexpr uint32_t kRivalRecord = specialeventviewroutinesplaces::kGlobeTiltScale; }  // the rival's racer record, 0x25 bytes (raceaddr::RacerWords)

namespace specialeventviewroutinesplaces { inline constexpr uint32_t kGlobeTiltX = 0x2E06D; }  // word: the globe's tilt across: the scaled sine of four times the frame
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlBalloonShiftX = specialeventviewroutinesplaces::kGlobeTiltX; }  // byte: the balloon's sway x (the globe tilt) added to its place

namespace specialeventviewroutinesplaces { inline constexpr uint32_t kGlobeTiltY = 0x2E06F; }  // word: the globe's tilt down: the scaled cosine of twice the frame
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlBalloonShiftY = specialeventviewroutinesplaces::kGlobeTiltY; }  // byte: the balloon's sway y (the globe tilt) added to its place

namespace specialeventnativeplaces { inline constexpr uint32_t kTableClearWords = 0x2E071; }  // five words, two bytes apart
// Roll marker words.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMarkerX = specialeventnativeplaces::kTableClearWords; }
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMarkerY = 0x2E073; }  // word: the roll marker window's top row, in quarter lines
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMarkerTail = 0x2E075; }  // word: the marker window's bottom row (quarter lines); the marker ends at 0x390

namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMarkerTailY = 0x2E077; }  // word: the marker window's third corner row, quarter lines, 3 a frame
namespace battleimage { inline constexpr uint32_t kMulCopyA = specialeventviewroutinesplaces::kMarkerTailY; }  // copies the vblank redoes the hardware result from
namespace battleimage { inline constexpr uint32_t kMulCopyB = 0x2E078; }  // byte: the multiply's second factor, kept for vblank to redo the product

namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMarkerTrail = 0x2E079; }  // word: the marker window's second corner row, trailing the top
namespace battleimage { inline constexpr uint32_t kDivCopyDividend = specialeventviewroutinesplaces::kMarkerTrail; }  // word

namespace specialeventviewroutinesplaces { inline constexpr uint32_t kRotationHoldA = 0x2E07B; }  // byte: non-zero holds the rotation: the camera follows the view words
namespace endingimage { inline constexpr uint32_t kSubModeByte = specialeventviewroutinesplaces::kRotationHoldA; }  // non-zero: the globe is seen from the side
namespace battleimage { inline constexpr uint32_t kDivCopyDivisor = specialeventviewroutinesplaces::kRotationHoldA; }  // byte: the divisor, kept for vblank to redo the division

namespace specialeventviewroutinesplaces { inline constexpr uint32_t kRotationHoldB = 0x2E07C; }  // byte: non-zero also holds the perspective step (it runs routine 45)
namespace battleimage { inline constexpr uint32_t kFrameCount = specialeventviewroutinesplaces::kRotationHoldB; }  // word, once per frame interrupt; bit 0 the parity
namespace specialevent { inline constexpr uint32_t kShownTime = 0x2E07D; }  // frames a text page stays shown

// Set by the set-up routine before the battle's start cue; nothing reads it.
namespace flowimage { inline constexpr uint32_t kStartCueFlag = 0x2E07E; }

namespace specialevent { inline constexpr uint32_t kHiddenTime = 0x2E07F; }  // frames between two text pages
namespace battleimage { inline constexpr uint32_t kInterruptBusy = specialevent::kHiddenTime; }  // set while vblank or the frame interrupt runs

namespace raceaddr { inline constexpr uint32_t kRivalHeightA = 0x2E080; }  // word: the rival sprite's height this frame; nothing reads this copy
namespace battleimage { inline constexpr uint32_t kScratchClearFirst = raceaddr::kRivalHeightA; }  // first byte the battle start clears, through kScratchClearLast
namespace flowimage { inline constexpr uint32_t kBossLock = raceaddr::kRivalHeightA; }  // word: 1 after boss code 3
// Collision tests.
namespace flowimage { inline constexpr uint32_t kTestUnit = raceaddr::kRivalHeightA; }  // word: the unit the tests look at
namespace moveimage { inline constexpr uint32_t kFacingChanges = raceaddr::kRivalHeightA; }  // non-zero once the facing update turned the member toward a new monster
// Places a place op moves its unit or object to.
namespace seqactor { inline constexpr uint32_t kPlaceX = raceaddr::kRivalHeightA; }
// Work bytes the target points and facing rules use.
namespace seqimage { inline constexpr uint32_t kWorkPointX = raceaddr::kRivalHeightA; }  // reference point of the facing rules
// Work bytes of the colour ops.
namespace unitlook { inline constexpr uint32_t kSetNumber = raceaddr::kRivalHeightA; }  // the colour set of a flash
namespace unitlook { inline constexpr uint32_t kAfterimageArgA = raceaddr::kRivalHeightA; }  // op 0xA4's operands, kept for op 0xA5
// What the move-op readers leave for the shared bodies.
namespace moveopimage { inline constexpr uint32_t kActorIndex = raceaddr::kRivalHeightA; }  // word: the unit being set up
// Circle operands.
namespace moveopimage { inline constexpr uint32_t kCircleShape = raceaddr::kRivalHeightA; }  // bit 7 turn the other way, bits 0-6 radius
// The point along a line: its two accumulators (words).
namespace moveopimage { inline constexpr uint32_t kLineAccumulatorX = raceaddr::kRivalHeightA; }

namespace specialevent { inline constexpr uint32_t kPageCountdown = 0x2E081; }  // frames left in the current page phase
namespace seqactor { inline constexpr uint32_t kPlaceY = specialevent::kPageCountdown; }  // the screen y a place op moves its unit or object to
namespace seqimage { inline constexpr uint32_t kWorkPointY = specialevent::kPageCountdown; }  // y of the reference point of the facing rules
namespace unitlook { inline constexpr uint32_t kAfterimageArgB = specialevent::kPageCountdown; }  // the afterimage op's second operand

namespace raceaddr { inline constexpr uint32_t kRivalHeightB = 0x2E082; }  // word: the rival sprite's height; the next projection lifts its line by it
namespace flowimage { inline constexpr uint32_t kBossValue = raceaddr::kRivalHeightB; }  // byte: 4 after boss code 4
namespace flowimage { inline constexpr uint32_t kObstacleRowFirst = raceaddr::kRivalHeightB; }  // first battlefield grid row the obstacle test covers; nothing reads it back
namespace seqactor { inline constexpr uint32_t kCircleAngle = raceaddr::kRivalHeightB; }  // start angle operand (0xFF: the current direction)
namespace seqimage { inline constexpr uint32_t kWorkUnit = raceaddr::kRivalHeightB; }  // word: the unit an op acts for
namespace seqimage { inline constexpr uint32_t kDeadPoseCounts = raceaddr::kRivalHeightB; }  // word at + m (the three overlap)
namespace unitlook { inline constexpr uint32_t kFlaggedCount = raceaddr::kRivalHeightB; }  // units of the flash drawn with background colours
// The move geometry: flags and results of the straight-line velocity.
namespace moveopimage { inline constexpr uint32_t kXNegative = raceaddr::kRivalHeightB; }  // 1: the destination lies left of the start
namespace moveopimage { inline constexpr uint32_t kCircleStartAngle = raceaddr::kRivalHeightB; }  // 0xFF: the actor's own direction
namespace moveopimage { inline constexpr uint32_t kThrowFlagsFirst = raceaddr::kRivalHeightB; }  // the first throw flag byte the throw clears
namespace moveopimage { inline constexpr uint32_t kLineAccumulatorY = raceaddr::kRivalHeightB; }  // word: the y sum of the velocity steps along a line; nothing reads it back

namespace specialevent { inline constexpr uint32_t kPagePhase = 0x2E083; }  // the text page phase: odd while a page shows, even while hidden
namespace flowimage { inline constexpr uint32_t kObstacleRowEnd = specialevent::kPagePhase; }  // the grid row after the last one the obstacle test covers; nothing reads it back
namespace moveopimage { inline constexpr uint32_t kYNegative = specialevent::kPagePhase; }  // 1: above it

namespace raceaddr { inline constexpr uint32_t kRivalRightEdge = 0x2E084; }  // word: the rival sprite's right edge on screen; nothing reads it
namespace flowimage { inline constexpr uint32_t kObstacleColumnFirst = raceaddr::kRivalRightEdge; }  // first grid column the obstacle test covers; nothing reads it back
namespace seqimage { inline constexpr uint32_t kWorkSumX = raceaddr::kRivalRightEdge; }  // word
namespace moveopimage { inline constexpr uint32_t kHalfMajor = raceaddr::kRivalRightEdge; }  // half the major distance
namespace moveopimage { inline constexpr uint32_t kCircleQuarterTurns = raceaddr::kRivalRightEdge; }  // quarter turns a circle walk goes round; sets its frame count

// The shaded text pages: pages left, the phase (odd: a page shown), the
// frames left of the phase, the frames a page stays shown and hidden, and
// the bank-0 address of the page's text.
namespace specialevent { inline constexpr uint32_t kPagesLeft = 0x2E085; }
namespace flowimage { inline constexpr uint32_t kObstacleColumnEnd = specialevent::kPagesLeft; }  // the grid column after the last one the test covers; nothing reads it back
namespace moveopimage { inline constexpr uint32_t kClearedWithFlags = specialevent::kPagesLeft; }  // cleared with the line flags before each velocity; nothing else uses it
namespace moveopimage { inline constexpr uint32_t kThrowFlagsLast = specialevent::kPagesLeft; }  // the last throw flag byte the throw clears

namespace flowimage { inline constexpr uint32_t kObstacleColumn = 0x2E086; }  // the grid column the obstacle test is checking; nothing reads it back
namespace seqimage { inline constexpr uint32_t kWorkSumY = flowimage::kObstacleColumn; }  // word
namespace moveopimage { inline constexpr uint32_t kCircleKind = flowimage::kObstacleColumn; }  // the target kind whose point centres the circle; nothing reads it back
namespace seqimage { inline constexpr uint32_t kWorkPartX = 0x2E088; }  // word

namespace bposition { inline constexpr uint32_t kSavedX = 0x2E08A; }  // a unit screen x kept while the position rules try another
namespace seqimage { inline constexpr uint32_t kWorkPartY = bposition::kSavedX; }  // word
namespace bposition { inline constexpr uint32_t kSavedY = 0x2E08B; }  // a unit screen y kept while the position rules try another
namespace moveopimage { inline constexpr uint32_t kVerticalMajor = 0x2E08C; }  // 1: |dy| is the major distance
namespace moveopimage { inline constexpr uint32_t kClearedToo = 0x2E08D; }  // cleared with the line flags before each velocity; nothing else uses it

namespace raceaddr { inline constexpr uint32_t kGap = 0x2E08E; }  // (player >> 5) - (rival >> 5); positive while the player leads
namespace seqimage { inline constexpr uint32_t kOpLength = raceaddr::kGap; }  // length of a multi-frame op

// Effect slots: a countdown word each, the frames left of the slot's effect.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kEffectCountdowns = 0x2E08F; }
namespace seqimage { inline constexpr uint32_t kOpVariant = specialeventviewroutinesplaces::kEffectCountdowns; }  // the variant of the running op

namespace raceaddr { inline constexpr uint32_t kRotation = 0x2E090; }  // m0..m3 at +0, +2, +4, +6
namespace moveopimage { inline constexpr uint32_t kPathMode = raceaddr::kRotation; }  // 2: a half arc
namespace unitlook { inline constexpr uint32_t kBlinkPeriod = 0x2E092; }  // frames between two flips of a unit's blink (the blink op's operand)

namespace turnimage { inline constexpr uint32_t kStatusVisualUnit = 0x2E094; }  // word: the unit of the status-visual routines
namespace effimage { inline constexpr uint32_t kVisualUnit = turnimage::kStatusVisualUnit; }  // word: the unit of the visual reset
namespace moveimage { inline constexpr uint32_t kFacingMember = turnimage::kStatusVisualUnit; }  // word: updateMemberFacing's member
namespace statusvisual { inline constexpr uint32_t kUnit = turnimage::kStatusVisualUnit; }  // word: the unit being handled
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kEffectPositions = 0x2E097; }  // two words: each effect slot's start position; nothing reads them
namespace raceaddr { inline constexpr uint32_t kRaceFlags = 0x2E098; }  // race flags: the rival accelerates once the race started
namespace raceaddr { inline constexpr uint32_t kBoostsLeft = 0x2E09A; }  // boosts the player has left

namespace raceaddr { inline constexpr uint32_t kAverageDistance = 0x2E09C; }  // 32-bit
// Monster movement.
namespace moveimage { inline constexpr uint32_t kMoveSlot = raceaddr::kAverageDistance; }  // word: the slot being decided

// The horizon's words: the course half and the base added with carries.
namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrCourseHalfWord = 0x2E09D; }

// The battle reset.
namespace battleimage { inline constexpr uint32_t kResetBytes = 0x2E09E; }  // three bytes
namespace resultimage { inline constexpr uint32_t kEndCounter = battleimage::kResetBytes; }  // counted up as the results end
namespace objupdate { inline constexpr uint32_t kFrameScratch = battleimage::kResetBytes; }  // cleared at the end of every update
namespace flowimage { inline constexpr uint32_t kFrameStepCount = 0x2E09F; }  // counts the battle loop's frame waits, two each pass
namespace raceaddr { inline constexpr uint32_t kBoostLatch = 0x2E0A0; }  // set while the boost key is held, so one press is one boost

namespace flowimage { inline constexpr uint32_t kRoutineMember = 0x2E0A1; }  // member slot of battle routines 1 and 2
namespace turnimage { inline constexpr uint32_t kRoutineMember = flowimage::kRoutineMember; }  // the member of battle routines 1 and 2
namespace objupdate { inline constexpr uint32_t kCurrentUnit = flowimage::kRoutineMember; }  // saved and restored around the update

namespace raceaddr { inline constexpr uint32_t kStripPainted = 0x2E0A2; }  // non-zero while the track strip shows the start paint
namespace cmdimage { inline constexpr uint32_t kActingRecordOffset = raceaddr::kStripPainted; }  // word: acting member x 128

// The balloon the ending shows: its kind picks the sprites and the animation.
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlBalloonKind = 0x2E0A3; }

namespace raceaddr { inline constexpr uint32_t kContactCode = 0x2E0A4; }  // the track code under the racer
namespace battleimage { inline constexpr uint32_t kCommandCycle = raceaddr::kContactCode; }  // the command cycle, saved and put back around an escape
namespace flowimage { inline constexpr uint32_t kCommandCycle = raceaddr::kContactCode; }  // the command cycle: the unit group that animates; put back after the step
namespace resultimage { inline constexpr uint32_t kAnimationGroup = raceaddr::kContactCode; }  // the animation group, cleared by the results

namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlBalloonKindSeen = 0x2E0A5; }  // the balloon kind last placed; a new kind queues the old one's removal
// Work places of the battle math routines.
namespace battleimage { inline constexpr uint32_t kMulFactor = scenespecialeventendingballoonplaces::kBlBalloonKindSeen; }
namespace raceaddr { inline constexpr uint32_t kContactLanePart = 0x2E0A6; }  // which side of the lane the racer touches

namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlBalloonSwayPhase = 0x2E0A7; }  // the balloon's sway phase, 0-2: picks its sway tiles
namespace battleimage { inline constexpr uint32_t kMulMultiplicand = scenespecialeventendingballoonplaces::kBlBalloonSwayPhase; }  // word
namespace raceaddr { inline constexpr uint32_t kLastFreeCode = 0x2E0A8; }  // the last track code that was not a wall

// The whirlpool's common angle: each figure's own angle is added to it.
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpCommonAngle = 0x2E0A9; }
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlBalloonSwayCount = specialeventwhirlpoolroutinesplaces::kWpCommonAngle; }  // counts balloon placements; every fourth steps the sway phase
namespace battleimage { inline constexpr uint32_t kMulProduct = specialeventwhirlpoolroutinesplaces::kWpCommonAngle; }  // three bytes, low first
namespace raceaddr { inline constexpr uint32_t kCycleCountPlayer = 0x2E0AA; }  // counts the player's animation cycles
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlBalloonWidth = 0x2E0AB; }  // the balloon window's width in pixels, added to its left edge

namespace raceaddr { inline constexpr uint32_t kCycleCountRival = 0x2E0AC; }  // counts the rival's animation cycles
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlBalloonHeight = raceaddr::kCycleCountRival; }  // the balloon window's height, split over its top and bottom halves

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpRecordPointer = 0x2E0AD; }  // word: the figure record the party animation's state scan resumes at
namespace scenespecialeventendinghighspeedplaces { inline constexpr uint32_t kHsRunCountByte = specialeventwhirlpoolroutinesplaces::kWpRecordPointer; }  // counts the high-speed runs
namespace battleimage { inline constexpr uint32_t kMulAltA = specialeventwhirlpoolroutinesplaces::kWpRecordPointer; }  // first factor of the small multiply; the product goes to kMulAltProduct

namespace raceaddr { inline constexpr uint32_t kLean = 0x2E0AE; }  // the player's lean: picks the racer tiles
namespace battleimage { inline constexpr uint32_t kMulAltB = raceaddr::kLean; }  // also the scale of the scaled sine
namespace battleimage { inline constexpr uint32_t kMulAltProduct = 0x2E0AF; }  // word
namespace raceaddr { inline constexpr uint32_t kRaceOver = 0x2E0B0; }  // 0 running, 1 player finished, 2 drift done
namespace battleimage { inline constexpr uint32_t kDivDividend = 0x2E0B1; }  // word
namespace raceaddr { inline constexpr uint32_t kFinishGap = 0x2E0B2; }  // the gap between the racers when the race ended
namespace battleimage { inline constexpr uint32_t kDivDivisor = 0x2E0B3; }  // divisor of the 16-by-8 division
namespace raceaddr { inline constexpr uint32_t kHorizonCopy = 0x2E0B4; }  // the horizon line copied for the line tables
namespace battleimage { inline constexpr uint32_t kDivQuotient = 0x2E0B5; }  // word
namespace raceaddr { inline constexpr uint32_t kSteerMaskRight = 0x2E0B6; }  // the pad bits that steer right (down)
namespace battleimage { inline constexpr uint32_t kDivRemainder = 0x2E0B7; }  // word
namespace raceaddr { inline constexpr uint32_t kSteerMaskLeft = 0x2E0B8; }  // the pad bits that steer left (up)
namespace battleimage { inline constexpr uint32_t kResetFifteen = 0x2E0B9; }  // 0x0F after the reset
namespace raceaddr { inline constexpr uint32_t kBoostTimer = 0x2E0BA; }  // frames left of the running boost
namespace raceaddr { inline constexpr uint32_t kStepCounter = 0x2E0BC; }  // counts the race's frames; the rival's bias falls with it
namespace raceaddr { inline constexpr uint32_t kFadeRequests = 0x2E0BE; }  // counts the asks to end the race after the finish
namespace fortressroutinesplaces { inline constexpr uint32_t kFlickerTimer = 0x2E0C3; }  // frames to the next flicker step (20 a step); nothing else reads it
namespace fortressroutinesplaces { inline constexpr uint32_t kFlickerCount = 0x2E0C4; }  // flicker steps left, one gone each time the timer runs out; no routine sets it

// Scratch of the running motion.
namespace motionimage { inline constexpr uint32_t kCurrentSlot = 0x2E0C6; }  // word
namespace motionimage { inline constexpr uint32_t kCurrentSlotTimes2 = 0x2E0C8; }  // word
namespace motionimage { inline constexpr uint32_t kCurrentSlotTimes4 = 0x2E0CA; }  // word
namespace motionimage { inline constexpr uint32_t kNearResult = 0x2E0D0; }  // 1 when the near test found the object close to its target; nothing reads it back
namespace battleimage { inline constexpr uint32_t kPointX1 = 0x2E0D3; }  // x of the first point of the direction and line math (the start)
namespace battleimage { inline constexpr uint32_t kPointY1 = 0x2E0D4; }  // y of the first point (the start)
namespace battleimage { inline constexpr uint32_t kPointX2 = 0x2E0D5; }  // x of the second point (the target)
namespace battleimage { inline constexpr uint32_t kPointY2 = 0x2E0D6; }  // y of the second point (the target)
namespace battleimage { inline constexpr uint32_t kPointDx = 0x2E0D7; }  // dx, then its sign byte
namespace battleimage { inline constexpr uint32_t kPointDy = 0x2E0D9; }  // dy, then its sign byte
namespace battleimage { inline constexpr uint32_t kPointDirection = 0x2E0DB; }  // the direction between the two points, 256 steps a turn
namespace battleimage { inline constexpr uint32_t kPointColumn = 0x2E0DC; }  // word: abs(dx) >> 3
namespace battleimage { inline constexpr uint32_t kPointAbsDx = 0x2E0DE; }  // word

namespace battleimage { inline constexpr uint32_t kPointAbsDy = 0x2E0E0; }  // word
namespace worldstart { inline constexpr uint32_t kQueuePointer = battleimage::kPointAbsDy; }  // 24-bit console pointer
namespace worldscrolllayersplaces { inline constexpr uint32_t kColumnBufferPointer = battleimage::kPointAbsDy; }  // u16 offset of the 128-byte column buffer
namespace battleimage { inline constexpr uint32_t kPointTableIndex = 0x2E0E2; }  // word

namespace worldstart { inline constexpr uint32_t kLayer1TileColumn = 0x2E0E3; }  // word: layer 1's leftmost tile column in view (the camera)
namespace worldscrolllayersplaces { inline constexpr uint32_t kLayerTileColumn = worldstart::kLayer1TileColumn; }  // u16 + offset: 0..191
namespace bsetup { inline constexpr uint32_t kSetupDirectByte = 0x2E0E4; }  // a direct-page byte the battle set-up starts at 0x40

namespace battleimage { inline constexpr uint32_t kCommandInputActive = 0x2E0E5; }  // cleared with every input tick
// The end of a battle and its outro.
namespace flowimage { inline constexpr uint32_t kOutroCommandInput = battleimage::kCommandInputActive; }
namespace resultimage { inline constexpr uint32_t kCommandInputFlag = battleimage::kCommandInputActive; }  // cleared as the results take over the input
namespace worldstart { inline constexpr uint32_t kLayer2TileColumn = battleimage::kCommandInputActive; }  // word: layer 2's leftmost tile column in view; exits take their return point from it
// scatterAroundMark: a 128 x 64 box from 64 pixels right of the camera
// cell and screen line 96.
namespace worldeventnativemotionplaces { inline constexpr uint32_t kNmCameraCellX = battleimage::kCommandInputActive; }
// Camera cell (8-pixel units) the random placements start from.
namespace worldeventnativesplaces { inline constexpr uint32_t kEnCameraCellX = battleimage::kCommandInputActive; }

// The running slot's working copy of its record.
namespace seqimage { inline constexpr uint32_t kPcLow = 0x2E0E6; }  // word

namespace worldstart { inline constexpr uint32_t kLayer1TileRow = 0x2E0E7; }  // word: layer 1's top tile row in view
namespace worldscrolllayersplaces { inline constexpr uint32_t kLayerTileRow = worldstart::kLayer1TileRow; }  // u16 + offset: 0..127

// The running slot's working copy of its record.
namespace seqimage { inline constexpr uint32_t kBank = 0x2E0E8; }

namespace seqimage { inline constexpr uint32_t kMode = 0x2E0E9; }  // where the running slot's script lies: the image or the monster sequence data
namespace worldstart { inline constexpr uint32_t kLayer2TileRow = seqimage::kMode; }  // word: layer 2's top tile row in view
namespace worldeventnativesplaces { inline constexpr uint32_t kEnCameraCellY = seqimage::kMode; }  // word: the camera cell row (8-pixel units) the random placements start from

namespace battleimage { inline constexpr uint32_t kScratchClearLast = 0x2E0EB; }  // last byte the battle start clears
namespace worldstart { inline constexpr uint32_t kLastMusicArea = battleimage::kScratchClearLast; }  // the area attribute the music was last looked up for (0xFF: none); its tune follows the fade
namespace battleimage { inline constexpr uint32_t kStartFlagCopy = 0x2E0EC; }  // bit 1 of the start flags
namespace worldstart { inline constexpr uint32_t kHeaderPointer = 0x2E0ED; }  // u16 offset and bank byte of the WorldHeader

// The pad as the command input reads it; set by readInput, cleared only by
// the routines that consume them.
namespace battleimage { inline constexpr uint32_t kButtons = 0x2E0EE; }  // 0x80 decide, 0x08 cancel, 0x20 L, 0x10 R
namespace flowimage { inline constexpr uint32_t kButtons = battleimage::kButtons; }  // the same pad byte: cleared after each input tick; the results wait on decide

namespace battleimage { inline constexpr uint32_t kDirections = 0x2E0EF; }  // 0x08 up, 0x04 down, 0x02 left, 0x01 right
namespace worldstart { inline constexpr uint32_t kHeaderBank = battleimage::kDirections; }  // the world header pointer's bank byte

namespace galleryendingvisitplaces { inline constexpr uint32_t kVisitClearStart = 0x2E0F0; }  // sixteen work bytes the gallery clears before an ending visit
namespace titlesceneplaces { inline constexpr uint32_t kDemoClearStart = galleryendingvisitplaces::kVisitClearStart; }  // sixteen work bytes the title clears before a demo
namespace specialevent { inline constexpr uint32_t kNativeIdWord = galleryendingvisitplaces::kVisitClearStart; }  // routine id of the running native call
namespace specialevent { inline constexpr uint32_t kHostClearStart = galleryendingvisitplaces::kVisitClearStart; }  // cleared when an event object goes
namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrScratchWord = galleryendingvisitplaces::kVisitClearStart; }  // word: the camera's quarter angle once more; nothing reads it back
namespace specialeventraceviewplaces { inline constexpr uint32_t kRvScratchA = galleryendingvisitplaces::kVisitClearStart; }  // race view scratch: the line being drawn
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStirWordA = galleryendingvisitplaces::kVisitClearStart; }  // first word the stir routine adds into the seed
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpLength = galleryendingvisitplaces::kVisitClearStart; }  // word: a figure's distance from the centre as the start lays it out; not read back
namespace fortressroutinesplaces { inline constexpr uint32_t kWaveScratch = galleryendingvisitplaces::kVisitClearStart; }  // word: the wave's last column angle sum; nothing reads it back
namespace rush { inline constexpr uint32_t kScratchWordA = galleryendingvisitplaces::kVisitClearStart; }  // word: the crew pose word just picked, then a crew column; nothing reads it back
namespace worldimage { inline constexpr uint32_t kSelectPressed = galleryendingvisitplaces::kVisitClearStart; }  // 1 when button 0x04 was pressed this frame

namespace specialeventraceviewplaces { inline constexpr uint32_t kRvScratchB = 0x2E0F2; }  // race view scratch: half the lead score, the step
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStirWordB = specialeventraceviewplaces::kRvScratchB; }  // second word the stir routine mixes in (the loop index)
namespace rush { inline constexpr uint32_t kScratchWordB = specialeventraceviewplaces::kRvScratchB; }  // word: a copy of the machine's zoom; nothing reads it back

namespace specialeventraceviewplaces { inline constexpr uint32_t kRvScratchIndex = 0x2E0F4; }  // race view scratch: the record index
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStirWordC = specialeventraceviewplaces::kRvScratchIndex; }  // third word the stir routine adds
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpDy = specialeventraceviewplaces::kRvScratchIndex; }  // word: a figure's y offset from the centre as the start lays it out; not read back
namespace endingmachineeventplaces { inline constexpr uint32_t kMeMachineHalfOut = specialeventraceviewplaces::kRvScratchIndex; }  // half of the half height, for the climb
namespace rush { inline constexpr uint32_t kScratchWordC = specialeventraceviewplaces::kRvScratchIndex; }  // word: the zoom quotient the cursor row is raised by; nothing reads it back
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpDx = 0x2E0F6; }  // word: a figure's x offset from the centre as the start lays it out; not read back
namespace specialeventraceviewplaces { inline constexpr uint32_t kRvScratchBase = 0x2E0F8; }  // race view scratch: the record base
namespace specialeventraceviewplaces { inline constexpr uint32_t kRvScratchDepth = 0x2E0FC; }  // race view scratch: the depth

namespace raceaddr { inline constexpr uint32_t kDirectionIndex = 0x2E0FE; }  // the racer's facing: an even index of eight directions
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kGlobeTiltAngle = raceaddr::kDirectionIndex; }  // word: twice the frame counter; the globe tilt's y follows its cosine
namespace worldimage { inline constexpr uint32_t kMapNumber = 0x2E100; }  // word: the number of the map being shown

namespace fieldstageplaces { inline constexpr uint32_t kStagePlayerPosX = 0x2E102; }  // the entry tile column; at column 56 the stage hides one map's high sprites
namespace worldstart { inline constexpr uint32_t kEntryColumn = fieldstageplaces::kStagePlayerPosX; }  // the party's tile column: where it enters a map; the camera starts round it

namespace fieldstageplaces { inline constexpr uint32_t kStagePlayerPosY = 0x2E103; }  // the entry tile row, read with the column above
namespace worldstart { inline constexpr uint32_t kEntryRow = fieldstageplaces::kStagePlayerPosY; }  // the party's tile row: where it enters a map

namespace worldstart { inline constexpr uint32_t kEntryFacing = 0x2E104; }  // the facing the party enters a map with
namespace worldparty { inline constexpr uint32_t kPartyEntryFacing = worldstart::kEntryFacing; }  // the entry facing, which a follower takes as its last facing
namespace worldstart { inline constexpr uint32_t kReturnMap = 0x2E105; }  // word: the map the party came from, kept as the play data's return map
namespace worldstart { inline constexpr uint32_t kReturnColumn = 0x2E107; }  // the tile column to come back to (the camera column plus an offset)
namespace worldstart { inline constexpr uint32_t kReturnRow = 0x2E108; }  // the tile row to come back to
namespace worldstart { inline constexpr uint32_t kReturnFacing = 0x2E109; }  // the facing to come back with, looked up from the entry facing
namespace fieldimage { inline constexpr uint32_t kEventLock = 0x2E110; }  // non-zero: no autosave, no menu
namespace atelwindow { inline constexpr uint32_t kWindow05Base = fieldimage::kEventLock; }  // byte 0 of script memory window 5
namespace fieldimage { inline constexpr uint32_t kEventLock2 = 0x2E111; }  // cleared at map entry; the field scripts use it as memory window 6
namespace atelwindow { inline constexpr uint32_t kWindow06Base = fieldimage::kEventLock2; }  // byte 0 of script memory window 6
namespace serviceimage { inline constexpr uint32_t kTilePatchParams = 0x2E13E; }  // seven patch bytes: source rectangle, destination, targets

namespace fieldimage { inline constexpr uint32_t kTilePatchFlags = 0x2E144; }  // the layers a tile patch copies to (bits 0-2); cleared at map entry
namespace serviceimage { inline constexpr uint32_t kTilePatchTargets = fieldimage::kTilePatchFlags; }  // the patch's target layer bits, the seventh patch byte

namespace fieldimage { inline constexpr uint32_t kTilePatchFlags2 = 0x2E145; }  // cleared at map entry; the patch op keeps the target bits & 7 here
namespace serviceimage { inline constexpr uint32_t kTilePatchTargetsLow = fieldimage::kTilePatchFlags2; }  // the target bits & 7
namespace serviceimage { inline constexpr uint32_t kScrollLayerPair = fieldimage::kTilePatchFlags2; }  // the scroll set-up's (0, layer number) bytes

namespace fieldimage { inline constexpr uint32_t kSpeakerEvents = 0x2E146; }  // event bits the message speaker raised (times 2)
// The special-event jump of sub-mode 11.
namespace fieldsubmodesplaces { inline constexpr uint32_t kSmEventStartByte = fieldimage::kSpeakerEvents; }
namespace fieldbattlehandoverplaces { inline constexpr uint32_t kHoAfterBattleBits = 0x2E147; }  // bit 0x02 set as the field takes over after a battle not lost; no routine reads it
namespace fieldimage { inline constexpr uint32_t kFrameWord = 0x2E150; }  // word: cleared at map entry; no routine reads it
namespace fieldimage { inline constexpr uint32_t kFrameCounter8 = 0x2E152; }  // counts field frames; no routine reads it
namespace fieldimage { inline constexpr uint32_t kFrameFlags = 0x2E153; }  // bit 0 frame parity; bit 7 the battle start's frame

namespace fieldimage { inline constexpr uint32_t kMessageFlags = 0x2E154; }  // 0x04/0x08/0x10 speaker events, 0x20 a message with a speaker
namespace serviceimage { inline constexpr uint32_t kFieldEffectBits = fieldimage::kMessageFlags; }  // bit 0 gathering, 0x02 effect, 0x04/0x08/0x10 staff text
namespace fieldimage { inline constexpr uint32_t kBattleTerrain = 0x2E155; }  // the leader's walking level (1 at entry), which collision tests; 1 at a water battle
namespace fieldimage { inline constexpr uint32_t kFrameCounter16 = 0x2E158; }  // 16-bit: bit 15 kept, ten counting bits
namespace fieldimage { inline constexpr uint32_t kDoorTileX = 0x2E15B; }  // tile column of the door ahead of the leader; the opened-door list keeps it
namespace fieldimage { inline constexpr uint32_t kDoorTileY = 0x2E15C; }  // tile row of that door
namespace fieldimage { inline constexpr uint32_t kSpeakerTileX = 0x2E15D; }  // tile column of the message's speaker (or chest); the message closes once it leaves the view
namespace fieldimage { inline constexpr uint32_t kSpeakerTileY = 0x2E15E; }  // tile row of the message's speaker
namespace fieldimage { inline constexpr uint32_t kEntryByte15F = 0x2E15F; }  // cleared at map entry; no routine reads it
namespace fieldimage { inline constexpr uint32_t kCurrentObjectOperand = 0x2E1AE; }  // bit 7 clear: an object operand to resume
namespace atelwindow { inline constexpr uint32_t kWindow13Base = 0x2E1B8; }  // byte 0 of script memory window 13
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kZeroReadByte = 0x2E1BA; }  // byte 2 of memory window 13: a script's byte read (0x48) of it gives 0

namespace msgmarkupplaces { inline constexpr uint32_t kNumberBase = 0x2E200; }  // console work memory 0x7E:E200
namespace fieldtreasureplaces { inline constexpr uint32_t kGoldAmountForMessage = msgmarkupplaces::kNumberBase; }  // u16 the gold message shows
namespace atelwindow { inline constexpr uint32_t kWindow19Base = msgmarkupplaces::kNumberBase; }  // byte 0 of script memory window 19
namespace flowimage { inline constexpr uint32_t kMessageShownFlag = 0x2E213; }  // set on the battle's last frame if a message timer was asked for; nothing reads it
namespace flowimage { inline constexpr uint32_t kMessageNextTimer = 0x2E215; }  // copied to the message timer request on the battle's last frame; nothing sets it
namespace atelwindow { inline constexpr uint32_t kWindow20Base = 0x2E23A; }  // byte 0 of script memory window 20
namespace worldimage { inline constexpr uint32_t kWorldMode = 0x2E27C; }  // what the world does this frame: walk, menu, an exit, ... (one of the world modes)
namespace worldstateplaces { inline constexpr uint32_t kStateBlock = worldimage::kWorldMode; }  // the world state block: 56 bytes a world visit hands on to the next (WorldData words 0-92)

// Image bytes that the new-game world set-up writes.
namespace commondatanewgameplaces { inline constexpr uint32_t kImageWorldFlags = 0x2E27E; }
namespace worldimage { inline constexpr uint32_t kRidingState = commondatanewgameplaces::kImageWorldFlags; }  // the party's transport (low 7 bits): on foot, riding or leaving a vehicle
// Riding and the carriers.
namespace worldparty { inline constexpr uint32_t kRidingByte = commondatanewgameplaces::kImageWorldFlags; }

namespace worldparty { inline constexpr uint32_t kRidingByteCopy = 0x2E27F; }  // the riding byte the command task last saw; a change restarts the followers
// Transport mode and control selector with the values they had last step:
// a change sets the player up again.
namespace worldplayer { inline constexpr uint32_t kLastTransportMode = worldparty::kRidingByteCopy; }

namespace worldimage { inline constexpr uint32_t kProbeRequest = 0x2E280; }  // the location probe's request (0 probe, 1 clear; bit 7 the carry); picks the player's steps
namespace worldloadingplaces { inline constexpr uint32_t kProbeWord = worldimage::kProbeRequest; }  // word: cleared, with the last request after it, as a world loads
// Location probe.
namespace worldparty { inline constexpr uint32_t kProbeState = worldimage::kProbeRequest; }  // 0 probe, 1 wait after an event cell fired

namespace worldimage { inline constexpr uint32_t kProbeLast = 0x2E281; }  // the request the location probe last ran
namespace worldparty { inline constexpr uint32_t kProbeStateCopy = worldimage::kProbeLast; }  // the probe state last run; followers restart when the state differs
namespace worldplayer { inline constexpr uint32_t kLastControl = worldimage::kProbeLast; }  // the control selector last run; the player starts its steps again when it differs

namespace worldstart { inline constexpr uint32_t kEntranceCheck = 0x2E282; }  // bits 0-1: the player stands on or beside an event tile, for the entrance check
namespace worldparty { inline constexpr uint32_t kProbeFlags = worldstart::kEntranceCheck; }  // bit 0 probe request, bit 1 keep the results

namespace worldimage { inline constexpr uint32_t kPlayerPixelX = 0x2E283; }  // u16 map pixels
namespace worldobjectspritesplaces { inline constexpr uint32_t kPartyPositions = worldimage::kPlayerPixelX; }  // u16 x, y per member, 4 bytes apart
// The party's positions: an x and a y word per party slot.
namespace worldparty { inline constexpr uint32_t kPartyX = worldimage::kPlayerPixelX; }  // u16 per party slot, 4 bytes apart

namespace worldimage { inline constexpr uint32_t kPlayerPixelY = 0x2E285; }  // u16 map pixels, y downwards
namespace worldparty { inline constexpr uint32_t kPartyY = worldimage::kPlayerPixelY; }  // word: the leader's y in map pixels; each follower's 4 bytes on

namespace commondatanewgameplaces { inline constexpr uint32_t kImageWorldBlock = 0x2E28F; }  // the vehicle boarded (0 none, 2 carrier, 3 second); a new game writes 16 bytes from here
namespace worldparty { inline constexpr uint32_t kBoardedKind = commondatanewgameplaces::kImageWorldBlock; }  // 2 carrier, 3 second object, 0 none
// Which vehicle record a vehicle transition uses (2 record A, 3 record C;
// record A's status byte is worldimage::kCarrierFlags).
namespace worldplayer { inline constexpr uint32_t kVehicleChoice = commondatanewgameplaces::kImageWorldBlock; }

namespace worldimage { inline constexpr uint32_t kVehiclePixelX = 0x2E290; }  // word: the carrier's map x in pixels
namespace worldobjectspritesplaces { inline constexpr uint32_t kCarrierX = worldimage::kVehiclePixelX; }  // the carrier's x: its sprite's tag changes while it stands in the ruin
namespace worldparty { inline constexpr uint32_t kCarrierPosX = worldimage::kVehiclePixelX; }  // the carrier's x: where it is drawn and the boarding and landing tests look

namespace worldimage { inline constexpr uint32_t kVehiclePixelY = 0x2E292; }  // word: the carrier's map y in pixels
namespace worldobjectspritesplaces { inline constexpr uint32_t kCarrierY = worldimage::kVehiclePixelY; }  // the carrier's y, for the same ruin test
namespace worldparty { inline constexpr uint32_t kCarrierPosY = worldimage::kVehiclePixelY; }  // the carrier's y, as above

namespace worldimage { inline constexpr uint32_t kCarrierFlags = 0x2E294; }  // bit 0x20: the carrier offers the map button
namespace worldparty { inline constexpr uint32_t kCarrierStatus = worldimage::kCarrierFlags; }  // the carrier's status bits (boardable, aboard, flying, landing) as the ride reads them
// Image bytes of the three world vehicles whose bit 0x40 frees the menu.
namespace commondatanewgameplaces { inline constexpr uint32_t kImageVehicleBytes[3] = {0x2E294, 0x2E299, 0x2E29E}; }

namespace worldloadingplaces { inline constexpr uint32_t kVehicleSecondX = 0x2E29A; }  // word: the second vehicle's map x; a carrier standing there is parked aside
namespace worldparty { inline constexpr uint32_t kSecondX = worldloadingplaces::kVehicleSecondX; }  // the second vehicle's x, where the party and its formation stand
namespace worldplayer { inline constexpr uint32_t kVehicleCX = worldloadingplaces::kVehicleSecondX; }  // the same x as vehicle record C of the player's transport

namespace worldloadingplaces { inline constexpr uint32_t kVehicleSecondY = 0x2E29C; }  // word: the second vehicle's map y
namespace worldparty { inline constexpr uint32_t kSecondY = worldloadingplaces::kVehicleSecondY; }  // the second vehicle's y, where the party and its formation stand
namespace worldplayer { inline constexpr uint32_t kVehicleCY = worldloadingplaces::kVehicleSecondY; }  // the same y as vehicle record C of the player's transport

namespace worldobjectspritesplaces { inline constexpr uint32_t kVehicleRecordFlags = 0x2E29E; }  // the second vehicle's status bits; on map 499 one gives the party's sprites the underlay tag
namespace worldparty { inline constexpr uint32_t kSecondStatus = worldobjectspritesplaces::kVehicleRecordFlags; }  // the second vehicle's status bits: boardable, raised, set down
namespace worldplayer { inline constexpr uint32_t kVehicleCStatus = worldobjectspritesplaces::kVehicleRecordFlags; }  // the same byte as vehicle record C's status

namespace worldimage { inline constexpr uint32_t kVehicleMapNumber = 0x2E29F; }  // word: the map the carrier is parked on
namespace worldparty { inline constexpr uint32_t kCarrierMap = worldimage::kVehicleMapNumber; }  // u16 map the carrier is parked on

namespace battleimage { inline constexpr uint32_t kMessageByte = 0x2E2A1; }  // cleared when a battle message ends
namespace flowimage { inline constexpr uint32_t kMessageByte = battleimage::kMessageByte; }  // the same byte, cleared as the no-escape message shows
namespace objupdate { inline constexpr uint32_t kMessageFlag = battleimage::kMessageByte; }  // cleared when the message ends
namespace worldparty { inline constexpr uint32_t kLandingX = 0x2E2A2; }  // word: x of the landing place the carrier's landing test looks for
namespace worldparty { inline constexpr uint32_t kLandingY = 0x2E2A4; }  // word: y of that landing place

// The companions' positions for their extra sprites (X word, Y word).
namespace worldcarrier { inline constexpr uint32_t kCompanion1X = 0x2E2A6; }
namespace worldcarrier { inline constexpr uint32_t kCompanion1Y = 0x2E2A8; }  // word: the first companion's y for its extra sprite
namespace worldcarrier { inline constexpr uint32_t kCompanion2X = 0x2E2AA; }  // word: the second companion's x for its extra sprite
namespace worldcarrier { inline constexpr uint32_t kCompanion2Y = 0x2E2AC; }  // word: the second companion's y for its extra sprite
namespace worldstart { inline constexpr uint32_t kWorldMusic = 0x2E2AE; }  // the music number the world plays

// The answer word for the world map (16 bits): a target map id, or
// kNoTravel.
inline constexpr uint32_t kEraAnswerAddress = 0x2E2AF;
// The destination word the era selection answers into: 0 none yet, bit 15
// set when the player cancelled, otherwise the chosen map number.
namespace worldcarrier { inline constexpr uint32_t kDestination = ::kEraAnswerAddress; }

namespace worldloadingplaces { inline constexpr uint32_t kEraWord = 0x2E2B1; }  // word: cleared as a world loads (the first two party slots' idle counters)
namespace worldparty { inline constexpr uint32_t kIdleCounters = worldloadingplaces::kEraWord; }  // one byte per party slot
// Steps the player has stood still.
namespace worldplayer { inline constexpr uint32_t kIdleCounter = worldloadingplaces::kEraWord; }
namespace worldloadingplaces { inline constexpr uint32_t kEraByte = 0x2E2B3; }  // cleared as a world loads (the third party slot's idle counter)
namespace atelwindow { inline constexpr uint32_t kWindow34Base = 0x2E319; }  // byte 0 of script memory window 34
namespace atelwindow { inline constexpr uint32_t kWindow35Base = 0x2E31C; }  // byte 0 of script memory window 35
namespace atelwindow { inline constexpr uint32_t kWindow36Base = 0x2E31F; }  // byte 0 of script memory window 36

// Bytes the line scatter and the start signal share: the request byte
// object routine 0x37D4 watches, a flag byte (bit 0 picks the race's course
// shape), and a long pointer (address word, bank byte) that the set-ups of
// the title demo's race and the sky fortress fill.
namespace specialevent { inline constexpr uint32_t kScatterRequest = 0x2E350; }
// Circle parameters: centre X byte, centre Y word, radius byte, table
// address word and the table's bank (1 = bank 1, anything else bank 2).
namespace worldwindow { inline constexpr uint32_t kCircleX = specialevent::kScatterRequest; }
namespace rush { inline constexpr uint32_t kBeamBytes[3] = {0x2E350, 0x2E352, 0x2E354}; }  // three bytes, two apart, the beam table sets to the beam's width

namespace specialevent { inline constexpr uint32_t kScatterFlags = 0x2E351; }  // bit 0 picks the shape of the race channel table
namespace worldwindow { inline constexpr uint32_t kCircleXHigh = specialevent::kScatterFlags; }  // high byte of the circle window's centre x, kept 0

namespace specialevent { inline constexpr uint32_t kScatterPointer = 0x2E352; }  // the scatter pointer, low word: set by the marker, the race demo and the fortress
namespace worldwindow { inline constexpr uint32_t kCircleY = specialevent::kScatterPointer; }  // word: the circle window's centre y

namespace specialevent { inline constexpr uint32_t kScatterPointerBank = 0x2E354; }  // the scatter data pointer, bank byte
namespace worldwindow { inline constexpr uint32_t kCircleRadius = specialevent::kScatterPointerBank; }  // the circle window's radius; 0 empties the window

namespace rush { inline constexpr uint32_t kLinePointer = 0x2E356; }  // long pointer: address word, bank byte
namespace worldwindow { inline constexpr uint32_t kCircleTable = rush::kLinePointer; }  // word: where the circle window's line table lies
namespace worldwindow { inline constexpr uint32_t kCircleBank = 0x2E358; }  // the line table's bank: 1 bank 1, anything else bank 2 (work memory)

// The polygon window: four (x, y) byte pairs, its corners in screen
// pixels, which the endings draw the window from and the roll marker moves.
namespace specialevent { inline constexpr uint32_t kWindowPolygon = 0x2E360; }

// The words an event leaves for the field scripts: the result (the race's
// winner) and the frames its end has waited. Every set-up clears them,
// the four bytes from the wait word (with the pause byte) and the spare
// word after them, which no event routine reads.
namespace specialevent { inline constexpr uint32_t kResultWord = 0x2E380; }
namespace atelwindow { inline constexpr uint32_t kWindow38Base = specialevent::kResultWord; }  // byte 0 of script memory window 38
namespace raceaddr { inline constexpr uint32_t kScoreCode = 0x2E381; }  // bits for the field scripts (window 38): the score's pattern and its band

namespace specialevent { inline constexpr uint32_t kPageText = 0x2E382; }  // the text number of the next page
namespace raceaddr { inline constexpr uint32_t kScore = specialevent::kPageText; }  // word: the race score for the field scripts (window 39): half the lead score
namespace atelwindow { inline constexpr uint32_t kWindow39Base = specialevent::kPageText; }  // byte 0 of script memory window 39

namespace specialevent { inline constexpr uint32_t kEventWord = 0x2E384; }  // bits 0-3 type, 5 keep sound, 7 full clear
namespace fieldspecialeventplaces { inline constexpr uint32_t kSpecialEventKind = specialevent::kEventWord; }  // word; its low nibble is the kind
namespace serviceimage { inline constexpr uint32_t kSpecialEventNumber = specialevent::kEventWord; }  // the special event the field starts (its kind)
namespace serviceimage { inline constexpr uint32_t kSpecialEventStep = 0x2E385; }  // that event's step, 0 as it starts
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kSeedWord = 0x2E386; }  // the random seed the stir routine updates
namespace specialevent { inline constexpr uint32_t kSoundBusyByte = 0x2E388; }  // non-zero: command sound sends are dropped
namespace specialevent { inline constexpr uint32_t kMusicPlayingByte = 0x2E389; }  // the music number playing; a request equal to it is ignored

namespace specialevent { inline constexpr uint32_t kMusicRequestByte = 0x2E38A; }  // the music number asked for; 0 at the start
namespace raceaddr { inline constexpr uint32_t kFinishMessage = specialevent::kMusicRequestByte; }  // the finish asks for music 27 here
namespace specialevent { inline constexpr uint32_t kLineEffectCopy = 0x2E38C; }  // copied to the line-effect enable every frame
namespace specialevent { inline constexpr uint32_t kBrightnessByte = 0x2E38D; }  // 0 black .. 15 full

namespace specialevent { inline constexpr uint32_t kFadeStepByte = 0x2E38E; }  // the brightness step of the running fade
namespace raceaddr { inline constexpr uint32_t kFadeWord = specialevent::kFadeStepByte; }  // word: the finish's fade: the step and timer bytes, both 5
namespace specialevent { inline constexpr uint32_t kFadeTimerByte = 0x2E38F; }  // frames to the next fade step
namespace specialevent { inline constexpr uint32_t kEndWaitWord = 0x2E390; }  // the wait before the event ends, cleared with the pause bytes at the start
namespace specialevent { inline constexpr uint32_t kPauseByte = 0x2E392; }  // while set no routine list runs
namespace specialevent { inline constexpr uint32_t kSpareResultWord = 0x2E394; }  // a result word the start clears; nothing else reads it

// Cleared at every set-up; the endings' set-up copies the image's byte
// 0x0001 (below the register window) into it.
namespace specialevent { inline constexpr uint32_t kEndingCopyByte = 0x2E396; }
namespace raceaddr { inline constexpr uint32_t kDemoRaceCount = 0x2E397; }  // counts the title demo's races

namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrCountdownWord = 0x2E399; }  // word: frames left of the start signal's countdown, 32 as it starts
// Counters the countdown routines lower.
namespace specialeventroutinelistsplaces { inline constexpr uint32_t kCountdownWord = specialeventraceroutinesplaces::kRrCountdownWord; }
namespace scenespecialeventbadendplaces { inline constexpr uint32_t kBeCountdownWord = specialeventraceroutinesplaces::kRrCountdownWord; }  // frames left before the bad end moves on
namespace specialevent { inline constexpr uint32_t kRandomIndexByte = 0x2E39B; }  // the random index, stepped before each draw from the random table
namespace fieldimage { inline constexpr uint32_t kResumeByte407 = 0x2E407; }  // cleared as the field's fade-in ends; no routine sets it
namespace serviceimage { inline constexpr uint32_t kSubCommandCharacter = 0x2E4C0; }  // the character the running sub-command acts on
namespace serviceimage { inline constexpr uint32_t kSubCommandResult = 0x2E4C1; }  // the last sub-command's result; the next one starts from it
namespace atelwindow { inline constexpr uint32_t kWindow40Base = 0x2E4FB; }  // byte 0 of script memory window 40
namespace worldstart { inline constexpr uint32_t kWorldReturnMap = 0x2E4FC; }  // word: the world map to come back to, the play data's world return; the field leaves it
namespace worldstart { inline constexpr uint32_t kWorldReturnColumn = 0x2E4FE; }  // the world's return tile column, kept beside the map above
namespace worldstart { inline constexpr uint32_t kWorldReturnRow = 0x2E4FF; }  // the world's return tile row, kept beside the map above

// The engine frame's state word.
namespace specialeventdriverplaces { inline constexpr uint32_t kFrameStateWord = 0x2E501; }
namespace fieldwarp { inline constexpr uint32_t kWarpStartIndex = 0x2E508; }  // 16-bit: where the block restore starts
namespace fieldwarp { inline constexpr uint32_t kWarpFrameCounter = 0x2E51B; }  // 16-bit: +1 at the start of every warp logic frame
namespace fieldwarp { inline constexpr uint32_t kWarpRadius = 0x2E523; }  // the opening hole's or the closing disc's radius
namespace fieldimage { inline constexpr uint32_t kWarpWord = 0x2E535; }  // word: the pulsing warp's phase; its high bits pick the brightness

namespace specialevent { inline constexpr uint32_t kSpriteTable = 0x2E700; }  // 128 x (x, y, tile, attributes)
namespace battleimage { inline constexpr uint32_t kSpriteTable = specialevent::kSpriteTable; }  // four bytes a sprite
namespace colourops { inline constexpr uint32_t kSpriteBuffer = specialevent::kSpriteTable; }  // 128 entries: x, y, tile, attributes
namespace fieldimage { inline constexpr uint32_t kSpriteWork = specialevent::kSpriteTable; }  // 4-byte sprite entries: x, y, ...
// The console sprite table: 128 entries of 4 bytes (byte 1 = Y), then the
// high table; Y 224 is below the screen.
namespace worldimage { inline constexpr uint32_t kSpriteTable = specialevent::kSpriteTable; }
namespace worldobjectspritesplaces { inline constexpr uint32_t kAttributeWords = 0x2E702; }  // attribute word of entry i at + 4 i
namespace beffectop { inline constexpr uint32_t kMovedFrom = 0x2E710; }  // entries 4-111 ...
namespace beffectop { inline constexpr uint32_t kMovedTo = 0x2E750; }  // ... to 20-127
