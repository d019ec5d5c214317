// Work memory 0x2F000-0x2FFFF: race sprite records and cameras, story bytes, battle member delays and screen offsets,
// sound port; the world's party, carrier and selector state.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

// Console copies of object words: pairs of bytes per object.
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kObjectClassPairs = 0x2F100; }  // runClass, charaNumber
namespace atelwindow { inline constexpr uint32_t kWindow53Base = atelwindow::atelmemorywindowsplaces::kObjectClassPairs; }  // byte 0 of script memory window 53
namespace flowimage { inline constexpr uint32_t kSpritePairsBEnd = 0x2F17F; }  // last byte of the kSpritePairsB run

// The race's sprite records, the player's then the rival's 14 bytes on; the kind first.
namespace raceaddr { inline constexpr uint32_t kPlayerRecKind = 0x2F400; }
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCentreX = raceaddr::kPlayerRecKind; }  // word: the balloon's rotation centre x: view x plus its rotated x offset

namespace raceaddr { inline constexpr uint32_t kPlayerRecState = 0x2F402; }  // word: 1 shown; else the record is refilled (2 also counts a finished cycle)
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCentreY = raceaddr::kPlayerRecState; }  // word: the balloon's rotation centre y: view y plus its rotated y offset

namespace raceaddr { inline constexpr uint32_t kPlayerRecTile = 0x2F404; }  // word: the player's tile by lean, facing and the frame toggle
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMatrixCentreX = raceaddr::kPlayerRecTile; }  // word: the far view's scroll x, the balloon's rotation centre x
namespace endingimage { inline constexpr uint32_t kFarScrollX = raceaddr::kPlayerRecTile; }  // word: the ending's far (perspective) view x scroll

namespace raceaddr { inline constexpr uint32_t kPlayerRecWordA = 0x2F406; }  // word: the player's record word A, from the table by facing
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMatrixCentreY = raceaddr::kPlayerRecWordA; }  // word: the far view's scroll y, the balloon's rotation centre y
namespace endingimage { inline constexpr uint32_t kFarScrollY = raceaddr::kPlayerRecWordA; }  // word: the ending's far view y scroll; the balloon's clouds set it

namespace raceaddr { inline constexpr uint32_t kPlayerRecScale = 0x2F408; }  // word: the player's drawn scale, half its projected scale
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCorrectedX = raceaddr::kPlayerRecScale; }  // word: the balloon's rotation centre x less 128: the far view's centre x
namespace endingimage { inline constexpr uint32_t kFarCentreX = raceaddr::kPlayerRecScale; }  // word: the ending's far view rotation centre x

namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCorrectedY = 0x2F40A; }  // word: the balloon's rotation centre y less 224: the far view's centre y
namespace endingimage { inline constexpr uint32_t kFarCentreY = specialeventviewroutinesplaces::kCorrectedY; }  // word: the ending's far view rotation centre y

namespace raceaddr { inline constexpr uint32_t kPlayerRecWordB = 0x2F40C; }  // word: the player's record word B, from the table by facing
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMatrixAngle = raceaddr::kPlayerRecWordB; }  // word: the view angle negated for the far view; nothing reads it
namespace endingimage { inline constexpr uint32_t kNearScrollX = raceaddr::kPlayerRecWordB; }  // word: the balloon's near layer x scroll while the clouds scroll

namespace raceaddr { inline constexpr uint32_t kRivalRecKind = 0x2F40E; }  // word: the rival's record kind, 3 (the player's is 4)
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMatrixHeight = raceaddr::kRivalRecKind; }  // word: 39 less the horizon, the far view's height; nothing reads it
namespace endingimage { inline constexpr uint32_t kNearScrollY = raceaddr::kRivalRecKind; }  // word: the balloon's near layer y scroll, lower as the clouds rise

namespace raceaddr { inline constexpr uint32_t kRivalRecState = 0x2F410; }  // word: 1 shown; else the record is refilled (2 also counts a finished cycle)
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kRotatedX = raceaddr::kRivalRecState; }  // word: the balloon's x offset from the view: a sine of the angle times its scale

namespace raceaddr { inline constexpr uint32_t kRivalRecTile = 0x2F412; }  // word: the rival's tile by facing and the frame toggle
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kRotatedY = raceaddr::kRivalRecTile; }  // word: the balloon's y offset from the view: a cosine of the angle times its scale

