// Work memory 0x2A000-0x2AFFF: battle display work: windows, line tables, frame requests, uploads, event effects, messages.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace worldmapdataplaces { inline constexpr uint32_t kImageColourAnimation = 0x2A000; }  // the world's colour-animation records, 0x600 bytes read from its file
namespace bevstart { inline constexpr uint32_t kLineOffsetWords = 0x2A151; }  // eight words

// Window edge words the frame routine loads: low byte the left edge, high
// byte the right edge.
namespace dispimage { inline constexpr uint32_t kWindow1Edges = 0x2A155; }
namespace dispimage { inline constexpr uint32_t kWindow2Edges = 0x2A157; }  // window 2's edges, a word

// The scanline table: two buffers of 224 four-byte entries. Entry e lies at
// base + 4e (column 0 bytes 0-1, column 1 bytes 2-3); scanline s takes its
// windows from entry s + 1 (window 1 left, right, window 2 left, right).
// Even frames draw buffer A, odd frames buffer B.
namespace scanimage { inline constexpr uint32_t kBufferA = 0x2A15D; }
namespace battlecompositionplaces { inline constexpr uint32_t kCompLineTableX = scanimage::kBufferA; }  // mode 1: + 4 i
namespace battlecompositionplaces { inline constexpr uint32_t kCompLineTableY = 0x2A15F; }  // mode 1: + 4 i: the line's y offset word
namespace evimage { inline constexpr uint32_t kWindowEdges = 0x2A161; }  // two tables of 224 lines x 4 bytes
namespace scanimage { inline constexpr uint32_t kBufferB = 0x2A4DD; }  // the second scanline buffer (odd frames); buffer A ends here
namespace evimage { inline constexpr uint32_t kWindowEdgesOdd = 0x2A4E1; }  // the window edge table odd frames build and show (224 lines x 4 bytes)

namespace worldbanks { inline constexpr uint32_t kSavedPaletteTarget = 0x2A600; }  // where the saved palette bytes land, before the shared picture

// The map's shared picture at image 0x2A800.
namespace worldgraphicssetupplaces { inline constexpr uint32_t kSharedPicture = 0x2A800; }
namespace evimage { inline constexpr uint32_t kWindowSetting1 = 0x2A861; }  // the window edges op's byte: a nibble picks the line shape when setting 2 is 0
namespace evimage { inline constexpr uint32_t kWindowSetting2 = 0x2A862; }  // op 0x95: the window line shape; 0 takes it from kWindowSetting1
namespace evimage { inline constexpr uint32_t kColourWindow = 0x2A863; }  // op 0x96: how the colour window applies (0xF0 the difference, 160 the band)
namespace evimage { inline constexpr uint32_t kWindowLogic = 0x2A864; }  // how the two windows combine (48 their difference), set by the first-edges op
namespace evimage { inline constexpr uint32_t kWindowSetting5 = 0x2A865; }  // op 0x99: non-zero turns the windowed colour rule's flash blue
namespace battleimage { inline constexpr uint32_t kColourByte = 0x2A866; }  // the fixed colour: channel bits and intensity; event ops set or step it
namespace evimage { inline constexpr uint32_t kEventParameterBytes = 0x2A9FC; }  // six bytes

