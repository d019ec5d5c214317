/*
 * Fills a GalleryListPage with one numbered row per entry of movieFileTable and turns a chosen row
 * into a movie file name for the next scene plus a result for the owner.
 */
#include "menu/gallery/GalleryNodeMovieTop.h"

#include <string>

#include "core/tables/StaticTables.h"
#include "engine/base/Create.h"
#include "menu/gallery/GalleryPageKit.h"
#include "shell/MovieName.h"

namespace {

constexpr int kMovieHelpLine = 59;  // line of message file extra

}  // namespace

GalleryNodeMovieTop* GalleryNodeMovieTop::create(int first) {
    return cocos2d::createWithInit<GalleryNodeMovieTop>(first);
}

GalleryListPage::ListStyle GalleryNodeMovieTop::listStyle() const {
    ListStyle style;
    style.helpLine = kMovieHelpLine;
    // Works with initialFocus, which returns selection: a remembered row far down the list is in
    // view when the page is built.
    style.scrollToInitialFocus = true;
    return style;
}

std::vector<GalleryListPage::Row> GalleryNodeMovieTop::listRows() const {
    std::vector<Row> rows;
    for (const MovieFileEntry& movie : movieFileTable) {
        rows.push_back({std::to_string(movie.number), galleryText(kGalleryIllustSlot, movie.titleLine)});
    }
    return rows;
}

void GalleryNodeMovieTop::onRowChosen(int row) {
    if (row < 0 || row >= kMovieFileCount) return;
    // File name and row are stored before report, so whoever receives the result already finds
    // both set.
    setMovieName(movieFileTable[row].file);
    selection = row;
    report(kPlayResult);
}
