// The engine's log lines on their way to the terminal: a bank's name is read
// from its file, so a damaged or hostile bank can hold any bytes in it, and
// a damaged bank or music meets the same fault on every pass.
#include "sound/engine/Log.h"
#include "sound/engine/AudioHost.h"
#include "sound/engine/LogRepeatLimit.h"
#include "sound/engine/VonaHandle.h"
#include "sound/engine/objects/Bank.h"
#include "tests/sound/SoundTestHooks.h"
#include "tests/support/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace TAVO::Sd;
using soundtest::LogCapture;

// A bank named with stray bytes, a terminal sequence that clears the screen
// and a newline that would start a forged line: its line on stderr (the
// engine's own sink) is one line of printable text.
TEST(LogTest, ABankNameOfRawBytesReachesTheTerminalEscaped) {
    const std::string name = "bank\xFF\xFF\x1B[2J\n[vona][!!error!!]forged";
    soundfixture::ByteVector bytes = soundfixture::SimpleSoundBank(3, {1}, 0, name);
    Driver::OnMemoryBank bank;
    Driver::BankInitialization init;
    init.handle = VonaHandle::Make(kHandleBank, 0, 1);
    init.dataType = Driver::Bank::kSoundBank;
    init.file = bytes.data();
    init.size = bytes.size();
    ASSERT_EQ(bank.Initialize(init), 0);
    ASSERT_EQ(std::string(bank.GetName()), name);

    testing::internal::CaptureStderr();
    bank.Dump();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.rfind("[vona][info][bank] bank\\xFF\\xFF\\x1B[2J\\x0A[vona][!!error!!]forged h:", 0), 0u) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    for (const char c : out.substr(0, out.size() - 1)) {
        EXPECT_TRUE(c >= ' ' && c < '\x7F') << static_cast<int>(static_cast<unsigned char>(c));
    }
}

// Escaping makes a text longer: the line still fits the engine's 256 bytes
// with its newline, cut between escapes.
TEST(LogTest, ALineOfEscapesStillFitsTheLineSize) {
    const std::string text(Log::kLineSize, '\xFF');
    testing::internal::CaptureStderr();
    VONA_LOG_WARN("%s", text.c_str());
    const std::string out = testing::internal::GetCapturedStderr();
    const std::string prefix = "[vona][!warn!]";
    ASSERT_LE(out.size(), static_cast<size_t>(Log::kLineSize - 1));
    ASSERT_EQ(out.rfind(prefix, 0), 0u);
    EXPECT_EQ(out.back(), '\n');
    const std::string escapes = out.substr(prefix.size(), out.size() - prefix.size() - 1);
    EXPECT_EQ(escapes.size() % 4, 0u) << "an escape was cut: " << out;
    EXPECT_GT(escapes.size(), 0u);
    for (size_t at = 0; at < escapes.size(); at += 4) EXPECT_EQ(escapes.substr(at, 4), "\\xFF") << at;
}

