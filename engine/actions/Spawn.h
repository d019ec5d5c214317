/*
 * Declares an interval action that holds a list of children and passes start, stop and progress
 * through its own overrides. The factories accept loose arguments, a list or a pair, and every one
 * returns a Spawn pointer.
 */
#pragma once

// Children run together; duration = the longest; shorter ones end early.

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace cocos2d {

class Spawn : public ActionInterval {
public:
    // Naming first separately demands at least one action. The rest are cast to FiniteTimeAction*
    // because an initializer_list needs one element type.
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return createFromList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    static Spawn* createFromList(std::initializer_list<FiniteTimeAction*> actions);

    bool init(const Vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Vector<FiniteTimeAction*> _actions;
    std::vector<char> _finished;
};

}  // namespace cocos2d
