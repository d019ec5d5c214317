/*
 * Shows the local and the cloud save summaries in two columns and copies the whole set one way or
 * the other through CloudSave. Requests run one at a time: each is followed by awaitRequest, whose
 * callback reads the status and starts the next step. The two summary tables decide which
 * transfers are offered and what the columns show. The lower part of the screen, buttonArea, is
 * emptied and rebuilt for each step, with at most one input manager at a time. Downloaded entries
 * are gathered in memory and handed over for writing only when the last one has arrived.
 */
#include "app/extras/CloudSaveLoadScene.h"

#include <cstdlib>

#include "app/FrontEndSound.h"
#include "app/extras/CloudSaveSummaryList.h"
#include "app/extras/ExtrasSceneParts.h"
#include "core/MsgData.h"
#include "core/files/TextureLoader.h"
#include "core/save/CloudRequestHandler.h"
#include "core/save/CloudSave.h"
#include "core/save/SealedData.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/transforms/MoveTo.h"
#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "engine/ui/Scale9Sprite.h"
#include "shell/SceneFlow.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/IconButton.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace {

using nsMenu::nsInput::EventType;
using nsMenu::nsInput::KeyEvent;

// While the summary document is loaded, kStatusNoEntry means an empty cloud. For the entries of a
// transfer, any status other than kStatusDone is a failure.
constexpr int kStatusDone = 1;
constexpr int kStatusNoEntry = -4;
constexpr int kStartTextSlot = 65;  // "msg/start.txt"
const char* const kMetaKey = "key.meta";
const cocos2d::Color3B kYellow(255, 255, 0);

void playCursorSound() { playMenuSound(0); }

std::string startText(int line) { return msgData != nullptr ? msgData->getText(kStartTextSlot, line) : std::string(); }

// "cloud/frame": a region of the battle interface picture.
void registerCloudSpriteFrames() {
    // The frame stays in the cache between visits, so the picture is loaded only when the frame is
    // not there.
    if (cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("cloud/frame") != nullptr) return;
    cocos2d::Image image;
    cocos2d::Texture2D* texture = loadTextureWithImage("Extension/battle_interface.png", image);
    if (texture == nullptr) return;
    const SpriteFrameDef def{"frame", texture, cocos2d::Rect(0, 156, 136, 68)};
    registerSpriteFrames(&def, 1, "cloud/");
}

// The focus cursor is one point narrower than the button and raised by one: a button of width 80
// gets a cursor of 79 by 33.
nsMenu::CustomButton* createCloudButton(float width, const std::string& text) {
    cocos2d::Node* focus = createFocusCursor(cocos2d::Size(width - 1, 33));
    if (focus != nullptr) {
        focus->setAnchorPoint(cocos2d::Vec2(0, 0));
        focus->setPosition(cocos2d::Vec2(0, 1));
    }
    return createExtrasBarButton(width, text, cloudFontSize(10, 12), focus);
}

// A savedTime of 0 marks an empty slot; one used slot is enough for the whole table to count as
// having data.
bool tableHasData(const SlotSummary (&table)[kSlotSummaryCount]) {
    for (const SlotSummary& s : table) {
        if (s.savedTime != 0) return true;
    }
    return false;
}

}  // namespace

cocos2d::Scene* CloudSaveLoadScene::createScene() {
    // The layer comes first, so no scene is made when init fails, for example because there is no
    // cloud back end.
    CloudSaveLoadScene* layer = create(getCloudSave());
    if (layer == nullptr) return nullptr;
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (scene != nullptr) scene->addChild(layer);
    return scene;
}

CloudSaveLoadScene* CloudSaveLoadScene::create(CloudSave* backEnd) {
    return cocos2d::createWithInit<CloudSaveLoadScene>(backEnd);
}