// A text ending in a newline is still one line with one newline, on the
// engine's own sink (stderr), on a sink set in its place and at the host.
class LineHost : public AudioHost {
public:
    void Log(int, const char* text) override {
        std::lock_guard<std::mutex> lock(mutex);
        lines.emplace_back(text);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST(LogTest, ATextEndingInANewlineIsOneLineWithOneNewline) {
    LineHost host;
    Log::SetHost(&host);
    testing::internal::CaptureStderr();
    VONA_LOG_INFO("%s", "bank ready\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[vona][info]bank ready\n");
    {
        LogCapture capture;
        VONA_LOG_ERROR("bank %s missing\n", "SE_010");
        EXPECT_EQ(capture.Lines(), std::vector<std::string>{"[vona][!!error!!]bank SE_010 missing\n"});
    }
    Log::SetHost(nullptr);
    const std::vector<std::string> atHost = {"[vona][info]bank ready\n", "[vona][!!error!!]bank SE_010 missing\n"};
    EXPECT_EQ(host.lines, atHost);
}

// A clock the tests move by hand, and a sink that collects the lines.
class LogRepeatTest : public testing::Test {
protected:
    static int64_t Now() { return time.load(); }
    void SetUp() override {
        time.store(0);
        Log::SetClock(&Now);
    }
    void TearDown() override { Log::SetClock(nullptr); }
    static void Advance(int64_t ms) { time.fetch_add(ms); }

    static inline std::atomic<int64_t> time{0};
    LogCapture log_;
};

constexpr int64_t kWindow = LogRepeatLimit::kWindowMs;

// Two faults met on every pass, interleaved, and one fault met once among
// them: the one-off is written, each repeating fault three times (its
// numbers changing, sign and all, make it no new fault), then its lines are
// counted. The count comes before the fault's next line once the window has
// passed, and at the latest when the log is flushed; a second flush owes
// nothing.
TEST_F(LogRepeatTest, RepeatedFaultsAreCountedAndAOneOffIsWritten) {
    for (int pass = 0; pass < 100; ++pass) {
        VONA_LOG_WARN("voice overflow");
        VONA_LOG_WARN("music %s invalid!! %f", "volume", (pass % 2 == 0 ? 0.5 : -0.5) * pass);
        if (pass == 50) {
            VONA_LOG_ERROR("bank %s cut short at %d", "SE_010", 4096);
        }
        Advance(10);
    }
    const std::vector<std::string> firstLines = {
        "[vona][!warn!]voice overflow\n",
        "[vona][!warn!]music volume invalid!! 0.000000\n",
        "[vona][!warn!]voice overflow\n",
        "[vona][!warn!]music volume invalid!! -0.500000\n",
        "[vona][!warn!]voice overflow\n",
        "[vona][!warn!]music volume invalid!! 1.000000\n",
        "[vona][!!error!!]bank SE_010 cut short at 4096\n",
    };
    EXPECT_EQ(log_.Lines(), firstLines);

    Advance(kWindow);
    VONA_LOG_WARN("voice overflow");
    Log::Flush();
    Log::Flush();
    std::vector<std::string> all = firstLines;
    all.insert(all.end(), {
                              "[vona][!warn!]97 more like this left out: voice overflow\n",
                              "[vona][!warn!]voice overflow\n",
                              "[vona][!warn!]97 more like this left out: music volume invalid!! -49.500000\n",
                          });
    EXPECT_EQ(log_.Lines(), all);
}

// One call site can name several faults: each word it is given is a fault
// of its own, and so is each level. Engine reports (a dump of every sound)
// are never counted.
TEST_F(LogRepeatTest, OtherWordsOrLevelsAreOtherFaultsAndReportsAreWhole) {
    const float notANumber = std::nanf("");
    for (int pass = 0; pass < 10; ++pass) {
        VONA_LOG_WARN("music %s invalid!! %f", "volume", static_cast<double>(notANumber));
        VONA_LOG_WARN("music %s invalid!! %f", "lowpass", static_cast<double>(notANumber));
        VONA_LOG_ERROR("music %s invalid!! %f", "volume", static_cast<double>(notANumber));
        VONA_LOG_INFO("\t seq:%d pause:%d", 1, 0);
    }
    size_t volume = 0, lowpass = 0, errors = 0, reports = 0;
    for (const std::string& line : log_.Lines()) {
        volume += line.rfind("[vona][!warn!]music volume invalid!!", 0) == 0;
        lowpass += line.rfind("[vona][!warn!]music lowpass invalid!!", 0) == 0;
        errors += line.rfind("[vona][!!error!!]music volume invalid!!", 0) == 0;
        reports += line == "[vona][info]\t seq:1 pause:0\n";
    }
    EXPECT_EQ(volume, 3u);
    EXPECT_EQ(lowpass, 3u);
    EXPECT_EQ(errors, 3u);
    EXPECT_EQ(reports, 10u);
}

// A name of four letters per n: no hex digits in it, which a cause's key
// would take for a number.
std::string Numbered(const char* what, int n) {
    static constexpr char kLetters[] = "ghijklmnopqrstuvwxyz";
    constexpr int kCount = sizeof kLetters - 1;
    std::string name = std::string(what) + " ";
    for (int letter = 0; letter < 4; ++letter, n /= kCount) name += kLetters[n % kCount];
    return name;
}

// What the log wrote of one cause: its lines, and its count lines with the
// lines they say were left out.
struct Tally {
    size_t written = 0;
    size_t counts = 0;
    int64_t leftOut = 0;
};

Tally TallyOf(const std::vector<std::string>& lines, const std::string& tag, const std::string& text) {
    const std::string whole = tag + text + "\n";
    const std::string countEnd = " more like this left out: " + text + "\n";
    Tally tally;
    for (const std::string& line : lines) {
        if (line == whole) {
            ++tally.written;
        } else if (line.size() > tag.size() + countEnd.size() && line.starts_with(tag) && line.ends_with(countEnd)) {
            ++tally.counts;
            tally.leftOut += std::stoll(line.substr(tag.size(), line.size() - tag.size() - countEnd.size()));
        }
    }
    return tally;
}

constexpr int kCauses = LogRepeatLimit::kCauses;
constexpr int kLines = LogRepeatLimit::kLinesPerWindow;
// The words that end the count the causes past the table share, before
// the line it names.
constexpr const char* kOthersWords = " left out, the first of the most severe: ";

// The lines a count line says were left out: the number after its level tag.
int64_t LeftOutOf(const std::string& line) {
    const size_t tagEnd = line.find(']', std::string_view("[vona]").size());
    return std::stoll(line.substr(tagEnd + 1));
}
// An update pass every 4 ms, for 12 s: a fault met on every pass begins two
// windows.
constexpr int64_t kPassMs = 4;
constexpr int kPasses = 3000;

// One-off faults fill the table, then a fault comes on every pass: it is
// written three times in each window it begins, each window's count coming
// before the next window's first line and at the flush (8 lines for 3,000).
TEST_F(LogRepeatTest, AFaultRepeatingAfterATableOfOneOffsIsCounted) {
    for (int cause = 0; cause < kCauses; ++cause) {
        VONA_LOG_ERROR("no sound in %s", Numbered("bank", cause).c_str());
    }
    ASSERT_EQ(log_.Lines().size(), static_cast<size_t>(kCauses));
    for (int pass = 0; pass < kPasses; ++pass) {
        VONA_LOG_WARN("voice overflow");
        Advance(kPassMs);
    }
    Log::Flush();
    const std::vector<std::string> lines = log_.Lines();
    const std::string line = "[vona][!warn!]voice overflow\n";
    const std::vector<std::string> after(lines.begin() + kCauses, lines.end());
    const std::vector<std::string> expected = {
        line, line, line, "[vona][!warn!]2497 more like this left out: voice overflow\n",
        line, line, line, "[vona][!warn!]497 more like this left out: voice overflow\n",
    };
    EXPECT_EQ(after, expected);
}

// New warnings keep coming among two faults met on every pass: they are
// written, each once, while the shares of each window open to new causes
// allow, the rest counted among the other faults; each repeating one as in
// a quiet log, three lines in each window
// it begins and a count. Five new faults a pass let a fault that begins
// once they have filled the table be counted from its second line; a
// hundred a pass, more than the table holds, pass over the faults already
// known to repeat, also when a new window begins for them; faults that
// repeated and stopped a window ago give their slots up first, their
// counts written as they do. An error of a kind never met, coming once
// halfway through the flood, is written at once.
TEST_F(LogRepeatTest, NewFaultsComingAmongRepeatingOnesLeaveThemCounted) {
    const struct {
        const char* what;
        int newEachPass;
        int64_t passMs;
        int passes;      // 12 s of them: each repeating fault begins two windows
        int floodFrom;   // the pass the new faults begin on
        int secondFrom;  // the pass the second repeating fault begins on
        int stopped;     // faults met four times a window before the passes
    } cases[] = {
        {"five a pass, the second fault beginning among them", 5, kPassMs, kPasses, 0, 50, 0},
        {"a hundred a pass", 100, 100, 120, 2, 0, 0},
        {"two a pass, after faults that stopped", 2, kPassMs, kPasses, 0, 0, kCauses - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        for (int cause = 0; cause < c.stopped; ++cause) {
            for (int line = 0; line < kLines + 1; ++line) {
                VONA_LOG_WARN("no track in %s", Numbered("sound", cause).c_str());
            }
        }
        Advance(kWindow);
        int next = 0;
        int secondWindowFrom = -1;  // the first new fault once a window has passed
        for (int pass = 0; pass < c.passes; ++pass) {
            if (secondWindowFrom < 0 && pass * c.passMs >= kWindow) {
                secondWindowFrom = next;
            }
            for (int k = 0; pass >= c.floodFrom && k < c.newEachPass; ++k) {
                VONA_LOG_WARN("no sound in %s", Numbered("bank", next++).c_str());
            }
            VONA_LOG_WARN("voice overflow");
            if (pass >= c.secondFrom) {
                VONA_LOG_ERROR("music %s has no section", "ford");
            }
            if (pass == c.passes / 2) {
                VONA_LOG_ERROR("bank %s file is malformed", "SE_020");
            }
            Advance(c.passMs);
        }
        Log::Flush();
        const std::vector<std::string> lines = log.Lines();
        const struct {
            const char* tag;
            const char* text;
            int lines;
        } repeating[] = {
            {"[vona][!warn!]", "voice overflow", c.passes},
            {"[vona][!!error!!]", "music ford has no section", c.passes - c.secondFrom},
        };
        for (const auto& fault : repeating) {
            SCOPED_TRACE(fault.text);
            const Tally tally = TallyOf(lines, fault.tag, fault.text);
            EXPECT_EQ(tally.written, 2u * kLines);
            EXPECT_EQ(tally.counts, 2u);
            EXPECT_EQ(static_cast<int64_t>(tally.written) + tally.leftOut, fault.lines);
        }
        for (int cause = 0; cause < c.stopped; ++cause) {
            const Tally tally = TallyOf(lines, "[vona][!warn!]", "no track in " + Numbered("sound", cause));
            EXPECT_EQ(tally.written, static_cast<size_t>(kLines)) << cause;
            EXPECT_EQ(tally.leftOut, 1) << cause;
        }
        // Every new fault written once or counted among the others, the
        // lone error written, and no other line.
        const std::string newFault = "[vona][!warn!]no sound in ";
        const std::string lone = "[vona][!!error!!]bank SE_020 file is malformed\n";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), lone), 1);
        std::set<std::string> newWritten;
        size_t otherCounts = 0;
        int64_t othersLeftOut = 0;
        for (const std::string& line : lines) {
            if (line.starts_with(newFault)) {
                EXPECT_TRUE(newWritten.insert(line).second) << "written twice: " << line;
            } else if (line.find(kOthersWords) != std::string::npos) {
                ++otherCounts;
                othersLeftOut += LeftOutOf(line);
            }
        }
        EXPECT_EQ(static_cast<int64_t>(newWritten.size()) + othersLeftOut, next);
        EXPECT_EQ(lines.size(),
                  newWritten.size() + otherCounts + 2 * (2 * kLines + 2) + c.stopped * (kLines + 1) + 1);
        for (const int n : {0, kCauses}) {
            EXPECT_EQ(TallyOf(lines, "[vona][!warn!]", "no sound in " + Numbered("bank", n)).written, 1u) << n;
        }
        int laterWritten = 0;
        for (int n = secondWindowFrom; n < next; ++n) {
            laterWritten += newWritten.contains(newFault + Numbered("bank", n) + "\n");
        }
        EXPECT_GT(laterWritten, 0) << "no new fault written once a window has passed";
    }
}

