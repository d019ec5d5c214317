// Work memory 0x2E800-0x2EFFF: the event engine routine lists, view words and objects; the battle outro objects,
// sprite pairs; the field's layer flags and sizes and its object arrays.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace specialeventdriverplaces { inline constexpr uint32_t kRoutineArea = 0x2E900; }  // the 32 bytes before the lists survive a partial clear
namespace colourops { inline constexpr uint32_t kSpriteSizes = specialeventdriverplaces::kRoutineArea; }  // two bits per entry
namespace flowimage { inline constexpr uint32_t kOutroObjectEnd = specialeventdriverplaces::kRoutineArea; }  // set to 0xFF at the battle's end (size bits of sprites 0-3); nothing reads it
namespace worldimage { inline constexpr uint32_t kSpriteHighTable = specialeventdriverplaces::kRoutineArea; }  // 32 bytes, two bits a sprite: x bit 8 and large size; cleared each frame

namespace battleimage { inline constexpr uint32_t kSpriteSizeTable = 0x2E901; }  // 0x2E901-0x2E91F
namespace beffectop { inline constexpr uint32_t kSizesMovedFrom = battleimage::kSpriteSizeTable; }  // the 0x1B size bytes the 16-piece effect moves up four bytes
namespace beffectop { inline constexpr uint32_t kPieceSizes = battleimage::kSpriteSizeTable; }  // four size bytes of entries 4-19
namespace beffectop { inline constexpr uint32_t kSizesMovedTo = 0x2E905; }  // where those size bytes land, past the four bytes of the 16 pieces
namespace worldimage { inline constexpr uint32_t kSpriteHighTableLast = 0x2E91E; }  // the last high-table byte the world's frame clear zeroes

namespace specialevent { inline constexpr uint32_t kObjectRoutineList = 0x2E920; }  // the objects' routine list (word entries), cleared at the start
// The block kept at the script's place while a battle runs.
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kSnapStateBlock = specialevent::kObjectRoutineList; }
namespace worldstart { inline constexpr uint32_t kPaletteCopy = specialevent::kObjectRoutineList; }  // the world's 16 palettes copied from bank 1; rows 0-7 are the background's
namespace worldpalettetasksplaces { inline constexpr uint32_t kPtPaletteStore = specialevent::kObjectRoutineList; }  // 16 palettes of 16 BGR555 words
namespace specialevent { inline constexpr uint32_t kFrameRoutineList = 0x2E940; }  // the per-frame routine list, kFrameRoutineSlots words

// The grid: colour 1 of sprite palette 1, half transparent.
namespace worldoverlaypainterplaces { inline constexpr uint32_t kOpGridColour = 0x2E942; }
namespace specialevent { inline constexpr uint32_t kObjectListSnapshot = 0x2E950; }  // the object list as the frame found it

namespace fieldimage { inline constexpr uint32_t kAnimationHold = 0x2E9A0; }  // non-zero: the scripts hold the animation queue
// Cleared at every map start before the objects are set up.
namespace fieldscriptsplaces { inline constexpr uint32_t kScriptStartByte = fieldimage::kAnimationHold; }

// Object 0x0A00's view words begin with the zoom: the rotated ground's distance.
namespace raceaddr { inline constexpr uint32_t kZoom = 0x2EA00; }
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpZoom = raceaddr::kZoom; }  // word: the whirlpool's zoom; its low byte / 4 scales the rotation matrix
// The ending's globe zoom: the globe is drawn at 256 / zoom, skipped at 0.
namespace endingimage { inline constexpr uint32_t kGlobeZoomWord = raceaddr::kZoom; }
// The fall's zoom: the factor its rotation matrix words are scaled by.
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallZoom = raceaddr::kZoom; }
namespace scenespecialuzudrawplaces { inline constexpr uint32_t kUwZoomWord = raceaddr::kZoom; }  // the whirlpool's zoom word
namespace scanimage { inline constexpr uint32_t kLineGroupOffsets = raceaddr::kZoom; }  // + 4g: x offset word of line group g
namespace scanimage { inline constexpr uint32_t kLineShiftTables = raceaddr::kZoom; }  // 0x2EA00-0x2EAFF
namespace dispimage { inline constexpr uint32_t kLineWaveOffsets = raceaddr::kZoom; }  // + 4j: signed offset word of line group j
// The view words the perspective step watches and their copies.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kViewWords[4] = {0x2EA00, 0x2EA0A, 0x2EA0C, 0x2EA10}; }
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts76And77 = raceaddr::kZoom; }  // ints 76 and 77 of each field object, a byte each, two bytes an object; kept here while a battle runs

