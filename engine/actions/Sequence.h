#pragma once

// Children run one after another; duration = sum. When one step crosses
// several boundaries, every crossed child finishes, in order, in that step.

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace cocos2d {

class Sequence : public ActionInterval {
public:
    // create(a, b, ..., nullptr): the list ends at the first null.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return createFromList({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    static Sequence* createFromList(std::initializer_list<FiniteTimeAction*> actions);

    bool init(const Vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Vector<FiniteTimeAction*> _actions;
    std::vector<float> _ends;  // end time of each child
    ssize_t _current = 0;
    bool _currentStarted = false;
};

}  // namespace cocos2d
