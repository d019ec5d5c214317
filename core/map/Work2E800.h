// Work memory 0x2E800-0x2EFFF: the event engine routine lists, view words and objects; the battle outro objects, sprite pairs.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace specialeventdriverplaces { inline constexpr uint32_t kRoutineArea = 0x2E900; }  // the 32 bytes before the lists survive a partial clear
namespace colourops { inline constexpr uint32_t kSpriteSizes = specialeventdriverplaces::kRoutineArea; }  // two bits per entry
namespace flowimage { inline constexpr uint32_t kOutroObjectEnd = specialeventdriverplaces::kRoutineArea; }  // the battle main routine
namespace worldimage { inline constexpr uint32_t kSpriteHighTable = specialeventdriverplaces::kRoutineArea; }  // tile layout and attribute tables of the tile-attribute lookup (bank 0x02)

namespace battleimage { inline constexpr uint32_t kSpriteSizeTable = 0x2E901; }  // 0x2E901-0x2E91F
namespace beffectop { inline constexpr uint32_t kSizesMovedFrom = battleimage::kSpriteSizeTable; }  // the 16-piece sprite
namespace beffectop { inline constexpr uint32_t kPieceSizes = battleimage::kSpriteSizeTable; }  // four size bytes of entries 4-19
namespace beffectop { inline constexpr uint32_t kSizesMovedTo = 0x2E905; }  // the 16-piece sprite
namespace worldimage { inline constexpr uint32_t kSpriteHighTableLast = 0x2E91E; }  // tile layout and attribute tables of the tile-attribute lookup (bank 0x02)

namespace specialevent { inline constexpr uint32_t kObjectRoutineList = 0x2E920; }  // the objects' routine list (word entries), cleared at the start
// The block kept at the script's place while a battle runs.
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kSnapStateBlock = specialevent::kObjectRoutineList; }
namespace worldstart { inline constexpr uint32_t kPaletteCopy = specialevent::kObjectRoutineList; }  // work area
namespace worldpalettetasksplaces { inline constexpr uint32_t kPtPaletteStore = specialevent::kObjectRoutineList; }  // 16 palettes of 16 BGR555 words
namespace specialevent { inline constexpr uint32_t kFrameRoutineList = 0x2E940; }  // the per-frame routine list, kFrameRoutineSlots words

// The grid: colour 1 of sprite palette 1, half transparent.
namespace worldoverlaypainterplaces { inline constexpr uint32_t kOpGridColour = 0x2E942; }
namespace specialevent { inline constexpr uint32_t kObjectListSnapshot = 0x2E950; }  // the object list as the frame found it

namespace fieldimage { inline constexpr uint32_t kAnimationHold = 0x2E9A0; }  // non-zero: the scripts hold the animation queue
// Cleared at every map start before the objects are set up.
namespace fieldscriptsplaces { inline constexpr uint32_t kScriptStartByte = fieldimage::kAnimationHold; }

// View words of object 0x0A00 and their copies.
namespace raceaddr { inline constexpr uint32_t kZoom = 0x2EA00; }
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpZoom = raceaddr::kZoom; }  // shared words
// The view the routines set up: scroll, centre, zoom and horizon words.
namespace endingimage { inline constexpr uint32_t kGlobeZoomWord = raceaddr::kZoom; }
// View words.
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
namespace raceaddr { inline constexpr uint32_t kCourseAngle = specialevent::kViewXWord; }  // view words of object 0x0A00 and their copies
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kViewX = specialevent::kViewXWord; }  // balloon rotation words
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpViewX = specialevent::kViewXWord; }  // shared words
namespace endingimage { inline constexpr uint32_t kViewScrollX = specialevent::kViewXWord; }  // the view the routines set up
// The view words of the rotated surface and the machine.
namespace rush { inline constexpr uint32_t kViewX = specialevent::kViewXWord; }
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallScrollX = specialevent::kViewXWord; }  // at kViewXWord

namespace specialevent { inline constexpr uint32_t kViewYWord = 0x2EA04; }  // the view y: the first layer scroll y
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kViewY = specialevent::kViewYWord; }  // at kViewYWord
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMarkerScrollByte = specialevent::kViewYWord; }  // at kViewYWord
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpViewY = specialevent::kViewYWord; }  // at kViewYWord
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallScrollY = specialevent::kViewYWord; }  // at kViewYWord

