/*
 * Interprets the command script of one configuration event. Initialize takes the record and runs
 * it up to the first wait that is still open; each later Update counts that wait down and goes on
 * from readPosition_. Execute turns a single command into a call on a sound, music, category,
 * effect preset or bus graph. The script finishes at its end command, or with an error when the
 * command area runs out first.
 */
#include "sound/engine/Audio.h"
#include "sound/engine/Log.h"
#include "sound/engine/ReturnCode.h"
#include "sound/engine/objects/EventManager.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/Category.h"
#include "sound/mixer/CategoryHandle.h"

namespace TAVO::Sd::Driver {
namespace {

constexpr float kSecondsPerMillisecond = 0.001f;
// Where the name of an external-parameter command starts: six times the
// command's header size after the command's start.
constexpr int kParameterNameHeaderFactor = 6;

// Command types.
enum EventCommand {
    kCommandEnd = 1,
    kCommandWait = 2,
    kCommandPlay = 3,
    kCommandStop = 4,
    kCommandPause = 5,
    kCommandResume = 6,
    kCommandExternalParameter = 7,
    kCommandNextSection = 256,
    kCommandMode = 257,
    kCommandMusicStart = 258,
    kCommandMusicEnd = 259,
    kCommandCategoryLayerVolume = 512,
    kCommandCategoryFirstParam = 513,
    kCommandCategoryPause = 514,
    kCommandCategoryResume = 515,
    kCommandCategoryStop = 516,
    kCommandCategoryFlagsA = 517,
    kCommandCategoryFlagsB = 518,
    kCommandEffectPreset = 768,
    kCommandBusEffectParameter = 769,
};

// The live sound or music a command's id names; empty when none plays.
VonaHandle found(uint32_t id) {
    VonaHandle handle;
    Audio::FindSoundByNumber(&handle, static_cast<int>(id));
    return handle;
}

// Makes a new instance on each call, with no listener and zero user values, whereas found only
// looks for one that already plays.
VonaHandle created(uint32_t id) {
    VonaHandle handle;
    Audio::CreateSoundByBankNumber(&handle, static_cast<int>(id), nullptr, 0, 0);
    return handle;
}

}  // namespace

int Event::Initialize(const ConfigFile::Event& record) {
    record_ = record;
    if (record.IsNull()) {
        state_ = kFinished;
        return -1;
    }
    state_ = kRunning;
    readPosition_ = 0;
    finished_ = 0;
    wait_ = 0.0f;
    // A step of zero runs the commands due at once, so the event may already be finished on return
    // and the caller has to look at its state.
    return Update(0.0f);
}

int Event::Update(float elapsed) {
    // The wait may fall below zero, and the overshoot is kept so that timing does not drift. With
    // 0.010 seconds left and a pass of 0.016, wait_ becomes -0.006, and a following wait of 500 ms
    // then lasts 0.494.
    wait_ -= elapsed;
    if (wait_ > 0.0f) {
        return 0;
    }
    const RecordView commands = record_.GetCommands();
    const uint32_t total = static_cast<uint32_t>(commands.Size());
    bool more = true;
    while (more) {
        // Byte 1 holds the header size, bytes 2 and 3 the type, and the 16-bit value at 4 the size
        // of the rest. A header of 8 and a rest of 12 move the position on by 20.
        const RecordView command = commands.At(readPosition_);
        const uint32_t length = static_cast<uint32_t>(command.U8(1)) + command.U16(4);
        // A command of no length would be read again for ever.
        if (length == 0 || readPosition_ + length > total) {
            // Running out of commands also counts as finished, so the manager deletes the event
            // instead of trying it again on each pass.
            finished_ = 1;
            state_ = kFinished;
            VONA_LOG_WARN("Event::Update exceeded TotalCommandSize ( = %d ) but can't find CONFIG_EVENT_COMMAND_END. "
                          "commandReadPos_ = %d",
                          static_cast<int>(total), static_cast<int>(readPosition_ + length));
            return -1;
        }
        // Moved on before the command runs, because Execute may add to the position, and a command
        // that fails is not read again.
        readPosition_ += length;
        const int type = command.U16(2);
        if (type == kCommandEnd) {
            finished_ = 1;
            more = false;
        } else if (type == kCommandWait) {
            wait_ += static_cast<float>(command.U32(8)) * kSecondsPerMillisecond;
            // A wait that is zero, or already used up by the overshoot, does not end the pass; the
            // next command runs at once.
            more = wait_ <= 0.0f;
        } else {
            const int result = Execute(command);
            if (result < 0) {
                // A failed command is only logged, and the script goes on with the next one.
                VONA_LOG_WARN("Event command failed! result = %d, type = %d", result, type);
            }
        }
    }
    if (finished_ != 0) {
        state_ = kFinished;
    }
    return 0;
}

int Event::Execute(const RecordView& command) {
    // Read for every type, but it is an id only for the sound and music commands; others keep a
    // volume, a time or flags at this offset.
    const uint32_t id = command.U32(8);
    switch (command.U16(2)) {
    case kCommandPlay:
        return created(id).Play(command.F32(12), command.F32(16), -1);
    case kCommandStop:
        return found(id).Stop(command.F32(12), -1);
    case kCommandPause:
        return found(id).Pause(command.F32(12), -1);
    case kCommandResume:
        return found(id).Resume(command.F32(12), -1);
    case kCommandExternalParameter: {
        const char* name = command.Text(static_cast<size_t>(kParameterNameHeaderFactor) * command.U8(1));
        // The command's length does not count the name, so its padded size is added here;
        // otherwise the next command would be read from the middle of the text. This happens
        // before the null check, so a missing name does not upset the position.
        readPosition_ += static_cast<uint32_t>(RecordView::PaddedNameSize(command.U16(12)));
        return name != nullptr ? Audio::SetExternalParameter(name, command.F32(8)) : -1;
    }
    case kCommandNextSection:
        return found(id).SetNextSection(command.U16(12));
    case kCommandMode:
        return found(id).SetMode(command.U16(12));
    case kCommandMusicStart:
        return created(id).Start(command.U16(12));
    case kCommandMusicEnd:
        return found(id).End(command.U16(12));
    case kCommandCategoryLayerVolume:
        if (Category* category = Category::Get(command.U16(16))) {
            // Only a command whose byte 0 is at least 1 has its layer read, at offset 18; for the
            // others it is layer 0.
            const int layer = command.U8(0) >= 1 ? command.U16(18) : 0;
            return category->SetLayerVolume(command.F32(8), command.F32(12), layer);
        }
        return 0;
    case kCommandCategoryFirstParam:
        return CategoryHandle(command.U16(16)).SetFirstParam(command.F32(8), command.F32(12));
    case kCommandCategoryPause:
        return CategoryHandle(command.U16(12)).Pause(command.F32(8));
    case kCommandCategoryResume:
        return CategoryHandle(command.U16(12)).Resume(command.F32(8));
    case kCommandCategoryStop:
        return CategoryHandle(command.U16(12)).Stop(command.F32(8));
    case kCommandCategoryFlagsA:
        return CategoryHandle(command.U16(6)).SetFlagsA(command.U8(8) != 0, command.U8(9) != 0);
    case kCommandCategoryFlagsB:
        return CategoryHandle(command.U16(6)).SetFlagsB(command.U8(8) != 0, command.U8(9) != 0);
    case kCommandEffectPreset:
        return Audio::SetEffectPreset(command.I16(6), command.F32(8));
    case kCommandBusEffectParameter:
        if (BusGraph* graph = BusGraph::GetInstance()) {
            graph->SetBusEffectParameter(command.U16(6), command.U8(8), command.U16(10), command.F32(12),
                                         command.F32(16));
        }
        // A missing bus graph is not an error: the command is dropped without a warning, as for a
        // missing category above.
        return 0;
    default:
        return 0;
    }
}

}  // namespace TAVO::Sd::Driver
