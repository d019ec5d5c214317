// The race's and the whirlpool's routine ids in the frame and object
// dispatch of the routine lists.
#include "event/engine/SpecialEventImpl.h"

bool SpecialEventImpl::raceFrameRoutine(int id) {
    switch (id) {
    case 0x43F2: raceLayerWords(); return true;
    case 0x449C: raceHorizonWords(); return true;
    case 0x44FE: raceHorizonLines(); return true;
    case 0x5221: collectSpriteCycles(); return true;
    default: return false;
    }
}

bool SpecialEventImpl::raceObjectRoutine(int id) {
    switch (id) {
    // The race's engine routines.
    case 0x3D72: raceScatterAndLines(); return true;
    case 0x416D: raceSettleView(); return true;
    case 0x41A6: raceAwaitInput(); return true;
    case 0x428B: raceAngleWords(); return true;
    case 0x42BD: raceDelayInput(); return true;
    case 0x42CE: raceViewStep2(); return true;
    case 0x4339: raceSteer(); return true;
    case 0x4447: raceRotationWords(); return true;
    case 0x44CE: raceTally(); return true;
    case 0x4755: raceEndWait(); return true;
    // The race's logic, view and display.
    case 0x4677: raceAfterFinishStep(); return true;
    case 0x4788: raceFinish(); return true;
    case 0x485D: raceRunStep(); return true;
    case 0x4D0D: raceViewStep(); return true;
    case 0x4F54: raceDisplayStep(); return true;
    // The whirlpool.
    case 0x728F: uzuCountDown(); return true;
    case 0x72B5: uzuStoreViewWords(); return true;
    case 0x730E: uzuPickDirection(); return true;
    case 0x733A: uzuWave(); return true;
    case 0x7356: uzuMatrixWords(); return true;
    case 0x7635: uzuRotateParty(); return true;
    case 0x76B1: uzuAnimateParty(); return true;
    default: return false;
    }
}