namespace specialevent { inline constexpr uint32_t kViewCentreXWord = 0x2EA06; }  // the rotation centre x
// Camera words.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCameraX = specialevent::kViewCentreXWord; }
namespace endingimage { inline constexpr uint32_t kViewCentreX = specialevent::kViewCentreXWord; }  // the view the routines set up
namespace rush { inline constexpr uint32_t kCentreX = specialevent::kViewCentreXWord; }  // the view words of the rotated surface and the machine
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallCentreX = specialevent::kViewCentreXWord; }  // at kViewCentreXWord

namespace specialevent { inline constexpr uint32_t kViewCentreYWord = 0x2EA08; }  // the rotation centre y
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kCameraY = specialevent::kViewCentreYWord; }  // camera words
namespace endingimage { inline constexpr uint32_t kViewCentreY = specialevent::kViewCentreYWord; }  // the view the routines set up
namespace rush { inline constexpr uint32_t kCentreY = specialevent::kViewCentreYWord; }  // the view words of the rotated surface and the machine
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallCentreY = specialevent::kViewCentreYWord; }  // at kViewCentreYWord

namespace specialevent { inline constexpr uint32_t kViewAngleWord = 0x2EA0A; }  // the rotation view's angle
namespace raceaddr { inline constexpr uint32_t kHeading = specialevent::kViewAngleWord; }  // view words of object 0x0A00 and their copies
namespace scenespecialuzudrawplaces { inline constexpr uint32_t kUwAngleWord = specialevent::kViewAngleWord; }  // the copy's rotation, 1/1024 turns

namespace raceaddr { inline constexpr uint32_t kHorizon = 0x2EA0C; }  // view words of object 0x0A00 and their copies
// The horizon: line-effect table bytes above and below it.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kHorizonWord = raceaddr::kHorizon; }
namespace endingimage { inline constexpr uint32_t kHorizonWord = raceaddr::kHorizon; }  // the view the routines set up
namespace endingimage { inline constexpr uint32_t kCloudWord = 0x2EA0E; }  // the view the routines set up

namespace raceaddr { inline constexpr uint32_t kDepthBase = 0x2EA10; }  // view words of object 0x0A00 and their copies
namespace rush { inline constexpr uint32_t kScrollStep = raceaddr::kDepthBase; }  // the view words of the rotated surface and the machine
namespace raceaddr { inline constexpr uint32_t kTurnRate = 0x2EA12; }  // view words of object 0x0A00 and their copies

namespace specialevent { inline constexpr uint32_t kViewMatrixWords = 0x2EA14; }  // the rotation matrix, four words
namespace raceaddr { inline constexpr uint32_t kSpriteToggle = specialevent::kViewMatrixWords; }  // view words of object 0x0A00 and their copies
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallMatrixA = specialevent::kViewMatrixWords; }  // at kViewMatrixWords

namespace raceaddr { inline constexpr uint32_t kStepMode = 0x2EA16; }  // view words of object 0x0A00 and their copies
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallMatrixB = raceaddr::kStepMode; }  // at kViewMatrixWords + 2

namespace raceaddr { inline constexpr uint32_t kDirectionBias = 0x2EA18; }  // view words of object 0x0A00 and their copies
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallMatrixC = raceaddr::kDirectionBias; }  // at kViewMatrixWords + 4
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallMatrixD = 0x2EA1A; }  // at kViewMatrixWords + 6

// Balloon rotation words.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kBalloonScale = 0x2EA1E; }

// The list position of the first command list (object 0x0A00).
namespace specialeventnativeplaces { inline constexpr uint32_t kFirstListPosition = 0x2EA20; }  // at kEngineArea + kFirstListObject + kObjectPosition
namespace raceaddr { inline constexpr uint32_t kEndListWord = specialeventnativeplaces::kFirstListPosition; }  // view words of object 0x0A00 and their copies
namespace scanimage { inline constexpr uint32_t kShiftWindow2A = specialeventnativeplaces::kFirstListPosition; }  // window 2 shifts while buffer A is drawn
namespace worldimage { inline constexpr uint32_t kSpritePalettes = specialeventnativeplaces::kFirstListPosition; }  // scratch cells the translated routines pass values through

namespace specialeventraceroutinesplaces { inline constexpr uint32_t kRrViewCopies[5] = {0x2EA30, 0x2EA32, 0x2EA34, 0x2EA36, 0x2EA38}; }  // the view words the second perspective step watches and their copies
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kViewCopies[4] = {0x2EA30, 0x2EA32, 0x2EA34, 0x2EA36}; }  // the view words the perspective step watches and their copies
namespace raceaddr { inline constexpr uint32_t kSteerLeft = 0x2EA3A; }  // view words of object 0x0A00 and their copies
namespace raceaddr { inline constexpr uint32_t kSteerRight = 0x2EA3C; }  // view words of object 0x0A00 and their copies
namespace scanimage { inline constexpr uint32_t kShiftWindow2B = 0x2EA40; }  // and while buffer B is
namespace scanimage { inline constexpr uint32_t kLineShiftNegated = 0x2EA80; }  // the second table: the amount negated
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts79And80 = scanimage::kLineShiftNegated; }  // ints 79 and 80 of each field object, a byte each, two bytes an object; kept here while a battle runs

