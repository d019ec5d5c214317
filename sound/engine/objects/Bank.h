// A loaded bank file (sound bank or music bank): its handle, the reference
// count held by what plays from it, the finish request and the callback
// that frees the file when the bank goes. A bank that streams its materials
// also holds its audio streams and the one sound or music they serve.
#pragma once

#include "platform/Locks.h"
#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/MabFile.h"
#include "sound/engine/formats/SabFile.h"
#include "sound/engine/support/HashTable.h"
#include "sound/engine/support/Memory.h"

#include <atomic>
#include <cstddef>

namespace TAVO::Sd::Driver {

class AudioStream;

class BankCallback {
public:
    virtual ~BankCallback() = default;
    virtual void OnDestroy(void* userData) = 0;
};

struct BankInitialization {
    VonaHandle handle;
    BankCallback* callback = nullptr;
    void* userData = nullptr;
    int dataType = 0;  // 1 sound bank, 2 music bank
    uint8_t* file = nullptr;
    size_t size = 0;  // bytes of the file as loaded
};

class Bank : public VonaObject<0, 4>, public IHashObject {
public:
    enum DataType { kNoData = 0, kSoundBank = 1, kMusicBank = 2 };
    // Kinds: the file whole in memory, or materials through audio streams.
    enum Kind { kOnMemoryKind = 1, kStreamingKind = 2 };
    // How long a bank asked to go lets what plays from it stop as its data
    // say (a release tail, a stop fade) before it stops them at once. Every
    // tail a sensible bank plays ends well inside it; a damaged bank's may
    // never end, and would hold the bank and its memory until the program
    // ends.
    static constexpr float kFinishGraceSeconds = 5.0f;

    virtual int GetKind() const = 0;
    virtual bool IsDestroyable() const;
    virtual bool IsLoaded() const = 0;
    virtual bool IsReady() const = 0;
    virtual SabFile GetSabFile() const = 0;
    virtual MabFile GetMabFile() const = 0;
    virtual AudioBinaryFile GetAudioBinaryFile() const = 0;
    virtual int Initialize(const BankInitialization& init);
    virtual void OnDestroy();
    virtual void Update(float elapsed);
    // Whether the bank's streaming runs; never for an on-memory bank.
    virtual bool IsStreamingRunning() const { return streamingState_.load() == kStreamingRunning; }

    int GetHashKey() const override;
    HashLink& GetHashLink() override { return link_; }

    int AddRef();
    int Release();
    int GetRefCount() const { return refCount_.load(); }
    int RequestFinish();
    bool IsFinishRequested() const { return finishRequest_.load() != 0; }
    int StopAll(float fadeTime);
    // Stops what plays from the bank now, cutting every tail and fade.
    int StopAllNow();
    int CreateSound(VonaHandle* out, int index, void* callback, int userValue, int extraValue);
    int GetBankNumber() const;
    const char* GetName() const;
    uint32_t GetFileSize() const;
    int GetDataType() const { return dataType_; }
    const VonaHandle& GetHandle() const { return handle_; }
    int GetReportState() const { return reportState_; }
    void Dump() const;

    // The streams of a streaming bank (none for an on-memory bank).
    int GetStreamCount() const { return streamCount_; }
    AudioStream* GetStream(int index) const;
    // The first stream, in array order, that holds this material and has no
    // owner, or null; a sound bank whose flags have bit 0 streams one
    // material, so any index means material 0.
    AudioStream* GetUnusedAudioStream(int materialIndex) const;
    // The first stream without a material, else the first prepared one
    // nobody uses, else null.
    AudioStream* FindPreparableStream() const;
    // The streams serve one sound or music at a time: -1 while another user
    // holds them.
    int ClaimStreams(const void* user);
    // The holder lets go (-1 for anyone else); while streaming runs, every
    // stream a voice still owns becomes unused.
    int ReleaseStreams(const void* user);
    const void* GetStreamUser() const;
    // Every stream that was ever used back to no material and no owner; -1
    // while the bank has no streams.
    int ResetStreams();

protected:
    // Streaming states of a bank that streams: its reader fills streams
    // only while running.
    enum StreamingState { kStreamingNone = 0, kStreamingRunning = 4 };
    // Hands the bank its streams (at most kMaxStreams, kept by the caller).
    void SetUpStreams(AudioStream* streams, int count);
    void SetStreamingState(int state) { streamingState_.store(state); }
    static constexpr int kMaxStreams = 255;

    VonaHandle handle_;
    std::atomic<int> refCount_{0};
    std::atomic<uint8_t> finishRequest_{0};
    void* userData_ = nullptr;
    HashLink link_;
    BankCallback* callback_ = nullptr;
    int dataType_ = kNoData;
    std::atomic<int> reportState_{3};
    float finishWait_ = 0.0f;  // seconds since the finish request; the update thread's

private:
    // Guards the streaming state's user and the stream array.
    mutable platform::thread::CriticalSection streamLock_;
    AudioStream* streams_ = nullptr;
    int streamCount_ = 0;
    std::atomic<int> streamingState_{kStreamingNone};
    const void* streamUser_ = nullptr;
};

class OnMemoryBank : public Bank {
public:
    int GetKind() const override { return kOnMemoryKind; }
    bool IsLoaded() const override { return true; }
    bool IsReady() const override { return true; }
    SabFile GetSabFile() const override { return SabFile(file_, size_); }
    MabFile GetMabFile() const override { return MabFile(file_, size_); }
    AudioBinaryFile GetAudioBinaryFile() const override { return AudioBinaryFile(file_, size_); }
    int Initialize(const BankInitialization& init) override;

private:
    uint8_t* file_ = nullptr;
    size_t size_ = 0;
};

}  // namespace TAVO::Sd::Driver
