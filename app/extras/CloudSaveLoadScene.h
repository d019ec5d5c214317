// The cloud-save screen (scene id 5): the local saves next to the cloud copy,
// each as two summary panels, with an upload of all local saves or a
// download of the cloud copy over them. One cloud request at a time, each
// awaited by a CloudRequestHandler. Its only result is -1 (back to the
// title).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "app/extras/CloudSaveTransfer.h"
#include "core/save/SlotSummary.h"
#include "engine/2d/Layer.h"
#include "ui/menu/InputManager.h"

namespace cocos2d {
class Label;
class Node;
class Scene;
class Sprite;
}  // namespace cocos2d

class CloudSave;

enum class CloudScreenState : int { Ready = 0, Unavailable = 1, SigningIn = 2, LoadingMeta = 3 };
enum class CloudTransfer : int { Upload = 0, Download = 1 };

class CloudSaveLoadScene : public cocos2d::Layer {
public:
    // A new scene holding the screen over the process's cloud back end;
    // null when the screen cannot be built (the scene flow then keeps the
    // scene it has).
    static cocos2d::Scene* createScene();
    // The screen over backEnd (not owned).
    static CloudSaveLoadScene* create(CloudSave* backEnd);

    using cocos2d::Layer::init;
    bool init(CloudSave* backEnd);

    // Connection.
    void startCloud();
    void onSignInFinished();
    void requestCloudMeta();
    void onCloudMetaLoaded();

    // The lower area.
    void refreshButtonArea();
    void buildButtonArea();
    void onButtonAreaEvent(nsMenu::nsInput::EventType type, int id, bool offer);
    void showTransferConfirmation(CloudTransfer direction, bool retry);
    void onConfirmationEvent(nsMenu::nsInput::EventType type, int id, CloudTransfer direction);
    void showTransferError(CloudTransfer direction);
    void onTransferErrorEvent(nsMenu::nsInput::EventType type, CloudTransfer direction);

    // Transfers.
    void startUpload();
    void uploadNext(size_t n);
    void onUploadEntryFinished(size_t n);
    void startDownload();
    void downloadNext(size_t n);
    void onDownloadEntryFinished(const std::string& key, size_t n);
    void finishDownload();

    CloudScreenState state = CloudScreenState::Ready;
    SlotSummary localSummaries[kSlotSummaryCount];
    SlotSummary cloudSummaries[kSlotSummaryCount];
    cocos2d::Label* titleLabel = nullptr;
    cocos2d::Node* buttonArea = nullptr;
    cocos2d::Node* summaryLists[2] = {};
    std::vector<std::string> downloadKeys;
    std::map<std::string, std::vector<uint8_t>> downloadedEntries;
    std::vector<CloudEntry> uploadQueue;

private:
    // Empties the lower area; its input manager stays alive to the end of
    // the frame, since the area is often emptied from the manager's own
    // callback.
    void clearButtonArea();
    void addSideText(int line);
    void addNoDataLabel(int column);
    // Waits for the pending request; onDone runs when it ends.
    void awaitRequest(const std::function<void()>& onDone);
    void addManager(std::unique_ptr<nsStateMachine::StateContainer> states, int focus,
                    const nsMenu::nsInput::Manager::Callback& callback);
    // The loaded bytes, taken over from the back end and released.
    std::vector<uint8_t> takeLoadedData();

    CloudSave* backEnd = nullptr;
    nsMenu::nsInput::Manager* areaManager = nullptr;
    cocos2d::Sprite* confirmArrow = nullptr;
};
