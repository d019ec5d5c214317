#pragma once

// The headless back end: every frame start/end, render-target
// begin/clear/end, scissor change, blend change and draw becomes a record that
// tests inspect. Each draw record names the batch it went into, so the
// records show how many draws the GPU would be asked for. Emptying the
// records keeps their storage and the store of their vertices, so a steady
// stream of frames allocates nothing. How long a record's vertices stay
// readable: engine/renderer/RenderRecord.h.

#include <vector>

#include "engine/renderer/RenderBackend.h"
#include "engine/renderer/RenderRecord.h"

namespace cocos2d {

class RecordingBackend : public RenderBackend {
public:
    // Past this many records, or this many recorded vertices, the list is
    // emptied at the next frame start (a caller that keeps only its latest
    // frame empties it itself).
    static constexpr size_t kMaxRecords = 500000;
    static constexpr size_t kMaxVertices = 4 * kMaxRecords;

    RecordingBackend() = default;
    // Records point into this back end's store.
    RecordingBackend(const RecordingBackend&) = delete;
    RecordingBackend& operator=(const RecordingBackend&) = delete;

    void beginFrame(const RenderTarget& frame, const Color4F& clearColor) override;
    bool endFrame() override;
    void beginTarget(const RenderTarget& target) override;
    void endTarget(const RenderTarget& ended, const RenderTarget& restored) override;
    void clear(const RenderTarget& current, const Color4F& color) override;
    void queued(const RenderTarget& current, const DrawCommand& command) override;
    void draw(const RenderTarget& current, const DrawCommand& batch) override;
    void setScissor(const RenderTarget& current, bool enabled, const Rect& pixels) override;

    const std::vector<RenderRecord>& records() const { return _records; }
    void clearRecords();
    // Only the draw records, optionally of one target.
    std::vector<const RenderRecord*> draws(int target = -1) const;
    // Batches handed over since the records were last emptied: the draws
    // the GPU is asked for.
    int batchCount() const { return _batches; }

private:
    // A new record at the end of the list, every field at its default.
    RenderRecord& append(RenderRecord::Type type, int target);
    // Appends the state's values to the store.
    void storeUniforms(const GLProgramState& state);

    std::vector<RenderRecord> _records;
    RenderRecordStore _store;
    BlendFunc _lastBlend{0xFFFFFFFFu, 0xFFFFFFFFu};
    bool _scissorOn = false;
    int _batches = 0;
};

}  // namespace cocos2d
