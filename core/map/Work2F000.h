// Work memory 0x2F000-0x2FFFF: race sprite records and cameras, story bytes, battle member delays and screen offsets, sound port.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

// Console copies of object words: pairs of bytes per object.
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kObjectClassPairs = 0x2F100; }  // runClass, charaNumber
namespace atelwindow { inline constexpr uint32_t kWindow53Base = atelwindow::atelmemorywindowsplaces::kObjectClassPairs; }  // byte 0 of script memory window 53
namespace flowimage { inline constexpr uint32_t kSpritePairsBEnd = 0x2F17F; }  // the set-up routine and the battlefield

// The console sprite records the display routine keeps.
namespace raceaddr { inline constexpr uint32_t kPlayerRecKind = 0x2F400; }
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCentreX = raceaddr::kPlayerRecKind; }  // balloon rotation words

namespace raceaddr { inline constexpr uint32_t kPlayerRecState = 0x2F402; }  // the console sprite records the display routine keeps
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCentreY = raceaddr::kPlayerRecState; }  // balloon rotation words

namespace raceaddr { inline constexpr uint32_t kPlayerRecTile = 0x2F404; }  // the console sprite records the display routine keeps
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMatrixCentreX = raceaddr::kPlayerRecTile; }  // camera words
namespace endingimage { inline constexpr uint32_t kFarScrollX = raceaddr::kPlayerRecTile; }  // the view the routines set up

namespace raceaddr { inline constexpr uint32_t kPlayerRecWordA = 0x2F406; }  // the console sprite records the display routine keeps
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMatrixCentreY = raceaddr::kPlayerRecWordA; }  // camera words
namespace endingimage { inline constexpr uint32_t kFarScrollY = raceaddr::kPlayerRecWordA; }  // the view the routines set up

namespace raceaddr { inline constexpr uint32_t kPlayerRecScale = 0x2F408; }  // the console sprite records the display routine keeps
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCorrectedX = raceaddr::kPlayerRecScale; }  // balloon rotation words
namespace endingimage { inline constexpr uint32_t kFarCentreX = raceaddr::kPlayerRecScale; }  // the view the routines set up

namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCorrectedY = 0x2F40A; }  // balloon rotation words
namespace endingimage { inline constexpr uint32_t kFarCentreY = specialeventviewroutinesplaces::kCorrectedY; }  // the view the routines set up

namespace raceaddr { inline constexpr uint32_t kPlayerRecWordB = 0x2F40C; }  // the console sprite records the display routine keeps
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMatrixAngle = raceaddr::kPlayerRecWordB; }  // camera words
namespace endingimage { inline constexpr uint32_t kNearScrollX = raceaddr::kPlayerRecWordB; }  // the view the routines set up

namespace raceaddr { inline constexpr uint32_t kRivalRecKind = 0x2F40E; }  // the console sprite records the display routine keeps
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMatrixHeight = raceaddr::kRivalRecKind; }  // camera words
namespace endingimage { inline constexpr uint32_t kNearScrollY = raceaddr::kRivalRecKind; }  // the view the routines set up

namespace raceaddr { inline constexpr uint32_t kRivalRecState = 0x2F410; }  // the console sprite records the display routine keeps
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kRotatedX = raceaddr::kRivalRecState; }  // balloon rotation words

namespace raceaddr { inline constexpr uint32_t kRivalRecTile = 0x2F412; }  // the console sprite records the display routine keeps
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kRotatedY = raceaddr::kRivalRecTile; }  // balloon rotation words

namespace raceaddr { inline constexpr uint32_t kRivalRecWordA = 0x2F414; }  // the console sprite records the display routine keeps
// The line just read: 32 tile bytes, blank tiles after its text.
namespace specialevent { inline constexpr uint32_t kRollLineBuffer = raceaddr::kRivalRecWordA; }
namespace raceaddr { inline constexpr uint32_t kRivalRecScale = 0x2F416; }  // the console sprite records the display routine keeps
namespace raceaddr { inline constexpr uint32_t kRivalRecWordB = 0x2F41A; }  // the console sprite records the display routine keeps

// The second camera block.
namespace raceaddr { inline constexpr uint32_t kCamAngle = 0x2F41C; }
// Scroll (x, y) of the three backdrop strips race_bg0, race_bg1, race_bg2.
namespace racescene { inline constexpr uint32_t kBackdropScrollX[3] = {0x2F41C, 0x2F430, 0x2F434}; }