// The running event.
namespace evimage { inline constexpr uint32_t kEventPage = 0x2AA16; }  // event graphics page 0-3
// Bytes the battle start clears: event page and frame requests, the
// interrupt guard, the queued sound, the shake generators and their
// routing, the event and message state, the hold byte, the display and
// frame-animation bytes, the special-background requests, the line wave and
// the colour levels.
namespace bevstart { inline constexpr uint32_t kResetBytes[] = { 0x2AA16, 0x2AA17, 0x2E07F, 0x2AD23, 0x2ACB0, 0x2ACB8, 0x2ACC0, 0x2AD29, 0x2AD2D, 0x2AD2E, 0x2ACE5, 0x2ACEA, 0x2ACEB, 0x2ACEC, 0x2ACED, 0x2AD02, 0x2AD05, 0x2AD0C, 0x2AE11, 0x2E07E, 0x2AA92, 0x2AD43, 0x2AD44, 0x2AD45, 0x2ADC7, 0x2ADC8, 0x2AD3C, 0x2AE0A, 0x2AE0B, 0x2AE0C, 0x2AE0D, 0x2AE0E, 0x2AE0F, 0x2AE10, 0x2AE12, }; }
namespace evimage { inline constexpr uint32_t kFrameRequests = 0x2AA17; }  // frame byte output: request count
namespace evimage { inline constexpr uint32_t kFrameWord = 0x2AA18; }  // and the frame word

namespace battleimage { inline constexpr uint32_t kFrameAnimationMode = 0x2AA1E; }  // 0: the frame applies the event frame itself
namespace flowimage { inline constexpr uint32_t kScreenEffectStrength = battleimage::kFrameAnimationMode; }  // the start cue writes 0xFF, the outro 0x80: starts the frame animation

// Frames left of the frame animation kFrameAnimationMode runs.
namespace scanimage { inline constexpr uint32_t kFrameAnimationCountdown = 0x2AA1F; }
namespace flowimage { inline constexpr uint32_t kScreenEffect = scanimage::kFrameAnimationCountdown; }  // the start cue and the outro write 23: the frame animation's countdown
namespace flowimage { inline constexpr uint32_t kFrameCounterOld = 0x2AA20; }  // counted by the last frame; nothing reads it
namespace flowimage { inline constexpr uint32_t kScreenRequestCount = 0x2AA24; }  // counted up by each outro screen request; nothing reads it

namespace evimage { inline constexpr uint32_t kEventEffectMode = 0x2AA25; }  // the event's effect mode (4 line colours, 10 line scroll); the frame animation sets 2
namespace flowimage { inline constexpr uint32_t kScreenRequest = evimage::kEventEffectMode; }  // the outro's screen request: 12 fade out, 14 restore

namespace battleimage { inline constexpr uint32_t kFrameClearedFlag = 0x2AA26; }  // cleared by each pass of the frame routine
namespace effimage { inline constexpr uint32_t kPendingPieces = battleimage::kFrameClearedFlag; }  // the frame logic clears it when a piece is taken
namespace effimage { inline constexpr uint32_t kUploadSource = 0x2AA27; }  // word
namespace effimage { inline constexpr uint32_t kUploadMode = 0x2AA29; }  // the queued graphics upload's mode (2 for a vanish); nothing reads it back
namespace effimage { inline constexpr uint32_t kUploadDestination = 0x2AA2A; }  // word
namespace effimage { inline constexpr uint32_t kUploadPieceLength = 0x2AA2C; }  // word
namespace effimage { inline constexpr uint32_t kUploadRemaining = 0x2AA2E; }  // word
namespace endingmachineeventplaces { inline constexpr uint32_t kMeRowSource = 0x2AA2F; }  // the tile rows the machine copies from
namespace effimage { inline constexpr uint32_t kUploadPieceCount = 0x2AA30; }  // word

// The two channels: three 16-byte blocks each, channel k at + 16k.
namespace evimage { inline constexpr uint32_t kChannels = 0x2AA32; }
// The battle screen draws the event background only while channel 0 runs.
namespace battlecompositionplaces { inline constexpr uint32_t kCompBackgroundShown = evimage::kChannels; }
namespace battlecompositionplaces { inline constexpr uint32_t kCompScrollX = 0x2AA5A; }  // word: event channel 0's scroll x; the background is drawn shifted by it
namespace battlecompositionplaces { inline constexpr uint32_t kCompScrollY = 0x2AA5C; }  // word: event channel 0's scroll y
namespace battlecompositionplaces { inline constexpr uint32_t kCompExtraX = 0x2AA5E; }  // word: channel 0's extra scroll x, added unless the extra offset is off
namespace battlecompositionplaces { inline constexpr uint32_t kCompExtraY = 0x2AA60; }  // word: channel 0's extra scroll y, added likewise
namespace colourops { inline constexpr uint32_t kBobCounters = 0x2AA79; }  // + channel offset

