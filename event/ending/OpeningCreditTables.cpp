#include "event/ending/OpeningCreditTables.h"

namespace openingcredits {

const int kLineCounts[kPages] = {7, 6, 8, 3, 4};
const int kPageTops[kPages] = {47, 54, 40, 75, 68};
const int kLargeLine[kPages][kMaxLines] = {
    {0, 1, 1, 0, 1, 1, 1, 0},
    {0, 1, 1, 0, 1, 1, 0, 0},
    {0, 1, 1, 0, 1, 1, 0, 1},
    {0, 1, 1, 0, 0, 0, 0, 0},
    {0, 1, 1, 1, 0, 0, 0, 0},
};
// The names and role titles are data of the release build; these neutral
// stand-ins keep the layout: small lines carry a role, large lines a name.
const char* const kLineTexts[kPages][kMaxLines] = {
    {"ROLE", "   NAME ONE", "   NAME TWO", "ROLE", "   NAME THREE", "   NAME FOUR", "   NAME FIVE", ""},
    {"ROLE", "   NAME ONE", "   NAME TWO", "ROLE", "   NAME THREE", "   NAME FOUR", "", ""},
    {"ROLE", "   NAME ONE", "   NAME TWO", "ROLE", "   NAME THREE", "   NAME FOUR", "", "   NAME FIVE"},
    {"ROLE", "   NAME ONE", "   NAME TWO", "", "", "", "", ""},
    {"ROLE", "   NAME ONE", "   NAME TWO", "   NAME THREE", "", "", "", ""},
};

}  // namespace openingcredits
