#include "sound/engine/LogRepeatLimit.h"

#include <cstring>

namespace TAVO::Sd {

namespace {

// FNV-1a, 64 bits: the cause's key.
constexpr uint64_t kHashStart = 0xCBF29CE484222325ull;
constexpr uint64_t kHashPrime = 0x100000001B3ull;
// What stands for a number in the key.
constexpr unsigned char kNumberMark = '#';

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

bool LogRepeatLimit::IsGhost(uint64_t cause) const {
    for (int k = 0; k < ghostCount_; ++k) {
        if (ghosts_[k] == cause) {
            return true;
        }
    }
    return false;
}

void LogRepeatLimit::AddGhost(uint64_t cause) {
    ghosts_[nextGhost_] = cause;
    nextGhost_ = (nextGhost_ + 1) % kGhosts;
    if (ghostCount_ < kGhosts) {
        ++ghostCount_;
    }
}

void LogRepeatLimit::TakeCount(Slot& slot, Count& due) {
    if (slot.leftOut == 0) {
        return;
    }
    std::memcpy(dueExample_, slot.example, sizeof dueExample_);
    due = Count{slot.level, slot.leftOut, dueExample_, &slot == &others_};
    slot.leftOut = 0;
}

void LogRepeatLimit::TakeOver(Slot& slot, uint64_t cause, int level, int64_t nowMs, Count& due) {
    // A one-off that loses its slot while it may still come again.
    if (slot.used && !slot.repeated && nowMs - slot.lastMs < kWindowMs) {
        AddGhost(slot.cause);
    }
    TakeCount(slot, due);
    slot = Slot{};
    slot.used = true;
    slot.cause = cause;
    slot.level = level;
    slot.windowStart = nowMs;
    slot.written = 1;
    slot.repeated = IsGhost(cause);
}

LogRepeatLimit::Slot& LogRepeatLimit::Others(int64_t nowMs) {
    if (!others_.used) {
        others_.used = true;
        others_.windowStart = nowMs;
    }
    return others_;
}

bool LogRepeatLimit::Pass(Slot& slot, int level, std::string_view text, int64_t nowMs, int room, Count& due) {
    const bool windowPassed = nowMs - slot.windowStart >= kWindowMs;
    const int lines = slot.leftOut > 0 ? 2 : 1;
    if ((windowPassed || slot.written < kLinesPerWindow) && lines <= room) {
        if (windowPassed) {
            slot.windowStart = nowMs;
            slot.written = 0;
        }
        TakeCount(slot, due);
        ++slot.written;
        Written(nowMs, lines);
        return true;
    }
    ++slot.leftOut;
    slot.level = level;
    const size_t kept = text.size() < kExampleSize - 1 ? text.size() : kExampleSize - 1;
    text.copy(slot.example, kept);
    slot.example[kept] = '\0';
    return false;
}

int LogRepeatLimit::Room(int64_t nowMs, int limit) {
    while (recentLines_ > 0 && nowMs - lineTimes_[oldestLine_] >= kWindowMs) {
        oldestLine_ = (oldestLine_ + 1) % kLinesInAnyWindow;
        --recentLines_;
    }
    return limit - recentLines_;
}

void LogRepeatLimit::Written(int64_t nowMs, int lines) {
    for (int k = 0; k < lines; ++k) {
        lineTimes_[(oldestLine_ + recentLines_) % kLinesInAnyWindow] = nowMs;
        ++recentLines_;
    }
}

bool LogRepeatLimit::Admit(uint64_t cause, int level, std::string_view text, int64_t nowMs, Count& due) {
    due = Count{};
    Slot* slot = Find(cause);
    bool written = false;
    if (slot != nullptr) {
        slot->repeated = true;
        written = Pass(*slot, level, text, nowMs, Room(nowMs, kLinesInAnyWindow), due);
    } else {
        // A new cause writes its first line, after the count of the slot
        // it takes over, while the new causes' share has room for both.
        const int room = Room(nowMs, kNewCauseLines);
        slot = room > 0 ? Victim(nowMs) : nullptr;
        const int lines = slot != nullptr && slot->leftOut > 0 ? 2 : 1;
        if (slot != nullptr && lines <= room) {
            TakeOver(*slot, cause, level, nowMs, due);
            Written(nowMs, lines);
            written = true;
        } else {
            slot = &Others(nowMs);
            written = Pass(*slot, level, text, nowMs, room, due);
        }
    }
    slot->lastMs = nowMs;
    slot->lastUse = ++uses_;
    return written;
}

}  // namespace TAVO::Sd