// The view words of the first list's object: the x and y (the rotated
// layer's place; the y also the race's line offset and the roll's scroll),
// the rotation's centre, the four matrix words (A, B, C, D, two bytes
// apart) and the angle.
namespace specialevent { inline constexpr uint32_t kViewXWord = 0x2EA02; }
namespace raceaddr { inline constexpr uint32_t kCourseAngle = specialevent::kViewXWord; }  // word: course angle 0-0x3FF from the racers' average distance; ground x base
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kViewX = specialevent::kViewXWord; }  // word: the view x the balloon's rotation centre is offset from
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpViewX = specialevent::kViewXWord; }  // word: view x, copied to the whirlpool's rotation origin and centre
namespace endingimage { inline constexpr uint32_t kViewScrollX = specialevent::kViewXWord; }  // word: the ending's near view x scroll; the balloon copies it to the far one
// The rotated surface's x scroll, drawn each frame.
namespace rush { inline constexpr uint32_t kViewX = specialevent::kViewXWord; }
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallScrollX = specialevent::kViewXWord; }  // at kViewXWord

namespace specialevent { inline constexpr uint32_t kViewYWord = 0x2EA04; }  // the view y: the first layer scroll y
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kViewY = specialevent::kViewYWord; }  // at kViewYWord
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMarkerScrollByte = specialevent::kViewYWord; }  // at kViewYWord
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpViewY = specialevent::kViewYWord; }  // at kViewYWord
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallScrollY = specialevent::kViewYWord; }  // at kViewYWord

namespace specialevent { inline constexpr uint32_t kViewCentreXWord = 0x2EA06; }  // the rotation centre x
// Side view: the view x plus 128, the rotation centre x.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCameraX = specialevent::kViewCentreXWord; }
namespace endingimage { inline constexpr uint32_t kViewCentreX = specialevent::kViewCentreXWord; }  // word: the ending's near view rotation centre x
namespace rush { inline constexpr uint32_t kCentreX = specialevent::kViewCentreXWord; }  // word: the surface's rotation centre x: its x scroll plus the centre offset
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallCentreX = specialevent::kViewCentreXWord; }  // at kViewCentreXWord

namespace specialevent { inline constexpr uint32_t kViewCentreYWord = 0x2EA08; }  // the rotation centre y
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCameraY = specialevent::kViewCentreYWord; }  // word: side view: the view y plus 128, the rotation centre y
namespace endingimage { inline constexpr uint32_t kViewCentreY = specialevent::kViewCentreYWord; }  // word: the ending's near view rotation centre y
namespace rush { inline constexpr uint32_t kCentreY = specialevent::kViewCentreYWord; }  // word: the surface's rotation centre y: its y scroll plus the centre offset
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallCentreY = specialevent::kViewCentreYWord; }  // at kViewCentreYWord

namespace specialevent { inline constexpr uint32_t kViewAngleWord = 0x2EA0A; }  // the rotation view's angle
namespace raceaddr { inline constexpr uint32_t kHeading = specialevent::kViewAngleWord; }  // word: the ground's rotation; the shoulder counters turn it, it picks sprite faces
namespace scenespecialuzudrawplaces { inline constexpr uint32_t kUwAngleWord = specialevent::kViewAngleWord; }  // the copy's rotation, 1/1024 turns

namespace raceaddr { inline constexpr uint32_t kHorizon = 0x2EA0C; }  // word: the ground's start line; sets the horizon bytes and the camera height
// The horizon: line-effect table bytes above and below it.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kHorizonWord = raceaddr::kHorizon; }
namespace endingimage { inline constexpr uint32_t kHorizonWord = raceaddr::kHorizon; }  // word: the horizon line the machine ending's globe shading starts at
namespace endingimage { inline constexpr uint32_t kCloudWord = 0x2EA0E; }  // word: the balloon's cloud height; sets the cloud lines and layer scrolls

namespace raceaddr { inline constexpr uint32_t kDepthBase = 0x2EA10; }  // word: the perspective divisor; the horizon less it is the ground's base line
namespace rush { inline constexpr uint32_t kScrollStep = raceaddr::kDepthBase; }  // word: how far the surface scroll moves each step, in x or in y
namespace raceaddr { inline constexpr uint32_t kTurnRate = 0x2EA12; }  // word: added to the course angle each frame; set from both speeds at the finish

