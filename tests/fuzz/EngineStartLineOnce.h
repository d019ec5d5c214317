// The sound engine's start-up line once per fuzz process. A harness that
// builds a new game work for each input starts the sound engine for each
// input (the game work's sound control does, as the program does once), and
// the engine names its version at every start: the fuzzer's output would
// hold one such line a run. Through the engine's log sink that line is
// written the first time only; every other engine line, the warnings and
// errors an input causes among them, is written to stderr as before.
// Header-only.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/LogOnce.h"
#include "sound/engine/Log.h"

namespace fuzzlog {

// How the engine's start-up line begins ("[vona][info]release version 17...").
inline constexpr char kEngineStartLine[] = "[vona][info]release version ";

// Writes an engine line (without its newline) the first time only.
inline void writeEngineLineOnce(const char* line) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    cocos2d::logOnce(text);
}

inline void writeEngineLine(const char* line, void*) {
    if (std::strncmp(line, kEngineStartLine, sizeof kEngineStartLine - 1) != 0) {
        std::fputs(line, stderr);
        return;
    }
    writeEngineLineOnce(line);
}

// Puts the writing above in place of the engine's own; a harness calls it
// at the start of every input (only the first call does anything).
inline void engineStartLineOnce() {
    static const bool installed = (TAVO::Sd::Log::SetSink(&writeEngineLine, nullptr), true);
    (void)installed;
}

}  // namespace fuzzlog
