#include "tools/demodata/DemoLicencePages.h"

#include <cstddef>
#include <string_view>

#include "app/intro/LicenseScene.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoLicenceReflow.h"

namespace fs = std::filesystem;

namespace {

// A cut goes to the nearest paragraph start when that lies no further from
// the cut's share than a part's bytes divided by this; otherwise to the
// nearest line start.
constexpr size_t kParagraphReachDivisor = 4;
// Follows the name of a common licence this system does not install in the
// list of the licences a text names.
constexpr std::string_view kNotInstalledMark = " (not installed)";

// The byte offset of each line's first byte.
std::vector<size_t> lineStarts(const std::string& body) {
    std::vector<size_t> starts;
    size_t at = 0;
    while (at < body.size()) {
        starts.push_back(at);
        const size_t end = body.find('\n', at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return starts;
}

// Holds nothing but spaces and control characters (a form feed stands
// alone on the line between two parts of the GNU licences).
bool isBlank(const std::string& body, size_t begin, size_t end) {
    for (size_t at = begin; at < end; ++at) {
        if (static_cast<unsigned char>(body[at]) > ' ') return false;
    }
    return true;
}

size_t distance(size_t a, size_t b) { return a > b ? a - b : b - a; }

// The text's parts, cut at line starts as DemoLicencePages.h describes.
std::vector<std::string> cutText(const std::string& body, size_t parts) {
    const std::vector<size_t> starts = lineStarts(body);
    auto lineEnd = [&](size_t line) { return line + 1 < starts.size() ? starts[line + 1] : body.size(); };
    auto opensParagraph = [&](size_t line) {
        return line > 0 && isBlank(body, starts[line - 1], lineEnd(line - 1)) && !isBlank(body, starts[line], lineEnd(line));
    };
    std::vector<size_t> cuts{0};  // the first line of each part
    for (size_t k = 1; k < parts; ++k) {
        const size_t share = body.size() * k / parts;
        // Every part keeps at least one line.
        const size_t first = cuts.back() + 1;
        const size_t last = starts.size() - (parts - k);
        size_t nearestLine = first;
        size_t nearestParagraph = std::string::npos;
        for (size_t line = first; line <= last; ++line) {
            const size_t away = distance(starts[line], share);
            if (away < distance(starts[nearestLine], share)) nearestLine = line;
            if (opensParagraph(line) &&
                (nearestParagraph == std::string::npos || away < distance(starts[nearestParagraph], share))) {
                nearestParagraph = line;
            }
        }
        const size_t reach = body.size() / parts / kParagraphReachDivisor;
        const bool paragraphNear =
            nearestParagraph != std::string::npos && distance(starts[nearestParagraph], share) <= reach;
        cuts.push_back(paragraphNear ? nearestParagraph : nearestLine);
    }
    std::vector<std::string> cut;
    for (size_t k = 0; k < parts; ++k) {
        const size_t begin = starts[cuts[k]];
        const size_t end = k + 1 < parts ? starts[cuts[k + 1]] : body.size();
        cut.push_back(body.substr(begin, end - begin));
    }
    return cut;
}

// The pages each text (by its body as the pages show it) gets, or an empty
// list with error set.
std::vector<size_t> pagesPerText(const std::vector<std::string>& bodies, size_t pageCount, std::string* error) {
    if (bodies.size() > pageCount) {
        if (error != nullptr) {
            *error = std::to_string(bodies.size()) + " licence texts do not fit on " + std::to_string(pageCount) +
                     " pages: a text begins a page";
        }
        return {};
    }
    std::vector<size_t> lines;
    for (const std::string& body : bodies) lines.push_back(lineStarts(body).size());
    std::vector<size_t> pages(bodies.size(), 1);
    for (size_t given = bodies.size(); given < pageCount; ++given) {
        // The longest pages: the most bytes a page, compared without
        // dividing (a / b > c / d as a * d > c * b).
        size_t longest = std::string::npos;
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (pages[i] >= lines[i]) continue;
            if (longest == std::string::npos || bodies[i].size() * pages[longest] > bodies[longest].size() * pages[i]) {
                longest = i;
            }
        }
        if (longest == std::string::npos) {
            if (error != nullptr) {
                *error = "the licence texts have fewer lines than the " + std::to_string(pageCount) +
                         " pages: no page would be without text";
            }
            return {};
        }
        ++pages[longest];
    }
    return pages;
}

std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string line;
    for (const std::string& item : items) line += (line.empty() ? "" : separator) + item;
    return line;
}

}  // namespace

bool fitDemoLicencePages(const std::vector<DemoLicenceText>& texts, int pageCount, std::vector<std::string>& pages,
                         std::string* error) {
    pages.clear();
    std::vector<std::string> bodies;
    for (const DemoLicenceText& text : texts) bodies.push_back(reflowLicenceText(text.body));
    const std::vector<size_t> counts = pagesPerText(bodies, pageCount > 0 ? static_cast<size_t>(pageCount) : 0, error);
    if (counts.empty()) {
        if (texts.empty() && error != nullptr) *error = "no licence texts for the licence pages";
        return false;
    }
    // Each text's first page, counted from 1 as the screens count them.
    std::vector<size_t> firstPage;
    for (size_t i = 0, page = 1; i < texts.size(); page += counts[i], ++i) firstPage.push_back(page);
    auto pageOf = [&](size_t text) { return texts[text].title + " (page " + std::to_string(firstPage[text]) + ")"; };

    for (size_t i = 0; i < texts.size(); ++i) {
        const DemoLicenceText& text = texts[i];
        const std::string title = text.commonLicence ? text.title + ", the full licence text" : text.title;
        const std::vector<std::string> parts = cutText(bodies[i], counts[i]);
        for (size_t k = 0; k < parts.size(); ++k) {
            std::string head = title;
            if (parts.size() > 1) head += ", part " + std::to_string(k + 1) + " of " + std::to_string(parts.size());
            head += "\n";
            if (k == 0) {
                head += "From " + joined(text.files, ", ") + "\n";
                std::vector<std::string> named;
                for (const size_t other : text.names) named.push_back(pageOf(other));
                for (const std::string& absent : text.namesNotInstalled) {
                    named.push_back(absent + std::string(kNotInstalledMark));
                }
                if (!named.empty()) head += "The full texts of the licences it names: " + joined(named, ", ") + "\n";
                for (const std::string& absent : text.namesNotInstalled) {
                    head += "The text of " + absent + " is not installed on this system: " + commonLicencePath(absent) +
                            "\n";
                }
                std::vector<std::string> namers;
                for (size_t other = 0; other < texts.size(); ++other) {
                    for (const size_t name : texts[other].names) {
                        if (name == i) namers.push_back(pageOf(other));
                    }
                }
                if (text.commonLicence && !namers.empty()) head += "Named by: " + joined(namers, ", ") + "\n";
            }
            pages.push_back(head + "\n" + parts[k]);
        }
    }
    return true;
}

bool writeDemoLicencePages(const fs::path& root, const fs::path& systemRoot, std::span<const DemoLicenceSource> sources,
                           int pageCount, std::string* error) {
    std::vector<DemoLicenceText> texts;
    if (!readDemoLicenceTexts(systemRoot, sources, texts, error)) return false;
    std::vector<std::string> pages;
    if (!fitDemoLicencePages(texts, pageCount, pages, error)) return false;
    for (size_t n = 0; n < pages.size(); ++n) {
        if (!writeDemoText(root / licenseFileName(static_cast<int>(n)), pages[n], error)) return false;
    }
    return true;
}
