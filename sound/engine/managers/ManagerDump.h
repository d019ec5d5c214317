// What the engine holds, logged when something refuses to go (a bank whose
// destroy does not finish): each manager's usage line, then every object it
// keeps alive.
#pragma once

namespace TAVO::Sd::Driver {

// The bank, sound, sequence, track and voice managers' dumps, in that order.
// Takes each manager's lock in turn, so the caller holds none of them.
void DumpManagers();

}  // namespace TAVO::Sd::Driver
