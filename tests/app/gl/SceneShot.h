// A picture of the running scene for the display tests of the demo game:
// drawn into a target of the window's size and read back. With the
// environment variable dumpVariable set, the picture is also written to
// that path + name + ".png", for a look at the page.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Types.h"
#include "engine/base/Utils.h"
#include "engine/renderer/Image.h"
#include "tools/demodata/DemoData.h"

namespace apptest {

// The running scene drawn into a target of the window's size, read back.
inline cocos2d::Image* readRunningScene() {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size win = director->getWinSize();
    cocos2d::RenderTexture* shot =
        cocos2d::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (shot == nullptr) return nullptr;
    shot->beginWithClear(0, 0, 0, 1);
    director->getRunningScene()->visit();
    shot->end();
    return cocos2d::utils::readTarget(shot);
}

// The nodes drawn by themselves where the running scene draws them, into a
// clear target of the window's size, read back (null when no target is
// made): what of the picture they cover.
inline cocos2d::Image* readNodesAlone(const std::vector<cocos2d::Node*>& nodes) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size win = director->getWinSize();
    cocos2d::RenderTexture* target =
        cocos2d::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (target == nullptr) return nullptr;
    target->beginWithClear(0, 0, 0, 0);
    for (cocos2d::Node* node : nodes) {
        const cocos2d::Node* parent = node->getParent();
        node->visit(director->getRenderer(), parent != nullptr ? parent->getNodeToWorldAffineTransform()
                                                               : cocos2d::AffineTransform::IDENTITY);
    }
    target->end();
    return cocos2d::utils::readTarget(target);
}

// The picture written as a PNG file at path.
inline void writePicturePng(cocos2d::Image* picture, const std::string& path) {
    if (picture == nullptr) return;
    std::vector<uint8_t> rgba(picture->getData(), picture->getData() + picture->getDataLen());
    const std::vector<uint8_t> png = encodeRgbaPng(picture->getWidth(), picture->getHeight(), rgba);
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
}

// The picture's pixels per design point.
inline float shotScale(cocos2d::Image* picture) {
    return static_cast<float>(picture->getWidth()) / cocos2d::Director::getInstance()->getWinSize().width;
}

// Calls visit(x, y, r, g, b) for every pixel of a picture of the running
// scene within box (design points, y up); x and y count the picture's
// pixels from its top-left corner.
template <typename Visit>
void visitShotPixels(cocos2d::Image* picture, const cocos2d::Rect& box, Visit visit) {
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    const float scale = shotScale(picture);
    const int x0 = std::max(0, static_cast<int>(box.getMinX() * scale));
    const int x1 = std::min(picture->getWidth(), static_cast<int>(box.getMaxX() * scale));
    const int y0 = std::max(0, static_cast<int>((win.height - box.getMaxY()) * scale));
    const int y1 = std::min(picture->getHeight(), static_cast<int>((win.height - box.getMinY()) * scale));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = picture->getData() + (static_cast<size_t>(y) * picture->getWidth() + x) * 4;
            visit(x, y, p[0], p[1], p[2]);
        }
    }
}

// The pixels of a picture of the running scene within box (design points,
// y up) for which near(r, g, b) holds.
template <typename Near>
int countShotPixels(cocos2d::Image* picture, const cocos2d::Rect& box, Near near) {
    if (picture == nullptr) return -1;
    int count = 0;
    visitShotPixels(picture, box, [&](int, int, int r, int g, int b) {
        if (near(r, g, b)) ++count;
    });
    return count;
}

inline cocos2d::Image* sceneShot(const char* name, const char* dumpVariable) {
    cocos2d::Image* picture = readRunningScene();
    if (const char* prefix = std::getenv(dumpVariable)) writePicturePng(picture, std::string(prefix) + name + ".png");
    return picture;
}

}  // namespace apptest
