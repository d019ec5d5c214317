// A bank that streams its materials, for tests: the bank file lies in
// memory (so material records can be read), but voices get the encoded
// data only through the bank's audio streams, which Pump() fills from the
// file the way a streaming bank's reader would: a prepared stream starts at
// its material's data, a seek restarts at the stream's next file position,
// a looping 16-bit PCM material marks its loop end as seek point and region
// end (a looping voice goes on, any other ends there) and goes on from its
// loop start at the next block, and the end of the data marks the region
// end.
#pragma once

#include "sound/engine/objects/AudioStream.h"
#include "sound/engine/objects/Bank.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace soundfixture {

class StreamingBankStandIn final : public TAVO::Sd::Driver::OnMemoryBank {
public:
    using AudioStream = TAVO::Sd::Driver::AudioStream;
    static constexpr int kPcmCodec = 1;

    // streamCount streams, each a ring of ringBytes (a multiple of
    // blockBytes, the block size the codec reads in). dataType 1 sound
    // bank, 2 music bank.
    StreamingBankStandIn(std::vector<uint8_t> file, int dataType, int streamCount, size_t ringBytes,
                         size_t blockBytes)
        : file_(std::move(file)), streams_(static_cast<size_t>(streamCount)), cursors_(streams_.size()),
          ringBytes_(ringBytes), blockBytes_(blockBytes) {
        TAVO::Sd::Driver::BankInitialization init;
        init.handle = TAVO::Sd::VonaHandle::Make(TAVO::Sd::kHandleBank, 0, 1);
        init.dataType = dataType;
        init.file = file_.data();
        init.size = file_.size();
        initialized_ = Initialize(init) == 0;
        for (AudioStream& stream : streams_) {
            rings_.push_back(std::make_unique<uint8_t[]>(ringBytes));
            stream.Setup(this, rings_.back().get(), ringBytes, blockBytes);
        }
        SetUpStreams(streams_.data(), streamCount);
    }

    int GetKind() const override { return kStreamingKind; }
    bool IsInitialized() const { return initialized_; }
    // The reader runs: streams may be prepared.
    void Run() { SetStreamingState(kStreamingRunning); }
    AudioStream& Stream(int i) { return streams_[static_cast<size_t>(i)]; }
    uint8_t* Ring(int i) { return rings_[static_cast<size_t>(i)].get(); }

    // One pass of the reader over every stream, at most maxBytes each.
    void Pump(int64_t maxBytes = INT64_MAX) {
        for (size_t i = 0; i < streams_.size(); ++i) {
            PumpStream(static_cast<int>(i), maxBytes);
        }
    }

    // The file offset where material index's encoded data starts and ends,
    // held inside the file: a record that claims more reads to the file's end.
    int64_t DataStart(int index) const {
        const auto material = Material(index);
        return InFile(material.View().Data() - file_.data() + material.GetHeaderSize() +
                      static_cast<int64_t>(material.GetExtraDataSize()));
    }
    int64_t DataEnd(int index) const {
        return InFile(DataStart(index) + static_cast<int64_t>(Material(index).GetDataSize()));
    }

private:
    struct Cursor {
        int64_t file = 0;  // next byte of the bank file to copy
        int64_t end = 0;   // where this stretch of the data ends
        int64_t seekFile = 0;  // the stream's next file position last seen
    };

    TAVO::Sd::AudioBinaryFile::Material Material(int index) const {
        return GetAudioBinaryFile().GetMaterialChunk().GetMaterial(index);
    }

    int64_t InFile(int64_t offset) const { return std::clamp<int64_t>(offset, 0, static_cast<int64_t>(file_.size())); }

    // The byte range of a looping PCM material's loop.
    bool PcmLoop(int index, int64_t* start, int64_t* end) const {
        const auto material = Material(index);
        if (material.GetCodec() != kPcmCodec || !material.IsLooping()) {
            return false;
        }
        const int64_t frame = 2LL * material.GetChannelCount();
        *start = InFile(DataStart(index) + static_cast<int64_t>(material.GetLoopStart()) * frame);
        *end = InFile(DataStart(index) + (static_cast<int64_t>(material.GetLoopEnd()) + 1) * frame);
        return true;
    }

    void PumpStream(int i, int64_t budget) {
        AudioStream& stream = streams_[static_cast<size_t>(i)];
        Cursor& cursor = cursors_[static_cast<size_t>(i)];
        const int index = stream.GetMaterialIndex();
        if (index < 0) {
            return;
        }
        int64_t loopStart = 0;
        int64_t loopEnd = 0;
        const bool pcmLoop = PcmLoop(index, &loopStart, &loopEnd);
        if (stream.GetState() == AudioStream::kPrepareRequested) {
            cursor = Cursor();
            cursor.file = DataStart(index);
            cursor.end = pcmLoop ? loopEnd : DataEnd(index);
            cursor.seekFile = stream.GetNextFilePosition();
            stream.SetRegionEnd(-1);
            stream.SetSeekPoint(-1);
        } else if (stream.GetNextFilePosition() != cursor.seekFile) {
            // A seek: the ring starts again at the position it names.
            cursor.seekFile = stream.GetNextFilePosition();
            cursor.file = InFile(cursor.seekFile);
            cursor.end = pcmLoop && cursor.file < loopEnd ? loopEnd : DataEnd(index);
            stream.SetRegionEnd(-1);
            stream.SetSeekPoint(-1);
        }
        while (budget > 0) {
            if (cursor.file >= cursor.end) {
                if (!pcmLoop) {
                    stream.SetRegionEnd(stream.GetWritePosition());
                    break;
                }
                if (stream.GetSeekPoint() >= 0) {
                    break;  // the last loop end has not been passed yet
                }
                const int64_t write = stream.GetWritePosition();
                const int64_t pad = (static_cast<int64_t>(blockBytes_) - write % static_cast<int64_t>(blockBytes_)) %
                                    static_cast<int64_t>(blockBytes_);
                if (Free(stream) < pad) {
                    break;
                }
                stream.SetSeekPoint(write);
                stream.SetRegionEnd(write);
                stream.CommitWrite(pad);
                cursor.file = loopStart;
                cursor.end = loopEnd;
            }
            const int64_t write = stream.GetWritePosition();
            const int64_t ringOffset = write % static_cast<int64_t>(ringBytes_);
            const int64_t n = std::min({Free(stream), static_cast<int64_t>(ringBytes_) - ringOffset,
                                        cursor.end - cursor.file, budget});
            if (n <= 0) {
                break;
            }
            std::memcpy(Ring(i) + ringOffset, file_.data() + cursor.file, static_cast<size_t>(n));
            stream.CommitWrite(n);
            cursor.file += n;
            budget -= n;
        }
        if (stream.GetState() == AudioStream::kPrepareRequested) {
            stream.MarkPrepared(cursor.file >= DataEnd(index));
        }
    }

    int64_t Free(AudioStream& stream) const {
        return static_cast<int64_t>(ringBytes_) - (stream.GetWritePosition() - stream.GetReadPosition()) -
               stream.GetHeldBytes();
    }

    std::vector<uint8_t> file_;
    std::vector<AudioStream> streams_;
    std::vector<std::unique_ptr<uint8_t[]>> rings_;
    std::vector<Cursor> cursors_;
    size_t ringBytes_;
    size_t blockBytes_;
    bool initialized_ = false;
};

}  // namespace soundfixture
