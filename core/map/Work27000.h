// Work memory 0x27000-0x27FFF: battle unit tables: poses, sizes, bounds, monster movement, slides; the ending sprite window.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace endingimage { inline constexpr uint32_t kWindowTop = 0x27000; }  // window table: first count of lines above the sprite (half its y)
namespace endingimage { inline constexpr uint32_t kWindowBottom = 0x27003; }  // window table: second count of lines above the sprite (the other half)
namespace endingimage { inline constexpr uint32_t kWindowHeightTop = 0x27006; }  // window table: lines of the first open part (half the sprite's height)
namespace endingimage { inline constexpr uint32_t kWindowLeft = 0x27007; }  // window table: the first open part's left edge, the sprite's x
namespace endingimage { inline constexpr uint32_t kWindowRight = 0x27008; }  // window table: the first open part's right edge
namespace endingimage { inline constexpr uint32_t kWindowHeightBottom = 0x27009; }  // window table: lines of the second open part (the other half)
namespace endingimage { inline constexpr uint32_t kWindowLeft2 = 0x2700A; }  // window table: the second open part's left edge, the sprite's x
namespace endingimage { inline constexpr uint32_t kWindowRight2 = 0x2700B; }  // window table: the second open part's right edge
namespace flowimage { inline constexpr uint32_t kSixteenths = 0x2702D; }  // 512 bytes: i >> 4

namespace resultimage { inline constexpr uint32_t kPoseDelays = 0x2722D; }  // 8 per member
namespace statusvisual { inline constexpr uint32_t kPoseDurations = resultimage::kPoseDelays; }  // + 8m + k
// Prepare: the party pose tables and the bytes after them are cleared, and
// the two image byte sets are put in place.
namespace bresultsop { inline constexpr uint32_t kPoseTables = resultimage::kPoseDelays; }

namespace resultimage { inline constexpr uint32_t kPoseList = 0x27245; }  // 8 per member
namespace statusvisual { inline constexpr uint32_t kPoseNumbers = resultimage::kPoseList; }  // + 8m + k
namespace bresultsop { inline constexpr uint32_t kPoseTableTail = 0x272DD; }  // the tail of the pose table the results clear

namespace flowimage { inline constexpr uint32_t kUnitPoseLock = 0x2767C; }  // + unit: pose lock from the monster's record; 3 keeps the pose as it is
namespace effimage { inline constexpr uint32_t kUnitPoseLock = flowimage::kUnitPoseLock; }  // + unit
namespace seqimage { inline constexpr uint32_t kPoseMode = flowimage::kUnitPoseLock; }  // + m: 3 = no pose change
namespace statusvisual { inline constexpr uint32_t kPoseMode = flowimage::kUnitPoseLock; }  // + member: 3 keeps the pose

namespace moveimage { inline constexpr uint32_t kMemberCountdown = 0x27689; }  // + member: ticks left before the member's next pose frame
namespace resultimage { inline constexpr uint32_t kPartyCountdowns = moveimage::kMemberCountdown; }  // + member: frames to the next idle pose

namespace moveimage { inline constexpr uint32_t kMemberFrame = 0x2768C; }  // + member: the frame reached in its pose list; 0xFF starts it again
namespace statusvisual { inline constexpr uint32_t kRefresh = moveimage::kMemberFrame; }  // + unit: 0xFF when the visual must be applied again
namespace moveimage { inline constexpr uint32_t kMonsterCountdown = 0x27694; }  // + monster slot: ticks left before the monster's next pose frame
namespace bsetup { inline constexpr uint32_t kMonsterCountdownsB = 0x27698; }  // four bytes after the monsters' countdowns; the set-up starts them at 2
namespace moveimage { inline constexpr uint32_t kMonsterFrame = 0x2769C; }  // + monster slot: the frame reached in its 8-entry pose list

namespace battleai { inline constexpr uint32_t kFrameCounter = 0x276F1; }  // battle logic frames, little-endian
namespace objupdate { inline constexpr uint32_t kFrameCounter = battleai::kFrameCounter; }  // 32 bits
namespace flowimage { inline constexpr uint32_t kSlotSpriteFlags = 0x27700; }  // + monster slot

namespace flowimage { inline constexpr uint32_t kUnitHalfWidth = 0x2771E; }  // + unit: half the unit's width, sprite parameter 8
namespace cmdimage { inline constexpr uint32_t kHalfWidth = flowimage::kUnitHalfWidth; }  // + unit: the half-width the screen bounds span either side of x

