// The staff roll (scene 26): the credits of "staffroll.txt" scroll up the
// right of the screen to music 98 while nine pictures fade in and out on
// the left; then the title logo waits for the confirm, and the clear is
// recorded. ">>SKIP", with the sign of the decide button that works it (the
// key's cap for a keyboard player), ends the roll from 5 s on.
#pragma once

#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "ui/menu/InputManager.h"

namespace nsMenu {
class CustomButton;
}

class StaffRollScene : public cocos2d::Layer {
public:
    // The music the roll plays.
    static constexpr int kStaffRollMusic = 98;

    static StaffRollScene* create();
    StaffRollScene() = default;
    ~StaffRollScene() override;
    bool init() override;
    void update(float dt) override;

    static std::vector<std::string> loadStaffRoll();
    float layoutRoll(cocos2d::Node* container);
    void startRoll();
    void showPicture(int index, cocos2d::Node* container, float period);
    void showEndLogo(cocos2d::Node* container);
    void onEndLogoEvent(nsMenu::nsInput::EventType type);
    void finish();
    // The scene-flow report (a test records it instead).
    virtual void report(int result);

    cocos2d::Node* rollContainer = nullptr;
    nsMenu::CustomButton* skipButton = nullptr;
    nsMenu::CustomButton* endBackdrop = nullptr;
    bool finished = false;
};

// Registers "ending/TitleLogo" and "ending/Illust023" to "ending/Illust031"
// (names already in the cache stay).
void registerEndingSpriteFrames();

// Roll timing.
namespace staffroll {
constexpr float kRollSeconds = 305.2f;
constexpr int kPictures = 9;
constexpr float kPictureFade = 0.53333336f;  // 32 frames
constexpr float kSkipLabelDelay = 3.0f;
constexpr float kSkipLabelFade = 2.0f;
constexpr float kConfirmDelay = 1.0f / 120.0f;
extern const char* const kPictureOrder[kPictures];
}  // namespace staffroll
