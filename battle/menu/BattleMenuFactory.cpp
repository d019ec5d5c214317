/*
 * Creates the battle menu the options ask for; any non-zero classicUi selects ClassicBattleMenu,
 * and the caller owns the result.
 */
#include "battle/menu/BattleMenu.h"
#include "battle/menu/ClassicBattleMenu.h"
#include "core/state/OptionData.h"

std::unique_ptr<BattleMenu> createBattleMenu(const OptionData& options) {
    if (options.classicUi != 0) return std::make_unique<ClassicBattleMenu>();
    return std::make_unique<BattleMenu>();
}
