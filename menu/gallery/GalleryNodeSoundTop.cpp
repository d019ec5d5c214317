/*
 * Plays music from a list of tracks and runs a small player panel over the status bar's help
 * window. A chosen row passes through onRowChosen, which starts the music, to showPlaying, which
 * resets playback and schedules update. Each update asks the sound port whether music still runs
 * and lets playback work out the dots, the ticker position and the end. showIdle undoes all this
 * when the page is built, on cancel and at the end of a track. Help text and now-playing text
 * share one place, so showing one empties the other.
 */
#include "menu/gallery/GalleryNodeSoundTop.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "menu/gallery/GalleryPageKit.h"
#include "menu/gallery/SoundTestTracks.h"
#include "sound/game/SoundPort.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/party/CharaAnime.h"

namespace {

// Lines of message file extra.
constexpr int kSoundTestIdleLine = 61;
constexpr int kSoundTestPlayingLine = 70;
// Both the idle help and the now-playing text start with this room for the
// figure.
constexpr const char* kSoundTestIndent = "     ";
// The gallery character shown on the player panel, and its loops.
constexpr int kSoundTestChara = 8;
constexpr int kSoundFigureIdle = 0;
constexpr int kSoundFigureActive = 1;
// Sound-port command 0x10 with music 0 at level 0xFF: stop the music now.
constexpr uint32_t kSoundTestStopMusic = 0x1000FF00;

// The player panel over the status bar's help window (content points).
const cocos2d::Vec2 kSoundFigureAt(18, -330);
const cocos2d::Vec2 kSoundPlayingLabelAt(10, -322);
const cocos2d::Vec2 kSoundTickerAt(148, -312);
const cocos2d::Size kSoundTickerSize(302, 34);
// The title's top-left corner in the ticker: 10 points under the top.
const cocos2d::Vec2 kSoundTickerLabelAt(0, 24);

}  // namespace

GalleryNodeSoundTop* GalleryNodeSoundTop::create() { return cocos2d::createWithInit<GalleryNodeSoundTop>(); }

bool GalleryNodeSoundTop::init() { return MenuNodeBase::init(); }

GalleryListPage::ListStyle GalleryNodeSoundTop::listStyle() const {
    ListStyle style;
    style.helpLine = kSoundTestIdleLine;
    return style;
}

std::string GalleryNodeSoundTop::helpText() const {
    return kSoundTestIndent + galleryText(kGalleryExtraSlot, kSoundTestIdleLine);
}

std::vector<GalleryListPage::Row> GalleryNodeSoundTop::listRows() const {
    std::vector<Row> rows;
    for (const SoundTestTrack& track : soundTestTrackTable) {
        rows.push_back({std::to_string(track.number), galleryText(kGallerySoundTitleSlot, track.titleLine)});
    }
    return rows;
}

// playback is reset first, so a rebuilt page does not start out as playing. The panel is added
// after the list page's own nodes and so draws over them. showIdle comes last because it writes to
// the labels and the figure that buildPlayerPanel makes.
void GalleryNodeSoundTop::buildPage() {
    playback = SoundTestPlayback();
    GalleryListPage::buildPage();
    buildPlayerPanel();
    showIdle();
}

void GalleryNodeSoundTop::buildPlayerPanel() {
    figure = nsMenu::CharaAnime::createGallery(kSoundTestChara);
    if (figure != nullptr) {
        figure->setPosition(kSoundFigureAt);
        content->addChild(figure);
        figure->playGallery(kSoundFigureActive);
    }
    playingLabel = createGalleryLabel(std::string(), kSoundPlayingLabelAt, cocos2d::Vec2(0, 1));
    if (playingLabel != nullptr) content->addChild(playingLabel);
    tickerView = cocos2d::ui::ScrollView::create();
    if (tickerView == nullptr) return;
    // The scroll view serves only as a clipping window. It has no direction, is disabled and has
    // an inner container of its own size, so touches cannot move it and only the x of tickerLabel
    // does.
    tickerView->setDirection(cocos2d::ui::ScrollView::Direction::NONE);
    tickerView->setAnchorPoint(cocos2d::Vec2(0, 1));
    tickerView->setPosition(kSoundTickerAt);
    tickerView->setContentSize(kSoundTickerSize);
    tickerView->setInnerContainerSize(kSoundTickerSize);
    tickerView->setEnabled(false);
    content->addChild(tickerView);
    // Anchored at its left edge, so x 0 puts the start of the title at the left of the view and x
    // = -width puts its end there. The wrap test in SoundTestPlayback::update counts on this.
    tickerLabel = createGalleryLabel(std::string(), kSoundTickerLabelAt, cocos2d::Vec2(0, 1));
    if (tickerLabel != nullptr) tickerView->addChild(tickerLabel);
}

