// Work memory 0x28000-0x28FFF: battle unit tables: groups, positions, directions, blinks, looks, motions, sequence targets.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace flowimage { inline constexpr uint32_t kGroupLeader = 0x28002; }  // slot the group keeps its offsets from
namespace objupdate { inline constexpr uint32_t kFormationLeader = flowimage::kGroupLeader; }  // monster index 0-7
namespace effimage { inline constexpr uint32_t kUnitDepartEvent = 0x2801D; }  // + unit: bit 0 departs with an event
namespace battleimage { inline constexpr uint32_t kMonsterLowBits = 0x28020; }  // eight bytes: unit byte 26 & 3 of each monster
namespace battleimage { inline constexpr uint32_t kLastMathWasDivide = 0x28029; }  // non-zero: the interrupt's math redo divides again, else multiplies; nothing sets it

namespace bposition { inline constexpr uint32_t kWorkX = 0x28039; }  // + unit: work copy of X
// Per-unit screen bounds (eleven bytes each, unit u at + u).
namespace cmdimage { inline constexpr uint32_t kBoundsX = bposition::kWorkX; }  // copy of the screen x

namespace bposition { inline constexpr uint32_t kWorkY = 0x28050; }  // + unit: work copy of Y
namespace cmdimage { inline constexpr uint32_t kBoundsY = bposition::kWorkY; }  // copy of the screen y
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlSwayTile = 0x28086; }  // the balloon sprite's tile, stepped through the three sway phases
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlSwayTile2 = 0x2808A; }  // the balloon's second sprite tile, two past the sway tile

namespace objupdate { inline constexpr uint32_t kSecondRotationOn = 0x2808B; }  // non-zero: the second rotation runs
namespace seqimage { inline constexpr uint32_t kFlashRotationCount = objupdate::kSecondRotationOn; }  // op 0x6D clears it with the flash rotation, stopping the second rotation
namespace unitlook { inline constexpr uint32_t kBackgroundRotationCount = objupdate::kSecondRotationOn; }  // counts the background rotations started

namespace flowimage { inline constexpr uint32_t kUnitDepartPath = 0x2808C; }  // + unit
namespace effimage { inline constexpr uint32_t kUnitDepartSpecial = flowimage::kUnitDepartPath; }  // + unit: non-zero takes the special path
namespace unitlook { inline constexpr uint32_t kBackgroundFlag = flowimage::kUnitDepartPath; }  // + unit: drawn with background colours
namespace moveimage { inline constexpr uint32_t kFacingToken = 0x28098; }  // member number, bit 7 update due
namespace battleimage { inline constexpr uint32_t kExclusionEnabled = 0x280A6; }  // bit 0 of play variable 186

namespace objupdate { inline constexpr uint32_t kNoPartyPulse = 0x28101; }  // non-zero: no party colour pulse
namespace battleobjectdrawplaces { inline constexpr uint32_t kObjMemberPaletteSwap = objupdate::kNoPartyPulse; }  // 0: members' outer colours swap their palette

namespace seqimage { inline constexpr uint32_t kStatusPassDone = 0x28102; }  // cleared before the status passes, which run until a pass counts it up
namespace statusvisual { inline constexpr uint32_t kPassCounter = seqimage::kStatusPassDone; }  // counted up after each pass over the units
namespace moveimage { inline constexpr uint32_t kMemberLastState = 0x28103; }  // + member: the animation state last shown; a new state restarts the pose
namespace objupdate { inline constexpr uint32_t kBlinkCountdown = 0x28112; }  // frames to the next blink

namespace flowimage { inline constexpr uint32_t kBossValueCopy = 0x28113; }  // the boss value, copied at set-up; read back as the pairing flag
// Unit 9 copies unit 3's sprite attribute and shake while this is set.
namespace motionimage { inline constexpr uint32_t kPairingFlag = flowimage::kBossValueCopy; }
namespace objupdate { inline constexpr uint32_t kPairingFlag = flowimage::kBossValueCopy; }  // unit 9 copies unit 3's attribute and shake
namespace seqimage { inline constexpr uint32_t kDeadPoseRequest = 0x28118; }  // set to 2 once every waiting dead pose is shown; nothing reads it