namespace raceaddr { inline constexpr uint32_t kRivalRecWordA = 0x2F414; }  // word: the rival's record word A, always 48
// The line just read: 32 tile bytes, blank tiles after its text.
namespace specialevent { inline constexpr uint32_t kRollLineBuffer = raceaddr::kRivalRecWordA; }
namespace raceaddr { inline constexpr uint32_t kRivalRecScale = 0x2F416; }  // word: the rival's drawn scale, half its projected scale (64 at least)
namespace raceaddr { inline constexpr uint32_t kRivalRecWordB = 0x2F41A; }  // word: the rival's record word B, always 0x600

// The race's camera block: first the backdrop angle, race_bg0's x scroll.
namespace raceaddr { inline constexpr uint32_t kCamAngle = 0x2F41C; }
// The x scroll of the backdrop strips race_bg0, race_bg1, race_bg2, one word each.
namespace racescene { inline constexpr uint32_t kBackdropScrollX[3] = {0x2F41C, 0x2F430, 0x2F434}; }

namespace raceaddr { inline constexpr uint32_t kCamHeight = 0x2F41E; }  // word: 23 less the horizon: race_bg0's y scroll
namespace racescene { inline constexpr uint32_t kBackdropScrollY[3] = {0x2F41E, 0x2F432, 0x2F436}; }  // y scroll of race_bg0, race_bg1, race_bg2, one word each
namespace raceaddr { inline constexpr uint32_t kCamX = 0x2F420; }  // word: the ground's x scroll: course angle plus the heading's sine term
namespace raceaddr { inline constexpr uint32_t kCamY = 0x2F422; }  // word: the ground's y scroll: the y base plus the heading's cosine term
namespace raceaddr { inline constexpr uint32_t kCamCopyAngle = 0x2F424; }  // word: the frame's copy of kCamAngle; nothing reads it
namespace raceaddr { inline constexpr uint32_t kCamCopyHeight = 0x2F426; }  // word: the frame's copy of kCamHeight; nothing reads it
namespace raceaddr { inline constexpr uint32_t kCamCopyX = 0x2F428; }  // word: the frame's copy of kCamX; nothing reads it
namespace raceaddr { inline constexpr uint32_t kCamCopyY = 0x2F42A; }  // word: the frame's copy of kCamY; nothing reads it
namespace raceaddr { inline constexpr uint32_t kCamRight = 0x2F42C; }  // word: the ground's rotation centre x: its x scroll plus half the screen
namespace raceaddr { inline constexpr uint32_t kCamBottom = 0x2F42E; }  // word: the ground's rotation centre y: its y scroll plus 224 lines
namespace raceaddr { inline constexpr uint32_t kCamQuarter = 0x2F430; }  // word: the backdrop angle / 4: race_bg1's x scroll and the layer offset
namespace raceaddr { inline constexpr uint32_t kCamThreeEighths = 0x2F434; }  // word: race_bg2's x scroll: 3/8 of the backdrop angle (half it after a turn)
namespace raceaddr { inline constexpr uint32_t kCamHeightLess2 = 0x2F436; }  // word: the camera height less 2: race_bg2's y scroll
namespace raceaddr { inline constexpr uint32_t kCamBase = 0x2F43E; }  // word: 0 from the set-up; the horizon words add it to the backdrop angle
namespace raceaddr { inline constexpr uint32_t kCamSine = 0x2F440; }  // word: the heading's sine times the line offset / 256, the x scroll term
namespace raceaddr { inline constexpr uint32_t kCamCosine = 0x2F442; }  // word: the heading's cosine times the line offset / 256, the y scroll term
namespace raceaddr { inline constexpr uint32_t kRivalGone = 0x2F444; }  // after the drift: the rival is no longer projected
// The race's line divisor cache: 0x1FF bytes (kLineCacheBytes), one per line index up to 0x1FE; 0 = not computed.
// Its last 0x45 bytes (0x2F600-0x2F644) are the first bytes of the object pairs below, which the race is free to
// overwrite: the field scripts' window 54 reads the objects' own words rather than these bytes, a battle keeps its
// snapshot there only while it runs, and the race's set-up zero-fills 0x2EC00-0x2FDFF (kRaceWorkArea), so the
// cache starts with every line not computed.
namespace raceaddr { inline constexpr uint32_t kLineCache = 0x2F446; }
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kObjectFacingPairs = 0x2F600; }  // direction, frameDelay
namespace atelwindow { inline constexpr uint32_t kWindow54Base = atelwindow::atelmemorywindowsplaces::kObjectFacingPairs; }  // byte 0 of script memory window 54
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts24And25 = atelwindow::atelmemorywindowsplaces::kObjectFacingPairs; }  // ints 24 and 25 of each field object, a byte each, two bytes an object; kept here while a battle runs
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kObjectWalkPairs = 0x2F680; }  // walk state, frame index
namespace atelwindow { inline constexpr uint32_t kWindow55Base = atelwindow::atelmemorywindowsplaces::kObjectWalkPairs; }  // byte 0 of script memory window 55
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts31And32 = 0x2F800; }  // ints 31 and 32 of each field object, a byte each, two bytes an object; kept here while a battle runs
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts34And35 = 0x2F880; }  // ints 34 and 35 of each field object, a byte each, two bytes an object; kept here while a battle runs
namespace worldimage { inline constexpr uint32_t kRandomIndex = 0x2FB30; }  // byte: the next entry of the random table; one up a random byte, two a pair
namespace worldstartplaces { inline constexpr uint32_t kRandomSecond = 0x2FB31; }  // byte: cleared with the random index at the world's start; nothing reads it

