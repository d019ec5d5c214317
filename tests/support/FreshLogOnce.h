// Lines logged once per run come again: puts a fresh record of the lines
// written in use. The record before stays alive until the next call, so a
// thread still writing through it is safe.
//
//   testsupport::freshLogOnce();
//   ... a damaged file is read twice; its line is expected once ...
#pragma once

#include <memory>

#include "engine/base/LogOnce.h"

namespace testsupport {

inline void freshLogOnce() {
    static std::unique_ptr<cocos2d::LogOnceRecord> current;
    static std::unique_ptr<cocos2d::LogOnceRecord> previous;
    previous = std::move(current);
    current = std::make_unique<cocos2d::LogOnceRecord>();
    cocos2d::setLogOnceRecord(current.get());
}

}  // namespace testsupport
