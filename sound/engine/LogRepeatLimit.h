// How often the engine's log writes a fault that keeps coming back. A damaged
// bank or music meets the same fault on every update pass, hundreds of times
// a second for as long as it plays: each cause gets a few lines in a window
// of time, the rest are counted, and the count is written when the cause's
// next line is let through after the window or when the log is flushed.
// Lines of another cause always pass. Not thread-safe: the log guards it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace TAVO::Sd {

class LogRepeatLimit {
public:
    // Lines one cause writes in a window; later ones in it are counted.
    static constexpr int kLinesPerWindow = 3;
    // The window, from the cause's first line in it: a fault that goes on
    // gets its lines again, the first of them after the count, once a
    // window has passed.
    static constexpr int64_t kWindowMs = 10'000;
    // Causes followed at once. A cause past them is written as it comes
    // (never lost) until a slot's window ends and the slot is taken over.
    static constexpr int kCauses = 64;
    // Bytes of a left-out line kept for its count (the engine's line size).
    static constexpr size_t kExampleSize = 256;

    // What identifies a cause: the level and the text with each number
    // (a run of hex digits, signs and points holding a decimal digit) taken
    // as one and the same. The numbers in a warning change from pass to
    // pass; the words, and a name inside them, say which fault it is.
    static uint64_t CauseOf(int level, std::string_view text);

    // Lines of one cause left out since its last written line.
    struct Count {
        int level = 0;
        int64_t lines = 0;
        // The last of them, unescaped and cut to kExampleSize - 1 bytes.
        const char* example = nullptr;
    };

    // Whether a line of cause with this text is written at nowMs. When it
    // is and lines of its cause (or of the cause whose slot it takes over)
    // were left out before it, their count is put in due, to be written
    // just before it; due.lines is 0 otherwise. due.example stays valid
    // until the next call.
    bool Admit(uint64_t cause, int level, std::string_view text, int64_t nowMs, Count& due);

    // Hands every count still owed to write(const Count&) and forgets every
    // cause: the next line of each is a first line again.
    template <typename Write>
    void Flush(Write&& write) {
        for (Slot& slot : slots_) {
            if (slot.used && slot.leftOut > 0) {
                write(Count{slot.level, slot.leftOut, slot.example});
            }
            slot = Slot{};
        }
    }

private:
    struct Slot {
        bool used = false;
        uint64_t cause = 0;
        int level = 0;
        int64_t windowStart = 0;
        int written = 0;
        int64_t leftOut = 0;
        char example[kExampleSize] = {};
    };

    Slot* Find(uint64_t cause);
    // A free slot, or one whose window has ended; null when every slot's
    // cause is in its window.
    Slot* Free(int64_t nowMs);
    // Moves the slot's count into due (copying its example) and clears it.
    void TakeCount(Slot& slot, Count& due);

    Slot slots_[kCauses];
    char dueExample_[kExampleSize] = {};
};

}  // namespace TAVO::Sd
