#pragma once

#include <string>
#include <vector>

// The message texts of the current language: 77 files under "msg/" of the
// language folder, loaded once at start-up and split into lines. Lookups out
// of range give the empty string; lookups return copies, so any thread may
// read once the store is built.
class MsgData {
public:
    static constexpr int kSlotCount = 77;
    static constexpr int kKindCount = 73;

    // Bounds on what a message file may bring in. A line is one message:
    // even a speech of several window pages with its markup is a few
    // hundred characters (three bytes each in the Asian languages), so a
    // longer line is cut at a character boundary. Scripts number lines with
    // 16 bits, so later lines cannot be asked for and are dropped. A file
    // larger than kMaxFileBytes (room for the bounded lines of thousands of
    // messages) is no message file: it is refused whole, its slot left empty.
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxLines = 0x10000;
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // Builds and loads the process-wide store; false (nothing changes) when it
    // already exists.
    static bool create();

    // Fills the 77 slots from their files.
    void load();
    // The lines of "<language folder><fileName>" (archive first, then disk):
    // split at LF, a CR before the LF dropped, text after the last LF one more
    // line; a file found nowhere gives no lines. Held to the bounds above,
    // with one log line for a file that is cut or refused.
    static std::vector<std::string> readLines(const std::string& fileName);
    static std::vector<std::string> splitLines(const std::string& text);
    // splitLines held to the bounds; what was cut is described in note
    // ("" when nothing was).
    static std::vector<std::string> splitBoundedLines(const std::string& text, std::string& note);

    // "msg/<name>.txt" of a slot, "" outside 0-76.
    static std::string fileNameOfSlot(int slot);
    // The slot a text kind names, -1 outside 0-72.
    static int slotOfKind(int kind);

    std::string getLine(int slot, int line) const;
    // The part after the first comma; the whole line when it holds none.
    std::string getText(int slot, int line) const;
    std::string getLineAt(int slot, int line) const { return getLine(slot, line); }
    std::string getTextAt(int slot, int line) const { return getText(slot, line); }
    std::string getTextOfKind(int kind, int line) const;

    // Number of lines of a slot (0 outside 0-76).
    int lineCount(int slot) const;

private:
    std::vector<std::vector<std::string>> slots_;
};

// The process-wide store; null until MsgData::create.
extern MsgData* msgData;
