/*
 * Shows each positive gain as a short-lived number beside its row. drawParameterDeltas picks one
 * colour for the whole call, then gives each number its own sequence of moves and waits that ends
 * by removing it. The caller therefore has nothing to clean up and need not keep the vectors after
 * the call.
 */
#include "ui/widgets/party/CharaStatusPanelDeltas.h"

#include "engine/2d/Node.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/transforms/MoveTo.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

using cocos2d::Vec2;

namespace {

// The rise and stay of a number, in steps of 1/60 s: 12, 14, 2 and 28.
constexpr float kRiseTime = 0.2f;
constexpr float kFirstWait = 0.23333333f;
constexpr float kSettleTime = 0.033333335f;
constexpr float kSecondWait = 0.46666667f;

// 0x0C is blue, while 0x06 is green because its 0x02 bit overrules 0x04.
bool isBlueKind(int kind) { return (kind & 0x1C) != 0 && (kind & 0x03) == 0; }

}  // namespace

void drawParameterDeltas(int kind, const std::vector<int>& deltas, cocos2d::Node* parent, int z,
                         const std::vector<int>& rowYs) {
    if (parent == nullptr) return;
    const cocos2d::Color3B colour = isBlueKind(kind) ? cocos2d::Color3B(30, 200, 255) : cocos2d::Color3B(0, 230, 0);
    const size_t count = deltas.size() < rowYs.size() ? deltas.size() : rowYs.size();
    for (size_t i = 0; i < count; ++i) {
        // Skipping keeps the index, so later gains still line up with their own rows.
        if (deltas[i] <= 0) continue;
        cocos2d::Node* number = createOutlinedLabel(intToString(deltas[i]), colour, Vec2(0.5f, 1.0f));
        if (number == nullptr) continue;
        const Vec2 base(32.0f, -static_cast<float>(rowYs[i]));
        parent->addChild(number, z);
        // MoveTo starts from the current position, so this must be set before the action runs. For
        // a row at 60 the number rises from -76 to -58, then settles at -60.
        number->setPosition(base + Vec2(0.0f, -16.0f));
        number->runAction(cocos2d::Sequence::create(
            cocos2d::MoveTo::create(kRiseTime, base + Vec2(0.0f, 2.0f)), cocos2d::DelayTime::create(kFirstWait),
            cocos2d::MoveTo::create(kSettleTime, base), cocos2d::DelayTime::create(kSecondWait),
            cocos2d::RemoveSelf::create(), nullptr));
    }
}

void drawParameterDeltasAt3(int kind, const std::vector<int>& deltas, cocos2d::Node* parent) {
    // The positions are 84 apart, the same pitch as the rows of createStatusRowFrame.
    drawParameterDeltas(kind, deltas, parent, 76, {60, 144, 228});
}
