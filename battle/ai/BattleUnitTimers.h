// The unit timer events: the handlers of the status timers that run out
// (kinds 0-5 and 8-10; kind 12, the turn timer, is the monster turn; kinds
// 6, 7 and 11 have none). A handler rearms or stops the timer of the unit
// the battle flow found due, ends a status after ten expiries, posts a
// periodic damage or regeneration amount and has it shown, or hands the
// unit to the defeat processing. Also the posting of an amount into the
// result and hit records that the revival uses as well.
#pragma once

class SceneBattle;

namespace battleai {

void unitTimerEvent(SceneBattle& b, int kind);
void unitTimerEvent0(SceneBattle& b);
void unitTimerEvent1(SceneBattle& b);
void unitTimerEvent2(SceneBattle& b);
void unitTimerEvent3(SceneBattle& b);
void unitTimerEvent4(SceneBattle& b);
void unitTimerEvent5(SceneBattle& b);
void unitTimerEvent8(SceneBattle& b);
void unitTimerEvent9(SceneBattle& b);
void unitTimerEvent10(SceneBattle& b);
// Posts an amount for unit u into the result and hit records (a sign
// with bit 7 makes it a restore); the timer events and the revival.
void postAmount(SceneBattle& b, int unit, int amount, int recordFlag, int sign);

}  // namespace battleai
