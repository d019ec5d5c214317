// Story events that are scenes of their own: the field stops its picture and
// reports the event kind that the script left in the image to the scene flow.
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"

namespace {

using namespace fieldspecialeventplaces;  // the places of this file, in core/map/
constexpr int kKindMask = 0x0F;
constexpr int kNoReport = -1;
// Kind 1: the opening credits, or a fresh field while the opening is skipped.
constexpr int kKindOpening = 1;
constexpr int kReportOpeningCredits = 21;
constexpr int kOpeningSkipped = -1;  // titleReturnCode while no new game's opening is due
// Kind 2: the end of the title demo goes back to the title.
constexpr int kKindDemoEnd = 2;
constexpr int kTitleAfterDemo = 3;  // titleReturnCode: the title was reached from the demo

// The report of each kind (0-15); reports 10-20 lead to the special-event
// scene, which takes the event from the report.
constexpr int kSpecialEventReports[16] = {
    10,                      // 0
    kReportOpeningCredits,   // 1 (see kKindOpening)
    kFieldReportTitle,       // 2 (see kKindDemoEnd)
    11, 12, 13, 14, 15, 15,  // 3-8
    10, 16, 17,              // 9-11
    kNoReport,               // 12: the script decides what follows
    18, 19, 20,              // 13-15
};

}  // namespace

void FieldContext::startSpecialEvent() {
    stopFieldDraw();
    const int kind = image->read16(kSpecialEventKind) & kKindMask;
    int result = kSpecialEventReports[kind];
    if (kind == kKindOpening && commonData->titleReturnCode == kOpeningSkipped) result = kFieldReportFreshField;
    if (kind == kKindDemoEnd) {
        commonData->demoActive = 0;
        commonData->titleReturnCode = kTitleAfterDemo;
    }
    if (result != kNoReport) report(result);
}