namespace flowimage { inline constexpr uint32_t kUnitHeight = 0x27729; }  // + unit: the unit's height, sprite parameter 9
namespace cmdimage { inline constexpr uint32_t kHalfHeight = flowimage::kUnitHeight; }  // + unit: how far the screen bounds reach above y
namespace bposition { inline constexpr uint32_t kStepLength = 0x27734; }  // + unit: rule 8's step per trial
namespace objupdate { inline constexpr uint32_t kSlideAmplitude = 0x27737; }  // + monster
namespace flowimage { inline constexpr uint32_t kUnitSpriteRows = 0x2773F; }  // + unit: parameter 10's high nibble; sequences take it as the default interval
namespace objupdate { inline constexpr uint32_t kSlidePeriod = 0x27742; }  // + monster: frames between two slide steps
namespace moveimage { inline constexpr uint32_t kMoveKind = 0x2774A; }  // 0 none, bit 7 suspended
namespace moveimage { inline constexpr uint32_t kTarget = 0x27752; }  // + monster slot: the unit the monster moves toward

namespace flowimage { inline constexpr uint32_t kBoundLeft = 0x2775A; }  // + unit: the left edge the collision tests use
namespace cmdimage { inline constexpr uint32_t kBoundLeft = flowimage::kBoundLeft; }  // + unit: the screen bounds' left edge, x less the half-width, not below 0

namespace flowimage { inline constexpr uint32_t kBoundTop = 0x27765; }  // + unit: the top edge the collision tests use
namespace cmdimage { inline constexpr uint32_t kBoundTop = flowimage::kBoundTop; }  // + unit: the screen bounds' top edge, y less the height, not below 0

namespace flowimage { inline constexpr uint32_t kBoundRight = 0x27770; }  // + unit: the right edge the collision tests use
namespace cmdimage { inline constexpr uint32_t kBoundRight = flowimage::kBoundRight; }  // + unit: the screen bounds' right edge, x plus the half-width

namespace flowimage { inline constexpr uint32_t kBoundBottom = 0x2777B; }  // + unit: the bottom edge the collision tests use
namespace cmdimage { inline constexpr uint32_t kBoundBottom = flowimage::kBoundBottom; }  // + unit: the screen bounds' bottom edge, y or a margin below it

namespace moveimage { inline constexpr uint32_t kHeading = 0x27786; }  // + monster slot: the heading of its last step; blocked, a quarter turn on
namespace objupdate { inline constexpr uint32_t kSlideAngle = moveimage::kHeading; }  // + monster: the slide's angle
namespace moveimage { inline constexpr uint32_t kBlockCount = 0x27791; }  // + monster slot: steps blocked in a row; non-zero keeps the heading
namespace moveimage { inline constexpr uint32_t kMonsterDelays = 0x27799; }  // 8 per slot
namespace moveimage { inline constexpr uint32_t kMonsterPoses = 0x277D9; }  // 8 per slot
namespace flowimage { inline constexpr uint32_t kUnitSpriteRowsCopy = 0x27816; }  // + unit: parameter 10's high nibble again; nothing reads it
namespace objupdate { inline constexpr uint32_t kSlideCountdown = 0x27819; }  // + monster: frames to the next slide step
namespace turnimage { inline constexpr uint32_t kActNow = 0x27826; }  // + unit: act at the next turn whatever the wait mode
namespace moveimage { inline constexpr uint32_t kArrivals = 0x27829; }  // + monster slot: arrivals at the target; a walk restarts after it moves
namespace moveimage { inline constexpr uint32_t kArrivedTargetX = 0x27831; }  // + monster slot: the target's x when the monster arrived
namespace moveimage { inline constexpr uint32_t kArrivedTargetY = 0x27839; }  // + monster slot: the target's y when the monster arrived
namespace bsetup { inline constexpr uint32_t kNoneRun = 0x27842; }  // fifteen bytes the set-up marks 0xFF (none)
namespace bsetup { inline constexpr uint32_t kNoneRunEnd = 0x27851; }  // the byte after them; the set-up clears it
namespace flowimage { inline constexpr uint32_t kIgnoreMarkedCells = 0x27875; }  // non-zero: the obstacle test lets a mover pass cells marked ignorable

