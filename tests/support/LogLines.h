// Reading what a program or a scene logged: the lines of captured text, and
// the lines written more than once (a refusal is logged once per run).
#pragma once

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// The lines of text, each without its newline (a last line without one is
// kept too).
inline std::vector<std::string> logLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Each line written more than once, with its count.
inline std::map<std::string, int> repeatedLines(const std::vector<std::string>& lines) {
    std::map<std::string, int> counts;
    for (const std::string& line : lines) ++counts[line];
    for (auto it = counts.begin(); it != counts.end();) it = it->second > 1 ? std::next(it) : counts.erase(it);
    return counts;
}

}  // namespace testsupport