namespace raceaddr { inline constexpr uint32_t kSteerShownLeft = 0x2EAF0; }  // view words of object 0x0A00 and their copies
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallProductA = raceaddr::kSteerShownLeft; }  // view words

namespace raceaddr { inline constexpr uint32_t kSteerShownRight = 0x2EAF2; }  // view words of object 0x0A00 and their copies
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallProductB = raceaddr::kSteerShownRight; }  // view words
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallProduct = 0x2EAF4; }  // view words

namespace raceaddr { inline constexpr uint32_t kPlayerScale = 0x2EB00; }  // view words of object 0x0A00 and their copies
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStarSpeed = raceaddr::kPlayerScale; }  // signed byte
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kOrbitY = raceaddr::kPlayerScale; }  // angles of the spin and orbit routines
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kGlobeWaveY = raceaddr::kPlayerScale; }  // globe words
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpCircleSource = raceaddr::kPlayerScale; }  // shared words
namespace endingimage { inline constexpr uint32_t kMachineZoomWord = raceaddr::kPlayerScale; }  // the machine (or balloon) object's place and zoom
// The wave: per-column angles, the column phase and the picture's rise.
namespace fortressroutinesplaces { inline constexpr uint32_t kWaveWord = raceaddr::kPlayerScale; }
namespace rush { inline constexpr uint32_t kMachineZoom = raceaddr::kPlayerScale; }  // the view words of the rotated surface and the machine
namespace worldstart { inline constexpr uint32_t kExtraPaletteRow = raceaddr::kPlayerScale; }  // work area

namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStarDriftX = 0x2EB02; }  // the star field
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kOrbitX = specialeventsharedroutinesplaces::kStarDriftX; }  // angles of the spin and orbit routines
namespace endingimage { inline constexpr uint32_t kMachineX = specialeventsharedroutinesplaces::kStarDriftX; }  // the machine (or balloon) object's place and zoom
namespace rush { inline constexpr uint32_t kMachineX = specialeventsharedroutinesplaces::kStarDriftX; }  // the view words of the rotated surface and the machine

namespace raceaddr { inline constexpr uint32_t kSecondHeading = 0x2EB04; }  // view words of object 0x0A00 and their copies
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStarDriftY = raceaddr::kSecondHeading; }  // the star field
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kGlobeWaveX = raceaddr::kSecondHeading; }  // globe words
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpTurnRate = raceaddr::kSecondHeading; }  // shared words
namespace endingimage { inline constexpr uint32_t kMachineY = raceaddr::kSecondHeading; }  // the machine (or balloon) object's place and zoom
namespace fortressroutinesplaces { inline constexpr uint32_t kRiseWord = raceaddr::kSecondHeading; }  // the wave
namespace rush { inline constexpr uint32_t kMachineY = raceaddr::kSecondHeading; }  // the view words of the rotated surface and the machine

namespace specialeventroutinelistsplaces { inline constexpr uint32_t kSpinWord = 0x2EB0A; }  // counters the countdown routines lower
namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kOrbitAngle = specialeventroutinelistsplaces::kSpinWord; }  // angles of the spin and orbit routines
// Globe words.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kGlobeAngle = specialeventroutinelistsplaces::kSpinWord; }
namespace rush { inline constexpr uint32_t kCrewLineWord = specialeventroutinelistsplaces::kSpinWord; }  // the view words of the rotated surface and the machine
namespace scenespecialeventcolossusfallplaces { inline constexpr uint32_t kFallSpin = specialeventroutinelistsplaces::kSpinWord; }  // view words

namespace raceaddr { inline constexpr uint32_t kRivalScale = 0x2EB0C; }  // view words of object 0x0A00 and their copies
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kBalloonScaleSource = raceaddr::kRivalScale; }  // balloon rotation words
namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpRadiusSource = raceaddr::kRivalScale; }  // shared words
namespace rush { inline constexpr uint32_t kZoomScaleWord = raceaddr::kRivalScale; }  // the view words of the rotated surface and the machine

