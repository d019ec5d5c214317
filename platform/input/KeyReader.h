// One reader's view of a key of the process-wide key state, for a screen
// that reads a key itself rather than through the frame's button word: a
// press and release that both fall between two reads still read down once.
#pragma once

#include <cstdint>

namespace platform::input {

class KeyReader {
public:
    // Presses made before the reader exists are not its.
    explicit KeyReader(int virtualKey);

    // True while the key is down, or when it went down since the last read
    // (then once); false without the window's focus.
    bool read();
    // Forgets the presses made so far: the next read sees the key as it is
    // and the presses made after this call.
    void skipPresses();

private:
    int virtualKey_;
    uint32_t seen_;
};

}  // namespace platform::input
