// How often the engine's log writes a fault that keeps coming back. A damaged
// bank or music meets the same fault on every update pass, hundreds of times
// a second for as long as it plays: each cause gets a few lines in a window
// of time, the rest are counted, and the count is written just before the
// cause's next written line, when its slot is taken over by another cause,
// or when the log is flushed. Lines of another cause pass, up to the
// table's bounds (kCauses) and the lines any window may hold
// (kLinesInAnyWindow), of which a share is kept for faults the log has not
// shown yet (kFirstSightLines): however the log is flooded, a fault met for
// the first time is written within a window. Not thread-safe: the log
// guards it.
#pragma once

#include "sound/engine/LogShownCauses.h"
#include "sound/engine/LogWindowLines.h"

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
    // A cause the log has shown before (LogShownCauses) takes its slot as
    // one that came twice. So one-off faults take over one another's slots,
    // and faults that come back, even in turn with more of them than there
    // are slots, settle into the table and are counted there. When every
    // slot holds a fault that has come twice and goes on, or the lines of
    // new causes have used their share of the window (kNewCauseLines), the
    // causes past them share one more window and count ("other faults").
    static constexpr int kCauses = 64;
    // The most lines, counts included, written in any span of kWindowMs:
    // what a full table can write in one, as each slot's window begins when
    // its cause comes, so that two windows of a slot can meet in it (the
    // last lines of one, then a count and the lines of the next). However
    // many causes come, in whatever order, no more are written.
    static constexpr int kLinesInAnyWindow = (kCauses + 1) * 2 * kLinesPerWindow;
    // The share of any window kept for first sights: the first line of a
    // fault whose cause the log has not shown, or the count of the other
    // faults when the line it names is one (written as soon as there is
    // room, not waiting for the shared window). A first sight takes it only
    // when the new causes' share is used up; no other line may take it, so
    // that faults repeating, or coming back in turn, cannot spend it.
    static constexpr int kFirstSightLines = kCauses + 1;
    // Warnings may use only this much of it: the rest is kept for errors,
    // so that a flood of new warnings still leaves a new error its line.
    static constexpr int kFirstSightWarningLines = kFirstSightLines / 2;
    // The lines of any window open to every other line.
    static constexpr int kOtherLines = kLinesInAnyWindow - kFirstSightLines;
    // The part of those open to new causes: their first lines, the counts
    // of the slots they take over and the lines of the causes past the
    // table. As many as a full table writes in a window, each slot and the
    // shared one its lines. The rest (130) is kept for the faults in the
    // table, so that a flood of new causes still leaves them their lines.
    static constexpr int kNewCauseLines = (kCauses + 1) * kLinesPerWindow;
    // Causes the count of the other faults tells apart; past that many it
    // says "more than".
    static constexpr int kOtherCausesCounted = kCauses;
    // Counts written just before one line, at most: that of the other
    // faults naming a first sight, then that of the line's own slot (or of
    // the slot it takes over).
    static constexpr int kCountsBeforeALine = 2;
    // Bytes of a left-out line kept for its count (the engine's line size).
    static constexpr size_t kExampleSize = 256;

    // What identifies a cause: the level and the text with each number
    // (a run of hex digits, signs and points holding a decimal digit) taken
    // as one and the same. The numbers in a warning change from pass to
    // pass; the words, and a name inside them, say which fault it is.
    static uint64_t CauseOf(int level, std::string_view text);

    // Lines left out since the last written line of a cause, or of the
    // causes past the table.
    struct Count {
        int level = 0;
        int64_t lines = 0;
        // One of them, unescaped and cut to kExampleSize - 1 bytes: for one
        // cause the last; for the other faults the first of the most severe,
        // a first sight ahead of a fault already shown at the same level.
        const char* example = nullptr;
        // The lines are of the causes past the table, not of one cause.
        bool others = false;
        // For the other faults: how many causes the lines are of, and
        // whether they were more than kOtherCausesCounted (then causes is
        // kOtherCausesCounted).
        int causes = 1;
        bool moreCauses = false;
    };

    // What becomes of a line: whether it is written, and the counts to
    // write just before it (in this order). The examples stay valid until
    // the next call.
    struct Verdict {
        bool written = false;
        int counts = 0;
        Count due[kCountsBeforeALine];
    };

    // Decides on a line of cause with this text at nowMs. A line left out
    // is counted as one of its cause's, or of the causes past the table.
    Verdict Admit(uint64_t cause, int level, std::string_view text, int64_t nowMs);

    // Hands every count still owed to write(const Count&) and forgets every
    // cause, shown or not, and the lines of the window: the next line of
    // each is a first sight again.
    template <typename Write>
    void Flush(Write&& write) {
        for (Slot& slot : slots_) {
            if (slot.used && slot.leftOut > 0) {
                write(CountOf(slot, slot.example));
            }
            slot = Slot{};
        }
        if (others_.leftOut > 0) {
            write(CountOf(others_, others_.example));
        }
        others_ = Slot{};
        otherCauses_ = OtherCauses{};
        shown_.Clear();
        firstSightLines_.Clear();
        otherLines_.Clear();
    }

