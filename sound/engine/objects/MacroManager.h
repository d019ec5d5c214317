// Sound macros: the numbered filter-and-act programs of the configuration
// that a sound runs when it starts, stops and finishes. A macro gathers the
// other live sounds, narrows them down and acts on them, on a category or
// on its own sound, and may refuse to let its own sound start.
#pragma once

namespace TAVO::Sd::Driver {

class SoundBase;

class MacroManager {
public:
    static constexpr int kRefused = 4;  // the own sound must not start

    // The target set's room; 0, or -1 without memory.
    static int Initialize(int capacity);
    static void Finalize();
    // kind: 0 start, 1 stop, 3 finish. 0, kRefused, or -1 for a macro
    // number beyond the configuration's macros.
    static int ExecuteMacro(SoundBase& sound, int kind);
};

}  // namespace TAVO::Sd::Driver