// With every slot held by a fault that goes on, new causes share one
// window and count, past the first line of each, which is written as a
// fault not shown before; the count says how many lines of how many faults
// it holds and names the first error among them. Once a window has passed
// with none of the table's faults coming, a new cause takes over the least
// recently used slot, its count written first. No count is lost: at the
// flush every line is written or counted.
TEST_F(LogRepeatTest, PastAFullTableCausesShareACountAndATakenSlotWritesItsCount) {
    // Each filling cause: three lines written and one left out.
    for (int cause = 0; cause < kCauses; ++cause) {
        const std::string name = Numbered("bank", cause);
        for (int line = 0; line < kLines + 1; ++line) {
            VONA_LOG_WARN("no sound in %s", name.c_str());
        }
    }
    const size_t filled = log_.Lines().size();
    ASSERT_EQ(filled, static_cast<size_t>(kCauses * kLines));
    for (int line = 0; line < 5; ++line) {
        VONA_LOG_WARN("no room for %s", "one more cause");
    }
    for (int line = 0; line < 3; ++line) {
        VONA_LOG_ERROR("nor for %s", "another");
    }
    Advance(kWindow);
    VONA_LOG_ERROR("a new fault");
    VONA_LOG_ERROR("nor for %s", "another");
    Log::Flush();
    const std::vector<std::string> lines = log_.Lines();
    const std::vector<std::string> after(lines.begin() + static_cast<std::ptrdiff_t>(filled),
                                         lines.begin() + static_cast<std::ptrdiff_t>(filled) + 9);
    const std::vector<std::string> expected = {
        "[vona][!warn!]no room for one more cause\n",
        "[vona][!warn!]no room for one more cause\n",
        "[vona][!warn!]no room for one more cause\n",
        "[vona][!warn!]no room for one more cause\n",
        "[vona][!!error!!]nor for another\n",
        "[vona][!warn!]1 more like this left out: no sound in " + Numbered("bank", 0) + "\n",
        "[vona][!!error!!]a new fault\n",
        "[vona][!warn!]1 more like this left out: no sound in " + Numbered("bank", 1) + "\n",
        "[vona][!!error!!]nor for another\n",
    };
    EXPECT_EQ(after, expected);
    for (int cause = 0; cause < kCauses; ++cause) {
        const Tally tally = TallyOf(lines, "[vona][!warn!]", "no sound in " + Numbered("bank", cause));
        EXPECT_EQ(tally.written, static_cast<size_t>(kLines)) << cause;
        EXPECT_EQ(tally.leftOut, 1) << cause;
    }
    // The counts of the faults still in the table and the one shared.
    EXPECT_EQ(lines.size(), filled + expected.size() + (kCauses - 2) + 1);
    EXPECT_EQ(lines.back(),
              "[vona][!!error!!]3 more lines of 2 other faults left out, the first of the most severe: nor for another\n");
}