namespace seqimage { inline constexpr uint32_t kDeadPoseMembers = 0x28119; }  // + m
namespace statusvisual { inline constexpr uint32_t kWeakMark = seqimage::kDeadPoseMembers; }  // + unit, set at the end of a sequence

// Gates of the play-once op: set while the op waits for its animation.
namespace seqactor { inline constexpr uint32_t kPlayOnceGate = 0x28145; }  // + unit
namespace seqimage { inline constexpr uint32_t kResetPerUnit[7] = {0x28145, 0x28171, 0x2817C, 0x28187, 0x2819D, 0x284A4, 0x284AF}; }  // per-unit tables the sequence reset clears
namespace unitlook { inline constexpr uint32_t kBlinkCountdown = 0x2817C; }  // + unit
namespace unitlook { inline constexpr uint32_t kBlinkPhase = 0x28187; }  // + unit
namespace motionimage { inline constexpr uint32_t kMotionUnitDone = 0x2819D; }  // byte a unit slot (0-10): set when its motion arrived

namespace seqactor { inline constexpr uint32_t kLatePlayOnceGate = 0x281C0; }  // + late object
namespace seqimage { inline constexpr uint32_t kResetPerObject[3] = {0x281C0, 0x281D0, 0x281E0}; }  // per-object tables the sequence reset clears
namespace motionimage { inline constexpr uint32_t kMotionLateDone = 0x281E0; }  // byte a late slot (0-7): set when its motion arrived

// The target point (each the low byte of a word) and the facing rules' result.
namespace seqimage { inline constexpr uint32_t kTargetX = 0x282B0; }
namespace seqimage { inline constexpr uint32_t kTargetY = 0x282B2; }  // the target point's y (kTargetX holds x)
namespace seqimage { inline constexpr uint32_t kFacingResult = 0x282B4; }  // the facing the last facing rule chose
namespace moveimage { inline constexpr uint32_t kStepKind = 0x282B5; }  // the kind of the step being decided
namespace motionimage { inline constexpr uint32_t kMotionCountdown = 0x282EB; }  // byte a slot, unit slots 0-10 then late slots 0-7: frames to the slot's next step
namespace motionimage { inline constexpr uint32_t kMotionPeriod = 0x282FE; }  // byte a slot, unit slots 0-10 then late slots 0-7: frames between two steps
namespace motionimage { inline constexpr uint32_t kMotionRadius = 0x28311; }  // byte a slot, unit slots 0-10 then late slots 0-7: the radius of a circling motion
namespace motionimage { inline constexpr uint32_t kMotionSpeed = 0x28324; }  // byte a slot, unit slots 0-10 then late slots 0-7: pixels a step

// The ranges the sequence reset clears (or fills).
namespace seqimage { inline constexpr uint32_t kMoverFirst = 0x28337; }  // movers: 114 bytes
namespace motionimage { inline constexpr uint32_t kMotionActive = seqimage::kMoverFirst; }  // byte a slot, unit slots 0-10 then late slots 0-7: the slot moves while non-zero
namespace seqimage { inline constexpr uint32_t kUnitDirection = 0x2834A; }  // + u
namespace motionimage { inline constexpr uint32_t kMotionRadialAngle = seqimage::kUnitDirection; }  // byte a slot, unit slots 0-10 then late slots 0-7: the angle of a circling motion
namespace seqimage { inline constexpr uint32_t kLateDirection = 0x28355; }  // + i
namespace motionimage { inline constexpr uint32_t kMotionBaseX = 0x2835D; }  // byte a slot, unit slots 0-10 then late slots 0-7: x the motion starts from
namespace motionimage { inline constexpr uint32_t kMotionBaseY = 0x28370; }  // byte a slot, unit slots 0-10 then late slots 0-7: y the motion starts from
namespace motionimage { inline constexpr uint32_t kMotionTargetX = 0x28383; }  // byte a slot, unit slots 0-10 then late slots 0-7: x the motion heads for
namespace motionimage { inline constexpr uint32_t kMotionTargetY = 0x28396; }  // byte a slot, unit slots 0-10 then late slots 0-7: y the motion heads for
namespace seqimage { inline constexpr uint32_t kMoverLast = 0x283A8; }  // last byte of the movers' range the sequence reset clears
namespace seqimage { inline constexpr uint32_t kSlotPendingLength = 0x283A9; }  // + s

