// Ops 0x50-0x55: the results of an action shown over the units it
// affected, as popups of the battle menu, in three phases: prepare, put
// the popups up, then hold until the per-frame update has bounced them
// for their time. The op never lets its slot go on in the same frame.
#pragma once

class SceneBattle;

namespace bseq {

void showResultPopup(SceneBattle& b, int row, int unit);
void seqOpShowResults(SceneBattle& b, int op);

}  // namespace bseq
