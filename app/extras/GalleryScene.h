// The gallery (scene id 14): one gallery page at a time under a banner with
// the page's title, and the gallery music. Pages report their choices
// through their result callbacks; the host turns them into the next page or
// into a result for the scene flow (-1 leave, 0 play the chosen movie,
// 1 watch an ending). An ending watched again plays a game of its own on
// the game-work object: from "Watch again" until the gallery shows again
// (or goes) the player's records are held and the player's game put aside
// (core/save/PlayerRecords.h).
#pragma once

#include "engine/2d/Layer.h"
#include "engine/base/Types.h"

namespace cocos2d {
class Label;
class Node;
class Sprite;
}  // namespace cocos2d

namespace nsMenu {
class MenuNodeBase;
}

class GalleryScene : public cocos2d::Layer {
public:
    // The music of the category page, the movie list and the illustration
    // list, and that of the ending list and an ending's page.
    static constexpr int kGalleryMusic = 62;
    static constexpr int kEndingMusic = 59;

    static GalleryScene* create();
    ~GalleryScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The page of kind with argument (not yet shown), with the banner text
    // and music of the kind; null for a kind outside 0-5 (the banner then
    // empty and the music stopped) or a page that cannot be built (nothing
    // changed).
    nsMenu::MenuNodeBase* createPage(int kind, int argument);
    // Replaces the page shown.
    void setPage(cocos2d::Node* page);
    // The banner sprite with its title label.
    cocos2d::Sprite* createBanner();
    // Acts on result from a page of kind at once (the pages' callbacks run it
    // one frame later).
    void handleResult(int kind, int result);

    cocos2d::Node* currentPage = nullptr;
    cocos2d::Label* bannerLabel = nullptr;
    int currentMusic = kGalleryMusic;  // -1: none
    int currentKind = -1;              // kind of currentPage

private:
    // Stops the music and starts music (none for -1) when it differs from
    // currentMusic.
    void switchMusic(int music);
    void showPage(int kind, int argument);
    // Puts the player's game aside, sets up the visit of ending
    // galleryEndingIndex and reports sceneResult; when no replay starts
    // (the ending has no visit, or the flow did not take the result) the
    // player's game is back at once.
    void watchEndingAgain(int sceneResult);
};