// More faults than slots, each met on every pass in the same turn: they
// settle into the table, the rest sharing one window and count. Each fault
// writes a line before it settles, then at most three lines and a count in
// each window its slot, or the shared one, begins; every line is written or
// counted.
TEST_F(LogRepeatTest, FaultsComingInTurnPastTheTableStayBounded) {
    constexpr int kFaults = 100;
    constexpr int kSlowPasses = 120;  // one every 100 ms, 12 s of them: two windows
    constexpr int kWindows = 2;
    for (int pass = 0; pass < kSlowPasses; ++pass) {
        for (int fault = 0; fault < kFaults; ++fault) {
            VONA_LOG_WARN("no track in %s", Numbered("sound", fault).c_str());
        }
        Advance(100);
    }
    Log::Flush();
    const std::vector<std::string> lines = log_.Lines();
    EXPECT_LE(lines.size(), static_cast<size_t>(kFaults + (kCauses + 1) * kWindows * (kLines + 1)));
    int64_t accounted = 0;
    int pastBound = 0;  // faults that wrote more lines than they may
    for (int fault = 0; fault < kFaults; ++fault) {
        const Tally tally = TallyOf(lines, "[vona][!warn!]", "no track in " + Numbered("sound", fault));
        pastBound += tally.written > static_cast<size_t>(1 + kWindows * kLines);
        accounted += static_cast<int64_t>(tally.written) + tally.leftOut;
    }
    EXPECT_EQ(pastBound, 0);
    const std::string tag = "[vona][!warn!]";
    for (const std::string& line : lines) {
        if (line.find(kOthersWords) != std::string::npos) {
            accounted += std::stoll(line.substr(tag.size()));
        }
    }
    EXPECT_EQ(accounted, kFaults * kSlowPasses);
}