private:
    struct Slot {
        bool used = false;
        uint64_t cause = 0;
        int level = 0;
        int64_t windowStart = 0;
        int written = 0;
        int64_t leftOut = 0;
        // The cause came again since it took the slot, or had been shown
        // before it took it.
        bool repeated = false;
        // When its last line came, on the clock and in the order of lines.
        int64_t lastMs = 0;
        uint64_t lastUse = 0;
        // The example of its count: its cause, and whether it was a first
        // sight when left out.
        uint64_t exampleCause = 0;
        bool exampleFirstSight = false;
        char example[kExampleSize] = {};
    };
    // The causes of the lines the count of the other faults holds.
    struct OtherCauses {
        uint64_t cause[kOtherCausesCounted] = {};
        int count = 0;
        bool more = false;
    };

    Slot* Find(uint64_t cause);
    // The slot a new cause takes over (see kCauses); null when every slot
    // holds a fault that has come twice and goes on.
    Slot* Victim(int64_t nowMs);
    Count CountOf(const Slot& slot, const char* example) const;
    // Moves the slot's count into the verdict (copying its example) and
    // clears it; its example is shown from then on.
    void TakeCount(Slot& slot, Verdict& verdict);
    // Gives the slot over to a new cause, written at nowMs; the count the
    // slot owes goes into the verdict.
    void TakeOver(Slot& slot, uint64_t cause, int level, bool firstSight, int64_t nowMs, Verdict& verdict);
    // The slot of the causes past the table.
    Slot& Others(int64_t nowMs);
    // Writes the line, after the slot's count, while the slot's window has
    // lines left (a new one beginning once it has passed) and room holds
    // them; else leaves it out.
    bool Pass(Slot& slot, uint64_t cause, int level, bool firstSight, std::string_view text, int64_t nowMs,
              int room, Verdict& verdict);
    // Counts the line in the slot, keeping it as the example when it is
    // the one the count names.
    void LeaveOut(Slot& slot, uint64_t cause, int level, bool firstSight, std::string_view text);
    void CountOtherCause(uint64_t cause);
    // Lines of the first sights' share still open at nowMs to a line of
    // this level.
    int FirstSightRoom(int64_t nowMs, int level);
    // Writes the count of the other faults first when the line it names
    // was not shown yet and the first sights' share has room for it.
    void WriteFirstSightCount(int64_t nowMs, Verdict& verdict);

    Slot slots_[kCauses];
    // The window and count the causes past the table share.
    Slot others_;
    OtherCauses otherCauses_;
    LogShownCauses shown_;
    // Lines admitted so far: orders the slots by their last use.
    uint64_t uses_ = 0;
    // The lines of the last window, counts included: those of the first
    // sights' share, and all the others.
    LogWindowLines<kFirstSightLines, kWindowMs> firstSightLines_;
    LogWindowLines<kOtherLines, kWindowMs> otherLines_;
    char dueExamples_[kCountsBeforeALine][kExampleSize] = {};
};

}  // namespace TAVO::Sd
