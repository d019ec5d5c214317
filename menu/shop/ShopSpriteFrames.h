// The shop's own sprite frames under "shop/": party and price frames, the
// count page's digit wheels, the soft-key window pieces and the party
// cells' arrows.
#pragma once

namespace nsShop {

// The number of "shop/" frames.
inline constexpr int kShopSpriteFrameCount = 19;

// Puts the nineteen frames into the sprite-frame cache. A second call adds
// nothing and reads no picture again; a picture that cannot be read leaves
// its frames out (the pages then build without them).
void registerShopSpriteFrames();

}  // namespace nsShop