namespace specialevent { inline constexpr uint32_t kViewMatrixWords = 0x2EA14; }  // the rotation matrix, four words
namespace raceaddr { inline constexpr uint32_t kSpriteToggle = specialevent::kViewMatrixWords; }  // word: the racers' animation step; bit 0 picks each one's other frame
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallMatrixA = specialevent::kViewMatrixWords; }  // at kViewMatrixWords

namespace raceaddr { inline constexpr uint32_t kStepMode = 0x2EA16; }  // word: non-zero, the perspective table steps two lines at a time
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallMatrixB = raceaddr::kStepMode; }  // at kViewMatrixWords + 2

namespace raceaddr { inline constexpr uint32_t kDirectionBias = 0x2EA18; }  // word: added to the heading's octant to pick the racers' facing frames
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallMatrixC = raceaddr::kDirectionBias; }  // at kViewMatrixWords + 4
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallMatrixD = 0x2EA1A; }  // at kViewMatrixWords + 6

// The balloon's scale: the factor of its rotated offset from the view.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kBalloonScale = 0x2EA1E; }

// The list position of the first command list (object 0x0A00).
namespace specialeventnativeplaces { inline constexpr uint32_t kFirstListPosition = 0x2EA20; }  // at kEngineArea + kFirstListObject + kObjectPosition
namespace raceaddr { inline constexpr uint32_t kEndListWord = specialeventnativeplaces::kFirstListPosition; }  // word: object 0x0A00's list position; the rival's finish sets the end list
namespace scanimage { inline constexpr uint32_t kShiftWindow2A = specialeventnativeplaces::kFirstListPosition; }  // window 2 shifts while buffer A is drawn
namespace worldimage { inline constexpr uint32_t kSpritePalettes = specialeventnativeplaces::kFirstListPosition; }  // the copy's rows 8-15: the sprite palettes the world uploads

namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrViewCopies[5] = {0x2EA30, 0x2EA32, 0x2EA34, 0x2EA36, 0x2EA38}; }  // zoom, heading, horizon, divisor, step mode as last seen; a change rebuilds
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kViewCopies[4] = {0x2EA30, 0x2EA32, 0x2EA34, 0x2EA36}; }  // the four view words as last seen; a change rebuilds the perspective table
namespace raceaddr { inline constexpr uint32_t kSteerLeft = 0x2EA3A; }  // word: left shoulder held, counts up to 12 (second race); turns the heading
namespace raceaddr { inline constexpr uint32_t kSteerRight = 0x2EA3C; }  // word: right shoulder held, counts up to 12 (second race); turns the heading
namespace scanimage { inline constexpr uint32_t kShiftWindow2B = 0x2EA40; }  // and while buffer B is
namespace scanimage { inline constexpr uint32_t kLineShiftNegated = 0x2EA80; }  // the second table: the amount negated
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts79And80 = scanimage::kLineShiftNegated; }  // ints 79 and 80 of each field object, a byte each, two bytes an object; kept here while a battle runs

namespace raceaddr { inline constexpr uint32_t kSteerShownLeft = 0x2EAF0; }  // word: this frame's left turn (counter / 4); nothing reads it
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallProductA = raceaddr::kSteerShownLeft; }  // word: the multiply's first factor, the sine's magnitude

namespace raceaddr { inline constexpr uint32_t kSteerShownRight = 0x2EAF2; }  // word: this frame's right turn (counter / 4); nothing reads it
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallProductB = raceaddr::kSteerShownRight; }  // word: the multiply's second factor, the fall's zoom
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallProduct = 0x2EAF4; }  // two words: the product; bits 8-23 are the scaled matrix word

namespace raceaddr { inline constexpr uint32_t kPlayerScale = 0x2EB00; }  // word: the player's projected scale, at least 0x80 once drawn
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStarSpeed = raceaddr::kPlayerScale; }  // signed byte
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kOrbitY = raceaddr::kPlayerScale; }  // word: the orbit point's y, the orbit angle's cosine >> 5
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kGlobeWaveY = raceaddr::kPlayerScale; }  // word: the globe wave's y, the globe angle's cosine >> 6
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpCircleSource = raceaddr::kPlayerScale; }  // word: the circle's radius the lists set; passed on when it changes
namespace endingimage { inline constexpr uint32_t kMachineZoomWord = raceaddr::kPlayerScale; }  // word: the machine's zoom; the machine ending's sprite scale follows it
// The wave: per-column angles, the column phase and the picture's rise.
namespace fortressroutinesplaces { inline constexpr uint32_t kWaveWord = raceaddr::kPlayerScale; }
namespace rush { inline constexpr uint32_t kMachineZoom = raceaddr::kPlayerScale; }  // word: the machine's zoom; its reciprocal sizes the machine and the beam
namespace worldstart { inline constexpr uint32_t kExtraPaletteRow = raceaddr::kPlayerScale; }  // the copy's row 15, replaced from bank 4 before it is uploaded

namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStarDriftX = 0x2EB02; }  // signed byte: added to every star's x each step
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kOrbitX = specialeventsharedroutinesplaces::kStarDriftX; }  // word: the orbit point's x, the orbit angle's sine >> 5
namespace endingimage { inline constexpr uint32_t kMachineX = specialeventsharedroutinesplaces::kStarDriftX; }  // word: the machine's (or balloon's) x on the screen
namespace rush { inline constexpr uint32_t kMachineX = specialeventsharedroutinesplaces::kStarDriftX; }  // word: the machine's x; the window edge, crew and beam follow it

namespace raceaddr { inline constexpr uint32_t kSecondHeading = 0x2EB04; }  // word: the ground's y base; the cosine term is added for the y scroll
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStarDriftY = raceaddr::kSecondHeading; }  // signed byte: added to every star's y each step
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kGlobeWaveX = raceaddr::kSecondHeading; }  // word: the globe wave's x, the globe angle's sine >> 6
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpTurnRate = raceaddr::kSecondHeading; }  // word: added to the party's common angle each frame
namespace endingimage { inline constexpr uint32_t kMachineY = raceaddr::kSecondHeading; }  // word: the machine's (or balloon's) y on the screen
namespace fortressroutinesplaces { inline constexpr uint32_t kRiseWord = raceaddr::kSecondHeading; }  // word: the picture's rise; / 4 is layer 2's y scroll, 1 less each step
namespace rush { inline constexpr uint32_t kMachineY = raceaddr::kSecondHeading; }  // word: the machine's y; the beam and the direction marker follow it

namespace specialeventroutinelistsplaces { inline constexpr uint32_t kSpinWord = 0x2EB0A; }  // word: a spin angle; frame routine 0x55F9 adds 2 to it each frame
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kOrbitAngle = specialeventroutinelistsplaces::kSpinWord; }  // word: the angle the orbit point is worked out from
// The globe's angle: the wave words are its sine and cosine.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kGlobeAngle = specialeventroutinelistsplaces::kSpinWord; }
namespace rush { inline constexpr uint32_t kCrewLineWord = specialeventroutinelistsplaces::kSpinWord; }  // word: the crew's line, stored when the crew is placed; nothing reads it
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallSpin = specialeventroutinelistsplaces::kSpinWord; }  // word: the fall's spin; the rotation matrix turns by it

namespace raceaddr { inline constexpr uint32_t kRivalScale = 0x2EB0C; }  // word: the rival's projected scale, at least 64 once drawn
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kBalloonScaleSource = raceaddr::kRivalScale; }  // word: the balloon's scale the lists set; copied to kBalloonScale
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpRadiusSource = raceaddr::kRivalScale; }  // word: the spot radius the lists set; passed on when it changes
namespace rush { inline constexpr uint32_t kZoomScaleWord = raceaddr::kRivalScale; }  // word: object 0x0B00's beam width, copied from kZoomScaleSource

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpWaveRate = 0x2EB10; }  // word: added to the wave phase each frame
namespace endingmachineeventplaces { inline constexpr uint32_t kMeClimbWord = specialeventwhirlpoolroutinesplaces::kWpWaveRate; }  // added to the view scroll y each frame of the climb
namespace raceaddr { inline constexpr uint32_t kSpriteKeep = 0x2EB1A; }  // word: non-zero keeps the racers' frames stepping (they move)
namespace worldpalettetasksplaces { inline constexpr uint32_t kPtPaletteUsers = 0x2EB20; }  // one counter per palette
namespace worldimage { inline constexpr uint32_t kObjectRecords = 0x2EB30; }  // 64 records of 64 bytes: the world's objects, reached by record offset
namespace rush { inline constexpr uint32_t kZoomScaleSource = 0x2EB38; }  // word: the beam width the zoom tracking works out from the zoom

// Console bytes 0x2EB89-0x2EB8A: the leader body's object operand.
namespace atelpartybodyopsplaces { inline constexpr uint32_t kPbLeaderOperandWord = 0x2EB89; }

