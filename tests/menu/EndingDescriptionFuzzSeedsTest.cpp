// The seed corpus of the gallery's ending description fuzz target, built
// in code (tests/support/FuzzCorpus.h): with MERIDIAN_WRITE_CORPUS=1 it is
// written, otherwise each stored seed must match what is built here. An
// input is the ending's number in the gallery, then the ending text file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/tables/StaticTables.h"
#include "tests/support/FuzzSeeds.h"

namespace descriptionseeds {

using Bytes = std::vector<uint8_t>;

// The ending text file with the descriptions given from the first ending's
// line on; every other line is a title.
Bytes endingFile(const std::vector<std::string>& descriptions, const std::string& lineEnd = "\n") {
    const int first = endingTable[0].textLine;
    std::string file;
    for (int line = 0; line < first + static_cast<int>(descriptions.size()); ++line) {
        file += line < first ? "Title " + std::to_string(line) : descriptions[static_cast<size_t>(line - first)];
        file += lineEnd;
    }
    return Bytes(file.begin(), file.end());
}

Bytes seed(uint8_t ending, const Bytes& file) { return fuzzcorpus::joined({ending}, file); }

TEST(EndingDescriptionFuzzSeedsTest, Descriptions) {
    const std::vector<std::string> descriptions = {
        "The crew came home\\to a quiet harbour.",
        "A last look back\\",                                // a break at the very end
        "Over the hills\\\\and far away\\\\\\",              // empty lines between
        "\xC3\x28 not text \xFF\\\xE2\x82",                   // bytes that are no UTF-8
        "",
        "\\",
        std::string(300, 'W') + "\\" + std::string(300, 'i'),
    };
    fuzzcorpus::expectSeeds("menu", "EndingDescriptionFuzz",
                            {{"two_lines", seed(0, endingFile(descriptions))},
                             {"break_at_the_end", seed(1, endingFile(descriptions))},
                             {"empty_lines_between", seed(2, endingFile(descriptions, "\r\n"))},
                             {"not_text", seed(3, endingFile(descriptions))},
                             {"long_lines", seed(6, endingFile(descriptions))},
                             {"file_cut_before_the_ending", seed(18, endingFile({"only the first"}))}});
}

}  // namespace descriptionseeds