bool CloudSaveLoadScene::init(CloudSave* cloud) {
    if (!cocos2d::Layer::init() || cloud == nullptr) return false;
    backEnd = cloud;
    stopMusicNow();
    registerMenuSpriteFrames();
    registerCloudSpriteFrames();
    buildLocalSlotSummaries(localSummaries);
    // Until the summary document arrives, the cloud must count as empty in buildButtonArea.
    for (SlotSummary& s : cloudSummaries) s.clear();

    if (cocos2d::Sprite* background = createMenuBackground()) addChild(background);
    cocos2d::Layer* fit = createFitLayer(menuDesignSize);
    if (fit == nullptr) return false;
    addChild(fit);
    cocos2d::Node* content = cocos2d::Node::create();
    if (content == nullptr) return false;
    content->setContentSize(fit->getContentSize());
    // Puts the origin of content at the top left corner of the fitted area, so y runs downwards in
    // negative numbers: the title at -18 is 18 points below the top edge.
    content->setPosition(cocos2d::Vec2(0, fit->getContentSize().height));
    fit->addChild(content);

    if (cocos2d::Layer* bar = createExtrasTiledBar(cocos2d::Rect(0, 0, 480, 36), "menu/Win1")) content->addChild(bar);
    titleLabel = createShadowLabel(cocos2d::Vec2(240, -18), cloudSaveText(0), cocos2d::Vec2(0.5f, 0.5f), 12);
    if (titleLabel != nullptr) content->addChild(titleLabel);
    for (int i = 0; i < 2; ++i) {
        const float x = 8.0f + 180.0f * static_cast<float>(i);
        if (cocos2d::Node* header = createCloudColumnHeader(cocos2d::Vec2(x, -40), cloudSaveText(5 + i))) {
            content->addChild(header);
        }
        summaryLists[i] = createCloudColumnFrame(cocos2d::Vec2(x, -64));
        // Both lists are required, because later steps fill them without a null check. The labels
        // and the background may be missing.
        if (summaryLists[i] == nullptr) return false;
        content->addChild(summaryLists[i]);
    }
    fillSlotSummaryList(summaryLists[0], localSummaries);
    // This text stays in the cloud column until the sign-in fails or the summary request ends.
    showCloudColumnText(summaryLists[1], cloudSaveText(12));
    buttonArea = cocos2d::Node::create();
    if (buttonArea == nullptr) return false;
    content->addChild(buttonArea);
    // Must stay last: with a player already signed in, this goes straight on to clear and refill
    // buttonArea, and the callbacks write to the lists made above.
    startCloud();
    return true;
}

// Call it after the request has been issued. The handler becomes a child of this layer, and onDone
// is where the caller reads the status and goes on.
void CloudSaveLoadScene::awaitRequest(const std::function<void()>& onDone) {
    if (CloudRequestHandler* handler = CloudRequestHandler::create(backEnd, onDone)) addChild(handler);
}

// Call this once after a load that ended with kStatusDone. The back end hands over a buffer that
// the receiver has to release with free, so the bytes are copied out first. The result is empty
// when there is no data.
std::vector<uint8_t> CloudSaveLoadScene::takeLoadedData() {
    const uint8_t* data = nullptr;
    size_t size = 0;
    backEnd->getLoadedData(data, size);
    std::vector<uint8_t> bytes;
    if (data != nullptr) {
        bytes.assign(data, data + size);
        std::free(const_cast<uint8_t*>(data));
    }
    return bytes;
}

void CloudSaveLoadScene::startCloud() {
    if (backEnd->isSignedIn()) {
        requestCloudMeta();
        return;
    }
    // No manager exists yet on this path, so the lower area stays empty until onSignInFinished
    // builds it.
    state = CloudScreenState::SigningIn;
    backEnd->requestSignIn();
    awaitRequest([this] { onSignInFinished(); });
}

void CloudSaveLoadScene::onSignInFinished() {
    if (backEnd->isSignedIn()) {
        requestCloudMeta();
        return;
    }
    state = CloudScreenState::Unavailable;
    showCloudColumnText(summaryLists[1], cloudSaveText(13));
    // With the state Unavailable this builds no transfer button, just the way back.
    buildButtonArea();
}

void CloudSaveLoadScene::requestCloudMeta() {
    // Set before refreshButtonArea, which in this state puts up the side text and stops short of
    // the buttons.
    state = CloudScreenState::LoadingMeta;
    backEnd->requestLoad(kMetaKey);
    awaitRequest([this] { onCloudMetaLoaded(); });
    refreshButtonArea();
}

