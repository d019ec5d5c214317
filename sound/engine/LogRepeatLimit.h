// How often the engine's log writes a fault that keeps coming back. A damaged
// bank or music meets the same fault on every update pass, hundreds of times
// a second for as long as it plays: each cause gets a few lines in a window
// of time, the rest are counted, and the count is written just before the
// cause's next written line, when its slot is taken over by another cause,
// or when the log is flushed. Lines of another cause pass, up to the
// table's bounds (kCauses) and the lines any window may hold
// (kLinesInAnyWindow). Not thread-safe: the log guards it.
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
    // Causes followed at once, each in a slot of its own. A new cause takes
    // a slot over: a free one, else one whose cause has not come for a
    // window, else the least recently used of those whose cause came only
    // once (a one-off fault); a count the slot owes is handed out first.
    // So one-off faults take over one another's slots and leave a fault
    // that has come twice in its slot, counted. When every slot holds a
    // fault that has come twice and goes on, or the lines of new causes
    // have used their share of the window (kNewCauseLines), the causes past
    // them share one more window and count ("of other faults").
    static constexpr int kCauses = 64;
    // The share of a window's lines open to new causes: their first lines,
    // the counts of the slots they take over and the lines of the causes
    // past the table. As many as a full table writes in a window, each slot
    // and the shared one its lines and a count.
    static constexpr int kNewCauseLines = (kCauses + 1) * (kLinesPerWindow + 1);
    // The most lines, counts included, written in any span of kWindowMs:
    // what a full table can write in one, as each slot's window begins when
    // its cause comes, so that two windows of a slot can meet in it (the
    // last lines of one, then a count and the lines of the next). However
    // many causes come, in whatever order, no more are written. The lines
    // past the new causes' share are kept for the faults already in the
    // table, so that a flood of new causes still leaves them their lines.
    static constexpr int kLinesInAnyWindow = (kCauses + 1) * 2 * kLinesPerWindow;
    // Causes remembered once a one-off's slot has been taken from them: one
    // that comes again before this many more have lost theirs is known to
    // repeat, and keeps the slot it takes next. This way faults that come
    // in turn, more of them than there are slots, settle into the table
    // instead of wearing one another out of it.
    static constexpr int kGhosts = 4 * kCauses;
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
        // The lines are of the causes past the table, not of one cause.
        bool others = false;
    };

    // Whether a line of cause with this text is written at nowMs. When it
    // is and lines of its cause (or of the cause whose slot it takes over,
    // or of the causes past the table when it is one of them) were left out
    // before it, their count is put in due, to be written just before it;
    // due.lines is 0 otherwise. due.example stays valid until the next call.
    // A line left out because the window holds its bound is counted as one
    // of its cause's, or of the causes past the table.
    bool Admit(uint64_t cause, int level, std::string_view text, int64_t nowMs, Count& due);

    // Hands every count still owed to write(const Count&) and forgets every
    // cause and the lines of the window: the next line of each is a first
    // line again.
    template <typename Write>
    void Flush(Write&& write) {
        for (Slot& slot : slots_) {
            if (slot.used && slot.leftOut > 0) {
                write(Count{slot.level, slot.leftOut, slot.example});
            }
            slot = Slot{};
        }
        if (others_.leftOut > 0) {
            write(Count{others_.level, others_.leftOut, others_.example, true});
        }
        others_ = Slot{};
        ghostCount_ = 0;
        nextGhost_ = 0;
        oldestLine_ = 0;
        recentLines_ = 0;
    }

private:
    struct Slot {
        bool used = false;
        uint64_t cause = 0;
        int level = 0;
        int64_t windowStart = 0;
        int written = 0;
        int64_t leftOut = 0;
        // The cause came again since it took the slot, or took it as a
        // ghost (see kGhosts).
        bool repeated = false;
        // When its last line came, on the clock and in the order of lines.
        int64_t lastMs = 0;
        uint64_t lastUse = 0;
        char example[kExampleSize] = {};
    };

    Slot* Find(uint64_t cause);
    // The slot a new cause takes over (see kCauses); null when every slot
    // holds a fault that has come twice and goes on.
    Slot* Victim(int64_t nowMs);
    bool IsGhost(uint64_t cause) const;
    void AddGhost(uint64_t cause);
    // Moves the slot's count into due (copying its example) and clears it.
    void TakeCount(Slot& slot, Count& due);
    // Gives the slot over to a new cause, whose first line it writes after
    // the count the slot owes (into due).
    void TakeOver(Slot& slot, uint64_t cause, int level, int64_t nowMs, Count& due);
    // The slot of the causes past the table.
    Slot& Others(int64_t nowMs);
    // Writes the line, after the slot's count (into due), while the slot's
    // window has lines left (a new one beginning once it has passed) and
    // room holds them; else counts it.
    bool Pass(Slot& slot, int level, std::string_view text, int64_t nowMs, int room, Count& due);
    // Lines that may still be written at nowMs: limit, less those written
    // in the window that ends at nowMs (older ones are forgotten).
    int Room(int64_t nowMs, int limit);
    // Records lines written at nowMs.
    void Written(int64_t nowMs, int lines);

    Slot slots_[kCauses];
    // The window and count the causes past the table share.
    Slot others_;
    // The last kGhosts causes whose one-off slots were taken, oldest at
    // nextGhost_ once the ring is full.
    uint64_t ghosts_[kGhosts] = {};
    int ghostCount_ = 0;
    int nextGhost_ = 0;
    // Lines admitted so far: orders the slots by their last use.
    uint64_t uses_ = 0;
    // When the lines of the last window were written, counts included: a
    // ring, the oldest at oldestLine_.
    int64_t lineTimes_[kLinesInAnyWindow] = {};
    int oldestLine_ = 0;
    int recentLines_ = 0;
    char dueExample_[kExampleSize] = {};
};

}  // namespace TAVO::Sd
