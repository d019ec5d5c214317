// The stat a capsule item raises, shown in the members' status rows in place
// of their HP and MP while such an item has the focus or is being used.
#pragma once

#include <cstdint>

namespace cocos2d {
class Node;
}

class CommonData;

namespace nsItemUse {

// rows: the node whose i-th child is front member i's status row (with its
// "hp" and "mp" children). For a capsule item each row hides HP and MP and
// shows a "capsule" child with the stat's name, the separator and the
// member's current value ("★★" at its cap); for any other item the rows
// show HP and MP again. Rows past the front members are left alone.
void showCapsulePreview(cocos2d::Node* rows, CommonData& common, int32_t id, bool classic);

}  // namespace nsItemUse
