// The field's side of the event scripts: reading a map's script into the
// image, starting its objects at map entry and running the objects that are
// due once per logic frame.
#include "core/files/FileBuffer.h"
#include "core/map/Work12000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "engine/base/LogOnce.h"
#include "field/context/FieldContext.h"
#include "field/map/FieldDataDamage.h"
#include "field/map/FieldMapFiles.h"
#include "field/map/MapFileReader.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMessageWindow.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelScript.h"
#include "field/objects/FieldObjectMotion.h"
#include "field/script/FieldScripts.h"

namespace {

using namespace fieldscriptsplaces;  // the places of this file, in core/map/
// The two step values every map starts with (opcode 0x47 sets the second).
constexpr int kStartStepValueA = 72;
constexpr int kStartStepValueB = 120;

}  // namespace

AtelInterpreter& FieldContext::atel() {
    if (!atel_) atel_ = std::make_unique<AtelInterpreter>(*this);
    // The field scene may give the context its window after the first use.
    if (msgWindow != atelWindowOf_) {
        atelWindow_ = msgWindow != nullptr ? std::make_unique<MsgWindowPort>(*msgWindow) : nullptr;
        atelWindowOf_ = msgWindow;
    }
    atel_->window = atelWindow_.get();
    return *atel_;
}

void fieldscript::loadAtel(FieldContext& c) {
    // The previous map's script must not run on this map: a map without its
    // script (or without the description that names it, which its load has
    // logged) has no objects.
    c.image->write8(atelscript::kScriptStart, 0);
    if (c.scriptNumber != MapInfo::kNoScript) {
        const std::string path = mapFilePath("Game/field/atel/Atel_%04d.dat", c.scriptNumber);
        FileBuffer file(path);
        if (!file.found()) {
            cocos2d::logOnce("field: no event script " + path + "; the map runs without objects");
            fielddata::noteDamagedFile();
        } else if (!atelscript::holdsItsTables(file.data, file.size())) {
            cocos2d::logOnce("field: event script " + path + " ends inside its function tables; the map runs without objects");
            fielddata::noteDamagedFile();
        } else {
            atelscript::copyScript(*c.image, file.data, file.size());
        }
    }
    c.atelObjectCount = atelscript::objectCount(*c.image);
    atelscript::installSharedRoutines(*c.image);
}

int fieldscript::startMapScripts(FieldContext& c) {
    AtelInterpreter& in = c.atel();
    in.stepValues[0] = kStartStepValueA;
    in.stepValues[1] = kStartStepValueB;
    c.image->write8(kScriptStartByte, 0);
    objectmotion::clearDepthLinks(c);
    objectmotion::clearObjectCels(c);
    int result = in.initObjects();
    if (result != kAtelRun) return result;
    result = in.runStartupList();
    if (result != kAtelRun) return result;
    // Field sub-command 11 of the map start asks nothing of the field.
    return kFrameContinue;
}

int fieldscript::runStartupList(FieldContext& c) { return c.atel().runStartupList(); }

int fieldscript::runEventScripts(FieldContext& c) {
    AtelInterpreter& in = c.atel();
    in.buildQueue();
    return in.runQueue();
}

int fieldscript::restartAtelObject(FieldContext& c) { return c.atel().restartObject(); }

void fieldscript::redirectAtelObject(FieldContext& c) { c.atel().redirect(c.playData->talkTarget); }