namespace raceaddr { inline constexpr uint32_t kCamHeight = 0x2F41E; }  // the second camera block
namespace racescene { inline constexpr uint32_t kBackdropScrollY[3] = {0x2F41E, 0x2F432, 0x2F436}; }  // scroll (x, y) of the three backdrop strips race_bg0, race_bg1, race_bg2
namespace raceaddr { inline constexpr uint32_t kCamX = 0x2F420; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamY = 0x2F422; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamCopyAngle = 0x2F424; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamCopyHeight = 0x2F426; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamCopyX = 0x2F428; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamCopyY = 0x2F42A; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamRight = 0x2F42C; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamBottom = 0x2F42E; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamQuarter = 0x2F430; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamThreeEighths = 0x2F434; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamHeightLess2 = 0x2F436; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamBase = 0x2F43E; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamSine = 0x2F440; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kCamCosine = 0x2F442; }  // the second camera block
namespace raceaddr { inline constexpr uint32_t kRivalGone = 0x2F444; }  // after the drift: the rival is no longer projected
namespace raceaddr { inline constexpr uint32_t kLineCache = 0x2F446; }  // one byte per line index; 0 = not computed
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kObjectFacingPairs = 0x2F600; }  // direction, frameDelay
namespace atelwindow { inline constexpr uint32_t kWindow54Base = atelwindow::atelmemorywindowsplaces::kObjectFacingPairs; }  // byte 0 of script memory window 54
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts24And25 = atelwindow::atelmemorywindowsplaces::kObjectFacingPairs; }  // ints 24 and 25 of each field object, a byte each, two bytes an object; kept here while a battle runs
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kObjectWalkPairs = 0x2F680; }  // walk state, frame index
namespace atelwindow { inline constexpr uint32_t kWindow55Base = atelwindow::atelmemorywindowsplaces::kObjectWalkPairs; }  // byte 0 of script memory window 55
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts31And32 = 0x2F800; }  // ints 31 and 32 of each field object, a byte each, two bytes an object; kept here while a battle runs
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts34And35 = 0x2F880; }  // ints 34 and 35 of each field object, a byte each, two bytes an object; kept here while a battle runs
namespace worldimage { inline constexpr uint32_t kRandomIndex = 0x2FB30; }  // scratch cells the translated routines pass values through
namespace worldstartplaces { inline constexpr uint32_t kRandomSecond = 0x2FB31; }  // forced blank at full brightness while the world loads

namespace worldstart { inline constexpr uint32_t kActiveEntrance = 0x2FB32; }  // u16 offset of the active entrance, 0xFFFF none
namespace worldparty { inline constexpr uint32_t kPlaceResult = worldstart::kActiveEntrance; }  // u16 byte offset of the found entry, 0xFFFF none

namespace worldstart { inline constexpr uint32_t kActiveSpot = 0x2FB34; }  // work area
namespace worldparty { inline constexpr uint32_t kEventCellResult = worldstart::kActiveSpot; }  // location probe

namespace worldstart { inline constexpr uint32_t kActiveHalt = 0x2FB36; }  // work area
namespace worldparty { inline constexpr uint32_t kModeResult = worldstart::kActiveHalt; }  // location probe

namespace worldstart { inline constexpr uint32_t kSectionCounts = 0x2FB38; }  // 3 bytes: record counts of sections 1..3
namespace worldparty { inline constexpr uint32_t kPlaceCount = worldstart::kSectionCounts; }  // location probe
namespace worldparty { inline constexpr uint32_t kEventCellCount = 0x2FB39; }  // location probe
namespace worldparty { inline constexpr uint32_t kModeCount = 0x2FB3A; }  // location probe

namespace worldstart { inline constexpr uint32_t kEventControlWords = 0x2FB3B; }  // three words cleared when an event starts
namespace worldparty { inline constexpr uint32_t kMemberScripts = worldstart::kEventControlWords; }  // u16 script per party slot (three words)
namespace worldevent::worldeventopsworldplaces { inline constexpr uint32_t kEoCharacterScriptWord = 0x2FB41; }  // routine ids of the objects the creation opcodes make

namespace worldstart { inline constexpr uint32_t kEventFlagByte = 0x2FB43; }  // work area
namespace worldparty { inline constexpr uint32_t kEventFinished = worldstart::kEventFlagByte; }  // set by the started event when it is over
namespace worldparty { inline constexpr uint32_t kFoundMask = 0x2FB44; }  // location probe

namespace worldstart { inline constexpr uint32_t kLastEventScript = 0x2FB45; }  // work area
namespace worldparty { inline constexpr uint32_t kStartedScript = worldstart::kLastEventScript; }  // u16
namespace worldparty { inline constexpr uint32_t kModeValue = 0x2FB47; }  // location probe

namespace worldstart { inline constexpr uint32_t kEntranceParameter = 0x2FB58; }  // work area
namespace worldparty { inline constexpr uint32_t kPlaceNumber = worldstart::kEntranceParameter; }  // u16 the number the place label shows
// Image byte holding the place number (0 = none, else a line of "w_map").
namespace worldplacelabelplaces { inline constexpr uint32_t kPlPlaceNumber = worldstart::kEntranceParameter; }

