// The sky-fortress event (event type 3): layers of field map 107 drawn
// with the field's chip machinery, one of them scrolling upwards, and over
// them a picture distorted line by line and column by column, faded in and
// flashed white through palette-animation channel 0. During the title's
// in-engine demo a confirm ends it early with a fade-out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "event/engine/SpecialEventImpl.h"
#include "event/scenes/EventDrawing.h"

class FieldLayerSet;
struct FieldChipStore;
namespace cocos2d {
class RenderTexture;
class Texture2D;
}  // namespace cocos2d

class SceneSpecialEventSkyFortress : public SpecialEventImpl {
public:
    static constexpr int kMapId = 107;
    static constexpr int kColumns = 32;         // 8-pixel columns of the picture buffer
    static constexpr int kBufferWidth = 256;
    static constexpr int kBufferLines = 224;
    static constexpr int kFirstLine = 16;       // console lines above this are not drawn

    SceneSpecialEventSkyFortress();
    ~SceneSpecialEventSkyFortress() override;

    int eventRoutine(int number, int argument) override;
    bool load() override;
    bool step() override;
    void draw(cocos2d::RenderTexture* target) override;

    // Event routines by slot.
    void setup();            // 58
    void columnOffsets();    // 59
    void lineOffsets();      // 60
    void waveStep();         // 61
    void fadeInPicture();    // 62
    void flashWhite();       // 63
    void fadeWhiteBack();    // 64

    // The distorted picture: a 256 x 224 RGBA buffer (rows from console
    // line 16), pixel (k, c - 16) from picture pixel (2g, 2c) with
    // g = (k & 7) + column offset[k >> 3] + line offset[c]; a g or c outside
    // the picture leaves the pixel transparent. Opaque pixels are whitened
    // by h (255: white).
    static void renderDistortion(const eventdraw::EventPicture& picture, const int columns[kColumns],
                                 const int32_t lines[kBufferLines], int whitening, std::vector<uint8_t>& rgba);

    int columnOffset[kColumns] = {};
    int verticalScroll = 0;   // s: its low byte is used
    int whitening = 0;        // h
    int pictureOpacity = 0;   // q
    uint8_t demoExit = 0;

    eventdraw::EventPicture picture;
    std::vector<uint8_t> pictureBuffer;
    cocos2d::Texture2D* pictureTexture = nullptr;  // owned, refilled every frame
    std::unique_ptr<FieldChipStore> chipStore;
    std::unique_ptr<FieldLayerSet> layerSet;
    // Targets kept across frames: back layer, distorted picture, front
    // layers and the priority chips.
    cocos2d::RenderTexture* targets[4] = {};

private:
    // The pair of palette channels the fades run on.
    void setChannelPair(int kind);
    bool channelZeroFinished() const;
    cocos2d::RenderTexture* target(int index, int width, int height);
    void releaseOwned();
};