namespace specialeventwhirlpoolroutinesplaces { inline constexpr uint32_t kWpWaveRate = 0x2EB10; }  // shared words
namespace endingmachineeventplaces { inline constexpr uint32_t kMeClimbWord = specialeventwhirlpoolroutinesplaces::kWpWaveRate; }  // added to the view scroll y each frame of the climb
namespace raceaddr { inline constexpr uint32_t kSpriteKeep = 0x2EB1A; }  // view words of object 0x0A00 and their copies
namespace worldpalettetasksplaces { inline constexpr uint32_t kPtPaletteUsers = 0x2EB20; }  // one counter per palette
namespace worldimage { inline constexpr uint32_t kObjectRecords = 0x2EB30; }  // scratch cells the translated routines pass values through
namespace rush { inline constexpr uint32_t kZoomScaleSource = 0x2EB38; }  // the view words of the rotated surface and the machine

// Console bytes 0x2EB89-0x2EB8A: the leader body's object operand.
namespace atelpartybodyopsplaces { inline constexpr uint32_t kPbLeaderOperandWord = 0x2EB89; }

// Published by the map load: the layer flags and the layer sizes in chips.
namespace fieldimage { inline constexpr uint32_t kLayerModeFlags = 0x2EBC9; }  // bit 7: layer 1 scrolls at half speed
namespace fieldframepaintplaces { inline constexpr uint32_t kLayer1HalfSpeed = fieldimage::kLayerModeFlags; }  // bit 7: layer 1 scrolls at half speed (parallax)
namespace fieldimage { inline constexpr uint32_t kLayer2Present = 0x2EBCA; }
namespace fieldimage { inline constexpr uint32_t kLayerSizes = 0x2EBCB; }  // per layer 0-2: width, width >> 2, height, height >> 2

namespace fieldimage { inline constexpr uint32_t kMapTableWordBD7 = 0x2EBD7; }  // cleared when a layer table is read
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kEffectShownByte = fieldimage::kMapTableWordBD7; }  // the console's character records
namespace atelwindow { inline constexpr uint32_t kWindow48Base = fieldimage::kMapTableWordBD7; }  // byte 0 of script memory window 48

namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kSnapMapLayerWordHigh = 0x2EBD8; }  // battle parameter block sources
namespace atelwindow::atelmemorywindowsplaces { inline constexpr uint32_t kEffectSecondByte = fieldbattlesnapshotplaces::kSnapMapLayerWordHigh; }  // the console's character records
namespace atelwindow { inline constexpr uint32_t kWindow49Base = fieldbattlesnapshotplaces::kSnapMapLayerWordHigh; }  // byte 0 of script memory window 49
namespace fieldimage { inline constexpr uint32_t kEntryBytesBD9 = 0x2EBD9; }  // three bytes cleared at map entry
namespace fieldimage { inline constexpr uint32_t kEntryByteBDE = 0x2EBDE; }  // 2 after map entry
namespace fieldimage { inline constexpr uint32_t kMapTableWordBDF = 0x2EBDF; }  // cleared when a layer table is read
namespace serviceimage { inline constexpr uint32_t kColourMathSelector = 0x2EBE0; }  // the colour effect's mode: 23 or 151
namespace atelwindow { inline constexpr uint32_t kWindow50Base = serviceimage::kColourMathSelector; }  // byte 0 of script memory window 50
namespace serviceimage { inline constexpr uint32_t kStaffLineX = 0x2EBE3; }
namespace serviceimage { inline constexpr uint32_t kStaffLineY = 0x2EBE4; }
namespace fieldimage { inline constexpr uint32_t kEntryByteBE9 = 0x2EBE9; }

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
namespace flowimage { inline constexpr uint32_t kSpritePairsA = 0x2ECC0; }  // the set-up routine and the battlefield

namespace specialeventsharedroutinesplaces { inline constexpr uint32_t kStarDepths = 0x2EE00; }  // 0..127
namespace fieldimage { inline constexpr uint32_t kDepthBuckets = specialeventsharedroutinesplaces::kStarDepths; }  // 64 bucket heads at even addresses, 256 bytes
namespace flowimage { inline constexpr uint32_t kSpritePairsAEnd = 0x2EE7F; }  // the set-up routine and the battlefield
namespace flowimage { inline constexpr uint32_t kSpritePairsB = 0x2EE80; }  // the set-up routine and the battlefield
namespace fieldbattlesnapshotplaces { inline constexpr uint32_t kObjectInts8And9 = 0x2EF00; }  // ints 8 and 9 of each field object, a byte each, two bytes an object; kept here while a battle runs
