// The standard top page: the party's faces and values, the reserve as small
// pictures, a column of seven command rows with icons, and the status bar's
// information window with play time and gold; the help line names the
// current place.
#pragma once

#include "menu/pages/TopPage.h"

namespace nsMenu {

class MenuNodeTop : public TopPage {
public:
    static MenuNodeTop* create(int cursor);

protected:
    void buildContent(int cursor) override;
};

}  // namespace nsMenu