namespace worldstart { inline constexpr uint32_t kActiveEntrance = 0x2FB32; }  // u16 offset of the active entrance, 0xFFFF none
namespace worldparty { inline constexpr uint32_t kPlaceResult = worldstart::kActiveEntrance; }  // u16 byte offset of the found entry, 0xFFFF none

namespace worldstart { inline constexpr uint32_t kActiveSpot = 0x2FB34; }  // word: set to 0xFFFF (none) at the world's load; the probe's event-cell result
namespace worldparty { inline constexpr uint32_t kEventCellResult = worldstart::kActiveSpot; }  // word: byte offset of the event cell under the party, 0xFFFF none

namespace worldstart { inline constexpr uint32_t kActiveHalt = 0x2FB36; }  // word: set to 0xFFFF (none) at the world's load; the probe's mode-cell result
namespace worldparty { inline constexpr uint32_t kModeResult = worldstart::kActiveHalt; }  // word: byte offset of the mode cell under the party, 0xFFFF none

namespace worldstart { inline constexpr uint32_t kSectionCounts = 0x2FB38; }  // 3 bytes: record counts of sections 1..3
namespace worldparty { inline constexpr uint32_t kPlaceCount = worldstart::kSectionCounts; }  // byte: place records the probe searches (section 1's count)
namespace worldparty { inline constexpr uint32_t kEventCellCount = 0x2FB39; }  // byte: event-cell records the probe searches (section 2's count)
namespace worldparty { inline constexpr uint32_t kModeCount = 0x2FB3A; }  // byte: mode-cell records the probe searches (section 3's count)

namespace worldstart { inline constexpr uint32_t kEventControlWords = 0x2FB3B; }  // three words cleared when an event starts
namespace worldparty { inline constexpr uint32_t kMemberScripts = worldstart::kEventControlWords; }  // u16 script per party slot (three words)
namespace worldevent::worldeventopsworldplaces { inline constexpr uint32_t kEoCharacterScriptWord = 0x2FB41; }  // word: script of character 7 from the party-sprite op; nothing reads it

namespace worldstart { inline constexpr uint32_t kEventFlagByte = 0x2FB43; }  // byte: cleared as an event entrance starts its event
namespace worldparty { inline constexpr uint32_t kEventFinished = worldstart::kEventFlagByte; }  // set by the started event when it is over
namespace worldparty { inline constexpr uint32_t kFoundMask = 0x2FB44; }  // byte: what the probe found under the party: 1 place, 2 mode cell, 4 event cell

namespace worldstart { inline constexpr uint32_t kLastEventScript = 0x2FB45; }  // word: script offset of the event the last event entrance started
namespace worldparty { inline constexpr uint32_t kStartedScript = worldstart::kLastEventScript; }  // u16
namespace worldparty { inline constexpr uint32_t kModeValue = 0x2FB47; }  // byte: the value of the mode cell the party halted on