namespace battleimage { inline constexpr uint32_t kBackgroundLineMode = 0x2AA92; }  // how the layers scroll: 0 the field's, 1 the event layer, 2-3 its line groups
namespace battlecompositionplaces { inline constexpr uint32_t kCompLineTableMode = battleimage::kBackgroundLineMode; }  // the screen draws the background by lines in mode 1, by line groups in 2 and 3

// What the event selection leaves.
namespace evimage { inline constexpr uint32_t kChannelScripts = 0x2AA93; }  // two bytes; 0xFF: no script on that channel
namespace evimage { inline constexpr uint32_t kEffectColourEntries = 0x2AA95; }  // two bytes: colours 9-11 and 13-15
namespace dispimage { inline constexpr uint32_t kPathFirstPoint = 0x2AA9B; }  // x, y
namespace dispimage { inline constexpr uint32_t kPathSecondPoint = 0x2AA9D; }  // x, y
namespace dispimage { inline constexpr uint32_t kPathStepSigns = 0x2AA9F; }  // x, y: 0xFF falling, 1 rising, 0 equal
namespace dispimage { inline constexpr uint32_t kPathStepSizes = 0x2AAA1; }  // x, y
namespace dispimage { inline constexpr uint32_t kPathLastIndex = 0x2AAA3; }  // the path point the triangle op last moved to; nothing reads it

// Single-store targets of the event ops.
namespace evimage { inline constexpr uint32_t kEventLevels = 0x2AAA4; }  // + k
namespace circleimage { inline constexpr uint32_t kCircleRadius = evimage::kEventLevels; }  // also the event levels of the level ops
namespace circleimage { inline constexpr uint32_t kCircleX = 0x2AAA6; }  // + n: the circle window's centre x
namespace circleimage { inline constexpr uint32_t kCircleY = 0x2AAA8; }  // + n: the circle window's centre y
namespace circleimage { inline constexpr uint32_t kCircleDrawn = 0x2AAAA; }  // the window the inner routines draw

namespace colourops { inline constexpr uint32_t kCircleWindowKinds = 0x2AAD1; }  // + window 0-1
// Per circle window n (0 or 1): add n.
namespace circleimage { inline constexpr uint32_t kCircleKind = colourops::kCircleWindowKinds; }  // 0-5 draw a shape; bit 7 is ignored

// Triangle object n: add n to each (the two objects interleave).
namespace efximage { inline constexpr uint32_t kObjCentreX = 0x2AAD4; }
// Both objects as one block, kept whole by the save and restore ops.
namespace triimage { inline constexpr uint32_t kObjectsBlock = efximage::kObjCentreX; }
namespace efximage { inline constexpr uint32_t kObjCentreY = 0x2AAD6; }  // + n: the triangle object's centre y
namespace efximage { inline constexpr uint32_t kObjDepth = 0x2AAD8; }  // added to every model vertex's z
namespace efximage { inline constexpr uint32_t kObjRadius0 = 0x2AADA; }  // vertex radii at + 2k

// Triangle object n: add n (the two objects interleave byte by byte).
namespace triimage { inline constexpr uint32_t kObjSquashX = 0x2AAE0; }  // 0x40: no squash in x
namespace triimage { inline constexpr uint32_t kObjSquashY = 0x2AAE2; }  // 0x40: no squash in y

namespace efximage { inline constexpr uint32_t kObjVertexAngle0 = 0x2AAE4; }  // vertex angles (swing phases) at + 2k
namespace colourops { inline constexpr uint32_t kVertexAngles = efximage::kObjVertexAngle0; }  // six bytes: both triangle objects

