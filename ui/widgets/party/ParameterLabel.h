#pragma once

// A menu number that compares itself with a reference value: white when
// equal, one colour when larger, another when smaller. Values at or above a
// cap (when one is set) show as two stars.

#include "engine/2d/Node.h"

namespace cocos2d {
class Label;
}

namespace nsMenu {

class ParameterLabel : public cocos2d::Node {
public:
    // cap > 0: values at or above it show as two black stars. Null on failure.
    static ParameterLabel* create(int cap);
    bool init() override;

    // The value shown values are compared with (0 until the page sets it).
    void setReference(int reference) { reference_ = reference; }
    int getReference() const { return reference_; }
    int getCap() const { return cap_; }
    cocos2d::Label* getLabel() const { return label_; }

    // Colours the text by value against the reference, then shows value.
    void setCompared(int value, bool altColours);
    void setValue(int value);

protected:
    explicit ParameterLabel(int cap) : cap_(cap) {}

private:
    int reference_ = 0;
    int cap_ = 0;
    cocos2d::Label* label_ = nullptr;  // a child
};

}  // namespace nsMenu