// Published by the map load: the layer flags and the layer sizes in chips.
namespace fieldimage { inline constexpr uint32_t kLayerModeFlags = 0x2EBC9; }  // bit 7: layer 1 scrolls at half speed
namespace fieldframepaintplaces { inline constexpr uint32_t kLayer1HalfSpeed = fieldimage::kLayerModeFlags; }  // bit 7: layer 1 scrolls at half speed (parallax)
namespace fieldimage { inline constexpr uint32_t kLayer2Present = 0x2EBCA; }  // byte: 1 when the map has a layer 2, set by the map load; nothing reads it back
namespace fieldimage { inline constexpr uint32_t kLayerSizes = 0x2EBCB; }  // per layer 0-2: width, width >> 2, height, height >> 2

namespace fieldimage { inline constexpr uint32_t kMapTableWordBD7 = 0x2EBD7; }  // cleared when a layer table is read
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kEffectShownByte = fieldimage::kMapTableWordBD7; }  // byte, script window 48: on map 291 the extra effect shows while non-zero
namespace atelwindow { inline constexpr uint32_t kWindow48Base = fieldimage::kMapTableWordBD7; }  // byte 0 of script memory window 48

namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kSnapMapLayerWordHigh = 0x2EBD8; }  // byte: copied to the battle block's sub-screen layers; 0 after a layer table read
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kEffectSecondByte = fieldbattlesnapshotplaces::kSnapMapLayerWordHigh; }  // byte, script window 49: writing it also updates map 291's extra effect
namespace atelwindow { inline constexpr uint32_t kWindow49Base = fieldbattlesnapshotplaces::kSnapMapLayerWordHigh; }  // byte 0 of script memory window 49
namespace fieldimage { inline constexpr uint32_t kEntryBytesBD9 = 0x2EBD9; }  // three bytes cleared at map entry
namespace fieldimage { inline constexpr uint32_t kEntryByteBDE = 0x2EBDE; }  // 2 after map entry
namespace fieldimage { inline constexpr uint32_t kMapTableWordBDF = 0x2EBDF; }  // cleared when a layer table is read
namespace serviceimage { inline constexpr uint32_t kColourMathSelector = 0x2EBE0; }  // the colour effect's mode: 23 or 151
namespace atelwindow { inline constexpr uint32_t kWindow50Base = serviceimage::kColourMathSelector; }  // byte 0 of script memory window 50
namespace serviceimage { inline constexpr uint32_t kStaffLineX = 0x2EBE3; }  // byte: x where the current staff-roll line starts, as op 0x2F gave it
namespace serviceimage { inline constexpr uint32_t kStaffLineY = 0x2EBE4; }  // byte: y where the current staff-roll line starts, as op 0x2F gave it
namespace fieldimage { inline constexpr uint32_t kEntryByteBE9 = 0x2EBE9; }  // byte: cleared at map entry; nothing else uses it

// Cleared at the race's set-up: the star and racer area up to the sound
// port bytes.
namespace raceaddr { inline constexpr uint32_t kRaceWorkArea = 0x2EC00; }
// The star field: 128 stars, four bytes apart.
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStarPositions = raceaddr::kRaceWorkArea; }  // x, y (signed bytes)
namespace rushroutinesplaces { inline constexpr uint32_t kInterleaveTarget = raceaddr::kRaceWorkArea; }  // where the interleaved tiles go, two bytes apart
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts0And1 = raceaddr::kRaceWorkArea; }  // ints 0 and 1 of each field object, a byte each, two bytes an object; kept here while a battle runs

// Ints 2 and 3 follow ints 0 and 1 (0x2EC00): only the odd byte, a monster's
// battle record code, is kept; the even byte stays in the image.
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kObjectRecordCodePairs = 0x2EC80; }
namespace flowimage { inline constexpr uint32_t kSpritePairsA = 0x2ECC0; }  // (0x00, 0x29) sprite pairs the battle set-up lays, up to kSpritePairsAEnd

namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStarDepths = 0x2EE00; }  // 0..127
namespace fieldimage { inline constexpr uint32_t kDepthBuckets = specialeventsharedroutinesplaces::kStarDepths; }  // 64 bucket heads at even addresses, 256 bytes
namespace flowimage { inline constexpr uint32_t kSpritePairsAEnd = 0x2EE7F; }  // last byte of the kSpritePairsA run
namespace flowimage { inline constexpr uint32_t kSpritePairsB = 0x2EE80; }  // the second run of set-up sprite pairs, up to kSpritePairsBEnd
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts8And9 = 0x2EF00; }  // ints 8 and 9 of each field object, a byte each, two bytes an object; kept here while a battle runs
