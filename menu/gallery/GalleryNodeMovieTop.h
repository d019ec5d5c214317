// The gallery's movie list: the eight movies of movieFileTable. Choosing a
// movie names it as the next movie scene's file, remembers its row and
// reports 0; the back tile and cancel report 4.
#pragma once

#include "menu/gallery/GalleryListPage.h"

class GalleryNodeMovieTop : public GalleryListPage {
public:
    // The result of a chosen movie.
    static constexpr int kPlayResult = 0;

    // selection: the movie row focused (and scrolled into view) when built.
    static GalleryNodeMovieTop* create(int selection);


protected:
    ListStyle listStyle() const override;
    std::vector<Row> listRows() const override;
    int initialFocus() const override { return selection; }
    void onRowChosen(int row) override;
};
