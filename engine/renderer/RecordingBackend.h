#pragma once

// The headless back end: every frame start/end, render-target
// begin/clear/end, scissor change, blend change and draw becomes a record that
// tests inspect. Each draw record names the batch it went into, so the
// records show how many draws the GPU would be asked for. Emptied records
// are kept and refilled, so a steady stream of frames reuses their storage.

#include <string>
#include <vector>

#include "engine/renderer/RenderBackend.h"

namespace cocos2d {

struct RenderRecord {
    enum class Type { FrameBegin, FrameEnd, TargetBegin, TargetEnd, Clear, Blend, Scissor, Draw };

    struct Uniform {
        std::string name;
        int kind = 0;  // 0 float, 1 texture
        float value = 0.0f;
        unsigned int textureId = 0;
    };

    Type type = Type::Draw;
    int target = 0;  // 0: the frame
    Color4F color;   // clear colour
    BlendFunc blend;
    bool scissorEnabled = false;
    Rect scissor;  // pixels

    // Draws.
    DrawCommand::Kind kind = DrawCommand::Kind::Quads;
    unsigned int textureId = 0;  // 0: untextured
    int textureWidth = 0;        // pixels
    int textureHeight = 0;
    Rect sourceRect;
    bool flippedX = false;
    bool flippedY = false;
    std::vector<Vec2> positions;  // target points
    std::vector<Color4B> colors;
    std::vector<Vec2> texCoords;
    unsigned int programId = 0;  // 0: the engine's own program
    std::vector<Uniform> uniforms;
    // The batch (one GPU draw) this draw went into, counted from 0 since the
    // records were last emptied.
    int batch = 0;
};

class RecordingBackend : public RenderBackend {
public:
    // Past this many records, the list is emptied at the next frame start
    // (a caller that keeps only its latest frame empties it itself).
    static constexpr size_t kMaxRecords = 500000;

    void beginFrame(const RenderTarget& frame, const Color4F& clearColor) override;
    void endFrame() override;
    void beginTarget(const RenderTarget& target) override;
    void endTarget(const RenderTarget& ended, const RenderTarget& restored) override;
    void clear(const RenderTarget& current, const Color4F& color) override;
    void queued(const RenderTarget& current, const DrawCommand& command) override;
    void draw(const RenderTarget& current, const DrawCommand& batch) override;
    void setScissor(const RenderTarget& current, bool enabled, const Rect& pixels) override;

    const std::vector<RenderRecord>& records() const { return _records; }
    std::vector<RenderRecord> takeRecords();
    void clearRecords();
    // Only the draw records, optionally of one target.
    std::vector<const RenderRecord*> draws(int target = -1) const;
    // Batches handed over since the records were last emptied: the draws
    // the GPU is asked for.
    int batchCount() const { return _batches; }

private:
    // A new record at the end of the list, every field at its default.
    RenderRecord& append(RenderRecord::Type type, int target);

    std::vector<RenderRecord> _records;
    std::vector<RenderRecord> _spare;  // the records last emptied, lending their storage
    size_t _spareNext = 0;
    BlendFunc _lastBlend{0xFFFFFFFFu, 0xFFFFFFFFu};
    bool _scissorOn = false;
    int _batches = 0;
};

}  // namespace cocos2d