void GalleryNodeSoundTop::onInput(nsMenu::nsInput::EventType type, int id) {
    // While a track plays, cancel is used up here: it stops the music and the page stays open. The
    // return keeps the event from GalleryListPage, which gets the next cancel because showIdle has
    // cleared playback.playing.
    if (type == nsMenu::nsInput::EventType::Cancel && playback.playing) {
        playGalleryCursorSound();
        sendSoundPortWord(kSoundTestStopMusic);
        showIdle();
        return;
    }
    GalleryListPage::onInput(type, id);
}

// A row may be chosen while another track plays; showPlaying then starts the dots, the ticker and
// the count of first updates over for the new one.
void GalleryNodeSoundTop::onRowChosen(int row) {
    if (row < 0 || row >= kSoundTestTrackCount) return;
    purgeSoundFiles();
    playPortMusicDirect(soundTestTrackTable[row].music);
    showPlaying(row);
}

void GalleryNodeSoundTop::showPlaying(int row) {
    if (statusBar != nullptr) statusBar->setMessage(std::string(), false);
    // Must come before showPlayingText, which reads dotCount; after start it is 0 and the text has
    // no dots.
    playback.start();
    showPlayingText();
    if (figure != nullptr) figure->playGallery(kSoundFigureActive);
    if (tickerLabel != nullptr) {
        // Checked again because showPlaying is public and can be called without the range test of
        // onRowChosen. An unknown row gives an empty title.
        const bool known = row >= 0 && row < kSoundTestTrackCount;
        tickerLabel->setString(known ? galleryText(kGallerySoundTitleSlot, soundTestTrackTable[row].titleLine)
                                     : std::string());
        // Matches the tickerX that start has just set. Without it the new title would stay where
        // the last one had run to until the next update.
        tickerLabel->setPositionX(0.0f);
    }
    scheduleUpdate();
}

void GalleryNodeSoundTop::showIdle() {
    unscheduleUpdate();
    if (statusBar != nullptr) statusBar->setMessage(helpText(), false);
    if (playingLabel != nullptr) playingLabel->setString(std::string());
    if (figure != nullptr) figure->playGallery(kSoundFigureIdle);
    if (tickerLabel != nullptr) tickerLabel->setString(std::string());
    playback.stop();
}

void GalleryNodeSoundTop::showPlayingText() {
    if (playingLabel == nullptr) return;
    std::string text = kSoundTestIndent + galleryText(kGalleryExtraSlot, kSoundTestPlayingLine);
    text.append(static_cast<size_t>(playback.dotCount), '.');
    playingLabel->setString(text);
}

void GalleryNodeSoundTop::update(float dt) {
    if (!playback.playing) return;
    const SoundPort* port = soundPort();
    // Both signs are needed: a port whose current music is 0 counts as silent whatever
    // isPortMusicPlaying says, and so does a missing port.
    const bool musicPlaying = isPortMusicPlaying() && port != nullptr && port->soundPortState.currentMusic != 0;
    const float titleWidth = tickerLabel != nullptr ? tickerLabel->getContentSize().width : 0.0f;
    const SoundTestPlayback::Step step = playback.update(dt, musicPlaying, kSoundTickerSize.width, titleWidth);
    // showIdle has emptied the labels and unscheduled update, so the dots and the ticker must not
    // be touched after it.
    if (step.ended) {
        showIdle();
        return;
    }
    if (step.dotsChanged) {
        if (statusBar != nullptr) statusBar->setMessage(std::string(), false);
        showPlayingText();
    }
    if (tickerLabel != nullptr) tickerLabel->setPositionX(playback.tickerX);
}
