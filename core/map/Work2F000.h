// Work memory 0x2F000-0x2FFFF: race sprite records and cameras, story bytes, battle member delays and screen offsets, sound port.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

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
inline constexpr uint32_t kEraFiveStoryByte = 0x2FBA6;  // the story byte that picks era five's target map
inline constexpr uint32_t kEraTravelFlags = 0x2FBAB;  // travel flags: bit 1 cleared for map 473, bit 7 for map 503
namespace flowimage { inline constexpr uint32_t kMemberPoseBase = 0x2FC99; }  // word per member, 3 bytes apart
namespace flowimage { inline constexpr uint32_t kMonsterPoseBase = 0x2FCA2; }  // word per monster slot, 3 bytes apart
namespace flowimage { inline constexpr uint32_t kMemberDelayBase = 0x2FCBA; }  // the set-up routine and the battlefield
namespace flowimage { inline constexpr uint32_t kMonsterDelayBase = 0x2FCC3; }  // the set-up routine and the battlefield
namespace cmdimage { inline constexpr uint32_t kSelectableTechs = 0x2FCDB; }  // 20 bytes: the acting member's selectable entries

namespace battleimage { inline constexpr uint32_t kUnitScreenX = 0x2FD0C; }  // unit screen offsets, eleven bytes each (unit u at + u)
namespace flowimage { inline constexpr uint32_t kUnitScreenX = battleimage::kUnitScreenX; }  // the set-up routine and the battlefield

namespace battleimage { inline constexpr uint32_t kUnitScreenY = 0x2FD23; }  // unit screen offsets, eleven bytes each (unit u at + u)
namespace flowimage { inline constexpr uint32_t kUnitScreenY = battleimage::kUnitScreenY; }  // the set-up routine and the battlefield
namespace evimage { inline constexpr uint32_t kUnit3ScreenY = 0x2FD26; }  // shared with the action sequences
namespace objupdate { inline constexpr uint32_t kSecondEntry = 0x2FD45; }  // + unit

namespace flowimage { inline constexpr uint32_t kUnitSpriteAttribute = 0x2FD7F; }  // the set-up routine and the battlefield
namespace objupdate { inline constexpr uint32_t kDrawnFlag = flowimage::kUnitSpriteAttribute; }  // + unit: non-zero, the unit is drawn
namespace objupdate { inline constexpr uint32_t kDrawKeys = 0x2FD8A; }  // + n
namespace objupdate { inline constexpr uint32_t kDrawIds = 0x2FDA1; }  // + n: 12 + unit, 0x40 for a main entry, 0xFF ends

// Where translated code leaves a command in the memory image.
inline constexpr uint32_t kSoundPortImageAddress = 0x2FE00;
namespace specialevent { inline constexpr uint32_t kSoundPortBytes = ::kSoundPortImageAddress; }  // the sound command and its two parameters, as the engine's routines leave them
namespace resultimage { inline constexpr uint32_t kPortCue = ::kSoundPortImageAddress; }  // command, two parameters
namespace seqimage { inline constexpr uint32_t kSequenceSoundPort = ::kSoundPortImageAddress; }  // bytes other routines own that the engine saves, restores or writes

namespace bevstart { inline constexpr uint32_t kMusicPortCopy = 0x2FE10; }  // the music port copy, 0xFF at the event start
namespace flowimage { inline constexpr uint32_t kMusicKeep = bevstart::kMusicPortCopy; }  // the battle main routine