void CloudSaveLoadScene::onCloudMetaLoaded() {
    const int status = backEnd->getRequestStatus();
    // No summary document means that nothing has been uploaded yet. The screen is still Ready, so
    // that a first upload can be offered.
    if (status == kStatusNoEntry) {
        state = CloudScreenState::Ready;
        for (SlotSummary& s : cloudSummaries) s.clear();
    } else if (status == kStatusDone) {
        state = CloudScreenState::Ready;
        const std::vector<uint8_t> sealed = takeLoadedData();
        std::vector<uint8_t> plain;
        // A document that cannot be opened leaves the table as init cleared it, and one that opens
        // but cannot be parsed is cleared here, so no half-filled table remains. In both cases the
        // cloud counts as empty and the state stays Ready.
        if (openSealedData(sealed.data(), sealed.size(), plain)) {
            const std::string text(plain.begin(), plain.end());
            if (!slotSummariesFromJson(text, cloudSummaries)) {
                for (SlotSummary& s : cloudSummaries) s.clear();
            }
        }
    } else {
        state = CloudScreenState::Unavailable;
    }
    if (state == CloudScreenState::Unavailable) {
        showCloudColumnText(summaryLists[1], cloudSaveText(13));
    } else {
        fillSlotSummaryList(summaryLists[1], cloudSummaries);
    }
    // The side text is already in place from refreshButtonArea; this adds the buttons and the
    // manager that were held back during loading.
    buildButtonArea();
}

void CloudSaveLoadScene::clearButtonArea() {
    if (areaManager != nullptr) {
        areaManager->deactivate();
        // The manager may be the caller: Cancel in onConfirmationEvent gets here from inside its
        // callback. Removing the children drops the parent's reference, so retain and autorelease
        // keep the object alive until the current frame is over. It is deactivated first so that
        // it takes no further input.
        areaManager->retain();
        areaManager->autorelease();
        areaManager = nullptr;
    }
    // The arrow is a child of buttonArea and goes with it, so the pointer is cleared too.
    confirmArrow = nullptr;
    buttonArea->removeAllChildren();
}

void CloudSaveLoadScene::addSideText(int line) {
    if (cocos2d::Label* label = createCloudSideText(cloudSaveText(line))) buttonArea->addChild(label);
}

void CloudSaveLoadScene::addNoDataLabel(int column) {
    // Column 0 is centred at x 93 and column 1 at 273, the same places the transfer buttons use.
    cocos2d::Label* label = createShadowLabel(cocos2d::Vec2(93.0f + 180.0f * static_cast<float>(column), -265),
                                              cloudSaveText(15), cocos2d::Vec2(0.5f, 1), cloudFontSize(8, 9));
    if (label == nullptr) return;
    label->setColor(kYellow);
    buttonArea->addChild(label);
}

// The keys of states are the ids that callback receives, and focus must be one of them. The
// manager belongs to buttonArea; areaManager only points to it until clearButtonArea.
void CloudSaveLoadScene::addManager(std::unique_ptr<nsStateMachine::StateContainer> states, int focus,
                                    const nsMenu::nsInput::Manager::Callback& callback) {
    areaManager = nsMenu::nsInput::Manager::create();
    if (areaManager == nullptr) return;
    areaManager->setStates(std::move(states));
    areaManager->setFocus(focus);
    areaManager->setCallback(callback);
    buttonArea->addChild(areaManager);
}

void CloudSaveLoadScene::refreshButtonArea() {
    clearButtonArea();
    if (titleLabel != nullptr) titleLabel->setString(cloudSaveText(0));
    addSideText(14);
    if (state != CloudScreenState::LoadingMeta) buildButtonArea();
}

