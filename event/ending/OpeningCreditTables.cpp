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
// The team that made the game: each page names a role on a small line and
// the people on the large lines below it (an empty line keeps its row).
const char* const kLineTexts[kPages][kMaxLines] = {
    {"DIRECTION", "   MAREN OAKES", "   TOBIN REYES", "SCENARIO", "   NADIA FENWICK", "   ILKA SORENSEN",
     "   HUGO BRANDT", ""},
    {"PROGRAMMING", "   TOBIN REYES", "   ILKA SORENSEN", "FIELD AND BATTLE", "   RUFUS NG", "   ADA KEMBLE", "", ""},
    {"PICTURES", "   PETRA LIND", "   JOSS AMARI", "MAPS", "   HUGO BRANDT", "   LENA MARSH", "", "   OLIVE PRATT"},
    {"MUSIC AND SOUND", "   CAL WHITFIELD", "   DEV MORAN", "", "", "", "", ""},
    {"TESTING", "   RUFUS NG", "   OLIVE PRATT", "   EDWIN SHAW", "", "", "", ""},
};

}  // namespace openingcredits