namespace worldstart { inline constexpr uint32_t kEntranceParameter = 0x2FB58; }  // word: cleared at the world's load; then the place label's number
namespace worldparty { inline constexpr uint32_t kPlaceNumber = worldstart::kEntranceParameter; }  // u16 the number the place label shows
// Image byte holding the place number (0 = none, else a line of "w_map").
namespace worldplacelabelplaces { inline constexpr uint32_t kPlPlaceNumber = worldstart::kEntranceParameter; }

namespace worldparty { inline constexpr uint32_t kTrailIndex = 0x2FB5A; }  // byte: where the next trail entry goes, 0-30, even; wraps
// The leader trail: a byte index (0..30, even) and 16 X words, 16 Y words.
namespace worldplayer { inline constexpr uint32_t kTrailIndex = worldparty::kTrailIndex; }

namespace worldparty { inline constexpr uint32_t kTrailX = 0x2FB5B; }  // 16 words: the leader's x at its last grid steps; followers walk to them
namespace worldplayer { inline constexpr uint32_t kTrailX = worldparty::kTrailX; }  // the grid steps write the leader's x here, at + the trail index

namespace worldparty { inline constexpr uint32_t kTrailY = 0x2FB7B; }  // 16 words: the leader's y at its last grid steps; followers walk to them
namespace worldplayer { inline constexpr uint32_t kTrailY = worldparty::kTrailY; }  // the grid steps write the leader's y here, at + the trail index
namespace worldstart { inline constexpr uint32_t kAreaMusicTable = 0x2FB9B; }  // 16 bytes: music per area
namespace worldimage { inline constexpr uint32_t kSavedPartySprites = 0x2FBA3; }  // the party sprite slots saved by native 0x77C3, put back by 0x77DC

inline constexpr uint32_t kEraFiveStoryByte = 0x2FBA6;  // the story byte that picks era five's target map
namespace worldstart { inline constexpr uint32_t kStoryProgressCopy = ::kEraFiveStoryByte; }  // byte: play variable 0 (the story's progress), copied at the world's start
namespace worldparty { inline constexpr uint32_t kStoryCopy = ::kEraFiveStoryByte; }  // byte: story progress; at 210 boarding starts an event, at 211 the take-off does
namespace worldselect { inline constexpr uint32_t kSelectStoryCopy = ::kEraFiveStoryByte; }  // byte: story progress; from 204 the ring offers the late destinations
namespace worldstart { inline constexpr uint32_t kWorldFlagCopies = 0x2FBA7; }  // 15 bytes: play variables 496..510
namespace worlddispatchplaces { inline constexpr uint32_t kEraBits = 0x2FBA9; }  // byte: play variable 498's copy; native 0xE237 takes its bits 2-5
inline constexpr uint32_t kEraTravelFlags = 0x2FBAB;  // travel flags: bit 1 cleared for map 473, bit 7 for map 503
namespace worldimage { inline constexpr uint32_t kAgeFlags = 0x2FBAD; }  // bit 0: the later age of world 1
namespace worldselect { inline constexpr uint32_t kPublishedIndex = 0x2FBB7; }  // byte: the ring destination the pointer is on; the markers follow it

// Pointer scratch: three vertices (x, y) and three edge records, each field
// at its base + 2 x edge.
namespace worldselect { inline constexpr uint32_t kVertices = 0x2FBB8; }
namespace worldselect { inline constexpr uint32_t kEdgeActive = 0x2FBC4; }  // byte per edge, 2 apart: non-zero while the edge spans the line drawn
namespace worldselect { inline constexpr uint32_t kEdgeSlope = 0x2FBCA; }  // word per edge: the x step a line, 8.8 fixed point, negative leftward
namespace worldselect { inline constexpr uint32_t kEdgeTopWord = 0x2FBD0; }  // top line in the high byte
namespace worldselect { inline constexpr uint32_t kEdgeBottomWord = 0x2FBD6; }  // bottom line in the high byte
namespace worldselect { inline constexpr uint32_t kEdgeX = 0x2FBDC; }  // 8.8 fixed point
namespace worldselect { inline constexpr uint32_t kEdgeRemaining = 0x2FBE2; }  // u16 lines left (high byte 0)
namespace worldstart { inline constexpr uint32_t kPendingSound = 0x2FBE8; }  // 4 bytes: the pending sound-port command
namespace worldstart { inline constexpr uint32_t kPendingState = 0x2FBEC; }  // 0 send, bit 7 held, else wait for the counter
namespace worldstart { inline constexpr uint32_t kPendingThreshold = 0x2FBED; }  // byte: the pending command's priority; it waits until the counter reaches it
namespace worldstart { inline constexpr uint32_t kPendingCounter = 0x2FBEE; }  // byte: the priority of the sound command last sent
namespace worldparty { inline constexpr uint32_t kCarrierAirborne = 0x2FBEF; }  // byte: non-zero while the carrier is in the air

