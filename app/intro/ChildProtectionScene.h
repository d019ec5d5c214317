// The notice to young players shown before the logo in Japanese runs: three
// centred lines, shown 3 seconds and faded to black in 2, then 0 is reported.
// Decide or a touch reports 0 at once. Building it clears the settings
// record's notice flag and writes "common.bin".
#pragma once

#include "engine/2d/Layer.h"

class ChildProtectionScene : public cocos2d::Layer {
public:
    static ChildProtectionScene* create();
    bool init() override;
    void update(float dt) override;

    // The notice text, lines separated by line feeds.
    static const char* const kNoticeText;
    // The notice label (null when it could not be made).
    cocos2d::Node* getNoticeLabel() const { return label_; }

private:
    cocos2d::Node* label_ = nullptr;
};
