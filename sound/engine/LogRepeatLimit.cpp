#include "sound/engine/LogRepeatLimit.h"

#include "sound/engine/Log.h"

#include <cstring>

namespace TAVO::Sd {

namespace {

// FNV-1a, 64 bits: the cause's key.
constexpr uint64_t kHashStart = 0xCBF29CE484222325ull;
constexpr uint64_t kHashPrime = 0x100000001B3ull;
// What stands for a number in the key.
constexpr unsigned char kNumberMark = '#';
// How an example ranks among the lines of a count: by level, and within a
// level a first sight ahead of a fault already shown.
constexpr int kRanksPerLevel = 2;

int exampleRank(int level, bool firstSight) { return level * kRanksPerLevel + (firstSight ? 1 : 0); }

void hashByte(uint64_t& hash, unsigned char byte) {
    hash ^= byte;
    hash *= kHashPrime;
}

bool isDecimal(char c) { return c >= '0' && c <= '9'; }

// What a number is written with: hex digits, a sign, a point, and the
// exponent's e among the hex digits.
bool isNumberPart(char c) {
    return isDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-' || c == '+' || c == '.';
}

}  // namespace

uint64_t LogRepeatLimit::CauseOf(int level, std::string_view text) {
    uint64_t hash = kHashStart;
    hashByte(hash, static_cast<unsigned char>(level));
    size_t at = 0;
    while (at < text.size()) {
        if (!isNumberPart(text[at])) {
            hashByte(hash, static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        size_t end = at;
        bool number = false;
        while (end < text.size() && isNumberPart(text[end])) {
            number = number || isDecimal(text[end]);
            ++end;
        }
        if (number) {
            hashByte(hash, kNumberMark);
        } else {
            for (size_t k = at; k < end; ++k) hashByte(hash, static_cast<unsigned char>(text[k]));
        }
        at = end;
    }
    return hash;
}

LogRepeatLimit::Slot* LogRepeatLimit::Find(uint64_t cause) {
    for (Slot& slot : slots_) {
        if (slot.used && slot.cause == cause) {
            return &slot;
        }
    }
    return nullptr;
}

LogRepeatLimit::Slot* LogRepeatLimit::Victim(int64_t nowMs) {
    // Lower ranks are taken first; within a rank the least recently used.
    enum Rank { kUnused, kQuiet, kCameOnce, kKept };
    const auto rankOf = [nowMs](const Slot& slot) {
        if (!slot.used) return kUnused;
        if (nowMs - slot.lastMs >= kWindowMs) return kQuiet;
        return slot.repeated ? kKept : kCameOnce;
    };
    Slot* victim = nullptr;
    Rank victimRank = kKept;
    for (Slot& slot : slots_) {
        const Rank rank = rankOf(slot);
        if (rank < victimRank || (victim != nullptr && rank == victimRank && slot.lastUse < victim->lastUse)) {
            victim = &slot;
            victimRank = rank;
        }
    }
    return victim;
}

LogRepeatLimit::Count LogRepeatLimit::CountOf(const Slot& slot, const char* example) const {
    Count count{slot.level, slot.leftOut, example};
    if (&slot == &others_) {
        count.others = true;
        count.causes = otherCauses_.count;
        count.moreCauses = otherCauses_.more;
    }
    return count;
}

void LogRepeatLimit::TakeCount(Slot& slot, Verdict& verdict) {
    if (slot.leftOut == 0 || verdict.counts == kCountsBeforeALine) {
        return;
    }
    char* example = dueExamples_[verdict.counts];
    std::memcpy(example, slot.example, kExampleSize);
    verdict.due[verdict.counts++] = CountOf(slot, example);
    shown_.Add(slot.exampleCause);
    slot.leftOut = 0;
    if (&slot == &others_) {
        otherCauses_ = OtherCauses{};
    }
}

void LogRepeatLimit::TakeOver(Slot& slot, uint64_t cause, int level, bool firstSight, int64_t nowMs,
                              Verdict& verdict) {
    TakeCount(slot, verdict);
    slot = Slot{};
    slot.used = true;
    slot.cause = cause;
    slot.level = level;
    slot.windowStart = nowMs;
    slot.written = 1;
    slot.repeated = !firstSight;
}

LogRepeatLimit::Slot& LogRepeatLimit::Others(int64_t nowMs) {
    if (!others_.used) {
        others_.used = true;
        others_.windowStart = nowMs;
    }
    return others_;
}

bool LogRepeatLimit::Pass(Slot& slot, uint64_t cause, int level, bool firstSight, std::string_view text,
                          int64_t nowMs, int room, Verdict& verdict) {
    const bool windowPassed = nowMs - slot.windowStart >= kWindowMs;
    const int lines = slot.leftOut > 0 ? 2 : 1;
    if ((windowPassed || slot.written < kLinesPerWindow) && lines <= room) {
        if (windowPassed) {
            slot.windowStart = nowMs;
            slot.written = 0;
        }
        TakeCount(slot, verdict);
        ++slot.written;
        otherLines_.Written(nowMs, lines);
        return true;
    }
    LeaveOut(slot, cause, level, firstSight, text);
    return false;
}

void LogRepeatLimit::LeaveOut(Slot& slot, uint64_t cause, int level, bool firstSight, std::string_view text) {
    // One cause's count names its last line; the other faults' count the
    // first of those that rank highest.
    const bool others = &slot == &others_;
    const bool named = slot.leftOut == 0 || !others ||
                       exampleRank(level, firstSight) > exampleRank(slot.level, slot.exampleFirstSight);
    ++slot.leftOut;
    if (others) {
        CountOtherCause(cause);
    }
    if (!named) {
        return;
    }
    slot.level = level;
    slot.exampleCause = cause;
    slot.exampleFirstSight = firstSight;
    const size_t kept = text.size() < kExampleSize - 1 ? text.size() : kExampleSize - 1;
    text.copy(slot.example, kept);
    slot.example[kept] = '\0';
}

void LogRepeatLimit::CountOtherCause(uint64_t cause) {
    for (int k = 0; k < otherCauses_.count; ++k) {
        if (otherCauses_.cause[k] == cause) {
            return;
        }
    }
    if (otherCauses_.count < kOtherCausesCounted) {
        otherCauses_.cause[otherCauses_.count++] = cause;
    } else {
        otherCauses_.more = true;
    }
}

int LogRepeatLimit::FirstSightRoom(int64_t nowMs, int level) {
    return firstSightLines_.Room(nowMs, level >= kLogError ? kFirstSightLines : kFirstSightWarningLines);
}

void LogRepeatLimit::WriteFirstSightCount(int64_t nowMs, Verdict& verdict) {
    if (others_.leftOut == 0 || !others_.exampleFirstSight || shown_.Contains(others_.exampleCause) ||
        FirstSightRoom(nowMs, others_.level) <= 0) {
        return;
    }
    TakeCount(others_, verdict);
    firstSightLines_.Written(nowMs, 1);
}

LogRepeatLimit::Verdict LogRepeatLimit::Admit(uint64_t cause, int level, std::string_view text, int64_t nowMs) {
    Verdict verdict;
    WriteFirstSightCount(nowMs, verdict);
    Slot* slot = Find(cause);
    if (slot != nullptr) {
        slot->repeated = true;
        verdict.written = Pass(*slot, cause, level, false, text, nowMs, otherLines_.Room(nowMs, kOtherLines), verdict);
    } else {
        // A new cause writes its first line, after the count of the slot it
        // takes over, while the new causes' share has room for both. Past
        // it, a first sight is written from its own share, and takes over a
        // slot that owes no count; any other line goes to the causes past
        // the table.
        const bool firstSight = !shown_.Contains(cause);
        const int room = otherLines_.Room(nowMs, kNewCauseLines);
        slot = Victim(nowMs);
        const int lines = slot != nullptr && slot->leftOut > 0 ? 2 : 1;
        if (slot != nullptr && lines <= room) {
            TakeOver(*slot, cause, level, firstSight, nowMs, verdict);
            otherLines_.Written(nowMs, lines);
            verdict.written = true;
        } else if (firstSight && FirstSightRoom(nowMs, level) > 0) {
            firstSightLines_.Written(nowMs, 1);
            verdict.written = true;
            if (slot != nullptr && slot->leftOut == 0) {
                TakeOver(*slot, cause, level, firstSight, nowMs, verdict);
            } else {
                slot = nullptr;
            }
        } else {
            slot = &Others(nowMs);
            verdict.written = Pass(*slot, cause, level, firstSight, text, nowMs, room, verdict);
        }
    }
    if (verdict.written) {
        shown_.Add(cause);
    }
    if (slot != nullptr) {
        slot->lastMs = nowMs;
        slot->lastUse = ++uses_;
    }
    return verdict;
}

}  // namespace TAVO::Sd
