/*
 * Plays back the amounts of an item use as a timed chain of passes. Each pass is drawn, given its
 * sound and dropped from the vector before a closure carrying the rest is scheduled on the host
 * node. The closure either shows the MP pass or ends the chain through onDone.
 */
#include "menu/pages/ItemUseResults.h"

#include <utility>

#include "engine/2d/Node.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "menu/pages/ItemUseRules.h"
#include "ui/menu/MenuSound.h"

namespace nsItemUse {

namespace {

// Menu sound kinds of a shown pass: the MP chime, and the heal chime of
// every other pass.
constexpr int kUseSoundMp = 7;
constexpr int kUseSoundHeal = 6;
constexpr int kUseHpAndMp = kUseHp | kUseMp;

void showPass(cocos2d::Node* host, std::vector<std::vector<int>> passes, int flags, int firstFlags,
              const DrawPass& draw, const std::function<void()>& onDone) {
    if (passes.empty()) {
        if (onDone) onDone();
        return;
    }
    if (draw) draw(flags, passes.front());
    playMenuSound(flags == kUseMp ? kUseSoundMp : kUseSoundHeal);
    passes.erase(passes.begin());
    // The closure owns the remaining passes and copies of both callbacks, since with a host it
    // runs after this call has returned.
    auto next = [host, passes = std::move(passes), firstFlags, draw, onDone]() mutable {
        if (firstFlags == kUseHpAndMp && !passes.empty()) {
            showPass(host, std::move(passes), kUseMp, firstFlags, draw, onDone);
        } else if (onDone) {
            onDone();
        }
    };
    // Without a host nothing can wait, so the next step runs before this call returns.
    if (host == nullptr) {
        next();
        return;
    }
    host->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kUseResultSeconds),
                                              cocos2d::CallFunc::create(std::move(next)), nullptr));
}

}  // namespace

void showUseResults(cocos2d::Node* host, std::vector<std::vector<int>> passes, int flags, const DrawPass& draw,
                    const std::function<void()>& onDone) {
    showPass(host, std::move(passes), flags, flags, draw, onDone);
}

}  // namespace nsItemUse