// Per-unit sprite palette attribute: bits 1-3 the sprite palette.
namespace dispimage { inline constexpr uint32_t kUnitPaletteAttribute = 0x27888; }
namespace flowimage { inline constexpr uint32_t kUnitPalette = dispimage::kUnitPaletteAttribute; }  // + unit: sprite palette attribute
namespace unitlook { inline constexpr uint32_t kSavedObjAttribute = dispimage::kUnitPaletteAttribute; }  // + unit
namespace bsetup { inline constexpr uint32_t kMonsterSlotMarks = 0x2788B; }  // eight bytes, one a monster slot; the set-up marks them 0xFF (none)

namespace flowimage { inline constexpr uint32_t kSlotSizeOffset = 0x27897; }  // + monster slot: size value + slot
namespace moveimage { inline constexpr uint32_t kCountdown = flowimage::kSlotSizeOffset; }  // frames to the next decision

namespace flowimage { inline constexpr uint32_t kSlotSizeValue = 0x2789F; }  // + monster slot
namespace moveimage { inline constexpr uint32_t kPeriod = flowimage::kSlotSizeValue; }  // frames between decisions
namespace seqimage { inline constexpr uint32_t kMonsterStoredX = 0x278AC; }  // + u: position the motion code returns to

namespace moveimage { inline constexpr uint32_t kStartX = 0x278AF; }  // + monster slot: the x where the circling starts
namespace objupdate { inline constexpr uint32_t kSlideBaseX = moveimage::kStartX; }  // + monster: the x the slide swings about
namespace seqimage { inline constexpr uint32_t kMonsterStoredY = 0x278B4; }  // + u

namespace moveimage { inline constexpr uint32_t kStartY = 0x278B7; }  // + monster slot: the y where the circling starts
namespace objupdate { inline constexpr uint32_t kSlideBaseY = moveimage::kStartY; }  // + monster: the y the slide swings about
namespace flowimage { inline constexpr uint32_t kUnitSpriteSize = 0x278BF; }  // + unit: parameter 10's low three bits; sequences take it as the default step
namespace objupdate { inline constexpr uint32_t kSlideAmplitudeStep = 0x278C2; }  // + monster: added to the slide's amplitude each period

namespace battleimage { inline constexpr uint32_t kUnitPose = 0x27907; }  // + unit: current pose number
namespace boutro { inline constexpr uint32_t kUnitFacing = battleimage::kUnitPose; }  // + unit: the pose the unit ended on
namespace battleimage { inline constexpr uint32_t kPoseChanges = 0x27912; }  // counted up on every pose change

namespace battleimage { inline constexpr uint32_t kUnitPoseClear = 0x27922; }  // + unit: cleared on every pose request
namespace moveimage { inline constexpr uint32_t kDeferFlags = battleimage::kUnitPoseClear; }  // + unit: the unit goes first next time

// Unit animation.
namespace moveimage { inline constexpr uint32_t kGroupOrder = 0x2792D; }  // three bytes: this frame's order, 0xFF ends

namespace cmdimage { inline constexpr uint32_t kInputTickCounter = 0x27931; }  // counted every frame; every fourth raises a tick
namespace objupdate { inline constexpr uint32_t kInputTickCounter = cmdimage::kInputTickCounter; }  // counts the input ticks
namespace seqimage { inline constexpr uint32_t kResetSingles[4] = {0x27931, 0x28AFB, 0x28AFC, 0x28AFD}; }  // single bytes the sequence reset clears
namespace flowimage { inline constexpr uint32_t kCommandCycleSave = 0x2793B; }  // keeps the command cycle byte across the unit animation step

namespace flowimage { inline constexpr uint32_t kUnitPaletteCopy = 0x2793C; }  // + unit: the sprites' OBJ attribute (palette x 2); 8 once the monster departs
namespace objupdate { inline constexpr uint32_t kSpriteAttribute = flowimage::kUnitPaletteCopy; }  // + unit
namespace battleobjectdrawplaces { inline constexpr uint32_t kObjUnitPaletteNumber = flowimage::kUnitPaletteCopy; }  // + n: the unit's console palette number (x 2)
namespace statusvisual { inline constexpr uint32_t kObjAttribute = flowimage::kUnitPaletteCopy; }  // + unit: bits 1-3 the OBJ palette
// Colours. The OBJ attribute's bits 1-3 are the OBJ palette number; 8 is
// palette 4 (the flash palette) at priority 0. Its saved copy is the
// battle flow's unit palette byte (flowimage::kUnitPalette).
namespace unitlook { inline constexpr uint32_t kObjAttribute = flowimage::kUnitPaletteCopy; }  // + unit (= objupdate::kSpriteAttribute)

