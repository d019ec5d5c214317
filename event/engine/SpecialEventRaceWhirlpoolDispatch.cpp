// The race's and the whirlpool's routine ids in the frame and object
// dispatch of the routine lists; the routines that keep state get the
// record the running event hands out.
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventRaceRoutines.h"
#include "event/engine/SpecialEventRaceState.h"
#include "event/engine/SpecialEventWhirlpoolRoutines.h"
#include "event/engine/SpecialEventWhirlpoolState.h"

// True means the id belongs to the race and has been run; false means it is unknown here, not that
// it failed. frameRoutine relies on this to go on to its own switch.
bool raceFrameRoutine(SpecialEventImpl& e, int id) {
    switch (id) {
    case 0x43F2: raceLayerWords(e); return true;
    case 0x449C: raceHorizonWords(e); return true;
    case 0x44FE: raceHorizonLines(e); return true;
    case 0x5221: collectSpriteCycles(e); return true;
    // The two strip routines just leave a request in the race state and ask for removal, so
    // runFrameRoutines zeroes their slot after a single run.
    case 0x4643:
        e.raceState().paintStripRequest = 1;
        e.frameRoutineResult = specialevent::kRoutineRemove;
        return true;
    case 0x464D:
        e.raceState().restoreStripRequest = 1;
        e.frameRoutineResult = specialevent::kRoutineRemove;
        return true;
    default: return false;
    }
}

// objectRoutine asks here once its number table has no match. A true result ends the search, so an
// id handled here never reaches uzuObjectRoutine or the switch after it.
bool raceObjectRoutine(SpecialEventImpl& e, int id) {
    switch (id) {
    // The race's engine routines.
    case 0x3D72: raceScatterAndLines(e); return true;
    case 0x416D: raceSettleView(e); return true;
    case 0x41A6: raceAwaitInput(e); return true;
    case 0x428B: raceAngleWords(e); return true;
    case 0x42BD: raceDelayInput(e); return true;
    case 0x42CE: raceViewStep2(e); return true;
    case 0x4339: raceSteer(e, e.raceState()); return true;
    case 0x4447: raceRotationWords(e); return true;
    case 0x44CE: raceTally(e); return true;
    case 0x4755: raceEndWait(e); return true;
    // The race's logic, view and display.
    case 0x4677: raceAfterFinishStep(e, e.raceState()); return true;
    case 0x4788: raceFinish(e, e.raceState()); return true;
    case 0x485D: raceRunStep(e, e.raceState()); return true;
    case 0x4D0D: raceViewStep(e); return true;
    case 0x4F54: raceDisplayStep(e, e.raceState()); return true;
    default: return false;
    }
}

// Tried after raceObjectRoutine and skipped when that one answers, so an id listed in both would
// go to the race. e.uzuState() is evaluated inside the cases, so a foreign id falls through to
// false without the record being asked for.
bool uzuObjectRoutine(SpecialEventImpl& e, int id) {
    switch (id) {
    case 0x728F: uzuCountDown(e, e.uzuState()); return true;
    case 0x72B5: uzuStoreViewWords(e, e.uzuState()); return true;
    case 0x730E: uzuPickDirection(e, e.uzuState()); return true;
    case 0x733A: uzuWave(e, e.uzuState()); return true;
    case 0x7356: uzuMatrixWords(e); return true;
    case 0x7635: uzuRotateParty(e, e.uzuState()); return true;
    case 0x76B1: uzuAnimateParty(e, e.uzuState()); return true;
    default: return false;
    }
}