// Vertex sets (two sets interleaved byte by byte: add the set number).
namespace efximage { inline constexpr uint32_t kTriangleSetX = 0x2AAEA; }  // + n + 4k
namespace efximage { inline constexpr uint32_t kTriangleSetY = 0x2AAEC; }  // + n + 4k
namespace efximage { inline constexpr uint32_t kObjAlpha = 0x2AAF6; }  // y-z turn
namespace efximage { inline constexpr uint32_t kObjBeta = 0x2AAF8; }  // x-z turn
namespace efximage { inline constexpr uint32_t kObjGamma = 0x2AAFA; }  // x-y turn
namespace efximage { inline constexpr uint32_t kObjScale = 0x2AAFC; }  // + n: the triangle object's size, full scale at its start
namespace efximage { inline constexpr uint32_t kTurnedX = 0x2AAFE; }  // the turned vertex
namespace efximage { inline constexpr uint32_t kTurnedY = 0x2AB00; }  // the turned vertex's y, added to the centre y
namespace efximage { inline constexpr uint32_t kTurnedZ = 0x2AB02; }  // the turned vertex's depth; nothing reads it

// Turning work places.
namespace efximage { inline constexpr uint32_t kTurnX = 0x2AB06; }  // words: the vertex being turned (low bytes)
namespace efximage { inline constexpr uint32_t kTurnY = 0x2AB08; }  // word: the vertex being turned, y
namespace efximage { inline constexpr uint32_t kTurnZ = 0x2AB0A; }  // word: the vertex being turned, depth

// Copies of the block at kCopies + the 16-bit entry k of the offset table
// (battle data image).
namespace triimage { inline constexpr uint32_t kCopies = 0x2AB0E; }
namespace efximage { inline constexpr uint32_t kShapeSlot = 0x2AC64; }  // slot number of the shape being stored
namespace battleimage { inline constexpr uint32_t kDirectPageSave = 0x2AC65; }  // the frame interrupt keeps the direct page here while it runs

namespace colourops { inline constexpr uint32_t kScanlineClearByte = 0x2AC90; }  // sub-code 4 clears it with scanline buffer A, restarting the line wave
// The line wave over the background lines.
namespace dispimage { inline constexpr uint32_t kLineWavePhase = colourops::kScanlineClearByte; }

namespace scanimage { inline constexpr uint32_t kLineOffsetEnables = 0x2AC91; }  // three words, layers 1-3
namespace dispimage { inline constexpr uint32_t kLineWaveLayer1 = scanimage::kLineOffsetEnables; }  // words: 1 when the layer takes the wave
namespace dispimage { inline constexpr uint32_t kLineWaveLayer2 = 0x2AC93; }  // word: 1 when layer 2 takes the wave

namespace scanimage { inline constexpr uint32_t kLineShiftOperand = 0x2AC95; }  // the line-shift op's operand; also the low byte of layer 3's line-offset word
namespace dispimage { inline constexpr uint32_t kLineWaveLayer3 = scanimage::kLineShiftOperand; }  // word: 1 when layer 3 takes the wave

namespace battleimage { inline constexpr uint32_t kBattleEventId = 0x2ACA2; }  // word: the battle event running, 0 none; the event rules test its low byte
namespace battlescreenplaces { inline constexpr uint32_t kScrBattleEventIdByte = battleimage::kBattleEventId; }  // the battle event running

namespace bevstart { inline constexpr uint32_t kShakeOffsets = 0x2ACA4; }  // six words
namespace scanimage { inline constexpr uint32_t kShakeOffsets = bevstart::kShakeOffsets; }  // six words: layer 1-3, x then y

