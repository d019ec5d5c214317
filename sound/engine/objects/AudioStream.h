// The ring buffer through which a streaming bank feeds one voice or music:
// read and write positions, held bytes, region end and seek point, and the
// seek arithmetic of each codec. The bank's reader fills it; the voice that
// owns it reads and consumes.
#pragma once

#include "platform/Locks.h"

#include <cstddef>
#include <cstdint>

namespace TAVO::Sd::Driver {

class Bank;

class AudioStream {
public:
    enum State {
        kNeverUsed = 0,
        kReset = 1,
        kPrepareRequested = 2,
        kUnused = 5,
        kInUse = 6,
        kFilling = 7,
        kPrepared = 8,
    };

    // The ring (its size a multiple of blockSize) and the bank it belongs to.
    void Setup(Bank* owner, uint8_t* buffer, size_t size, size_t blockSize);

    int MarkAsUsed(const void* voice);
    int MarkAsUnused();
    int MarkAsUnusedBy(const void* voice);
    int Prepare(int materialIndex, float startTime);
    int Seek(float seconds, bool force);
    int Reset();

    uint8_t* GetReadPointer();
    int64_t GetReadableSize();
    int Consume(int64_t bytes);
    int DiscardBuffered(int64_t bytes);
    bool IsAtRegionEnd();
    bool IsAtSeekPoint();
    bool IsReady();
    int SetLoop(bool loop);
    void HandleLoop();
    float GetFillRatio();

    // The producer side: the streaming bank writes into the ring, marks the
    // region end and seek point, and reports a prepared stream.
    void CommitWrite(int64_t bytes);
    void SetRegionEnd(int64_t position);
    void SetSeekPoint(int64_t position);
    void MarkPrepared(bool readToEnd);
    // Where the reader set the seek point (-1 none).
    int64_t GetSeekPoint();

    int GetState();
    int GetMaterialIndex();
    int64_t GetReadPosition();
    int64_t GetWritePosition();
    int64_t GetHeldBytes();
    int64_t GetNextFilePosition();
    int64_t GetSamplesToSkip();
    // The sample the last seek went to (after folding into the loop).
    int64_t GetSeekSample();
    bool IsSeekPending();
    const void* GetOwner();

private:
    int64_t ReadableLocked() const;

    platform::thread::CriticalSection lock_;
    int state_ = kNeverUsed;
    int materialIndex_ = -1;
    uint8_t* buffer_ = nullptr;
    int64_t size_ = 0;
    int64_t blockSize_ = 1;
    int64_t read_ = 0;
    int64_t write_ = 0;
    int64_t held_ = 0;
    int64_t regionEnd_ = -1;
    int64_t seekPoint_ = -1;
    int64_t nextFilePosition_ = 0;
    int64_t pendingSkip_ = 0;
    int64_t skipThreshold_ = 0;
    bool loop_ = false;
    bool seekPending_ = false;
    bool readToEnd_ = false;
    float startTime_ = 0.0f;
    int64_t samplesToSkip_ = 0;
    int64_t seekSample_ = 0;
    Bank* bank_ = nullptr;
    const void* voice_ = nullptr;
};

}  // namespace TAVO::Sd::Driver
