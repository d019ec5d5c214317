// The classic top page: the party's status cells and reserve panels, a
// narrow command window with a finger cursor, play time, gold, place and
// era, and a help line per command in the status bar.
#pragma once

#include "menu/pages/TopPage.h"

namespace nsMenu {

class ClassicMenuNodeTop : public TopPage {
public:
    // Null when the page cannot be built; the content comes on entering.
    static ClassicMenuNodeTop* create(int cursor);

protected:
    void buildContent(int cursor) override;
    void onCommandFocused(int command) override;
};

}  // namespace nsMenu