// The two shake generators, eight bytes each.
namespace scanimage { inline constexpr uint32_t kShakeGenerator1 = 0x2ACB0; }
namespace scanimage { inline constexpr uint32_t kShakeGenerator2 = 0x2ACB8; }  // the second shake generator: enable, amplitudes, periods and counters
namespace scanimage { inline constexpr uint32_t kShakeRouting = 0x2ACC0; }  // bits 7, 5, 3: generator 1; bits 6, 4, 2: generator 2

// Palette-animation records the shake step loads: eleven bytes read, twelve apart.
namespace scanimage { inline constexpr uint32_t kPalRecordChannel8 = 0x2ACC1; }
namespace colourops { inline constexpr uint32_t kGradientRecord1 = scanimage::kPalRecordChannel8; }  // two gradient records of twelve bytes

namespace scanimage { inline constexpr uint32_t kPalRecordChannel9 = 0x2ACCD; }  // channel 9's palette-animation record, loaded with channel 8's on request
namespace colourops { inline constexpr uint32_t kGradientRecord2 = scanimage::kPalRecordChannel9; }  // the second gradient record: colours and step from the gradient tables

namespace battleimage { inline constexpr uint32_t kPalRecordStep = 0x2ACD9; }  // channel 10's record: step, then eight bytes
namespace scanimage { inline constexpr uint32_t kPalRecordChannel10 = battleimage::kPalRecordStep; }  // channel 10's record, loaded when the request's bit 7 is set
namespace effimage { inline constexpr uint32_t kScreenEffectParams = battleimage::kPalRecordStep; }  // nine bytes
namespace battleimage { inline constexpr uint32_t kPalRecordBytes = 0x2ACDA; }  // channel 10's eight bytes after the step, copied from a palette table

namespace battleimage { inline constexpr uint32_t kPalRecordFlags = 0x2ACE5; }  // bit 7: load the record into channel 10
namespace scanimage { inline constexpr uint32_t kPalRecordRequest = battleimage::kPalRecordFlags; }  // bit 7: channel 10; other bits: channels 8 and 9
namespace colourops { inline constexpr uint32_t kGradientRequests = battleimage::kPalRecordFlags; }  // bit 0: apply the two gradient records
namespace effimage { inline constexpr uint32_t kScreenEffectPending = battleimage::kPalRecordFlags; }  // bit 7
namespace battleimage { inline constexpr uint32_t kEventFinished = 0x2ACEA; }  // both event channels have ended
namespace battleimage { inline constexpr uint32_t kMessageTimer = 0x2ACEB; }  // frames the message stays

namespace battleimage { inline constexpr uint32_t kMenuFullRedraw = 0x2ACEC; }  // non-zero asks the menu for a full redraw
namespace battleimage { inline constexpr uint32_t kMessageMarker = battleimage::kMenuFullRedraw; }  // 0 none, 0x10 a message, 0x20 the escape message (= kMenuFullRedraw)
namespace flowimage { inline constexpr uint32_t kMessageMarker = battleimage::kMenuFullRedraw; }  // the escape and party steps clear it, or mark 0x20 the escape message
namespace turnimage { inline constexpr uint32_t kMessageMarker = battleimage::kMenuFullRedraw; }  // cleared after the revival's wait unless a message holds the lock
namespace objupdate { inline constexpr uint32_t kHelpLineState = battleimage::kMenuFullRedraw; }  // 0x20: the help line shows the escape text

namespace battleimage { inline constexpr uint32_t kMessageTimerRunning = 0x2ACED; }  // non-zero: the frame counts the message timer down
namespace flowimage { inline constexpr uint32_t kMessageTimerRunning = battleimage::kMessageTimerRunning; }  // cleared with the marker when a party step or escape ends its message
namespace turnimage { inline constexpr uint32_t kMessageTimerRunning = battleimage::kMessageTimerRunning; }  // cleared with the marker after the revival's wait
namespace objupdate { inline constexpr uint32_t kHelpLineRow = battleimage::kMessageTimerRunning; }  // the help line row, 0 when cleared
namespace effimage { inline constexpr uint32_t kVanishCounter = 0x2ACFE; }  // counts the vanish effect's graphics uploads; nothing reads it

