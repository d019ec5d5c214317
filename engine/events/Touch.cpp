/*
 * Starts a touch with all its points equal, so its delta begins at zero.
 */
#include "engine/events/Touch.h"

namespace cocos2d {

void Touch::setTouchInfo(int id, const Vec2& point) {
    _id = id;
    _point = point;
    _previousPoint = point;
    _startPoint = point;
}

void Touch::moveTo(const Vec2& point) {
    _previousPoint = _point;
    _point = point;
}

}  // namespace cocos2d