namespace colourops { inline constexpr uint32_t kClearBytes = 0x279B5; }  // + the index byte
namespace flowimage { inline constexpr uint32_t kStartValueUnits = colourops::kClearBytes; }  // + unit: the start-flag byte; 0 leaves without departure
// Display flag bytes (bit 4 is the flip the object update reads) and the
// defaults op 0xDA puts back.
namespace unitlook { inline constexpr uint32_t kUnitDisplayFlags = colourops::kClearBytes; }  // + unit

// The escape hold count (word): frames the escape input has been held.
namespace flowimage { inline constexpr uint32_t kEscapeHoldA = 0x279CF; }
namespace moveimage { inline constexpr uint32_t kEscapeCounter = flowimage::kEscapeHoldA; }  // word
namespace objupdate { inline constexpr uint32_t kEscapeHold = flowimage::kEscapeHoldA; }  // word: frames the escape input has been held
namespace flowimage { inline constexpr uint32_t kEscapeHoldB = 0x279D0; }  // the escape hold count's high byte; cleared with it when escape is impossible

namespace battleimage { inline constexpr uint32_t kEventDisplayKeep = 0x279D2; }  // bit 7: the event's display registers stay
namespace battleimage { inline constexpr uint32_t kEventRangeLow = battleimage::kEventDisplayKeep; }  // with the next byte: the event colour range
namespace efximage { inline constexpr uint32_t kDisplayMode = battleimage::kEventDisplayKeep; }  // low seven bits: the battle display mode
namespace colourops { inline constexpr uint32_t kRangeFlag = battleimage::kEventDisplayKeep; }  // bit 7 set by sub-code 17
namespace flowimage { inline constexpr uint32_t kEventDisplayStyle = battleimage::kEventDisplayKeep; }  // also the departure style of a boss code
namespace effimage { inline constexpr uint32_t kDepartureStyle = battleimage::kEventDisplayKeep; }  // departure style: 0 and 2 take the event path; 0 adds the vanish screen effect
namespace unitlook { inline constexpr uint32_t kBackgroundRangeOn = battleimage::kEventDisplayKeep; }  // non-zero: flagged units use background colours
// Words it clears: the event display keep and layer-1 offsets, the message
// lock and the frame count.
namespace bevstart { inline constexpr uint32_t kResetWords[] = {0x279D2, 0x29B01, 0x29B03, 0x2AD1D, 0x2E07C}; }

namespace battleimage { inline constexpr uint32_t kEventRangeTop = 0x279D3; }  // the top colour of the event's palette range; battle palette channels are cut short at it
namespace colourops { inline constexpr uint32_t kRangeColour = battleimage::kEventRangeTop; }  // sub-code 17: the range's top colour (high nibble a row, low a column)
namespace objupdate { inline constexpr uint32_t kSecondRotationSelector = battleimage::kEventRangeTop; }  // high nibble: paletteSlots entry; low: first colour
namespace unitlook { inline constexpr uint32_t kBackgroundRangeFirst = battleimage::kEventRangeTop; }  // first console colour; high nibble a row, low a column

namespace seqimage { inline constexpr uint32_t kStatusEffectUnit = 0x279D9; }  // the unit the status step handles next; kept aside while a sequence ends
namespace statusvisual { inline constexpr uint32_t kNextUnit = seqimage::kStatusEffectUnit; }  // the unit the next step handles, 3-10

namespace moveimage { inline constexpr uint32_t kFacedUnit = 0x279DA; }  // + member
namespace bposition { inline constexpr uint32_t kFacedUnit = moveimage::kFacedUnit; }  // + member: the monster it faces
namespace bsetup { inline constexpr uint32_t kPairRunA = 0x279E3; }  // 0x280 (0x00, 0x29) byte pairs the set-up lays
namespace scenespecialeventendingballoonplaces { inline constexpr uint32_t kBlBalloonSpriteData = 0x27CB7; }  // four 8-byte sprite sets by kind

namespace flowimage { inline constexpr uint32_t kStartValueUnitsB = 0x27F3B; }  // + unit: default display flags; the set-up clears them, op 0xDA copies them back
namespace unitlook { inline constexpr uint32_t kUnitDefaultFlags = flowimage::kStartValueUnitsB; }  // + unit

// Colour, palette and screen ops.
namespace colourops { inline constexpr uint32_t kExtraObjAttribute = 0x27F46; }  // flipped together with the units'