namespace colourops { inline constexpr uint32_t kClearIndex = 0x2AD00; }  // which byte sub-code 15 clears, at kClearBytes + it (the departing unit)
// The unit leaving the battle, whose graphics the vanish uploads.
namespace effimage { inline constexpr uint32_t kDepartingUnit = colourops::kClearIndex; }
namespace effimage { inline constexpr uint32_t kEffectStepSelector = 0x2AD01; }  // the vanish effect sets it to 7; nothing reads it

namespace battleimage { inline constexpr uint32_t kHoldByte = 0x2AD02; }  // tested by the held-frame wait; no routine sets it

namespace evimage { inline constexpr uint32_t kEventColourLimit = 0x2AD04; }  // set to 31 at each event start: the gradient's darkness, stepped down to 0
namespace colourops { inline constexpr uint32_t kGradientDarkness = evimage::kEventColourLimit; }  // the gradient's darkness, one less each step; sub-code 0 clears it

namespace battleimage { inline constexpr uint32_t kMessageTimerRequest = 0x2AD05; }  // non-zero: the next frame starts the message timer
namespace objupdate { inline constexpr uint32_t kHelpLineColumn = battleimage::kMessageTimerRequest; }  // the help line column, 0 when cleared

namespace battleimage { inline constexpr uint32_t kLastMessageId = 0x2AD06; }  // 0xFF none
namespace flowimage { inline constexpr uint32_t kLastMessageId = battleimage::kLastMessageId; }  // the escape step marks the cannot-escape text shown here
namespace objupdate { inline constexpr uint32_t kHelpLineTextId = battleimage::kLastMessageId; }  // 0x2E the cannot-escape text, 0xFF none

// Beam and direction places.
namespace efximage { inline constexpr uint32_t kBeamDirection = 0x2AD08; }  // 0-255

namespace battleimage { inline constexpr uint32_t kEventDisplayByte = 0x2AD0C; }  // counted up by an ordinary event's start; the event end clears it
namespace evimage { inline constexpr uint32_t kEventDisplayCount = battleimage::kEventDisplayByte; }  // counted up by an ordinary event
namespace flowimage { inline constexpr uint32_t kOutroEventRunning = battleimage::kEventDisplayByte; }  // non-zero: the outro first ends the running event's display
namespace efximage { inline constexpr uint32_t kQuadSetX = 0x2AD0D; }  // + n + 4k
namespace efximage { inline constexpr uint32_t kQuadSetY = 0x2AD0F; }  // + n + 4k

namespace battleimage { inline constexpr uint32_t kMessageLock = 0x2AD1D; }  // word: no new message while non-zero
namespace flowimage { inline constexpr uint32_t kMessageLock = battleimage::kMessageLock; }  // party steps and the escape leave a message alone while it is set
// Message bytes the revival's message wait leaves.
namespace turnimage { inline constexpr uint32_t kMessageLock = battleimage::kMessageLock; }  // word
namespace objupdate { inline constexpr uint32_t kHelpMessageWord = battleimage::kMessageLock; }  // the help message shown; 0 none

namespace evimage { inline constexpr uint32_t kShownPage = 0x2AD1F; }  // four bytes: page and frame word last shown
namespace scanimage { inline constexpr uint32_t kShownPage = evimage::kShownPage; }  // page last shown
namespace scanimage { inline constexpr uint32_t kShownFrameWord = 0x2AD20; }  // word: frame word last shown
namespace battleimage { inline constexpr uint32_t kQueuedSound = 0x2AD23; }  // a sound an event script queued
namespace battleimage { inline constexpr uint32_t kQueuedSoundId = 0x2AD24; }  // the sound the queued request plays (set by event ops)
namespace battleimage { inline constexpr uint32_t kQueuedSoundParam = 0x2AD25; }  // word; only its low byte is sent

