#pragma once

// A vertical scroll view over a text whose lines are all one height (a
// wrapped label) that shows only the lines wholly inside it: its clip
// narrows to the whole lines in view, so that the view's top and bottom
// edges never cut a line in two, at rest or while the text scrolls. Its
// scroll range, dragging and content are a scroll view's; a view without
// lines set clips to its whole rectangle.

#include "engine/ui/ScrollView.h"

class LineScrollView : public cocos2d::ui::ScrollView {
public:
    static LineScrollView* create();

    // The text's lines: their height, and the top edge of the first in the
    // inner container's points (y up). A height of 0 or less: no lines.
    void setLines(float lineHeight, float firstLineTop);

    // The part of the view (its own points, y up) that the whole lines in
    // view take; empty when no line is wholly in view, the whole view when
    // no lines are set.
    cocos2d::Rect wholeLinesShown() const;

    void visit(cocos2d::Renderer* renderer, const cocos2d::AffineTransform& parentTransform) override;
    using Node::visit;

private:
    LineScrollView() = default;

    float _lineHeight = 0.0f;
    float _firstLineTop = 0.0f;
};
