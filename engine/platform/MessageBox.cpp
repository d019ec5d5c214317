#include "engine/platform/MessageBox.h"

#include "engine/base/LogText.h"

#include <cstdio>
#include <string>

namespace cocos2d {

namespace {

NativeMessageBoxHandler gHandler = nullptr;

// Characters a line of a native box holds: the box of a message with a long
// path then stays well inside a 1280-pixel screen.
constexpr size_t kMessageBoxLineWidth = 72;

// Appends one line of the text (no line break in it), wrapped.
void wrapLine(const std::string& line, size_t width, std::string& out) {
    size_t start = 0;
    while (line.size() - start > width) {
        size_t cut = line.rfind(' ', start + width);
        if (cut == std::string::npos || cut <= start) {
            out.append(line, start, width);  // one word longer than a line
            start += width;
        } else {
            size_t end = cut;
            while (end > start && line[end - 1] == ' ') --end;
            out.append(line, start, end - start);
            start = cut + 1;
            while (start < line.size() && line[start] == ' ') ++start;
        }
        out += '\n';
    }
    out.append(line, start, std::string::npos);
}

}  // namespace

std::string wrapMessageText(const std::string& text, size_t width) {
    if (width == 0) return text;
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        wrapLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start), width, out);
        if (end == std::string::npos) return out;
        out += '\n';
        start = end + 1;
    }
}

void setNativeMessageBoxHandler(NativeMessageBoxHandler handler) { gHandler = handler; }

void MessageBox(const char* msg, const char* title) {
    std::fprintf(stderr, "%s: %s\n", escapeLogText(title != nullptr ? title : "").c_str(),
                 escapeLogText(msg != nullptr ? msg : "").c_str());
    std::fflush(stderr);
    if (gHandler != nullptr) {
        const std::string wrapped = wrapMessageText(msg != nullptr ? msg : "", kMessageBoxLineWidth);
        gHandler(wrapped.c_str(), title != nullptr ? title : "");
    }
}

}  // namespace cocos2d
