/*
 * Stores a callback in the capture record that runs pollKeyCapture on the key state and hands a
 * commit or a cancel to the screen's functions.
 */
#include "menu/settings/keys/KeyCaptureHookup.h"

#include <utility>

#include "menu/settings/keys/ConfigCapture.h"
#include "menu/settings/keys/KeyCapturePoll.h"

namespace nsMenu {

void installKeyCapturePoll(ConfigCapture& capture, KeyCaptureEnds ends) {
    ConfigCapture* record = &capture;
    capture.keyCapturePoll = [record, ends = std::move(ends)](const uint8_t keys[256]) {
        const uint32_t released = ends.releasedWord ? ends.releasedWord() : 0;
        // capturedKey goes in by reference: the code stored in this call is the previous code of
        // the next.
        switch (pollKeyCapture(keys, released, record->capturedKey)) {
            case KeyCaptureOutcome::Commit:
                if (ends.commitLater) ends.commitLater();
                break;
            case KeyCaptureOutcome::Cancel:
                if (ends.endNow) ends.endNow();
                break;
            case KeyCaptureOutcome::Waiting: break;
        }
    };
}

}  // namespace nsMenu