namespace objupdate { inline constexpr uint32_t kLateAnchor = 0x28437; }  // + late slot
// Late objects: anchors (255 none) and direction bytes; units' direction bytes.
namespace seqimage { inline constexpr uint32_t kLateAnchors = objupdate::kLateAnchor; }  // + i

namespace moveimage { inline constexpr uint32_t kPartyAnimState = 0x28440; }  // animation state of the member being updated; an escape turns stance to escape
namespace statusvisual { inline constexpr uint32_t kChosenParameter = moveimage::kPartyAnimState; }  // the status visual parameter chosen

namespace battleimage { inline constexpr uint32_t kStatusVisual = 0x28441; }  // + unit: status visual, also the pulse kind
namespace battleimage { inline constexpr uint32_t kPulseKind = battleimage::kStatusVisual; }  // at kStatusVisual
namespace objupdate { inline constexpr uint32_t kPulseKind = battleimage::kStatusVisual; }  // + member (also the status visual)
namespace statusvisual { inline constexpr uint32_t kEffectByteB = 0x28457; }  // + unit: cleared by a reset

namespace battleimage { inline constexpr uint32_t kBlinkCounter = 0x2846D; }  // also "pulse on"
namespace battleimage { inline constexpr uint32_t kPulseOn = battleimage::kBlinkCounter; }  // at kBlinkCounter
namespace objupdate { inline constexpr uint32_t kPulseOn = battleimage::kBlinkCounter; }  // + member (also the blink counter)
namespace battleobjectdrawplaces { inline constexpr uint32_t kObjMemberOuterColours = battleimage::kBlinkCounter; }  // + n

namespace battleobjectdrawplaces { inline constexpr uint32_t kObjMemberInnerColours = 0x28478; }  // + n
namespace statusvisual { inline constexpr uint32_t kTintCounter = battleobjectdrawplaces::kObjMemberInnerColours; }  // + unit
namespace statusvisual { inline constexpr uint32_t kEffectByteA = 0x28483; }  // + unit: cleared by a reset
namespace statusvisual { inline constexpr uint32_t kIconOn = 0x2848E; }  // + unit: 1 while an icon shows

namespace battleimage { inline constexpr uint32_t kIconSubStep = 0x28499; }  // also the pulse phase
namespace battleimage { inline constexpr uint32_t kPulsePhase = battleimage::kIconSubStep; }  // at kIconSubStep
namespace objupdate { inline constexpr uint32_t kPulsePhase = battleimage::kIconSubStep; }  // + member, 0-122 even (also the icon sub-step)

// Unit screen offsets, eleven bytes each (unit u at + u).
namespace battleimage { inline constexpr uint32_t kUnitOffsetX = 0x284A4; }  // signed
// The sequence ops' names for the same offsets: x, then the height.
namespace seqactor { inline constexpr uint32_t kUnitOffsetX = battleimage::kUnitOffsetX; }  // + u

namespace battleimage { inline constexpr uint32_t kUnitOffsetY = 0x284AF; }  // signed
namespace seqactor { inline constexpr uint32_t kUnitHeight = battleimage::kUnitOffsetY; }  // + u
// Height offset: the unit's signed y display offset (= battleimage::kUnitOffsetY).
namespace unitlook { inline constexpr uint32_t kHeightOffset = battleimage::kUnitOffsetY; }  // + unit
namespace statusvisual { inline constexpr uint32_t kIconFrame = 0x284DB; }  // + unit: 0-3, 0xFF before the first
namespace flowimage { inline constexpr uint32_t kUnitStoredPose = 0x284DC; }  // + unit: the pose the set-up gives the unit; the end poses put it back
namespace objupdate { inline constexpr uint32_t kCycle62 = 0x284EF; }  // counts 0-61

