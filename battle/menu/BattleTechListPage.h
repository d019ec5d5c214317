// The jump of the acting member's tech list to the first entry of one of its
// three pages; the standard look's page tabs call it on the main thread
// between logic frames, the classic look's L and R on the logic thread.
#pragma once

struct BattleWork;
struct OptionData;

void selectTechListPage(BattleWork& work, const OptionData& options, int page);