// Expects an area without buttons or manager. There are three outcomes: both sides equal, at least
// one side to copy from, or nothing to offer. State 0 stands for the upload and state 1 for the
// download. With local data and an empty cloud, for example, only the upload button is built,
// column 1 gets the no-data label and the focus is 0.
void CloudSaveLoadScene::buildButtonArea() {
    const bool localHas = tableHasData(localSummaries);
    const bool cloudHas = tableHasData(cloudSummaries);
    bool offer = true;
    int focus = 0;
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    if (localHas && cloudHas && haveSameSavedTimes(localSummaries, cloudSummaries)) {
        std::string text = cloudSaveText(16);
        backslashToNewline(text);
        if (cocos2d::Label* label = createShadowLabel(cocos2d::Vec2(184, -290), text, cocos2d::Vec2(0.5f, 0.5f),
                                                      cloudFontSize(10, 12))) {
            label->setColor(kYellow);
            buttonArea->addChild(label);
        }
        // The manager needs a state to hold the focus even without a button. Deciding on it leaves
        // the screen, because offer is false.
        nsStateMachine::makeState((*states)[0]);
        offer = false;
    } else if (state != CloudScreenState::Unavailable && (localHas || cloudHas)) {
        const bool has[2] = {localHas, cloudHas};
        // A side without data keeps its null entry, so that the index of a button remains its
        // state id.
        std::vector<nsMenu::CustomButton*> buttons(2, nullptr);
        for (int j = 0; j < 2; ++j) {
            if (!has[j]) {
                addNoDataLabel(j);
                continue;
            }
            buttons[j] = createCloudButton(isLatinLanguage() ? 136.0f : 120.0f, cloudSaveText(3 + j));
            if (buttons[j] == nullptr) continue;
            buttons[j]->setPosition(cocos2d::Vec2(93.0f + 180.0f * static_cast<float>(j), -290));
            buttonArea->addChild(buttons[j]);
        }
        nsMenu::linkFocusStates(*states, buttons, 0, KeyEvent::Left, KeyEvent::Right, false);
        for (int j = 0; j < 2; ++j) {
            // A button that could not be built still stands as a state.
            if (has[j] && states->count(j) == 0) nsStateMachine::makeState((*states)[j]);
        }
        // The focus starts on a side that has data, since the other one has no state.
        focus = localHas ? 0 : 1;
    } else {
        if (!localHas) addNoDataLabel(0);
        // When the cloud could not be reached its contents are unknown, so it is not said to be
        // empty.
        if (state != CloudScreenState::Unavailable && !cloudHas) addNoDataLabel(1);
        nsStateMachine::makeState((*states)[0]);
        offer = false;
    }
    if (nsMenu::CustomButton* back = createIconButton("menu/BackFrame", "menu/Return", "menu/ReturnPressed",
                                                            [](cocos2d::Ref*) {
                                                                playCursorSound();
                                                                SceneFlow::advance(-1);
                                                            })) {
        back->setPosition(cocos2d::Vec2(480 - back->getContentSize().width / 2, -290));
        buttonArea->addChild(back);
    }
    // The value of offer is captured with the area it describes, and a rebuilt area brings its
    // own.
    addManager(std::move(states), focus,
               [this, offer](EventType type, int id) { onButtonAreaEvent(type, id, offer); });
}

void CloudSaveLoadScene::onButtonAreaEvent(EventType type, int id, bool offer) {
    switch (type) {
    case EventType::FocusMoved:
        playCursorSound();
        break;
    case EventType::Decide:
        if (id != 0 && id != 1) break;
        playCursorSound();
        if (!offer) {
            SceneFlow::advance(-1);
            break;
        }
        // Put off by a frame because the confirmation removes the buttons and the manager that are
        // still delivering this event.
        runNextFrame(this, [this, id] {
            showTransferConfirmation(id == 0 ? CloudTransfer::Upload : CloudTransfer::Download, false);
        });
        break;
    case EventType::Cancel:
        playCursorSound();
        SceneFlow::advance(-1);
        break;
    default:
        break;
    }
}