// Straight and circling moves.
namespace seqactor { inline constexpr uint32_t kObjectDirectionCopy = 0x28535; }  // + i: second copy of the move direction

// Return records of the one-level call, four bytes per slot like the slot records.
namespace seqimage { inline constexpr uint32_t kReturnRecords = 0x28569; }

// Direction bytes the ops set (the shown angle of the motions), per unit
// and per late object.
namespace unitlook { inline constexpr uint32_t kUnitDirection = 0x285AA; }  // + unit
namespace motionimage { inline constexpr uint32_t kMotionShownAngle = unitlook::kUnitDirection; }  // byte a slot, unit slots 0-10 then late slots 0-7: the direction the slot is drawn facing
namespace unitlook { inline constexpr uint32_t kLateDirection = 0x285B5; }  // + late object

// The counted walk's operand.
namespace moveopimage { inline constexpr uint32_t kWalkCountOperand = 0x285BD; }

// Op 0x76's two points: the point of kind b (x, y) with kind a between.
namespace unitlook { inline constexpr uint32_t kAimPointX = 0x285BE; }
namespace unitlook { inline constexpr uint32_t kAimKind = 0x285BF; }  // the kind of aim chosen
namespace unitlook { inline constexpr uint32_t kAimPointY = 0x285C0; }  // the aim point y, from the target y
namespace flowimage { inline constexpr uint32_t kUnitCollisionByte = 0x285C2; }  // + unit: 0xC0, 0x80 for a passable monster

namespace battleimage { inline constexpr uint32_t kStartFlagsHigh = 0x285E3; }  // start flag 0x10 with 0x20
namespace flowimage { inline constexpr uint32_t kStartFlagsHigh = battleimage::kStartFlagsHigh; }  // the battlefield set-up fills its start-value runs with it
namespace moveimage { inline constexpr uint32_t kGoalX = 0x285E4; }  // + monster slot: x of the point a stand-off or circling move heads for
namespace moveimage { inline constexpr uint32_t kGoalY = 0x285EC; }  // + monster slot: y of that point
namespace moveimage { inline constexpr uint32_t kCircleDirection = 0x285F4; }  // + monster slot: which way the monster circles; flips when blocked
namespace moveimage { inline constexpr uint32_t kEllipseStarted = 0x285FD; }  // + monster slot: non-zero once the ellipse has its centre; other kinds clear it
namespace moveimage { inline constexpr uint32_t kEllipseCentreX = 0x28605; }  // + monster slot: x of the ellipse's centre, where the monster started
namespace moveimage { inline constexpr uint32_t kEllipseCentreY = 0x2860D; }  // + monster slot: y of the ellipse's centre, a little below the start
namespace moveimage { inline constexpr uint32_t kEllipsePhase = 0x28615; }  // + monster slot: the angle along the ellipse
namespace moveimage { inline constexpr uint32_t kEllipseTurn = 0x2861D; }  // + monster slot: 0 steps the angle forward, 1 back (turned after a block)
namespace motionimage { inline constexpr uint32_t kMotionRadialCountdown = 0x28639; }  // byte a slot, unit slots 0-10 then late slots 0-7: steps left of a circling motion
namespace bsetup { inline constexpr uint32_t kPairRunB = 0x286E1; }  // 0xC0 (0x00, 0x29) byte pairs the set-up lays
namespace motionimage { inline constexpr uint32_t kMotionKind = 0x2886D; }  // byte a slot, unit slots 0-10 then late slots 0-7: the kind of motion (the movement routine it runs)

// Outputs of the straight-line velocity the move set-ups read (the move
// geometry writes them).
namespace seqactor { inline constexpr uint32_t kMoveVelocityX = 0x28880; }  // word, 8.8
namespace moveopimage { inline constexpr uint32_t kVelocityX = seqactor::kMoveVelocityX; }  // word, 8.8

