// The demo figures' animation tables. Each kind's cels run facing by
// facing (up, down, left, right), kKindPatterns patterns a facing; in a
// facing, pattern p holds four cels from 4 p, a list that ends with 0xFF
// (or at the next list). The delays, one list per pattern for all facings,
// end with 0.
// A standing pattern shows the facing's standing cel; a stepping pattern
// (walking, running, running on the spot, on stairs) steps standing, left
// foot, standing, right foot, and the pattern after it only ends the list.
#include "tools/demodata/field/DemoFigureKinds.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <vector>

#include "field/objects/FieldPartyFollow.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoFieldFigure.h"

namespace demofield {

namespace {

using KindBytes = std::vector<uint8_t>;

constexpr uint8_t kEndOfCels = 0xFF;
constexpr uint8_t kEndOfDelays = 0;
constexpr int kStepLeft = 1;   // the figure writer's steps of a facing
constexpr int kStepRight = 2;

// How long a kind holds each cel, in field steps (60 a second).
struct KindRhythm {
    uint8_t kind;
    uint8_t standing;  // the standing cel before it is looked up again
    uint8_t walking;   // 0: the kind does not step
    uint8_t running;
};

// Walkers take about four steps a second walking and six running; the
// mite shuffles slower; the chest never steps. Row k of the tables is
// entry k here.
constexpr KindRhythm kKinds[] = {
    {kPellKind, 16, 8, 5},
    {kDovKind, 16, 8, 5},
    {kMiteKind, 16, 12, 8},
    {kChestKind, 16, 0, 0},
};

constexpr bool kindsInRowOrder() {
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (kKinds[i].kind != i) return false;
    }
    return true;
}
static_assert(kindsInRowOrder(), "each kind is the row of its place in kKinds");

constexpr int kStepping[] = {partyfollow::kPatternWalking, partyfollow::kPatternRunning,
                             partyfollow::kPatternRunningOnTheSpot, partyfollow::kPatternStairs};

// The delay of each cel of pattern p, 0 when p does not step.
int stepDelay(const KindRhythm& k, int pattern) {
    if (k.walking == 0) return 0;
    for (int p : kStepping) {
        if (p != pattern) continue;
        return pattern == partyfollow::kPatternWalking || pattern == partyfollow::kPatternStairs ? k.walking : k.running;
    }
    return 0;
}

bool endsAList(const KindRhythm& k, int pattern) { return pattern > 0 && stepDelay(k, pattern - 1) != 0; }

void appendCels(const KindRhythm& k, KindBytes& cels) {
    for (int facing = 0; facing < kFigureFacings; ++facing) {
        const auto cel = [facing](int step) { return static_cast<uint8_t>(kFigureSteps * facing + step); };
        for (int p = 0; p < kKindPatterns; ++p) {
            std::array<uint8_t, kCelsPerPattern> list = {cel(0), kEndOfCels, kEndOfCels, kEndOfCels};
            if (stepDelay(k, p) != 0) list = {cel(0), cel(kStepLeft), cel(0), cel(kStepRight)};
            if (endsAList(k, p)) list.fill(kEndOfCels);
            cels.insert(cels.end(), list.begin(), list.end());
        }
    }
}

void appendDelays(const KindRhythm& k, KindBytes& delays) {
    for (int p = 0; p < kKindPatterns; ++p) {
        const uint8_t step = static_cast<uint8_t>(stepDelay(k, p));
        std::array<uint8_t, kCelsPerPattern> list = {k.standing, kEndOfDelays, kEndOfDelays, kEndOfDelays};
        if (step != 0) list.fill(step);
        if (endsAList(k, p)) list.fill(kEndOfDelays);
        delays.insert(delays.end(), list.begin(), list.end());
    }
}

// A 32-bit count, then count 16-bit offsets (little-endian).
KindBytes offsetTable(const std::vector<size_t>& offsets) {
    KindBytes out;
    const uint32_t count = static_cast<uint32_t>(offsets.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(count >> (8 * i)));
    for (size_t offset : offsets) {
        out.push_back(static_cast<uint8_t>(offset));
        out.push_back(static_cast<uint8_t>(offset >> 8));
    }
    return out;
}

}  // namespace

bool writeDemoFigureKinds(const std::filesystem::path& root, std::string* error) {
    KindBytes cels;
    KindBytes delays;
    // Row k's start; a row's end is the next row's start, so one more.
    std::vector<size_t> celRows;
    std::vector<size_t> delayRows;
    for (const KindRhythm& k : kKinds) {
        celRows.push_back(cels.size());
        delayRows.push_back(delays.size());
        appendCels(k, cels);
        appendDelays(k, delays);
    }
    celRows.push_back(cels.size());
    delayRows.push_back(delays.size());
    const std::filesystem::path common = root / "Game/common";
    return writeDemoBytes(common / "SlotAddressTable.dat", offsetTable(celRows), error) &&
           writeDemoBytes(common / "SlotAddress.bin", cels, error) &&
           writeDemoBytes(common / "IntervalAddressTable.dat", offsetTable(delayRows), error) &&
           writeDemoBytes(common / "IntervalAddress.bin", delays, error);
}

}  // namespace demofield