namespace motionimage { inline constexpr uint32_t kOrbitGrowth = 0x2AD28; }  // growth counter; cleared at every event start
namespace bevstart { inline constexpr uint32_t kEventResetBytes[] = {0x2AD28, 0x2AD3C, 0x2AC91, 0x2AC93, 0x2AC95, 0x2AD38, 0x2AD3A}; }  // bytes each event start clears
namespace battleimage { inline constexpr uint32_t kKeepObjectsRequest = 0x2AD29; }  // an event's request to keep the objects, copied to the battle work
namespace battleimage { inline constexpr uint32_t kKeepSprites = 0x2AD2D; }  // non-zero keeps the sprites shown between frames (event op)
namespace battleimage { inline constexpr uint32_t kKeepSpriteLimit = 0x2AD2E; }  // non-zero keeps the sprite limit during a sequence (event op)
namespace battleimage { inline constexpr uint32_t kSavedPalAnimaTypes = 0x2AD2F; }  // eight bytes, channels 0-7
namespace scanimage { inline constexpr uint32_t kLineShiftAmount = 0x2AD37; }  // the shift the line-shift tables hold; the op adds to it or clears it
namespace scanimage { inline constexpr uint32_t kGrowBandHeight = 0x2AD38; }  // half-height of the window band the grow op widens

namespace evimage { inline constexpr uint32_t kEventAccumulator = 0x2AD39; }  // an event op adds its operand to it
namespace scanimage { inline constexpr uint32_t kGrowBandEdge = evimage::kEventAccumulator; }  // the grown band's left window edge (its right edge the complement)

// Work bytes of the scanline table ops.
namespace scanimage { inline constexpr uint32_t kStripCounter = 0x2AD3A; }  // strip half-width, wave damping; low byte of the squash word
namespace colourops { inline constexpr uint32_t kParticleWord = scanimage::kStripCounter; }  // its high byte runs through the random table

namespace scanimage { inline constexpr uint32_t kBandCounter = 0x2AD3B; }  // band half-height, wave phase; high byte of the squash word
namespace colourops { inline constexpr uint32_t kParticleDraw = scanimage::kBandCounter; }  // index into the random table of the next particle draw, counted up
namespace efximage { inline constexpr uint32_t kFadeStopCount = 0x2AD3C; }  // runs of op 0xEF, cleared at every event start
namespace battleimage { inline constexpr uint32_t kLassTaken = 0x2AD43; }  // must be 0 for the frame to take the request; nothing sets it
namespace battleimage { inline constexpr uint32_t kLassPending = 0x2AD44; }  // special-background requests an event op made; the frame wait takes them
namespace battleimage { inline constexpr uint32_t kLassMode = 0x2AD45; }  // the special background the request asks for
namespace evimage { inline constexpr uint32_t kLayerMask = 0x2AD46; }  // layers the event may show; the layer ops mask their layers with it

namespace scanimage { inline constexpr uint32_t kLineWaveTable = 0x2AD47; }  // 128 bytes the battle screen reads
namespace battlecompositionplaces { inline constexpr uint32_t kCompStripX = scanimage::kLineWaveTable; }  // + 4 b; sign flag at + 1
namespace battlecompositionplaces { inline constexpr uint32_t kCompStripY = 0x2AD49; }  // + 4 b: the strip block's y offset; sign flag at + 1
namespace scanimage { inline constexpr uint32_t kLineWavePhase = 0x2ADC7; }  // the line wave's phase, counted up each frame; moves the wave's window
namespace scanimage { inline constexpr uint32_t kLineWaveClear = 0x2ADC8; }  // non-zero: the next frame clears the line wave table and its phase
namespace battleimage { inline constexpr uint32_t kCyclePosition = 0x2ADC9; }  // the colour cycle position, counted down and wrapped
namespace battleimage { inline constexpr uint32_t kLevelColours = 0x2ADCC; }  // 14 words, then the same 14 again
namespace battleimage { inline constexpr uint32_t kLevelColoursCopy = 0x2ADE8; }  // a copy of the level colours the transition starts from