// Asks before a transfer overwrites the other side. Button 0 starts it and button 1 goes back to
// the choice. The argument retry is true when the player returns here from the error notice.
void CloudSaveLoadScene::showTransferConfirmation(CloudTransfer direction, bool retry) {
    const bool upload = direction == CloudTransfer::Upload;
    clearButtonArea();
    if (titleLabel != nullptr) titleLabel->setString(cloudSaveText(upload ? 1 : 2));
    addSideText(upload ? 17 : 19);
    if (cocos2d::Label* label = createShadowLabel(cocos2d::Vec2(upload ? 93.0f : 273.0f, -265),
                                                  cloudSaveText(upload ? 18 : 20), cocos2d::Vec2(0.5f, 1),
                                                  cloudFontSize(8, 9))) {
        label->setWidth(160);
        label->setColor(kYellow);
        buttonArea->addChild(label);
    }
    confirmArrow = cocos2d::Sprite::createWithSpriteFrameName("menu/BigYajirushi");
    if (confirmArrow != nullptr) {
        const cocos2d::Vec2 start(183, -170);
        confirmArrow->setPosition(start);
        confirmArrow->setScale(0.75f);
        confirmArrow->setFlippedX(!upload);
        // The arrow slides 20 points towards the receiving column, from x 183 to 203 for an upload
        // or to 163 for a download. The move of zero length then sets it back for the next round.
        confirmArrow->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
            cocos2d::MoveTo::create(0.0f, start), cocos2d::MoveTo::create(0.5f, cocos2d::Vec2(upload ? 203 : 163, -170)),
            nullptr)));
        buttonArea->addChild(confirmArrow);
    }
    std::vector<nsMenu::CustomButton*> buttons;
    for (int i = 0; i < 2; ++i) {
        nsMenu::CustomButton* button = createCloudButton(80, startText(17 + i));
        if (button != nullptr) {
            button->setPosition(cocos2d::Vec2(430, i == 0 ? -250 : -290));
            buttonArea->addChild(button);
        }
        // Also pushed when null, so that index 0 and 1 keep their meaning; the loop below gives
        // such a button a plain state.
        buttons.push_back(button);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    nsMenu::linkFocusStates(*states, buttons, 0, KeyEvent::Up, KeyEvent::Down, false);
    for (int i = 0; i < 2; ++i) {
        if (states->count(i) == 0) nsStateMachine::makeState((*states)[i]);
    }
    // At first the focus is on button 1, so a hasty key press does not start the transfer. After a
    // failure it is on button 0, ready to try again.
    addManager(std::move(states), retry ? 0 : 1,
               [this, direction](EventType type, int id) { onConfirmationEvent(type, id, direction); });
}

void CloudSaveLoadScene::onConfirmationEvent(EventType type, int id, CloudTransfer direction) {
    switch (type) {
    case EventType::FocusMoved:
        playCursorSound();
        break;
    case EventType::Cancel:
        playCursorSound();
        refreshButtonArea();
        break;
    case EventType::Decide:
        if (id == 1) {
            playCursorSound();
            runNextFrame(this, [this] { refreshButtonArea(); });
        } else if (id == 0) {
            playCursorSound();
            if (confirmArrow != nullptr) confirmArrow->setVisible(false);
            // Stops the manager at once, so that a second key press before the next frame cannot
            // queue the same transfer twice.
            if (areaManager != nullptr) areaManager->deactivate();
            runNextFrame(this, [this, direction] {
                // The area stays empty during the transfer, so it offers no buttons until the
                // result is shown.
                clearButtonArea();
                if (direction == CloudTransfer::Upload) startUpload();
                else startDownload();
            });
        }
        break;
    default:
        break;
    }
}