// The lead extra sprite's selector: 0 grounded, 1 raised.
namespace worldcarrier { inline constexpr uint32_t kExtraSelector = 0x2FBF0; }

namespace worldscrolltasksplaces { inline constexpr uint32_t kScAccumulatorX = 0x2FBF1; }  // word: the scroll task adds it to the far layer's x scroll, then clears it
// The integer velocity of the player's last step, for the followers.
namespace worldplayer { inline constexpr uint32_t kLastStepX = worldscrolltasksplaces::kScAccumulatorX; }
namespace worldeventnativemotionplaces { inline constexpr uint32_t kNmLeaderMoveX = worldscrolltasksplaces::kScAccumulatorX; }  // word: the drift native adds it to layer 3's x scroll, then clears it

namespace worldscrolltasksplaces { inline constexpr uint32_t kScAccumulatorY = 0x2FBF3; }  // word: the scroll task adds it to the far layer's y scroll, then clears it
namespace worldplayer { inline constexpr uint32_t kLastStepY = worldscrolltasksplaces::kScAccumulatorY; }  // word: the y velocity of the player's last step
namespace worldeventnativemotionplaces { inline constexpr uint32_t kNmLeaderMoveY = worldscrolltasksplaces::kScAccumulatorY; }  // word: the drift native adds it to layer 3's y scroll, then clears it

namespace worldview { inline constexpr uint32_t kFrameCounter = 0x2FBF5; }  // byte: one up each perspective update; bit 0 picks the table set
namespace worldselect { inline constexpr uint32_t kBufferToggle = worldview::kFrameCounter; }  // bit 0: buffer B drawn last

namespace worldstart { inline constexpr uint32_t kFadeFlags = 0x2FBF6; }  // byte: the running fades' bits, cleared at the world's start
namespace worldfadetasksplaces { inline constexpr uint32_t kFdFadeFlags = worldstart::kFadeFlags; }  // bit 0: a fade from black runs; bit 1: a fade to black runs

namespace worldloadingplaces { inline constexpr uint32_t kHeldMusicFlag = 0x2FBF7; }  // byte: cleared at the world's load; nothing reads it
// Cleared when the player starts a grid step.
namespace worldplayer { inline constexpr uint32_t kStepStarted = worldloadingplaces::kHeldMusicFlag; }
namespace flowimage { inline constexpr uint32_t kMemberPoseBase = 0x2FC99; }  // word per member, 3 bytes apart
namespace flowimage { inline constexpr uint32_t kMonsterPoseBase = 0x2FCA2; }  // word per monster slot, 3 bytes apart
namespace flowimage { inline constexpr uint32_t kMemberDelayBase = 0x2FCBA; }  // word per member, 3 bytes apart: its pose delay table
namespace flowimage { inline constexpr uint32_t kMonsterDelayBase = 0x2FCC3; }  // word per monster slot, 3 bytes apart: its pose delay table
namespace cmdimage { inline constexpr uint32_t kSelectableTechs = 0x2FCDB; }  // 20 bytes: the acting member's selectable entries

namespace fieldimage { inline constexpr uint32_t kScrollWorkBlock = 0x2FD00; }  // 256 bytes the map load clears
namespace fieldimage { inline constexpr uint32_t kPanState = fieldimage::kScrollWorkBlock; }  // camera pan: 0 off, 1 panning, 2 arrived
namespace fieldimage { inline constexpr uint32_t kPanArrived = 0x2FD01; }  // pan arrival bits: 1 horizontal, 2 vertical