namespace worldparty { inline constexpr uint32_t kTrailIndex = 0x2FB5A; }  // location probe
// The leader trail: a byte index (0..30, even) and 16 X words, 16 Y words.
namespace worldplayer { inline constexpr uint32_t kTrailIndex = worldparty::kTrailIndex; }

namespace worldparty { inline constexpr uint32_t kTrailX = 0x2FB5B; }  // location probe
namespace worldplayer { inline constexpr uint32_t kTrailX = worldparty::kTrailX; }

namespace worldparty { inline constexpr uint32_t kTrailY = 0x2FB7B; }  // location probe
namespace worldplayer { inline constexpr uint32_t kTrailY = worldparty::kTrailY; }
namespace worldstart { inline constexpr uint32_t kAreaMusicTable = 0x2FB9B; }  // 16 bytes: music per area
namespace worldimage { inline constexpr uint32_t kSavedPartySprites = 0x2FBA3; }  // scratch cells the translated routines pass values through

inline constexpr uint32_t kEraFiveStoryByte = 0x2FBA6;  // the story byte that picks era five's target map
namespace worldstart { inline constexpr uint32_t kStoryProgressCopy = ::kEraFiveStoryByte; }  // work area
namespace worldparty { inline constexpr uint32_t kStoryCopy = ::kEraFiveStoryByte; }  // location probe
namespace worldselect { inline constexpr uint32_t kSelectStoryCopy = ::kEraFiveStoryByte; }  // destinations on the ring, and the published index the markers follow
namespace worldstart { inline constexpr uint32_t kWorldFlagCopies = 0x2FBA7; }  // 15 bytes: play variables 496..510
namespace worlddispatchplaces { inline constexpr uint32_t kEraBits = 0x2FBA9; }  // no character in a party sprite slot
inline constexpr uint32_t kEraTravelFlags = 0x2FBAB;  // travel flags: bit 1 cleared for map 473, bit 7 for map 503
namespace worldimage { inline constexpr uint32_t kAgeFlags = 0x2FBAD; }  // bit 0: the later age of world 1
namespace worldselect { inline constexpr uint32_t kPublishedIndex = 0x2FBB7; }  // destinations on the ring, and the published index the markers follow

// Pointer scratch: three vertices (x, y) and three edge records, each field
// at its base + 2 x edge.
namespace worldselect { inline constexpr uint32_t kVertices = 0x2FBB8; }
namespace worldselect { inline constexpr uint32_t kEdgeActive = 0x2FBC4; }
namespace worldselect { inline constexpr uint32_t kEdgeSlope = 0x2FBCA; }
namespace worldselect { inline constexpr uint32_t kEdgeTopWord = 0x2FBD0; }  // top line in the high byte
namespace worldselect { inline constexpr uint32_t kEdgeBottomWord = 0x2FBD6; }  // bottom line in the high byte
namespace worldselect { inline constexpr uint32_t kEdgeX = 0x2FBDC; }  // 8.8 fixed point
namespace worldselect { inline constexpr uint32_t kEdgeRemaining = 0x2FBE2; }  // u16 lines left (high byte 0)
namespace worldstart { inline constexpr uint32_t kPendingSound = 0x2FBE8; }  // 4 bytes: the pending sound-port command
namespace worldstart { inline constexpr uint32_t kPendingState = 0x2FBEC; }  // 0 send, bit 7 held, else wait for the counter
namespace worldstart { inline constexpr uint32_t kPendingThreshold = 0x2FBED; }  // work area
namespace worldstart { inline constexpr uint32_t kPendingCounter = 0x2FBEE; }  // work area
namespace worldparty { inline constexpr uint32_t kCarrierAirborne = 0x2FBEF; }  // location probe

// The lead extra sprite's selector: 0 grounded, 1 raised.
namespace worldcarrier { inline constexpr uint32_t kExtraSelector = 0x2FBF0; }

namespace worldscrolltasksplaces { inline constexpr uint32_t kScAccumulatorX = 0x2FBF1; }
// The integer velocity of the player's last step, for the followers.
namespace worldplayer { inline constexpr uint32_t kLastStepX = worldscrolltasksplaces::kScAccumulatorX; }
namespace worldeventnativemotionplaces { inline constexpr uint32_t kNmLeaderMoveX = worldscrolltasksplaces::kScAccumulatorX; }  // the console multiplier's factor and product registers