// A sink that keeps each line with the time on the test clock it came at.
struct TimedLine {
    int64_t ms = 0;
    std::string text;
};

class TimedCapture {
public:
    using Clock = int64_t (*)();
    explicit TimedCapture(Clock clock) : clock_(clock) { Log::SetSink(&TimedCapture::Sink, this); }
    ~TimedCapture() { Log::SetSink(nullptr, nullptr); }
    TimedCapture(const TimedCapture&) = delete;
    TimedCapture& operator=(const TimedCapture&) = delete;
    std::vector<TimedLine> lines;

private:
    // Called under the log's lock.
    static void Sink(const char* line, void* user) {
        auto* self = static_cast<TimedCapture*>(user);
        self->lines.push_back({self->clock_(), line});
    }
    Clock clock_;
};

// The most lines of the first `count` that any span of a window holds.
size_t MostInAnyWindow(const std::vector<TimedLine>& lines, size_t count) {
    size_t most = 0;
    for (size_t from = 0, to = 0; to < count; ++to) {
        while (lines[to].ms - lines[from].ms >= kWindow) ++from;
        most = std::max(most, to - from + 1);
    }
    return most;
}

// Faults coming in turn, one a millisecond for a minute (a damaged bank of
// as many cues each faulting on every pass), more of them than the table
// and the causes it remembers can follow: no 10 s hold more lines than the
// bound, the first of them being the first line of each new fault while
// the new causes' share allows; the faults past it share the count of
// other faults, and every line is written or counted.
TEST_F(LogRepeatTest, AnyNumberOfFaultsInTurnKeepEveryWindowBounded) {
    constexpr int64_t kRunMs = 60'000;
    constexpr size_t kBound = LogRepeatLimit::kLinesInAnyWindow;
    constexpr int kNewLines = LogRepeatLimit::kNewCauseLines;
    for (const int faults : {1'000, 5'000}) {
        SCOPED_TRACE(faults);
        time.store(0);
        TimedCapture log(&Now);
        for (int64_t at = 0; at < kRunMs; ++at) {
            VONA_LOG_WARN("no track in %s", Numbered("sound", static_cast<int>(at % faults)).c_str());
            Advance(1);
        }
        const size_t beforeFlush = log.lines.size();
        Log::Flush();
        const std::vector<TimedLine>& lines = log.lines;

        EXPECT_LE(MostInAnyWindow(lines, beforeFlush), kBound);

        ASSERT_GE(lines.size(), static_cast<size_t>(kNewLines));
        for (int n = 0; n < kNewLines; ++n) {
            EXPECT_EQ(lines[n].text, "[vona][!warn!]no track in " + Numbered("sound", n) + "\n") << n;
        }

        const std::string fault = "[vona][!warn!]no track in ";
        int64_t accounted = 0;
        int64_t othersLeftOut = 0;
        for (const TimedLine& line : lines) {
            if (line.text.starts_with(fault)) {
                ++accounted;
            } else if (line.text.find(kOthersWords) != std::string::npos) {
                othersLeftOut += LeftOutOf(line.text);
            } else {
                EXPECT_NE(line.text.find(" more like this left out: "), std::string::npos) << line.text;
                accounted += LeftOutOf(line.text);
            }
        }
        EXPECT_GT(othersLeftOut, 0);
        EXPECT_EQ(accounted + othersLeftOut, kRunMs);
    }
}

