// The talk availability rule tables, one per object group, each indexed by
// the current map (several rows may share a map). The row and test builders
// and the meaning of a row are in TalkRules.h.
#include "core/map/Work12000.h"
#include "field/logic/TalkRules.h"

#include <cstddef>

namespace talkrule {

namespace {

// Zero carries no flag bits, so a row written with kPass gets its whole meaning from its positions
// and tests. Rows that restrict positions name kOnly or kAllBut in its place.
constexpr uint8_t kPass = 0;
// This is a flag bit and not a plain alternative to kPass: rows for maps 119 and 236 join it with
// kOnly, and rows for maps 198 and 423 join it with kAllBut. Its value in TalkRules.h must
// therefore not overlap those two, or the joined rows would lose a distinction.
constexpr uint8_t kFail = kFailWhile;
using namespace talkrule::talkruletablesplaces;  // the places of this file, in core/map/

// Group A (run classes 0-2 and character 121), by map.
constexpr Row kGroupARows[] = {
    row(280, kPass, {}),
    row(539, kPass, {}),
    row(423, kPass, {}, {storyClear(87, 0x20)}),
};

// The idle group (objects not run, and class 5), by map.
constexpr Row kIdleRows[] = {
    row(31, kPass, {}), row(221, kPass, {}), row(339, kPass, {}), row(340, kPass, {}), row(341, kPass, {}),
    row(342, kPass, {}), row(355, kPass, {}), row(378, kPass, {}), row(379, kPass, {}), row(390, kPass, {}),
    row(391, kPass, {}), row(424, kPass, {}), row(426, kPass, {}), row(469, kPass, {}),
    row(33, kOnly, {482, 485, 522, 632, 635, 643}),
    row(34, kOnly, {388, 391, 394, 397, 415}),
    row(35, kOnly, {904, 921, 953, 970}),
    row(36, kOnly, {1363, 1398, 1476, 1508}),
    row(39, kOnly, {591, 597, 616}),
    row(71, kPass, {3471}, {storySet(402, 0x08)}),
    row(72, kFail, {}, {charaIs(62)}),
    row(635, kFail, {}, {charaIs(62)}),
    row(131, kOnly, {4947, 5032}),
    row(142, kOnly, {1207, 1210, 1212, 1215}),
    row(144, kOnly, {1069, 1074, 1103, 1108, 1212, 1217}),
    row(173, kOnly, {921, 924}),
    row(202, kOnly, {441, 467, 492, 497, 556, 560, 562, 577, 604}),
    row(223, kOnly, {1226, 1246, 1339, 1355, 1420, 1482}, {storySet(340, 0x01)}),
    row(241, kOnly, {744, 753, 756, 772, 801}),
    row(242, kOnly, {1042, 1217}),
    row(243, kOnly, {1532, 1535, 1537, 1541, 1546, 1550, 1551}),
    row(292, kOnly, {950, 1075}),
    row(304, kOnly, {448, 460}),
    row(315, kOnly, {1006, 1041, 1067, 1278}),
    row(360, kOnly, {1186, 1190}),
    row(360, kOnly, {987, 1083}, {storySet(245, 0x08)}),
    row(361, kOnly, {629, 819}),
    row(362, kOnly, {357, 378, 387, 408}),
    row(401, kOnly,
        {1559, 1562, 1564, 1567, 1657, 1659, 1686, 1694, 1741, 1810, 2110, 2148, 2159, 2171, 2182, 2194},
        {drawWordReach()}),
    row(535, kOnly, {630, 658}),
    row(536, kOnly, {1167, 1179}),
    row(556, kOnly, {666, 671}),
    row(585, kOnly, {1473, 1546}),
    row(627, kOnly, {4882, 4967}),
};

// Class 3, by map.
constexpr Row kClass3Rows[] = {
    row(41, kPass, {}, {storyBelow(413, 7)}),
    // In the ending phase: with variable 11 bit 0 set, pairs fail by their
    // own variable; with it clear, a fixed list fails.
    row(84, kFail, {629, 680}, {endingPhase(), varSet(11, 1), varSet(14, 1)}),
    row(84, kFail, {742, 793}, {endingPhase(), varSet(11, 1), varSet(15, 1)}),
    row(84, kFail, {862, 913}, {endingPhase(), varSet(11, 1), varSet(13, 1)}),
    row(84, kFail, {992, 1028}, {endingPhase(), varSet(11, 1), varSet(16, 1)}),
    row(84, kFail, {613, 618, 680, 723, 728, 793, 848, 853, 913, 976, 981, 1028}, {endingPhase(), varClear(11, 1)}),
    row(230, kPass, {}, {varSet(8, 1)}),
    row(423, kFail, {}, {storySet(87, 0x20), either(charaIsNot(6)), notInParty(6)}),
    row(439, kPass, {}, {storySet(0, 0x04)}),
    row(464, kPass, {}, {either(charaIsNot(3)), storySet(168, 0x40)}),
};

// Class 6, by map.
constexpr Row kClass6Rows[] = {
    row(6, kFail, {}, {approachSeen()}),
};

// Class 4, by map.
constexpr Row kClass4Rows[] = {
    row(5, kPass, {2485, 2542}, {leaderFaces(kUp), leaderXIn(1264, 1567), leaderRowIn(582, 584)}),
    row(8, kFail, {2960, 3046}, {flagAny(66, 0x3F)}),
    row(12, kFail, {1276, 1455}, {varSet(6, 1)}),
    row(41, kPass, {}, {storyBelow(413, 7)}),
    row(57, kFail, {508, 549}, {storySet(414, 0x06)}),
    row(72, kPass, {2422, 2487}, {leaderFaces(kUp)}),
    row(84, kFail, {1079, 1090}, {endingPhase(), varSet(11, 1)}),
    row(131, kPass, {3923, 3985}, {leaderFaces(kUp)}),
    row(135, kFail, {2578, 2589}, {storySet(410, 0x02)}),
    row(157, kFail, {491, 519}, {varSet(9, 1)}),
    row(198, kFail | kAllBut, {1284, 1355}, {varIs(10, 1), varIs(21, 0)}),
    row(212, kFail, {}),
    row(629, kFail, {}),
    row(237, kFail, {1383, 1384}),
    row(256, kFail, {3255, 3258}),
    row(268, kPass, {2352, 2373}, {storyMasked(316, 0x24, 0x04)}),
    row(268, kPass, {2315, 2336}, {storyMasked(316, 0x12, 0x02)}),
    // While story 87 bit 0x20 is set only six positions talk, three of them
    // only with character 6 in the party.
    row(423, kFail | kAllBut, {3156, 3159, 3230, 3785, 3788, 3829}, {storySet(87, 0x20)}),
    row(423, kFail, {3785, 3788, 3829}, {storySet(87, 0x20), notInParty(6)}),
    row(434, kFail, {2169, 2441}, {either(varSet(11, 1)), varSet(12, 1)}),
    row(439, kFail, {2047, 2092}, {storySet(84, 0x01)}),
    row(449, kPass, {1096, 1106, 1166}, {storySet(424, 0x10)}),
    row(464, kPass, {3210, 3419},
        {either(storyIs(0, 73)), either(storyIs(0, 74)), either(storyAtLeast(0, 77)), storySet(216, 0x30)}),
    row(587, kFail, {4581, 4677}, {flagSet(22, 0x41), either(flagSet(18, 0x10)), itemMissing(20505)}),
    // Inside the box or not facing up: (x or not up) and (row or not up).
    row(627, kFail, {3858, 3920},
        {either(leaderXIn(4720, 4815)), leaderNotFacing(kUp), either(leaderRowIn(319, 327)), leaderNotFacing(kUp)}),
};

// Class 7, by map.
constexpr Row kClass7Rows[] = {
    row(21, kFail, {}), row(28, kFail, {}), row(29, kFail, {}), row(112, kFail, {}), row(144, kFail, {}),
    row(147, kFail, {}), row(148, kFail, {}), row(150, kFail, {}), row(161, kFail, {}), row(219, kFail, {}),
    row(221, kFail, {}), row(243, kFail, {}), row(250, kFail, {}), row(267, kFail, {}), row(293, kFail, {}),
    row(298, kFail, {}), row(304, kFail, {}), row(305, kFail, {}), row(313, kFail, {}), row(314, kFail, {}),
    row(322, kFail, {}), row(323, kFail, {}), row(388, kFail, {}), row(394, kFail, {}), row(395, kFail, {}),
    row(412, kFail, {}), row(632, kFail, {}), row(634, kFail, {}), row(638, kFail, {}),
    row(19, kOnly, {2497, 2501, 2506, 2510, 2515, 2519, 2524, 2528, 2533, 2537, 2548}),
    row(24, kPass, {1272, 1565, 1573}, {classFourScan(false)}),
    row(24, kPass, {1280}, {classFourScan(true)}),
    row(53, kPass, {587, 3803}, {varSet(9, 1)}),
    row(71, kFail, {4049, 4050}),
    row(99, kFail, {459, 460}),
    row(109, kFail, {1262, 1292}, {varSet(12, 1)}),
    row(110, kFail, {1384, 1410}, {varSet(10, 1)}),
    row(119, kOnly | kFail, {3780, 3803}, {varSet(15, 1)}),
    row(119, kOnly | kFail, {3899, 3952}, {varSet(16, 1)}),
    row(119, kOnly, {4157, 4161, 4166, 4170, 4175, 4179}),
    row(121, kOnly, {587, 617}, {storySet(160, 0x40), storyClear(169, 0x20)}),
    row(127, kFail, {391}, {varNot(255, 0)}),
    row(129, kFail, {1811, 2011}, {varSet(255, 0x03)}),
    row(131, kFail, {4458, 4504}, {storySet(255, 0x08)}),
    row(131, kFail, {3225, 3280}, {storySet(255, 0x02)}),
    row(140, kPass, {}, {either(leaderFaces(kDown)), either(leaderAt(1047)), either(leaderAt(2410)), leaderAt(2414)}),
    row(141, kFail, {1901, 2029}, {varIs(8, 1)}),
    row(169, kOnly, {1137}, {storyMasked(174, 0x0C, 0x04)}),
    row(198, kFail, {1632, 1665}, {storyAtLeast(0, 27)}),
    row(208, kFail, {761, 824}, {varSet(7, 1)}),
    row(210, kFail, {1218}, {varSet(7, 1)}),
    row(217, kFail, {935, 1022}, {varSet(10, 1)}),
    row(218, kPass, {1033, 1069, 1087, 1126}, {leaderFaces(kUp)}),
    row(223, kOnly, {686, 690, 780, 1035}, {inParty(0), itemHeld(20486)}),
    row(225, kOnly, {644, 682}, {inParty(0), itemHeld(20486)}),
    row(235, kFail, {1314, 1397}, {storySet(0, 0x3F)}),
    row(236, kOnly | kFail, {1414, 1452}, {varNot(11, 0)}),
    row(236, kOnly | kFail, {2430, 2449}, {varNot(13, 0)}),
    row(236, kOnly, {1457, 1577}),
    row(241, kFail, {831, 910}, {varSet(8, 1)}),
    row(242, kOnly, {962, 967, 972, 1028}, {varClear(8, 1)}),
    row(256, kFail, {2971, 2972, 2992}, {varSet(6, 0x01)}),
    row(256, kFail, {2997, 2998}, {varSet(6, 0x02)}),
    row(268, kFail, {2198, 2199}, {varSet(6, 1)}),
    row(302, kFail, {1581, 1582, 1641, 1646}, {storySet(100, 0x02)}),
    row(302, kFail, {1657, 1658, 1717, 1722}, {storySet(100, 0x04)}),
    row(303, kFail, {1323, 1324}, {varSet(9, 1)}),
    row(303, kFail, {1373, 1399}, {varSet(8, 1)}),
    row(303, kFail, {1404, 1405}, {varSet(10, 1)}),
    row(303, kFail, {1488, 1489}, {varSet(11, 1)}),
    row(303, kFail, {1569, 1570}, {varSet(12, 1)}),
    row(303, kFail, {1682, 1683}, {varSet(13, 1)}),
    row(315, kFail, {}, {varNot(8, 0)}),
    row(325, kFail, {}, {varNot(10, 0)}),
    row(331, kPass, {}, {storySet(0, 0x02), storySet(244, 0x40)}),
    row(341, kFail, {}, {varNot(6, 0)}),
    row(371, kPass, {3452, 3532}, {storySet(179, 0x40)}),
    row(406, kFail, {1794, 1850}, {storySet(354, 0x10)}),
    row(406, kFail, {1992, 2048}, {storySet(354, 0x20)}),
    row(430, kFail, {}, {storySet(99, 0x08)}),
    row(464, kFail, {4774, 4782, 4799, 4807}, {storyAtLeast(0, 75)}),
    row(584, kPass, {724, 800}, {either(itemHeld(20507)), flagSet(31, 0x40)}),
    row(584, kPass, {812, 888}, {either(itemHeld(20507)), flagSet(31, 0x80)}),
    row(586, kPass, {454, 508}, {either(itemHeld(20507)), flagSet(27, 0x02)}),
    row(586, kPass, {522, 576}, {either(itemHeld(20507)), flagSet(27, 0x04)}),
    row(617, kFail, {1342, 1343}, {varSet(100, 0x02)}),
    row(620, kFail, {373}, {imageFlagIs(kMap620FlagNumber, 1)}),
    row(621, kFail, {1729, 1730}, {varSet(30, 1)}),
    row(623, kFail, {1508, 1509}, {varSet(100, 0x01)}),
    row(627, kFail, {4393, 4439}, {varSet(100, 0x08)}),
    row(627, kFail, {3093, 3148}, {varSet(100, 0x02)}),
    row(628, kOnly, {2548}),
    row(660, kFail, {346, 347}, {varSet(6, 1)}),
};

// Taking the array by reference lets the compiler deduce N, so the count follows when a row is
// added or removed; a pointer parameter would lose the length. With the three rows of kGroupARows,
// N is 3. C++ has no arrays of length zero, so a group without rows cannot go through here and
// needs the null table that tableOf returns at its end.
template <size_t N>
constexpr Table tableFrom(const Row (&rows)[N]) {
    // The array turns into a pointer to its first row here, so the count has to travel beside it:
    // no end marker closes the tables. The rows stay where they are, in constants that live as
    // long as the program; an array local to a function would leave the pointer dangling.
    return Table{rows, static_cast<int>(N)};
}

}  // namespace

// This is the way out for the tables, which are private to the unnamed namespace. It chooses by
// group alone, and the caller still has to find the rows of its map. A search must not stop at the
// first larger map number, since the rows are not sorted (the idle table goes from 469 back to
// 33), nor at the first match if it wants them all: map 303 has six rows in class 7. The group
// matters as much as the map: 221 is a kPass row for the idle group and a kFail row for class 7.
Table tableOf(Group group) {
    // There is no default case, so compilers that check switches over an enum can report a group
    // that was added without its table. Without a case, such a group would end up with the empty
    // table below.
    switch (group) {
    // The row for map 423 tests story 87 bit 0x20 with storyClear, while the class 3 and class 4
    // tables test the same bit with storySet. A change to that bit's use has to be followed
    // through all three tables.
    case Group::kA: return tableFrom(kGroupARows);
    // Map 360 is split over two rows because the tests belong to a whole row: positions 1186 and
    // 1190 have none, while 987 and 1083 depend on story 245 bit 0x08. Merging them would put that
    // test on all four.
    case Group::kIdle: return tableFrom(kIdleRows);
    // For map 84 the fixed list repeats the second number of each pair (680, 793, 913, 1028) but
    // not the first (629, 742, 862, 992), so the two forms cannot be derived from each other and
    // are edited separately.
    case Group::kClass3: return tableFrom(kClass3Rows);
    // The order of tests matters in this table, since either() ties a test to the one after it. In
    // the row for map 627, a leader facing up at x 4800 and row 400 meets the first pair through x
    // but fails the second, so the tests do not hold; facing left, both pairs hold wherever the
    // leader stands.
    case Group::kClass4: return tableFrom(kClass4Rows);
    // A single row, so N is 1 and only map 6 has a rule for this group.
    case Group::kClass6: return tableFrom(kClass6Rows);
    // Maps 119 and 236 each have kOnly rows with a variable test followed by one without tests.
    // The pointer hands the rows over in written order, so sorting the table would change the
    // sequence a lookup sees.
    case Group::kClass7: return tableFrom(kClass7Rows);
    }
    // An enum class variable can hold a value that matches no case, and running off the end of a
    // function that returns a value is undefined behaviour. A loop bounded by the count of 0 never
    // touches the null pointer; code that reads the first row before checking the count would.
    return Table{nullptr, 0};
}

}  // namespace talkrule