namespace seqactor { inline constexpr uint32_t kMoveVelocityY = 0x28882; }  // word, 8.8
namespace moveopimage { inline constexpr uint32_t kVelocityY = seqactor::kMoveVelocityY; }  // word, 8.8
namespace motionimage { inline constexpr uint32_t kMotionVelocityX = 0x28888; }  // word a slot, unit slots 0-10 then late slots 0-7: the x velocity
namespace motionimage { inline constexpr uint32_t kMotionVelocityY = 0x288AE; }  // word a slot, unit slots 0-10 then late slots 0-7: the y velocity
namespace motionimage { inline constexpr uint32_t kMotionAccumulatorX = 0x288D4; }  // word a slot, unit slots 0-10 then late slots 0-7: the x accumulator the velocity adds into
namespace motionimage { inline constexpr uint32_t kMotionAccumulatorY = 0x288FA; }  // word a slot, unit slots 0-10 then late slots 0-7: the y accumulator the velocity adds into
namespace worldimage { inline constexpr uint32_t kScanlineWord = 0x28916; }  // word: the drifting layer's scroll, moved by the drift task each frame
namespace worldframestepplaces { inline constexpr uint32_t kScanlineTargets[4] = {0x28919, 0x2891C, 0x2891F, 0x28922}; }  // words of four line-table entries the frame step sets from kScanlineWord
namespace motionimage { inline constexpr uint32_t kMotionVerticalSpeed = 0x28920; }  // double a slot, unit slots 0-10 then late slots 0-7: the rise speed of a jump
namespace motionimage { inline constexpr uint32_t kMotionHeight = 0x2896C; }  // double a slot, unit slots 0-10 then late slots 0-7: the height above the ground
namespace motionimage { inline constexpr uint32_t kMotionGravity = 0x289B8; }  // word a slot, unit slots 0-10 then late slots 0-7: taken from the rise speed each step
namespace motionimage { inline constexpr uint32_t kMotionPhase = 0x289DE; }  // word a slot, unit slots 0-10 then late slots 0-7: the motion phase
namespace motionimage { inline constexpr uint32_t kMotionSingleHeight = 0x28A04; }  // word a slot, unit slots 0-10 then late slots 0-7: path mode: one height for the whole path
namespace motionimage { inline constexpr uint32_t kMotionDownward = 0x28A2A; }  // byte a slot, unit slots 0-10 then late slots 0-7: the arc bends down
namespace motionimage { inline constexpr uint32_t kMotionBounceSpeed = 0x28A3D; }  // word a slot, unit slots 0-10 then late slots 0-7: the rise speed of the next bounce

namespace flowimage { inline constexpr uint32_t kGroupMonsters = 0x28A63; }  // count of monsters that move as a group
namespace objupdate { inline constexpr uint32_t kFormationOn = flowimage::kGroupMonsters; }  // non-zero: the monsters follow their formation

namespace flowimage { inline constexpr uint32_t kGroupOffsetX = 0x28A64; }  // + slot
namespace objupdate { inline constexpr uint32_t kFormationOffsetX = flowimage::kGroupOffsetX; }  // + monster

namespace flowimage { inline constexpr uint32_t kGroupOffsetY = 0x28A6C; }  // + slot: the monster's screen y less its group leader's
namespace objupdate { inline constexpr uint32_t kFormationOffsetY = flowimage::kGroupOffsetY; }  // + monster

