// The party-order page in the classic look: members with their standing
// animations, a pointing finger for the cursor and the picked entry (which
// blinks), and a combination preview of the party as it would be after the
// exchange the cursor points at.
#pragma once

#include <map>

#include "menu/pages/standard/MenuNodeFormation.h"

namespace nsMenu {

class CharaAnime;

class ClassicMenuNodeFormation : public MenuNodeFormation {
public:
    ClassicMenuNodeFormation() = default;
    bool setup(bool withClose) override;
    // The picked entry's finger blinks grey and white, frame by frame.
    void update(float dt) override;

    // Each member's animation by entry id.
    std::map<int, CharaAnime*> animes;
    bool markerBright = false;

protected:
    bool isClassic() const override { return true; }
    void addHeader() override;
    void addMembers() override;
    CustomButton* createActiveButton(int n) override;
    CustomButton* createReserveButton(int n) override;
    cocos2d::Node* createMarker(int id) override;
    void refreshComboPreview() override;
    void showCursorAnimation(int id) override;
    void showSelectedAnimation(int id) override;

private:
    void playStills(int except);
};

}  // namespace nsMenu