// Shown after a failed transfer in either direction, with one button. The direction is carried
// along so that the confirmation can be put up again for the same transfer.
void CloudSaveLoadScene::showTransferError(CloudTransfer direction) {
    clearButtonArea();
    addSideText(21);
    std::vector<nsMenu::CustomButton*> buttons{createCloudButton(80, startText(17))};
    if (buttons[0] != nullptr) {
        buttons[0]->setPosition(cocos2d::Vec2(430, -290));
        buttonArea->addChild(buttons[0]);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    nsMenu::linkFocusStates(*states, buttons, 0, KeyEvent::Up, KeyEvent::Down, false);
    if (states->count(0) == 0) nsStateMachine::makeState((*states)[0]);
    addManager(std::move(states), 0,
               [this, direction](EventType type, int) { onTransferErrorEvent(type, direction); });
}

void CloudSaveLoadScene::onTransferErrorEvent(EventType type, CloudTransfer direction) {
    // Decide and Cancel do the same here: both lead back to the confirmation with the focus on its
    // first button.
    if (type != EventType::Decide && type != EventType::Cancel) return;
    playCursorSound();
    if (areaManager != nullptr) areaManager->deactivate();
    runNextFrame(this, [this, direction] { showTransferConfirmation(direction, true); });
}

void CloudSaveLoadScene::startUpload() {
    // An upload that cannot even seal its summary document fails at once,
    // so that the player keeps a way back.
    if (!buildCloudUploadQueue(localSummaries, uploadQueue)) {
        runNextFrame(this, [this] { showTransferError(CloudTransfer::Upload); });
        return;
    }
    uploadNext(0);
}

// Sends entry n and is called again with n + 1 from the callback when it succeeds. With three
// entries the calls run 0, 1, 2, and the call with 3 finishes the upload.
void CloudSaveLoadScene::uploadNext(size_t n) {
    if (n < uploadQueue.size()) {
        const CloudEntry& entry = uploadQueue[n];
        // The pointer leads into uploadQueue, so the queue must stay unchanged until the request
        // has ended. It is cleared only after the last entry or after a failure.
        backEnd->requestSave(entry.key, entry.data.data(), entry.data.size());
        backEnd->commit();
        awaitRequest([this, n] { onUploadEntryFinished(n); });
        return;
    }
    uploadQueue.clear();
    // The cloud now holds what the local table describes, so the table is copied instead of being
    // loaded again. The rebuilt area then finds equal saved times and offers no transfer.
    copySlotSummaries(localSummaries, cloudSummaries);
    fillSlotSummaryList(summaryLists[1], cloudSummaries);
    runNextFrame(this, [this] { refreshButtonArea(); });
}

void CloudSaveLoadScene::onUploadEntryFinished(size_t n) {
    if (backEnd->getRequestStatus() == kStatusDone) {
        uploadNext(n + 1);
        return;
    }
    uploadQueue.clear();
    runNextFrame(this, [this] { showTransferError(CloudTransfer::Upload); });
}

void CloudSaveLoadScene::startDownload() {
    // The keys come from the cloud table, so the entries to fetch are settled before the first
    // request.
    downloadKeys = cloudDownloadKeys(cloudSummaries);
    downloadedEntries.clear();
    downloadNext(0);
}

void CloudSaveLoadScene::downloadNext(size_t n) {
    if (n >= downloadKeys.size()) {
        finishDownload();
        return;
    }
    const std::string key = downloadKeys[n];
    backEnd->requestLoad(key);
    // The key is captured by value because it also names the entry in downloadedEntries once the
    // data has arrived.
    awaitRequest([this, key, n] { onDownloadEntryFinished(key, n); });
}

void CloudSaveLoadScene::onDownloadEntryFinished(const std::string& key, size_t n) {
    if (backEnd->getRequestStatus() == kStatusDone) {
        downloadedEntries[key] = takeLoadedData();
        downloadNext(n + 1);
        return;
    }
    // Nothing has been written yet.
    downloadedEntries.clear();
    showTransferError(CloudTransfer::Download);
}

void CloudSaveLoadScene::finishDownload() {
    // This is the step that writes, reached only when every key has been loaded. It needs the
    // entries, so they are cleared after it.
    const CloudDownloadResult result = applyCloudDownload(downloadedEntries, cloudSummaries);
    downloadKeys.clear();
    downloadedEntries.clear();
    switch (result) {
    case CloudDownloadResult::Written:
        // The local column takes over the cloud table without reading the files again, and the
        // rebuilt area then finds both sides equal.
        copySlotSummaries(cloudSummaries, localSummaries);
        fillSlotSummaryList(summaryLists[0], localSummaries);
        refreshButtonArea();
        break;
    // The local table is left as it was, unlike after a failed write, where it has to be read
    // again.
    case CloudDownloadResult::Refused:
        showTransferError(CloudTransfer::Download);
        break;
    case CloudDownloadResult::WriteFailed:
        // Show what the files now hold, and that the copy is incomplete.
        buildLocalSlotSummaries(localSummaries);
        fillSlotSummaryList(summaryLists[0], localSummaries);
        showTransferError(CloudTransfer::Download);
        break;
    }
}