// A unit circles by its display offset around its position, which the op
// moves to the centre; the centre is also kept here.
namespace moveopimage { inline constexpr uint32_t kUnitCircleCentreX = 0x28A74; }  // + u
namespace motionimage { inline constexpr uint32_t kMotionOrbitCentreX = 0x28A7F; }  // byte a late slot (0-7): x of the orbit centre
namespace moveopimage { inline constexpr uint32_t kUnitCircleCentreY = 0x28A87; }  // + u
namespace motionimage { inline constexpr uint32_t kMotionOrbitCentreY = 0x28A92; }  // byte a late slot (0-7): y of the orbit centre
namespace motionimage { inline constexpr uint32_t kMotionOrbitAngle = 0x28A9A; }  // byte a slot, unit slots 0-10 then late slots 0-7: the angle round the orbit centre
namespace motionimage { inline constexpr uint32_t kMotionOrbitCountdown = 0x28AAD; }  // word a slot, unit slots 0-10 then late slots 0-7: steps left of an orbit
namespace motionimage { inline constexpr uint32_t kMotionOrbitSpeed = 0x28AD3; }  // byte a slot, unit slots 0-10 then late slots 0-7: the angle added each step of an orbit
namespace motionimage { inline constexpr uint32_t kMotionOrbitRadius = 0x28AE6; }  // byte a slot, unit slots 0-10 then late slots 0-7: the radius of an orbit

// The throw: the apex above the middle of the path, the frame budget, the
// travel time (both words), and the flags its set-up clears.
namespace moveopimage { inline constexpr uint32_t kApexX = 0x28AF9; }
namespace moveopimage { inline constexpr uint32_t kApexY = 0x28AFA; }  // a throw's apex y
namespace moveopimage { inline constexpr uint32_t kBudget = 0x28AFC; }  // a throw's step budget, a word

namespace seqactor { inline constexpr uint32_t kMoveMajorDistance = 0x28AFE; }  // the major axis distance of a move
namespace moveopimage { inline constexpr uint32_t kMajorDistance = seqactor::kMoveMajorDistance; }  // low byte; also the throw's travel word
namespace moveopimage { inline constexpr uint32_t kTravel = seqactor::kMoveMajorDistance; }  // at kMajorDistance
namespace motionimage { inline constexpr uint32_t kMotionLanded = 0x28B00; }  // byte a slot, unit slots 0-10 then late slots 0-7: set when a jump reaches the ground

// The shake (kind 6) keeps its record in unit-slot arrays only.
namespace motionimage { inline constexpr uint32_t kShakeDuration = 0x28B13; }
namespace motionimage { inline constexpr uint32_t kShakeRadius = 0x28B1E; }  // + unit: how far the shake throws the unit

// Per-tile colour of the overview (one byte per tile number; 0 = none).
namespace worldview { inline constexpr uint32_t kTileColours = 0x28B25; }
namespace motionimage { inline constexpr uint32_t kShakeCountdown = 0x28B29; }  // + unit: frames to the shake's next swing
namespace motionimage { inline constexpr uint32_t kShakePeriod = 0x28B34; }  // + unit: frames between two swings of the shake
namespace motionimage { inline constexpr uint32_t kShakeToggle = 0x28B3F; }  // + unit: 0 while the unit is swung out, 1 while it is back in place

namespace objupdate { inline constexpr uint32_t kRotationCountdown = 0x28B4A; }  // frames to the next rotation step
namespace unitlook { inline constexpr uint32_t kRotationCountdown = objupdate::kRotationCountdown; }  // frames to the next background rotation step

namespace objupdate { inline constexpr uint32_t kRotationPeriod = 0x28B4B; }  // frames between two rotation steps
namespace unitlook { inline constexpr uint32_t kRotationPeriod = objupdate::kRotationPeriod; }  // frames between two rotation steps (sequence byte)

namespace objupdate { inline constexpr uint32_t kRotationOn = 0x28B4E; }  // non-zero: the background rotates
namespace seqimage { inline constexpr uint32_t kFlashRotation = objupdate::kRotationOn; }  // cleared at the sequence end and by op 0x6D: the flash stops rotating
namespace unitlook { inline constexpr uint32_t kRotationOn = objupdate::kRotationOn; }  // non-zero: the background rotates

// The unit op 0x73/0x74 linked for each slot-unit list entry (the late
// motions' link base).
namespace unitlook { inline constexpr uint32_t kLinkedUnit = 0x28B4F; }  // + list entry
namespace motionimage { inline constexpr uint32_t kMotionLinkBase = unitlook::kLinkedUnit; }  // byte a late slot (0-7): the late object the slot follows (0: none)

