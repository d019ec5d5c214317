// The status panels of the front party.

#include "core/state/CharaData.h"
#include "engine/2d/Node.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelParts.h"
#include "ui/widgets/party/PartyQueries.h"

using cocos2d::Node;
using cocos2d::Vec2;

namespace {

// This many rows are made whatever the party size; members beyond the third are not shown.
constexpr int kRows = 3;

// Calls fill(row node, character, record) for each filled row of the rows
// made by makeRow, all added to a new node.
template <class MakeRow, class Fill>
Node* buildPartyRows(MakeRow makeRow, Fill fill) {
    // makeRow runs for each row and fill just for those with a valid member, both before this
    // function returns. With two members, rows 0 and 1 are filled and row 2 keeps its bare frame
    // or bar.
    Node* node = Node::create();
    if (node == nullptr) return nullptr;
    const int members = getActivePartyCount();
    for (int i = 0; i < kRows; ++i) {
        Node* row = makeRow(i);
        // One failed row is left out without disturbing the others, because each row's position
        // comes from its index.
        if (row == nullptr) continue;
        node->addChild(row);
        if (i >= members) continue;
        const int c = getPartyMemberAt(i);
        // Guards fill against a member number without a record, so the callbacks can take the
        // record by reference.
        if (const CharaData* chara = charaRecordOf(c)) fill(row, c, *chara);
    }
    return node;
}

}  // namespace

Node* createPartyStatusColumn() {
    return buildPartyRows([](int i) { return createStatusRowFrame(i); },
                          [](Node* row, int c, const CharaData& chara) {
                              addFaceStatus(row, c, chara, nsStatusPanel::charaNameOf(c));
                          });
}

Node* createPartyStatusBars(bool wide) {
    const cocos2d::Rect area = wide ? cocos2d::Rect(120.0f, -35.0f, 180.0f, 93.0f)
                                    : cocos2d::Rect(0.0f, -34.0f, 150.0f, 93.0f);
    // Capturing area by reference is fine because the callbacks are not kept after buildPartyRows
    // returns.
    return buildPartyRows([&area](int i) { return createStatusRowBar(i, area); },
                          [wide](Node* row, int c, const CharaData& chara) {
                              addRowStatus(row, c, chara, nsStatusPanel::charaNameOf(c), wide);
                          });
}

Node* createPartyStatusList() {
    return buildPartyRows([](int i) { return createListStatusBar(i, 0.0f); },
                          [](Node* row, int c, const CharaData& chara) {
                              nsStatusPanel::addShadowText(row, Vec2(67.0f, -10.0f), nsStatusPanel::charaNameOf(c),
                                                           Vec2(0.0f, 1.0f));
                              addRowStatusValues(row, chara);
                              // Lifts the rows from addRowStatusValues by 15: the level goes from
                              // (67, -25) to (167, -10), level with the name, HP from -41 to -26
                              // and MP from -57 to -42.
                              nsStatusPanel::moveStatusRows(row, Vec2(100.0f, 15.0f), Vec2(0.0f, 15.0f));
                          });
}
