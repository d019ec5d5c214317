#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace cocos2d {

// One touch (or the mouse, id 0), in design points.
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return _id; }
    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _previousPoint; }
    Vec2 getStartLocation() const { return _startPoint; }
    Vec2 getDelta() const { return _point - _previousPoint; }

    // Starts the touch at point.
    void setTouchInfo(int id, const Vec2& point);
    // Moves it; the previous location follows.
    void moveTo(const Vec2& point);

private:
    int _id = 0;
    Vec2 _point;
    Vec2 _previousPoint;
    Vec2 _startPoint;
};

}  // namespace cocos2d