namespace worldscrolltasksplaces { inline constexpr uint32_t kScAccumulatorY = 0x2FBF3; }
namespace worldplayer { inline constexpr uint32_t kLastStepY = worldscrolltasksplaces::kScAccumulatorY; }
namespace worldeventnativemotionplaces { inline constexpr uint32_t kNmLeaderMoveY = worldscrolltasksplaces::kScAccumulatorY; }  // the console multiplier's factor and product registers

namespace worldview { inline constexpr uint32_t kFrameCounter = 0x2FBF5; }  // work words of the perspective update
namespace worldselect { inline constexpr uint32_t kBufferToggle = worldview::kFrameCounter; }  // bit 0: buffer B drawn last

namespace worldstart { inline constexpr uint32_t kFadeFlags = 0x2FBF6; }  // work area
namespace worldfadetasksplaces { inline constexpr uint32_t kFdFadeFlags = worldstart::kFadeFlags; }

namespace worldloadingplaces { inline constexpr uint32_t kHeldMusicFlag = 0x2FBF7; }  // only worlds 0..7 have a file set
// Cleared when the player starts a grid step.
namespace worldplayer { inline constexpr uint32_t kStepStarted = worldloadingplaces::kHeldMusicFlag; }
namespace flowimage { inline constexpr uint32_t kMemberPoseBase = 0x2FC99; }  // word per member, 3 bytes apart
namespace flowimage { inline constexpr uint32_t kMonsterPoseBase = 0x2FCA2; }  // word per monster slot, 3 bytes apart
namespace flowimage { inline constexpr uint32_t kMemberDelayBase = 0x2FCBA; }  // the set-up routine and the battlefield
namespace flowimage { inline constexpr uint32_t kMonsterDelayBase = 0x2FCC3; }  // the set-up routine and the battlefield
namespace cmdimage { inline constexpr uint32_t kSelectableTechs = 0x2FCDB; }  // 20 bytes: the acting member's selectable entries

namespace fieldimage { inline constexpr uint32_t kScrollWorkBlock = 0x2FD00; }  // 256 bytes the map load clears
namespace fieldimage { inline constexpr uint32_t kPanState = fieldimage::kScrollWorkBlock; }  // camera pan: 0 off, 1 panning, 2 arrived
namespace fieldimage { inline constexpr uint32_t kPanArrived = 0x2FD01; }  // pan arrival bits: 1 horizontal, 2 vertical

namespace battleimage { inline constexpr uint32_t kUnitScreenX = 0x2FD0C; }  // unit screen offsets, eleven bytes each (unit u at + u)
namespace flowimage { inline constexpr uint32_t kUnitScreenX = battleimage::kUnitScreenX; }  // the set-up routine and the battlefield
namespace atelwindow { inline constexpr uint32_t kWindow56Base = 0x2FD17; }  // byte 0 of script memory window 56

namespace battleimage { inline constexpr uint32_t kUnitScreenY = 0x2FD23; }  // unit screen offsets, eleven bytes each (unit u at + u)
namespace flowimage { inline constexpr uint32_t kUnitScreenY = battleimage::kUnitScreenY; }  // the set-up routine and the battlefield
namespace evimage { inline constexpr uint32_t kUnit3ScreenY = 0x2FD26; }  // shared with the action sequences
namespace atelwindow { inline constexpr uint32_t kWindow57Base = 0x2FD2E; }  // byte 0 of script memory window 57
namespace objupdate { inline constexpr uint32_t kSecondEntry = 0x2FD45; }  // + unit

// Battle parameter block sources.
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kSnapLayerSwitchesA = 0x2FD7D; }  // + 2i

namespace flowimage { inline constexpr uint32_t kUnitSpriteAttribute = 0x2FD7F; }  // the set-up routine and the battlefield
namespace objupdate { inline constexpr uint32_t kDrawnFlag = flowimage::kUnitSpriteAttribute; }  // + unit: non-zero, the unit is drawn
namespace fieldsubmodesplaces { inline constexpr uint32_t kSmSeqCopyFrom = flowimage::kUnitSpriteAttribute; }  // the scripted spotlight sequence (sub-mode 12)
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
namespace seqimage { inline constexpr uint32_t kSequenceSoundPort = ::kSoundPortImageAddress; }  // bytes other routines own that the engine saves, restores or writes
namespace worldstart { inline constexpr uint32_t kSoundPort = ::kSoundPortImageAddress; }  // work area

namespace bevstart { inline constexpr uint32_t kMusicPortCopy = 0x2FE10; }  // the music port copy, 0xFF at the event start
namespace flowimage { inline constexpr uint32_t kMusicKeep = bevstart::kMusicPortCopy; }  // the battle main routine
namespace atelwindow { inline constexpr uint32_t kWindow59Base = bevstart::kMusicPortCopy; }  // byte 0 of script memory window 59