namespace battleimage { inline constexpr uint32_t kUnitScreenX = 0x2FD0C; }  // + unit: the unit's screen x, a byte (party 0-2, monsters from 3)
namespace flowimage { inline constexpr uint32_t kUnitScreenX = battleimage::kUnitScreenX; }  // + unit: the set-up puts each unit's screen x here
namespace atelwindow { inline constexpr uint32_t kWindow56Base = 0x2FD17; }  // byte 0 of script memory window 56

namespace battleimage { inline constexpr uint32_t kUnitScreenY = 0x2FD23; }  // + unit: the unit's screen y, a byte; the draw order sorts by it
namespace flowimage { inline constexpr uint32_t kUnitScreenY = battleimage::kUnitScreenY; }  // + unit: the set-up puts each unit's screen y here
namespace evimage { inline constexpr uint32_t kUnit3ScreenY = 0x2FD26; }  // byte: unit 3's (the first monster's) screen y; layers and objects align to it
namespace atelwindow { inline constexpr uint32_t kWindow57Base = 0x2FD2E; }  // byte 0 of script memory window 57
namespace objupdate { inline constexpr uint32_t kSecondEntry = 0x2FD45; }  // + unit

// Battle parameter block sources.
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kSnapLayerSwitchesA = 0x2FD7D; }  // + 2i

namespace flowimage { inline constexpr uint32_t kUnitSpriteAttribute = 0x2FD7F; }  // + unit: its sprite attribute, 0x0F for members, by pose lock for monsters
namespace objupdate { inline constexpr uint32_t kDrawnFlag = flowimage::kUnitSpriteAttribute; }  // + unit: non-zero, the unit is drawn
namespace fieldsubmodesplaces { inline constexpr uint32_t kSmSeqCopyFrom = flowimage::kUnitSpriteAttribute; }  // byte: layer 1's switch byte; the spotlight sequence copies it to two bytes
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kSnapLayerSwitchesB = 0x2FD84; }  // + i
namespace objupdate { inline constexpr uint32_t kDrawKeys = 0x2FD8A; }  // + n
namespace objupdate { inline constexpr uint32_t kDrawIds = 0x2FDA1; }  // + n: 12 + unit, 0x40 for a main entry, 0xFF ends
namespace atelwindow { inline constexpr uint32_t kWindow58Base = 0x2FDF9; }  // byte 0 of script memory window 58
namespace fieldimage { inline constexpr uint32_t kLayer2RowPhase = 0x2FDFB; }  // +4 per pixel layer 2 scrolls down, -4 up

namespace fieldsubmodesplaces { inline constexpr uint32_t kSmScreenEffectByte = 0x2FDFD; }  // non-zero: the effect phase turns
namespace fieldframepaintplaces { inline constexpr uint32_t kScreenEffectByte = fieldsubmodesplaces::kSmScreenEffectByte; }  // non-zero: a screen effect turns the phase

// Where translated code leaves a command in the memory image.
inline constexpr uint32_t kSoundPortImageAddress = 0x2FE00;
namespace specialevent { inline constexpr uint32_t kSoundPortBytes = ::kSoundPortImageAddress; }  // the sound command and its two parameters, as the engine's routines leave them
namespace resultimage { inline constexpr uint32_t kPortCue = ::kSoundPortImageAddress; }  // command, two parameters
namespace seqimage { inline constexpr uint32_t kSequenceSoundPort = ::kSoundPortImageAddress; }  // nothing in the sequences uses this name now
namespace worldstart { inline constexpr uint32_t kSoundPort = ::kSoundPortImageAddress; }  // four bytes: the command the world sends the sound port, then its parameters

namespace bevstart { inline constexpr uint32_t kMusicPortCopy = 0x2FE10; }  // the music port copy, 0xFF at the event start
namespace flowimage { inline constexpr uint32_t kMusicKeep = bevstart::kMusicPortCopy; }  // byte: cleared when the outro lets the music go; nothing reads it
namespace atelwindow { inline constexpr uint32_t kWindow59Base = bevstart::kMusicPortCopy; }  // byte 0 of script memory window 59