namespace flowimage { inline constexpr uint32_t kStartValueRun = 0x28B57; }  // 16 bytes
namespace unitlook { inline constexpr uint32_t kLateDefaultFlags = flowimage::kStartValueRun; }  // + late object
namespace unitlook { inline constexpr uint32_t kLateDisplayFlags = 0x28B5F; }  // + late object

namespace objupdate { inline constexpr uint32_t kAfterimageRecordPeriod = 0x28B67; }  // + unit
// Afterimages: the record period and countdown, the draw period and
// countdown, and the four trail positions (x at + 22k + u, y 11 later).
namespace unitlook { inline constexpr uint32_t kAfterimageParameter = objupdate::kAfterimageRecordPeriod; }  // + unit

namespace objupdate { inline constexpr uint32_t kAfterimageRecordCountdown = 0x28B72; }  // + unit
namespace unitlook { inline constexpr uint32_t kAfterimageStep = objupdate::kAfterimageRecordCountdown; }  // + unit

namespace objupdate { inline constexpr uint32_t kAfterimageDrawPeriod = 0x28B7D; }  // + unit
namespace unitlook { inline constexpr uint32_t kAfterimageInterval = objupdate::kAfterimageDrawPeriod; }  // + unit

namespace objupdate { inline constexpr uint32_t kAfterimageDrawCountdown = 0x28B88; }  // + unit
namespace unitlook { inline constexpr uint32_t kAfterimageCountdown = objupdate::kAfterimageDrawCountdown; }  // + unit

namespace objupdate { inline constexpr uint32_t kAfterimageLow = 0x28B93; }  // x at + 22k + u, y at + 22k + 11 + u
namespace seqimage { inline constexpr uint32_t kFillF0First = objupdate::kAfterimageLow; }  // 88 bytes set to 0xF0
namespace unitlook { inline constexpr uint32_t kTrail = objupdate::kAfterimageLow; }  // + k * stride + unit: the afterimage trail's x (y at + kTrailYOffset)
namespace seqimage { inline constexpr uint32_t kFillF0Last = 0x28BEA; }  // last byte of the afterimage range the sequence reset fills with 0xF0
namespace motionimage { inline constexpr uint32_t kMotionSteps = 0x28BEB; }  // byte a slot, unit slots 0-10 then late slots 0-7: steps left
namespace motionimage { inline constexpr uint32_t kMotionArcSteps = 0x28BFE; }  // byte a slot, unit slots 0-10 then late slots 0-7: steps of the arc
namespace motionimage { inline constexpr uint32_t kMotionHeading = 0x28C11; }  // byte a slot, unit slots 0-10 then late slots 0-7: the direction of travel
namespace motionimage { inline constexpr uint32_t kMotionTurned = 0x28C24; }  // byte a slot, unit slots 0-10 then late slots 0-7: set once the slot turned to its heading
namespace motionimage { inline constexpr uint32_t kMotionTurnBackwards = 0x28C37; }  // byte a slot, unit slots 0-10 then late slots 0-7: the slot turns the long way round
namespace motionimage { inline constexpr uint32_t kDirectionFromX = 0x28C4A; }  // x the homing motion is at, for the direction to its target
namespace motionimage { inline constexpr uint32_t kDirectionFromY = 0x28C4B; }  // y the homing motion is at
namespace motionimage { inline constexpr uint32_t kDirectionToX = 0x28C4C; }  // x of the point the homing motion heads for
namespace motionimage { inline constexpr uint32_t kDirectionToY = 0x28C4D; }  // y of that point
namespace motionimage { inline constexpr uint32_t kDirectionResult = 0x28C52; }  // the direction 0-255 last found between them; nothing reads it back
namespace objupdate { inline constexpr uint32_t kAfterimageHigh = 0x28C64; }  // the same entries' high bytes
namespace battleimage { inline constexpr uint32_t kWorkClearLast = 0x28CBC; }  // last byte of the work area the battle start clears
