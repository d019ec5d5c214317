// The gallery's sound test: the 65 tracks of soundTestTrackTable. Choosing a
// track starts its music through the sound port and shows it as playing:
// character 8 plays its active loop, a now-playing text gains a dot every
// 0.8 s and the title runs as a ticker; the page goes idle again when the
// music ends or on cancel (which stops the music). Cancel while idle and the
// back tile report 4.
#pragma once

#include "menu/gallery/GalleryListPage.h"
#include "menu/gallery/SoundTestPlayback.h"

namespace cocos2d {
class Label;
}

namespace nsMenu {
class CharaAnime;
}

class GalleryNodeSoundTop : public GalleryListPage {
public:
    static GalleryNodeSoundTop* create();
    bool init() override;

    void onInput(nsMenu::nsInput::EventType type, int id) override;
    // Scheduled only while a track is shown as playing.
    void update(float dt) override;

    // The playing display for row i, and the idle display.
    void showPlaying(int row);
    void showIdle();
    bool isPlaying() const { return playback.playing; }

    nsMenu::CharaAnime* figure = nullptr;
    cocos2d::Label* playingLabel = nullptr;
    cocos2d::Label* tickerLabel = nullptr;
    cocos2d::ui::ScrollView* tickerView = nullptr;
    SoundTestPlayback playback;

protected:
    ListStyle listStyle() const override;
    std::vector<Row> listRows() const override;
    void onRowChosen(int row) override;
    std::string helpText() const override;
    void buildPage() override;

private:
    void buildPlayerPanel();
    // "     " + the now-playing text + dotCount dots.
    void showPlayingText();
};
