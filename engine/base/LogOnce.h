// Log lines that would repeat (a missing picture asked for on every visit of
// a screen, a folder that cannot be made asked for on every file access) are
// written once per run.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_set>

namespace cocos2d {

// The lines written so far, and the writing of a line the first time.
class LogOnceRecord {
public:
    // Distinct lines a record remembers. Once it holds this many, it writes
    // one note that it is full and no new line after it: a run that keeps
    // making new lines (a number in each) neither grows the record nor
    // floods the log with lines it could no longer tell apart.
    static constexpr size_t kMaxLines = 4096;

    // Writes line (escaped for the terminal, see escapeLogText) and a newline
    // to stderr the first time this record is given this exact line; true
    // when it was written. Safe on any thread.
    bool write(const std::string& line);

private:
    std::mutex _mutex;
    std::unordered_set<std::string> _lines;
    // The note that the record is full has been written.
    bool _fullNoted = false;
};

// Writes through the record in use: the program's own, one for the whole
// run, unless another was set.
bool logOnce(const std::string& line);

// Puts another record in use (a run that starts its log afresh); null gives
// the program's own back. The record set must outlive its use.
void setLogOnceRecord(LogOnceRecord* record);

}  // namespace cocos2d
