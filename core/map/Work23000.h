// Work memory 0x23000-0x23FFF: race sprite records; the battle sequence variables, registers and party poses.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace specialeventraceviewplaces { inline constexpr uint32_t kRvRivalTiles = 0x231B1; }  // event data words: the rival's tile per direction, then the other frame's
namespace specialeventraceviewplaces { inline constexpr uint32_t kRvPlayerTiles = 0x2328B; }  // event data words: the player's tiles, 32 per lean, by direction and frame

// Event data words: the player's record word B per direction.
namespace specialeventraceviewplaces { inline constexpr uint32_t kRvPlayerWordB = 0x232EB; }
namespace specialeventraceviewplaces { inline constexpr uint32_t kRvPlayerWordA = 0x232FB; }  // event data words: the player's record word A per direction
namespace specialeventraceviewplaces { inline constexpr uint32_t kRvPlayerRate = 0x2330B; }  // event data words per direction: below 0x100 the player animates slowly
namespace specialeventraceviewplaces { inline constexpr uint32_t kRvPlayerRateByte = 0x2331B; }  // event data byte: the player's animation rate, 5 or 2, set per direction
namespace specialeventraceviewplaces { inline constexpr uint32_t kRvRivalRateByte = 0x2335C; }  // event data byte: the rival's animation rate, 10, 5 or 2 by its scale
namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrMarkerByte95 = 0x23395; }  // a byte of the race's marker table in the event data; the second race sets it to 6
namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrMarkerByteA0 = 0x233A0; }  // a byte of the race's marker table in the event data; the second race sets it to 208
namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrMarkerByteA4 = 0x233A4; }  // a byte of the race's marker table in the event data; the second race sets it to 232
namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrMarkerByteAE = 0x233AE; }  // a byte of the race's marker table in the event data; the second race sets it to 1
namespace worldscrolllayersplaces { inline constexpr uint32_t kLayer2Layout = 0x23800; }  // layer 2's part of the world layout

// The arc-tangent: 64 words of tan(2k units) x 256 for one octant.
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpArcTable = 0x238F8; }

// Shared with the action sequences.
namespace evimage { inline constexpr uint32_t kEventCounters = 0x23D80; }  // + i
// Sequence variables 0-27, then registers A and B, the point register and
// the six point slots (x, then y).
namespace seqimage { inline constexpr uint32_t kVariables = evimage::kEventCounters; }
namespace seqimage { inline constexpr uint32_t kResetFirst = evimage::kEventCounters; }  // variables through the wait bytes
                                                                                         // at kVariables

// Counters, levels and the bytes the wait ops test.
namespace efximage { inline constexpr uint32_t kLevelDecrement = 0x23D89; }  // op 0xD4
namespace evimage { inline constexpr uint32_t kSequenceEffectColour = 0x23D8A; }  // effect colour entry an action sequence chose
namespace efximage { inline constexpr uint32_t kLevelIncrement = 0x23D8C; }  // op 0xD3

namespace efximage { inline constexpr uint32_t kLevelLimit = 0x23D8E; }  // ops 0xD3, 0xD6; also the beam half-width
namespace efximage { inline constexpr uint32_t kBeamHalfWidth = efximage::kLevelLimit; }  // at kLevelLimit
namespace evimage { inline constexpr uint32_t kEventCountWord = 0x23D8F; }  // word: counts the frames the count op repeats; the level op copies its low byte
namespace colourops { inline constexpr uint32_t kEffectFlag = 0x23D9A; }  // set by sub-code 19

// Inputs of the window-mask switch.
namespace battleimage { inline constexpr uint32_t kEventBusyCount = 0x23D9B; }
namespace battleimage { inline constexpr uint32_t kSequenceVariable27 = battleimage::kEventBusyCount; }  // the event busy count as sequence variable 27
                                                                                                         // at kEventBusyCount