namespace battleimage { inline constexpr uint32_t kLevelTransition = 0x2AE0A; }  // the colour level transition step, 0 when none runs
namespace flowimage { inline constexpr uint32_t kColourLevelTransition = battleimage::kLevelTransition; }  // the outro waits until it is 0 (no level transition runs)

namespace battleimage { inline constexpr uint32_t kLevelTarget = 0x2AE0B; }  // the colour level the transition goes to
namespace flowimage { inline constexpr uint32_t kColourLevelTarget = battleimage::kLevelTarget; }  // the outro waits while it is 2 or more
namespace battleimage { inline constexpr uint32_t kLevelCurrent = 0x2AE0C; }  // the colour level shown
namespace battleimage { inline constexpr uint32_t kLevelStepsLeft = 0x2AE0D; }  // steps left of the colour level transition

namespace battleimage { inline constexpr uint32_t kLevelForced = 0x2AE0E; }  // bit 7: the level is the low seven bits
namespace flowimage { inline constexpr uint32_t kColourLevelForced = battleimage::kLevelForced; }  // the outro events set 0x80: colour level 0 forced

// Non-zero: the frames' transfer time belongs to the graphics upload. The
// frame routine skips the event frame and the command cycle, and the upload
// moves pieces of 0x1000 bytes instead of 0x400. Counted up by the event's
// cycle-colour load, cleared at every event start.
namespace battleimage { inline constexpr uint32_t kFramesForUpload = 0x2AE0F; }

namespace battleimage { inline constexpr uint32_t kCycleForward = 0x2AE10; }  // non-zero: the colour cycle runs forward
namespace efximage { inline constexpr uint32_t kSignal = battleimage::kCycleForward; }  // counted up by the effect op family
namespace colourops { inline constexpr uint32_t kEffectCounter = battleimage::kCycleForward; }  // counted up by sub-code 25

namespace battleimage { inline constexpr uint32_t kSkipEventEnd = 0x2AE11; }  // the frame wait leaves the event end and the Lass request
namespace effimage { inline constexpr uint32_t kUploadInProgress = battleimage::kSkipEventEnd; }  // 1 while a unit's graphics upload is queued, holding off the event end
namespace battleimage { inline constexpr uint32_t kPalAnimaSuspended = 0x2AE12; }  // set once the palette animation is suspended

namespace battleimage { inline constexpr uint32_t kColourLevelMask = 0x2AE13; }  // frame-count mask: the colour levels step when the masked count is 0
namespace bevstart { inline constexpr uint32_t kColourLevelMask = battleimage::kColourLevelMask; }  // frame-count mask of the colour level steps, set at the event start
namespace flowimage { inline constexpr uint32_t kColourLevelMask = battleimage::kColourLevelMask; }  // the outro events set 3: the colour levels step every fourth frame
namespace flowimage { inline constexpr uint32_t kOutroStart = 0x2AE16; }  // set as the outro starts; nothing reads it
namespace battleimage { inline constexpr uint32_t kTechNameShown = 0x2AE17; }  // 0xFF when a locked message times out
namespace battleimage { inline constexpr uint32_t kTechNameShowing = 0x2AE18; }  // the monster tech name being put up

namespace battleimage { inline constexpr uint32_t kPalAnimaSuspend = 0x2AFFF; }  // non-zero suspends the palette animation (event op)
// The sequence's event hold (ops 0x2D and 0x2E) shares the suspend byte.
namespace seqimage { inline constexpr uint32_t kEventHold = battleimage::kPalAnimaSuspend; }  // = battleimage::kPalAnimaSuspend
