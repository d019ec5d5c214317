// Splits the input as the staff roll splits "staffroll.txt" and styles every
// line: no read beyond the input, and every line is a piece of it. The
// input is then the roll's file: read as the roll reads it, it gives the
// same lines, and laid out as the roll lays it out (on a headless engine,
// in a system font) every line that is not empty becomes one label showing
// its styled text. Every 32 bytes of the input also decode as a text-roll
// line of the endings: a character for each byte, the one it stands for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "engine/2d/Node.h"
#include "engine/label/Label.h"
#include "event/ending/StaffRollRules.h"
#include "event/ending/StaffRollScene.h"
#include "event/engine/SpecialEventTextRoll.h"
#include "event/scenes/EndingShared.h"
#include "tests/fuzz/SystemLibraryLeaks.h"
#include "tests/fuzz/event/HeadlessEventEngine.h"
#include "tests/support/FuzzFileSet.h"

namespace {

const std::vector<std::string> kRollFile = {"staffroll.txt"};
constexpr int kSystemFontLanguage = 7;  // the roll's labels in a system font
constexpr uint8_t kRollStop = 27;       // the roll's full stop

// The character a text-roll byte stands for.
char rollCharacter(uint8_t b) {
    if (b == 0 || b == specialevent::kRollBlankTile) return ' ';
    if (b == kRollStop) return '.';
    return static_cast<char>((b + 64) & 0xFF);
}

void checkRollLines(const uint8_t* data, size_t size) {
    for (size_t at = 0; at + ending::kRollLineBytes <= size; at += ending::kRollLineBytes) {
        const std::string line = ending::decodeRollLine(data + at);
        if (line.size() != static_cast<size_t>(ending::kRollLineBytes)) std::abort();
        for (int i = 0; i < ending::kRollLineBytes; ++i) {
            if (line[static_cast<size_t>(i)] != rollCharacter(data[at + static_cast<size_t>(i)])) std::abort();
        }
    }
}

// The roll's labels: one a line that is not empty, in order, with its text.
void checkLayout(const std::vector<std::string>& lines) {
    auto* scene = new StaffRollScene();
    cocos2d::Node* container = cocos2d::Node::create();
    if (container == nullptr) std::abort();
    container->retain();
    scene->layoutRoll(container);
    if (container->getChildren().empty()) std::abort();
    const cocos2d::Node* text = container->getChildren().back();
    size_t next = 0;
    for (const cocos2d::Node* child : text->getChildren()) {
        const auto* label = dynamic_cast<const cocos2d::Label*>(child);
        while (next < lines.size() && lines[next].empty()) ++next;
        if (label == nullptr || next == lines.size()) std::abort();
        if (label->getString() != staffroll::styleLine(lines[next]).text) std::abort();
        ++next;
    }
    while (next < lines.size() && lines[next].empty()) ++next;
    if (next != lines.size()) std::abort();
    container->cleanup();
    container->release();
    scene->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("staffroll-fuzz");
    size_t total = 0;
    const std::vector<std::string> lines = staffroll::splitLines(data, size);
    for (const std::string& line : lines) {
        total += line.size() + 1;
        staffroll::styleLine(line);
    }
    if (total > size) std::abort();
    checkRollLines(data, size);

    folder.write(kRollFile, {{0, fuzzfiles::Bytes(data, data + size)}});
    if (staffroll::loadStaffRoll() != lines) std::abort();
    const int savedLanguage = languageIndex;
    languageIndex = kSystemFontLanguage;
    checkLayout(lines);
    languageIndex = savedLanguage;
    eventfuzz::dropInputDrawing();
    return 0;
}
