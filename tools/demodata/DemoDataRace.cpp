// The race group of the demo data: the special-event engine's race lists
// (patched into "Game/special/SpecialEvent.bin", whose other events' parts
// other groups may write) and the race's pictures (DemoDataRacePictures.cpp).
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoRace.h"

namespace fs = std::filesystem;

namespace {

using RaceBytes = std::vector<uint8_t>;

// The event file: a bank-2 address lies at file offset address - 0x1000 +
// 0x600; the file must hold the whole bank-2 part (34,330 bytes from 0x600).
constexpr size_t kDrFileSize = 0x600 + 34330;
constexpr size_t drFileOffsetOfBank(uint32_t bankAddress) { return bankAddress - 0x1000 + 0x600; }
// The engine's sine magnitudes, one byte per 1/1024 turn, at file offset 0x100.
constexpr size_t kDrSineTable = 0x100;
constexpr int kDrSineSteps = 1024;
constexpr double kDrTwoPi = 6.283185307179586;

// The race's two command lists and the end wait's list.
constexpr uint32_t kDrFirstList = 0x1F14;
constexpr uint32_t kDrSecondList = 0x200A;
constexpr uint32_t kDrEndWaitList = 0x21A6;
// The list the first list's object goes on with when the ferryman crosses
// the line first.
constexpr uint32_t kDrRivalEndList = 0x2211;
// The race's line-effect list: empty (an end mark first), for the demo's
// race draws its ground and backdrops without line effects.
constexpr uint32_t kDrLineEffects = 0x1D45;
constexpr uint8_t kDrLineEffectsEnd = 0xFF;
// The pad bits that steer, one word per eighth of the heading (two tables
// of eight words): the right direction rows the boat to the right, the left
// to the left, whatever the heading.
constexpr uint32_t kDrSteerRightMasks = 0x2319;
constexpr uint32_t kDrSteerLeftMasks = 0x2329;
constexpr uint32_t kDrPadRight = 0x0100;
constexpr uint32_t kDrPadLeft = 0x0200;
constexpr int kDrHeadingEighths = 8;

// The view's registers of the first list's object (the words the ground's
// perspective and the boats' places are built from) and their values. The
// race starts at the near end of the range the view keys move the tilt in
// (0x5F to 0x7F; G and H, the shoulder buttons, move the tilt, the camera
// and the horizon together, a step every other frame): H draws the view
// back and G brings it in again to where the race started. The boats (a
// little over half a boat's width wide at the start, larger when behind,
// smaller when ahead) row in the lower half of the picture. The camera
// stands further behind the boats (0x84 steps of the gap) than one falls
// behind the other before the race hides it (128 steps), in every view the
// keys give (they only draw it back), so that the ferryman dropping back
// after the player's finish never wraps round to the horizon: he slides
// down to the picture's bottom edge instead.
constexpr uint8_t kDrViewTilt = 0;      // register 0: tilt and distance of the view
constexpr uint8_t kDrViewCamera = 2;    // register 2: how far the camera stands behind the boats
constexpr uint8_t kDrViewHeading = 5;   // register 5: the heading, 1024 a turn
constexpr uint8_t kDrViewHorizon = 6;   // register 6: the horizon line
constexpr uint8_t kDrViewDivisor = 8;   // register 8: the ground's first line divisor
constexpr uint32_t kDrTilt = 0x5F;
constexpr uint32_t kDrCamera = 0x84;
constexpr uint32_t kDrHeading = 256;
constexpr uint32_t kDrHorizon = 56;
constexpr uint32_t kDrDivisor = 1;
// The ground's row under the middle of the view (engine word 0xB04, the
// second object's register 2): it lays the river's water under the lanes
// the boats keep (0 at the right to 0x7000 at the left), the middle of the
// lanes on the river's middle, so that a boat in either outermost lane
// still floats with its oars clear of the banks.
constexpr uint32_t kDrGroundRowBase = 0xB04;
constexpr uint32_t kDrGroundRow = 18;

// The ground's scroll along the river (the course angle word, 0xA02): the
// race sets it from the boats' distance once they row; before that it
// holds the value the race gives it at the start (distance 0), so that the
// picture does not jump when the race starts.
constexpr uint32_t kDrCourseAngle = 0xA02;
constexpr uint32_t kDrCourseAngleAtStart = 0x377;

// The racers' records (engine words): speed limits and lanes.
constexpr uint32_t kDrPlayerTopSpeed = 0x055;    // the player's top speed
constexpr uint32_t kDrPlayerBehindSpeed = 0x059; // the player's while the ferryman leads
constexpr uint32_t kDrRivalTopSpeed = 0x07A;     // the ferryman's while he leads
constexpr uint32_t kDrRivalBehindSpeed = 0x07E;  // the ferryman's while the player leads or is level
constexpr uint32_t kDrPlayerLane = 0x04E;
constexpr uint32_t kDrRivalLane = 0x073;
// The speeds. The projection shows the two boats in their order only while
// neither is more than 64 steps of the gap (32 distance units a step) ahead
// of the other: the speeds keep the gap within that while the boats row,
// steer and pull clear of each other (a pull that runs the player's boat
// into the ferryman's stern hands him the pull's speed, since a contact
// exchanges the speeds, and can take him further ahead). The player rows at
// 0x67C0, and at 0x6800 while behind, low enough that a pull (which adds
// 0x1700 on top) stays below the speed's ceiling. The ferryman rows a
// little faster while he leads (he wins a race that is only rowed by a
// boat's length or two), yet by so little that a boat left behind does not
// drift out of the picture's range before the lamps, and hard while he is
// behind, so that a pull's lead (about 40 steps at its most) melts within
// two seconds and three pulls never add up: a player who steers clear of
// his boat (he rows into the player's lane when he leads) and pulls late,
// in the last hundred metres or so, beats him.
constexpr uint32_t kDrPlayerSpeed = 0x67C0;
constexpr uint32_t kDrPlayerChasingSpeed = 0x6800;
constexpr uint32_t kDrRivalLeadingSpeed = 0x6820;
constexpr uint32_t kDrRivalChasingSpeed = 0x6E00;
// The boats push off the line rowing (the racers' speed words): the player
// reaches his speed as the start's boost time runs out (128 steps of 0x80),
// so that no pull can land while he still speeds up; the ferryman, who
// speeds up a little slower, starts a little faster, so that the two keep
// level off the line.
constexpr uint32_t kDrPlayerSpeedWord = 0x04A;
constexpr uint32_t kDrRivalSpeedWord = 0x06F;
constexpr uint32_t kDrPlayerStartSpeed = 0x27C0;
constexpr uint32_t kDrRivalStartSpeed = 0x29C0;
// The starting lanes: the player right of the middle, the ferryman left.
constexpr uint32_t kDrPlayerStartLane = 0x2000;
constexpr uint32_t kDrRivalStartLane = 0x6000;

// The start line: the finish strip's counter set and the frame routine
// that paints the strip, so that the chequer lies across the water in front
// of the boats until they are past it (the race restores the water then).
constexpr uint32_t kDrStripCounter = 0x0A2;
constexpr uint32_t kDrPaintStrip = 0x4643;

// The routines the first list starts: the fade-in, the list runner, the
// ground's lines, the camera's place behind the boats and the ground's
// scroll from it, the delayed pad, the view and the display
// (while the picture fades in the boats wait on the line), then the
// player's steering and the race's physics. A routine added goes into the
// first free place of the list, and the list runs in place order: the
// steering takes the fade-in's place, before the list runner, and the
// physics the place after the display. So the display places the course
// map's markers before the step that takes a boat past the lamps, and the
// step that notes the player's finish hides them with the markers still at
// the lamps; and the end wait that the player's finish adds takes the
// steering's place, before the list runner (see kDrSettleView).
constexpr uint32_t kDrFadeIn = 0x347A;
constexpr uint32_t kDrListRunner = 0x3749;
constexpr uint32_t kDrViewRoutines[] = {0x42CE, 0x4447, 0x428B, 0x42BD, 0x4D0D, 0x4F54};
constexpr uint32_t kDrRacePhysics = 0x485D;
constexpr uint32_t kDrPlayerSteering = 0x4339;
// Frames the boats wait on the line: as long as the fade-in takes (15
// brightness steps of 8 frames).
constexpr uint32_t kDrStartWaitFrames = 120;
// After the line the boats row on for two seconds, then the picture fades
// out (fifteen steps of five frames) and the event ends (the routine counts
// the done word up when the picture is black). The player's finish sets
// that fade itself; the ferryman's list sets it.
constexpr uint32_t kDrFinishWaitFrames = 120;
constexpr uint32_t kDrFadeOutAndEnd = 0x34E3;
constexpr uint32_t kDrFadeWord = 0x38E;      // engine word: fade step and timer bytes
constexpr uint32_t kDrFinishFade = 0x0505;
// The player's finish hands the view to the routine that settles it on a
// tilt of 0xA0, outside the keys' range; a step of it changes the tilt, the
// camera and the horizon at the line, and the banks and the boats' places
// with them. The end list takes that routine off in the frame it comes:
// the end wait stands before the list runner (see kDrRacePhysics), so the
// routine replaces it and is taken off before a frame runs it, and the
// view stays as the race left it.
constexpr uint32_t kDrSettleView = 0x416D;
// The ferryman's finish ends the race's step before it restores the start
// and finish strip, while the ground scrolls on under the boats and comes
// round every 1,024 points (some forty frames): his list restores the strip
// once it has passed under the boats and out of the picture, as the
// player's finish does, so that it passes them once.
constexpr uint32_t kDrRestoreStrip = 0x464D;
constexpr uint32_t kDrStripPassFrames = 16;

// Command bytes of the lists.
constexpr uint8_t kDrWaitFrames = 0x90;  // loop counter 0, ending the turn: count, target
constexpr uint8_t kDrStoreWord = 0xA2;   // offset in the engine area, value
constexpr uint8_t kDrAddFrameRoutine = 0xA8;
constexpr uint8_t kDrRemoveRoutine = 0xA9;
constexpr uint8_t kDrAddRoutine = 0xAA;
constexpr uint8_t kDrJump = 0xAD;
constexpr uint32_t kDrListBias = 0x2000;  // list addresses carry it

void drPutWord(RaceBytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// A list at `at`: its commands, then a jump to itself that ends every later turn.
void drPutList(RaceBytes& file, uint32_t at, RaceBytes commands) {
    commands.push_back(kDrJump);
    drPutWord(commands, at + static_cast<uint32_t>(commands.size()) - 1 + kDrListBias);
    std::copy(commands.begin(), commands.end(), file.begin() + static_cast<long>(drFileOffsetOfBank(at)));
}

// A command byte and its word operands.
RaceBytes drCommand(uint8_t command, std::initializer_list<uint32_t> words) {
    RaceBytes b{command};
    for (const uint32_t w : words) drPutWord(b, w);
    return b;
}

RaceBytes drStoreWord(uint32_t offset, uint32_t value) { return drCommand(kDrStoreWord, {offset, value}); }

// Register n of the list's object: command n, then the word.
RaceBytes drSetRegister(uint8_t n, uint32_t value) { return drCommand(n, {value}); }

RaceBytes drAddRoutine(uint32_t id) { return drCommand(kDrAddRoutine, {id}); }

// Appends the commands to a list that starts at `at`; a wait is a loop on
// itself, so it needs the address it lands at.
void drAppend(RaceBytes& list, const RaceBytes& commands) { list.insert(list.end(), commands.begin(), commands.end()); }
void drAppendWait(RaceBytes& list, uint32_t at, uint32_t frames) {
    drAppend(list, drCommand(kDrWaitFrames, {frames, at + static_cast<uint32_t>(list.size()) + kDrListBias}));
}

void drPatchRaceLists(RaceBytes& file) {
    for (int a = 0; a < kDrSineSteps; ++a) {
        const double s = std::fabs(std::sin(a * kDrTwoPi / kDrSineSteps));
        file[kDrSineTable + static_cast<size_t>(a)] = static_cast<uint8_t>(std::lround(s * 255.0));
    }
    for (int k = 0; k < kDrHeadingEighths; ++k) {
        const size_t right = drFileOffsetOfBank(kDrSteerRightMasks) + 2 * static_cast<size_t>(k);
        const size_t left = drFileOffsetOfBank(kDrSteerLeftMasks) + 2 * static_cast<size_t>(k);
        file[right] = kDrPadRight & 0xFF;
        file[right + 1] = kDrPadRight >> 8;
        file[left] = kDrPadLeft & 0xFF;
        file[left + 1] = kDrPadLeft >> 8;
    }
    file[drFileOffsetOfBank(kDrLineEffects)] = kDrLineEffectsEnd;
    RaceBytes first;
    for (const RaceBytes& part : {drSetRegister(kDrViewTilt, kDrTilt), drSetRegister(kDrViewCamera, kDrCamera),
                                  drSetRegister(kDrViewHeading, kDrHeading), drSetRegister(kDrViewHorizon, kDrHorizon),
                                  drSetRegister(kDrViewDivisor, kDrDivisor), drStoreWord(kDrGroundRowBase, kDrGroundRow),
                                  drStoreWord(kDrCourseAngle, kDrCourseAngleAtStart),
                                  drStoreWord(kDrPlayerTopSpeed, kDrPlayerSpeed),
                                  drStoreWord(kDrPlayerBehindSpeed, kDrPlayerChasingSpeed),
                                  drStoreWord(kDrRivalTopSpeed, kDrRivalLeadingSpeed),
                                  drStoreWord(kDrRivalBehindSpeed, kDrRivalChasingSpeed),
                                  drStoreWord(kDrPlayerSpeedWord, kDrPlayerStartSpeed),
                                  drStoreWord(kDrRivalSpeedWord, kDrRivalStartSpeed),
                                  drStoreWord(kDrPlayerLane, kDrPlayerStartLane),
                                  drStoreWord(kDrRivalLane, kDrRivalStartLane), drStoreWord(kDrStripCounter, 1),
                                  drCommand(kDrAddFrameRoutine, {kDrPaintStrip}), drAddRoutine(kDrFadeIn),
                                  drAddRoutine(kDrListRunner)}) {
        drAppend(first, part);
    }
    for (const uint32_t id : kDrViewRoutines) drAppend(first, drAddRoutine(id));
    drAppendWait(first, kDrFirstList, kDrStartWaitFrames);
    drAppend(first, drAddRoutine(kDrPlayerSteering));
    drAppend(first, drAddRoutine(kDrRacePhysics));
    drPutList(file, kDrFirstList, first);
    drPutList(file, kDrSecondList, {});
    // The end wait (after the player's finish) and the list the ferryman's
    // win goes on with: the boats row on past the line, then the picture
    // fades out and the event ends.
    RaceBytes afterPlayer;
    drAppend(afterPlayer, drCommand(kDrRemoveRoutine, {kDrSettleView}));
    drAppendWait(afterPlayer, kDrEndWaitList, kDrFinishWaitFrames);
    drAppend(afterPlayer, drAddRoutine(kDrFadeOutAndEnd));
    drPutList(file, kDrEndWaitList, afterPlayer);
    RaceBytes afterRival;
    drAppend(afterRival, drStoreWord(kDrFadeWord, kDrFinishFade));
    drAppendWait(afterRival, kDrRivalEndList, kDrStripPassFrames);
    drAppend(afterRival, drCommand(kDrAddFrameRoutine, {kDrRestoreStrip}));
    drAppendWait(afterRival, kDrRivalEndList, kDrFinishWaitFrames - kDrStripPassFrames);
    drAppend(afterRival, drAddRoutine(kDrFadeOutAndEnd));
    drPutList(file, kDrRivalEndList, afterRival);
}

}  // namespace

bool writeRaceDemoData(const fs::path& root, std::string* error) {
    const fs::path eventFile = root / "Game/special/SpecialEvent.bin";
    RaceBytes file;
    if (std::ifstream in{eventFile, std::ios::binary}) {
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (file.size() < kDrFileSize) file.resize(kDrFileSize, 0);
    drPatchRaceLists(file);
    return writeDemoBytes(eventFile, file, error) && demorace::writeRacePictures(root, error);
}
