// A recording back end that also keeps every texture upload it is handed:
// the whole picture of a texture or a rectangle of one. Installed in place
// of the director's back end by the test that reads it.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Director.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace testsupport {

class TextureUploadLog : public cocos2d::RecordingBackend {
public:
    struct Upload {
        unsigned int texture = 0;  // serial
        bool whole = false;
        int x = 0, y = 0, w = 0, h = 0;  // texels, row 0 on top
    };

    // A fresh log as the director's back end (the renderer owns it).
    static TextureUploadLog* install() {
        auto log = std::make_unique<TextureUploadLog>();
        TextureUploadLog* raw = log.get();
        cocos2d::Director::getInstance()->getRenderer()->setBackend(std::move(log));
        return raw;
    }

    bool uploadTexture(cocos2d::Texture2D* texture, const void*) override {
        uploads.push_back({texture->getSerial(), true, 0, 0, texture->getPixelsWide(), texture->getPixelsHigh()});
        return true;
    }
    bool uploadTextureRegion(cocos2d::Texture2D* texture, const void*, int x, int y, int w, int h) override {
        uploads.push_back({texture->getSerial(), false, x, y, w, h});
        return true;
    }

    std::vector<Upload> uploads;
};

}  // namespace testsupport
