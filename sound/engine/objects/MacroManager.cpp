/*
 * Runs the command list of a sound's macro against the other live sounds. ExecuteMacro fills one
 * shared target list, then walks the commands in order: filter commands narrow or refill the list,
 * and an action command runs only when the number of targets left passes the comparison in its own
 * bytes. Earlier filters therefore decide both whether an action runs and which sounds it reaches.
 * The list is a single static, which Initialize must give room before macros run. A refusal is
 * remembered while the remaining commands still run.
 */
#include "sound/engine/objects/MacroManager.h"

#include "sound/engine/EngineConfig.h"
#include "sound/engine/Log.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/Sound.h"
#include "sound/engine/support/FixedList.h"
#include "sound/mixer/Category.h"

#include <cstdint>

namespace TAVO::Sd::Driver {
namespace {

// Command types.
enum MacroCommand {
    kMacroEnd = 1,
    kMacroCollect = 16,
    kFilterCategory = 17,
    kFilterIdentifier = 18,
    kFilterPriority = 19,
    kFilterMacro = 20,
    kFilterBank = 21,
    kFilterPlayTime = 22,
    kFilterVolume = 23,
    kFilterPanning = 24,
    // ExecuteMacro takes types from this value up as actions, so a new action must not be numbered
    // below it.
    kActionStop = 160,
    kActionRefuse = 161,
    kActionCategoryVolume = 162,
    kActionTargetsMacroVolume = 163,
    kActionOwnMacroVolume = 164,
    kActionStartValue = 165,
    kActionSwitchValue = 166,
    kActionCategorySecondParam = 167,
    kActionCategoryPause = 168,
    kActionCategoryResume = 169,
    kActionPauseTargets = 170,
    kActionResumeTargets = 171,
};

// Comparisons of byte +4: left OP right.
enum Comparison { kEqual = 0, kNotEqual = 1, kGreater = 2, kGreaterEqual = 3, kLess = 4, kLessEqual = 5 };

// Stop selectors of byte +6.
enum StopSelector { kStopEvery = 0, kStopFirst = 1, kStopQuietest = 2, kStopFarthest = 3 };

// Where the quietest-target search starts.
constexpr float kVolumeSearchStart = 99999.0f;
// Pan angles are half turns in -1..1; the arc wraps by a full turn.
constexpr float kFullTurn = 2.0f;
constexpr int kSoundType = 1;  // GetType of a sound

// Room for the targets the largest engine may hold at once.
constexpr int kMaxTargetsCap = 0x10000;

// The pointers are gathered afresh at the start of each run, so none left from an earlier run is
// followed.
struct MacroState {
    FixedList<0, SoundBase*> targets;
};

MacroState& macroState() {
    static MacroState instance;
    return instance;
}

// An unknown comparison code gives false: a value filter then drops every target, and a gated
// action does not run.
template <class T>
bool holds(int comparison, T left, T right) {
    switch (comparison) {
    case kEqual: return left == right;
    case kNotEqual: return left != right;
    case kGreater: return left > right;
    case kGreaterEqual: return left >= right;
    case kLess: return left < right;
    case kLessEqual: return left <= right;
    default: return false;
    }
}

// Shifts by whole turns until the angle lies in -1..1, so 1.3 becomes -0.7; the two ends, -1 and
// 1, both stay as they are.
float wrapHalfTurns(float value) {
    while (value > 1.0f) {
        value -= kFullTurn;
    }
    while (value < -1.0f) {
        value += kFullTurn;
    }
    return value;
}

float panOf(const SoundBase& sound) {
    float pan = 0.0f;
    float frpan = 0.0f;
    float udpan = 0.0f;
    sound.GetPanning(&pan, &frpan, &udpan);
    return pan;
}

// The number is narrowed to 16 signed bits, so 65535 reads as -1, the same value a sound without a
// bank gives.
int bankNumberOf(const SoundBase& sound) {
    return sound.GetBank() != nullptr ? static_cast<int16_t>(sound.GetBank()->GetBankNumber()) : -1;
}

// A sound that a macro may act on.
bool isTarget(const SoundBase& own, const SoundBase& other) {
    // Targets must have data because the category, priority and macro filters call through
    // GetSoundData() without checking it. ExecuteMacro makes the same test for the own sound.
    if (&own == &other || !other.HasData() || other.GetPlayState() == SoundBase::kEnded) {
        return false;
    }
    const int pause = other.GetPauseState();
    const int state = other.GetPlayState();
    // A sound that is only built or initialized counts just while it is pausing or paused; in any
    // other state that gets this far it counts regardless of pause.
    return pause == SoundBase::kPausing || pause == SoundBase::kPaused ||
           (state != SoundBase::kBuilt && state != SoundBase::kInitialized);
}

void collectTargets(const SoundBase& own) {
    FixedList<0, SoundBase*>& targets = macroState().targets;
    targets.Clear();
    SoundManager::ForEachSound([&](Sound& sound) {
        // Once the list is full, further sounds are passed over without an error, so the capacity
        // also limits how high the target count can go.
        if (targets.GetUsedCount() < targets.GetCapacity() && isTarget(own, sound)) {
            targets.Add(&sound);
        }
    });
}

template <class Keep>
void filterTargets(Keep keep) {
    FixedList<0, SoundBase*>& targets = macroState().targets;
    for (int node = targets.Head(); node >= 0;) {
        // The successor is read before the node can be removed, since a removed node's link can no
        // longer be relied on.
        const int next = targets.Next(node);
        if (!keep(*targets.Get(node))) {
            targets.Remove(node);
        }
        node = next;
    }
}

template <class Act>
void forEachTarget(Act act) {
    FixedList<0, SoundBase*>& targets = macroState().targets;
    // The successor is read after act returns, so act must not remove the node it was called for.
    for (int node = targets.Head(); node >= 0; node = targets.Next(node)) {
        act(*targets.Get(node));
    }
}

// A filter on a value of each target: mode 0 compares the target's value,
// mode 1 the own value minus the target's; other modes keep every target.
template <class T, class Value>
void filterByValue(const RecordView& command, const SoundBase& own, T wanted, Value value) {
    const int comparison = command.U8(4);
    const int mode = command.U8(5);
    if (mode != 0 && mode != 1) {
        return;
    }
    const T mine = value(own);
    filterTargets([&](const SoundBase& target) {
        // In mode 1 with own priority 70, wanted 10 and kGreaterEqual, a target of priority 50
        // stays (20 >= 10) and one of 65 goes (5 >= 10 fails).
        return holds<T>(comparison, mode == 0 ? value(target) : mine - value(target), wanted);
    });
}

void filterByIdentifier(const RecordView& command, const SoundBase& own) {
    const int comparison = command.U8(4);
    const int mode = command.U8(5);
    const uint32_t wanted = command.U32(8);
    if (mode == 0) {
        filterTargets([&](const SoundBase& t) { return holds<uint32_t>(comparison, static_cast<uint32_t>(t.GetId()), wanted); });
    } else if (mode == 1) {
        // Widened to 64 bits so that the difference of two unsigned identifiers can be negative:
        // own 5 and target 8 give -3 instead of wrapping to 4294967293.
        const int64_t mine = static_cast<uint32_t>(own.GetId());
        filterTargets([&](const SoundBase& t) {
            return holds<int64_t>(comparison, mine - static_cast<uint32_t>(t.GetId()), static_cast<int64_t>(wanted));
        });
    }
}

void filterByPanning(const RecordView& command, const SoundBase& own) {
    const int comparison = command.U8(4);
    if (comparison != kEqual && comparison != kNotEqual) {
        return;  // other comparisons keep every target
    }
    float start = command.F32(8);
    // Mode 1 makes the start relative to the own sound: own pan 0.9 and start 0.3 give 1.2,
    // wrapped to -0.8. Any other mode takes the start as an absolute pan.
    if (command.U8(5) == 1) {
        start = wrapHalfTurns(panOf(own) + start);
    }
    const float length = command.F32(12);
    filterTargets([&](const SoundBase& target) {
        // Distance is measured from the start towards rising pan and brought into 0..2, so an arc
        // may cross the 1/-1 seam. With start 0.8 and length 0.5, a pan of -0.9 gives -1.7, then
        // 0.3, which is inside; a pan of 0.7 gives 1.9, which is outside.
        float distance = panOf(target) - start;
        while (distance < 0.0f) {
            distance += kFullTurn;
        }
        while (distance >= kFullTurn) {
            distance -= kFullTurn;
        }
        const bool inside = distance <= length;
        return comparison == kEqual ? inside : !inside;
    });
}

// The factor of start and switch values: from the target count c and the
// operand o by the comparison.
float countFactor(int comparison, int count, int operand) {
    // With three targets and operand 2 the factor is 2 for kGreaterEqual, 1 for kGreater and 3 for
    // the default. ExecuteMacro has already tested the same two bytes, so when an action runs the
    // first two cases yield at least 1.
    switch (comparison) {
    case kGreaterEqual: return static_cast<float>(count + 1 - operand);
    case kGreater: return static_cast<float>(count - operand);
    case kEqual: return 1.0f;
    default: return static_cast<float>(count);
    }
}

// Stop by selector; returns kRefused when the own sound gives way instead.
int stopTargets(const RecordView& command, SoundBase& own) {
    const float fade = command.F32(8);
    FixedList<0, SoundBase*>& targets = macroState().targets;
    switch (command.U8(6)) {
    case kStopEvery:
        forEachTarget([&](SoundBase& target) { target.GetHandle().Stop(fade, -1); });
        return 0;
    case kStopFirst:
        if (targets.Head() >= 0) {
            targets.Get(targets.Head())->GetHandle().Stop(fade, -1);
        }
        return 0;
    case kStopQuietest: {
        SoundBase* quietest = nullptr;
        float lowest = kVolumeSearchStart;
        forEachTarget([&](SoundBase& target) {
            if (target.GetVolume() < lowest) {
                lowest = target.GetVolume();
                quietest = &target;
            }
        });
        // The own sound gives way only when strictly quieter than every target; on a tie the
        // target is stopped. With targets at 0.5 and 0.3, an own volume of 0.4 stops the 0.3 one,
        // while 0.2 refuses the own sound and stops nobody. With no targets, lowest is still
        // kVolumeSearchStart, so an own volume below that refuses.
        if (own.GetVolume() < lowest) {
            return MacroManager::kRefused;
        }
        if (quietest != nullptr) {
            quietest->GetHandle().Stop(fade, -1);
        }
        return 0;
    }
    case kStopFarthest: {
        SoundBase* farthest = nullptr;
        float greatest = 0.0f;
        forEachTarget([&](SoundBase& target) {
            // The strict comparison from 0 means a target at distance 0 is never picked, and the
            // first of several equally distant ones wins.
            if (target.GetDistance() > greatest) {
                greatest = target.GetDistance();
                farthest = &target;
            }
        });
        // As with the quietest search, the own sound loses only when strictly farther than all
        // targets; with an empty list any own distance above 0 refuses it.
        if (own.GetDistance() > greatest) {
            return MacroManager::kRefused;
        }
        if (farthest != nullptr) {
            farthest->GetHandle().Stop(fade, -1);
        }
        return 0;
    }
    default:
        return 0;
    }
}

// Runs one action; kRefused when it refuses the own sound.
int runAction(const RecordView& command, SoundBase& own) {
    const int type = command.U8(2);
    // Looked up for every action, though only the category cases use it and they test for null;
    // for a stop the same byte is the selector.
    Category* category = Category::Get(command.U8(6));
    switch (type) {
    case kActionStop:
        return stopTargets(command, own);
    case kActionRefuse:
        return MacroManager::kRefused;
    case kActionCategoryVolume:
        if (category != nullptr) {
            category->SetVolume(command.F32(8), command.F32(12));
        }
        return 0;
    case kActionTargetsMacroVolume:
        forEachTarget([&](SoundBase& target) { target.SetMacroVolume(command.F32(8), command.F32(12)); });
        return 0;
    case kActionOwnMacroVolume:
        own.SetMacroVolume(command.F32(8), command.F32(12));
        return 0;
    case kActionStartValue: {
        // The delay every sequence the own sound starts from now on waits;
        // the second value counts only with the command's flag byte set.
        const float k = countFactor(command.U8(4), macroState().targets.GetUsedCount(), command.U8(5));
        const float extra = command.U8(0) != 0 ? command.F32(12) : 0.0f;
        // With three targets, kGreaterEqual and operand 1, k is 3; a first value of 0.5 and an
        // extra of 0.2 then give a delay of 1.7.
        own.SetSequenceDelay(k * command.F32(8) + extra);
        return 0;
    }
    case kActionSwitchValue: {
        const float k = countFactor(command.U8(4), macroState().targets.GetUsedCount(), command.U8(5));
        // The cast below is valid only for this type, so other kinds of sound get a warning and
        // the macro goes on.
        if (own.GetType() == kSoundType) {
            static_cast<Sound&>(own).SetSwitchValue(k * command.F32(8) + command.F32(12));
        } else {
            VONA_LOG_WARN("MacroManager::ExecuteMacro ExecuteSelfSwitch Failed.");
        }
        return 0;
    }
    case kActionCategorySecondParam:
        if (category != nullptr) {
            category->SetSecondParam(command.F32(8), command.F32(12));
        }
        return 0;
    case kActionCategoryPause:
        if (category != nullptr) {
            category->PauseSounds(command.F32(8));
        }
        return 0;
    case kActionCategoryResume:
        if (category != nullptr) {
            category->ResumeSounds(command.F32(8));
        }
        return 0;
    case kActionPauseTargets:
        // Only selector 0 pauses; any other value leaves the targets alone, and resuming follows
        // the same rule.
        if (command.U8(6) == 0) {
            forEachTarget([&](SoundBase& target) { target.GetHandle().Pause(command.F32(8), -1); });
        }
        return 0;
    case kActionResumeTargets:
        if (command.U8(6) == 0) {
            forEachTarget([&](SoundBase& target) { target.GetHandle().Resume(command.F32(8), -1); });
        }
        return 0;
    default:
        return 0;
    }
}

// Runs one filter; false for a type that is not a filter.
bool runFilter(const RecordView& command, SoundBase& own, int kind) {
    // The same four bytes are read both as an integer and as a float; each filter uses the reading
    // that fits the value it compares.
    const int32_t value = command.I32(8);
    const float number = command.F32(8);
    switch (command.U8(2)) {
    // Starts again from all eligible sounds, undoing earlier filters, so one macro can hold
    // several rounds of filtering and acting.
    case kMacroCollect:
        collectTargets(own);
        return true;
    case kFilterCategory:
        filterByValue<int32_t>(command, own, value, [](const SoundBase& s) { return s.GetSoundData()->GetCategory(); });
        return true;
    case kFilterIdentifier:
        filterByIdentifier(command, own);
        return true;
    case kFilterPriority:
        filterByValue<int32_t>(command, own, value, [](const SoundBase& s) { return s.GetSoundData()->GetPriority(); });
        return true;
    case kFilterMacro:
        // Compares macro numbers of the same kind as the one running: a start macro looks at the
        // targets' start macros.
        filterByValue<int32_t>(command, own, value,
                               [kind](const SoundBase& s) { return s.GetSoundData()->GetMacro(kind); });
        return true;
    case kFilterBank:
        filterByValue<int32_t>(command, own, value, [](const SoundBase& s) { return bankNumberOf(s); });
        return true;
    case kFilterPlayTime:
        filterByValue<float>(command, own, number, [](const SoundBase& s) { return s.GetPlayTime(); });
        return true;
    case kFilterVolume:
        filterByValue<float>(command, own, number, [](const SoundBase& s) { return s.GetVolume(); });
        return true;
    case kFilterPanning:
        filterByPanning(command, own);
        return true;
    default:
        return false;
    }
}

}  // namespace

int MacroManager::Initialize(int capacity) {
    // A capacity outside 1..kMaxTargetsCap is turned down before the list is touched.
    if (capacity < 1 || capacity > kMaxTargetsCap) {
        return -1;
    }
    return macroState().targets.Initialize(capacity);
}

void MacroManager::Finalize() {
    macroState().targets.Free();
}

int MacroManager::ExecuteMacro(SoundBase& sound, int kind) {
    if (!sound.HasData()) {
        return 0;
    }
    const int number = sound.GetSoundData()->GetMacro(kind);
    // Number 0 stands for no macro, so entry 0 of the configuration's macros is never run from
    // here.
    if (number == 0) {
        return 0;
    }
    const ConfigFile::MacroChunk macros = GetConfigFile().GetMacroChunk();
    if (number >= macros.GetCount()) {
        return -1;
    }
    const RecordView commands = macros.Get(number).GetCommands();
    // Filled before the first command, so a macro need not begin with a collect command.
    collectTargets(sound);
    int result = 0;
    // The walk ends at the end command, at a command of no length (which
    // would be read for ever) and at the end of the loaded data.
    for (size_t at = 0; commands.Has(at, 1);) {
        const RecordView command = commands.At(static_cast<int64_t>(at));
        // The length is the sum of bytes +1 and +3, at most 510; unknown types are stepped over by
        // it too.
        const size_t length = static_cast<size_t>(command.U8(1)) + command.U8(3);
        const int type = command.U8(2);
        if (length == 0 || type == kMacroEnd) {
            break;
        }
        if (!runFilter(command, sound, kind)) {
            // The count is taken after the filters so far: with kGreaterEqual in byte +4 and 3 in
            // byte +5, the action runs only while three or more targets remain.
            const int count = macroState().targets.GetUsedCount();
            if (type >= kActionStop && holds<int>(command.U8(4), count, command.U8(5)) &&
                runAction(command, sound) == kRefused) {
                // Never reset by later commands, whose actions still take effect even though the
                // own sound will not start.
                result = kRefused;
            }
        }
        at += length;
    }
    return result;
}

}  // namespace TAVO::Sd::Driver
