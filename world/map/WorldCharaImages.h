// The world's character pictures: 11 lists of sprite frames and their 11
// palette versions (list k + 11), cut from the common and the world's own
// pictures. frameAt looks a cell up with its range checked.
#pragma once

#include <vector>

namespace cocos2d {
class SpriteFrame;
class Texture2D;
}  // namespace cocos2d

class WorldCharaImages {
public:
    static constexpr int kBaseLists = 11;
    static constexpr int kLists = 2 * kBaseLists;
    // The world's object pictures fill lists 17..21.
    static constexpr int kFirstObjectList = 17;
    static constexpr int kMaxObjectPictures = kLists - kFirstObjectList;
    // The list of text pictures and the list of banners it shows.
    static constexpr int kTextList = 5;
    static constexpr int kBannerList = 10;

    WorldCharaImages() = default;
    WorldCharaImages(const WorldCharaImages&) = delete;
    WorldCharaImages& operator=(const WorldCharaImages&) = delete;
    ~WorldCharaImages() { release(); }

    // The pictures of world (its index) with objectPictureCount pictures of
    // its own (at most kMaxObjectPictures are looked for).
    void load(int world, int objectPictureCount);
    void release();
    // Entry col + 8 x row of list + 11 when it has frames and baseOnly is
    // false, else of list; null when the lists are empty, the cell is
    // outside the list, or the list is the text list.
    cocos2d::SpriteFrame* frameAt(int list, int col, int row, bool baseOnly) const;
    // The banner a cell of the text list shows instead (0..6), or -1.
    static int bannerAt(int col, int row);
    // Cuts texture into cell x cell frames, row by row (retained).
    void slice(int list, cocos2d::Texture2D* texture, int cell);
    int frameCount(int list) const { return list >= 0 && list < kLists ? static_cast<int>(lists[list].size()) : 0; }

    std::vector<cocos2d::SpriteFrame*> lists[kLists];
};
