#pragma once

#include "engine/actions/ActionInstant.h"

namespace cocos2d {

// Removes the target from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override { return create(); }

protected:
    void execute() override;
};

}  // namespace cocos2d
