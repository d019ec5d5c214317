// Where the rush event's routines keep their state in the memory image
// (offsets into the image; words are 16-bit little-endian).
#pragma once

#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "event/engine/SpecialEventAddresses.h"

namespace rush {

// Engine words of the event.
constexpr uint32_t kCursorColumnWord = specialevent::kCursorColumnWord;
constexpr uint32_t kCursorRowWord = specialevent::kCursorRowWord;

// The view words of the rotated surface and the machine.
constexpr uint32_t kViewY = specialevent::kViewYWord;

// Fields of the two list objects the routines use.
constexpr uint32_t kFieldDistance = 0x00;
constexpr uint32_t kFieldScrollX = 0x02;
constexpr uint32_t kFieldScrollY = 0x04;
constexpr uint32_t kFieldCentreX = 0x06;
constexpr uint32_t kFieldCentreY = 0x08;
constexpr uint32_t kFieldAngle = 0x0A;
constexpr uint32_t kFieldBeamWidth = 0x0C;
constexpr uint32_t kFieldTilt = 0x0E;
constexpr uint32_t kFieldSavedDistance = 0x30;
constexpr uint32_t kFieldSavedAngle = 0x32;
constexpr uint32_t kFieldSavedTilt = 0x34;

// Tables of the event in bank 2.
constexpr uint32_t kDirectionScriptStart = 0x6486;  // bank-2 address

// The window (line-effect) tables the routines change.
constexpr uint32_t kFirstChannelSource = 0x2302;  // the first line-effect channel's source address

// The line tables the set-up builds.
constexpr uint32_t kSineBytes = 0x40100;          // the sine magnitudes of the data file

}  // namespace rush