namespace seqimage { inline constexpr uint32_t kRegisterA = 0x23D9C; }  // sequence register A, set and compared by sequence ops
namespace seqimage { inline constexpr uint32_t kRegisterB = 0x23D9D; }  // sequence register B, set and compared by sequence ops
namespace seqimage { inline constexpr uint32_t kPointRegisterX = 0x23D9E; }  // the point register x, from the target x
namespace seqimage { inline constexpr uint32_t kPointRegisterY = 0x23D9F; }  // the point register y, from the target y

namespace evimage { inline constexpr uint32_t kTrackedPoints = 0x23DA0; }  // + 2k: x, y
namespace scanimage { inline constexpr uint32_t kTrackedPoint0X = evimage::kTrackedPoints; }  // point 0's x: the window strip opens around it
namespace seqimage { inline constexpr uint32_t kPointSlots = evimage::kTrackedPoints; }  // + 2k x, + 2k + 1 y
namespace scanimage { inline constexpr uint32_t kTrackedPoint0Y = 0x23DA1; }  // point 0's y: the window band opens around it; the effect op clamps it

// The sixteen slots: active flag, record (PC low, PC high, bank, mode) and
// wait byte of slot s.
namespace seqimage { inline constexpr uint32_t kSlotActive = 0x23DAC; }  // + s

// Bytes the console reuses for two things (the battle depends on the
// overlap, so both names reach the same image byte; never copy them into
// separate fields).
namespace battleimage { inline constexpr uint32_t kPartyPoseCountdown = 0x23DBD; }  // + member: pose frame countdown, also a sequence slot byte
namespace battleimage { inline constexpr uint32_t kSequenceSlotBytes = battleimage::kPartyPoseCountdown; }  // at kPartyPoseCountdown
namespace resultimage { inline constexpr uint32_t kPoseCountdowns = battleimage::kPartyPoseCountdown; }  // + member

namespace battleimage { inline constexpr uint32_t kPartyPoseFrame = 0x23DC1; }  // + member: pose frame index, also a sequence slot byte
namespace resultimage { inline constexpr uint32_t kPoseFrames = battleimage::kPartyPoseFrame; }  // + member
namespace statusvisual { inline constexpr uint32_t kPoseMember = 0x23DC5; }  // word: the member being stepped
namespace flowimage { inline constexpr uint32_t kPartyPoseRun = 0x23DDD; }  // 1 once the set-up's party poses start, 0 at victory or escape; nothing reads it

namespace flowimage { inline constexpr uint32_t kPartyPoseAbsent = 0x23DDE; }  // 1 on an escape (defeated members pose too), 0 at the set-up and victory
namespace statusvisual { inline constexpr uint32_t kPoseKeepDefeated = flowimage::kPartyPoseAbsent; }  // non-zero: defeated members still pose
namespace flowimage { inline constexpr uint32_t kPartyPoseStates = 0x23DF1; }  // word per member
namespace seqimage { inline constexpr uint32_t kSlotWait = 0x23DFD; }  // + s

// Per unit (monster units 3-10; slot k is unit k + 3).
namespace turnimage { inline constexpr uint32_t kWaitMode = 0x23E0A; }  // + unit: a monster's wait mode
// Per unit and per monster slot.
namespace effimage { inline constexpr uint32_t kUnitStatusDisplay = turnimage::kWaitMode; }  // + unit: the status display byte
namespace seqimage { inline constexpr uint32_t kResetLast = 0x23E0C; }  // the last byte the sequence reset clears
namespace moveimage { inline constexpr uint32_t kRequestedKind = 0x23E0D; }  // set by the AI
namespace turnimage { inline constexpr uint32_t kWatchedUnit = 0x23E12; }  // + unit: the unit a monster watches

namespace effimage { inline constexpr uint32_t kMonsterChosenTarget = 0x23E15; }  // + monster slot: the unit the AI chose
namespace moveimage { inline constexpr uint32_t kRequestedTarget = effimage::kMonsterChosenTarget; }  // + monster slot: the unit the AI chose; the mover takes it as its target
namespace moveimage { inline constexpr uint32_t kRestartKind = 0x23E1D; }  // the request to start again after arriving