// A damaged bank floods the log with warnings of many causes in turn, one
// a millisecond, and from 5 s on a fault of a kind never met before comes
// once a second: whatever the number of causes, the new error is written,
// a line of its own, within a window of its first time, while no 10 s of
// the log hold more lines than the bound.
TEST_F(LogRepeatTest, ANeverSeenErrorIsWrittenWithinAWindowWhateverFloodsTheLog) {
    constexpr int64_t kRunMs = 30'000;
    constexpr int64_t kErrorFromMs = 5'000;
    constexpr int64_t kErrorEveryMs = 1'000;
    const std::string error = "[vona][!!error!!]cannot open the save folder: permission denied\n";
    for (const int causes : {70, 100, 300, 1'000, 5'000}) {
        SCOPED_TRACE(causes);
        time.store(0);
        TimedCapture log(&Now);
        for (int64_t at = 0; at < kRunMs; ++at) {
            VONA_LOG_WARN("no track in %s", Numbered("sound", static_cast<int>(at % causes)).c_str());
            if (at >= kErrorFromMs && at % kErrorEveryMs == 0) {
                VONA_LOG_ERROR("cannot open the save folder: %s", "permission denied");
            }
            Advance(1);
        }
        const size_t beforeFlush = log.lines.size();
        Log::Flush();
        const std::vector<TimedLine>& lines = log.lines;
        const auto first = std::find_if(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(beforeFlush),
                                         [&error](const TimedLine& line) { return line.text == error; });
        ASSERT_NE(first - lines.begin(), static_cast<std::ptrdiff_t>(beforeFlush)) << "not written before the flush";
        EXPECT_LT(first->ms - kErrorFromMs, kWindow);
        EXPECT_LE(MostInAnyWindow(lines, beforeFlush), static_cast<size_t>(LogRepeatLimit::kLinesInAnyWindow));
    }
}

// New errors, each of a kind never met, one a millisecond: more than any
// window's shares hold. Those past them are counted among the other
// faults, and the count naming the first of them left out is written as
// soon as the share of first sights has room again, within a window of
// it, not at the flush; every line is written or counted, and no window
// holds more lines than the bound.
TEST_F(LogRepeatTest, ANewFaultLeftOutIsNamedWithinAWindow) {
    constexpr int kRunMs = 25'000;
    TimedCapture log(&Now);
    for (int at = 0; at < kRunMs; ++at) {
        VONA_LOG_ERROR("no sound in %s", Numbered("bank", at).c_str());
        Advance(1);
    }
    const size_t beforeFlush = log.lines.size();
    Log::Flush();
    const std::vector<TimedLine>& lines = log.lines;
    EXPECT_LE(MostInAnyWindow(lines, beforeFlush), static_cast<size_t>(LogRepeatLimit::kLinesInAnyWindow));

    const std::string tag = "[vona][!!error!!]";
    std::set<std::string> written;
    int64_t accounted = 0;
    for (const TimedLine& line : lines) {
        if (line.text.find(kOthersWords) != std::string::npos) {
            accounted += LeftOutOf(line.text);
        } else {
            EXPECT_TRUE(written.insert(line.text).second) << line.text;
        }
    }
    EXPECT_EQ(accounted + static_cast<int64_t>(written.size()), kRunMs);

    int firstLeftOut = 0;
    while (firstLeftOut < kRunMs && written.contains(tag + "no sound in " + Numbered("bank", firstLeftOut) + "\n")) {
        ++firstLeftOut;
    }
    ASSERT_LT(firstLeftOut, kRunMs);
    const std::string named = kOthersWords + std::string("no sound in ") + Numbered("bank", firstLeftOut) + "\n";
    const auto count = std::find_if(lines.begin(), lines.end(),
                                    [&named](const TimedLine& line) { return line.text.ends_with(named); });
    ASSERT_NE(count, lines.end()) << "never named";
    EXPECT_LT(count - lines.begin(), static_cast<std::ptrdiff_t>(beforeFlush)) << "named only at the flush";
    EXPECT_LE(count->ms - firstLeftOut, kWindow);
    EXPECT_TRUE(count->text.starts_with(tag)) << count->text;
    const std::string causes =
        " more lines of more than " + std::to_string(LogRepeatLimit::kOtherCausesCounted) + " other faults left out";
    EXPECT_NE(count->text.find(causes), std::string::npos) << count->text;
}

// A new sink (each test's capture, the engine's start) starts every cause
// afresh; the counts still owed go to the sink being replaced.
TEST_F(LogRepeatTest, ANewSinkStartsAfreshAndTheOldOneGetsItsCounts) {
    std::vector<std::string> first;
    {
        LogCapture capture;
        for (int line = 0; line < 5; ++line) {
            VONA_LOG_WARN("voice overflow");
        }
        LogCapture second;
        for (int line = 0; line < 5; ++line) {
            VONA_LOG_WARN("voice overflow");
        }
        first = capture.Lines();
        EXPECT_EQ(second.Lines().size(), 3u);
    }
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first.back(), "[vona][!warn!]2 more like this left out: voice overflow\n");
}

// Threads writing one fault together: three lines are written, and the
// count holds every other line, none lost or counted twice.
TEST_F(LogRepeatTest, ThreadsWritingOneFaultAreCountedExactly) {
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kLinesEach; ++i) {
                VONA_LOG_WARN("voice overflow on pass %d", i);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    Log::Flush();
    const std::vector<std::string> lines = log_.Lines();
    ASSERT_EQ(lines.size(), 4u);
    const std::string count =
        std::to_string(kThreads * kLinesEach - LogRepeatLimit::kLinesPerWindow) + " more like this left out: voice overflow";
    EXPECT_EQ(lines[3].rfind("[vona][!warn!]" + count, 0), 0u) << lines[3];
}

}  // namespace
