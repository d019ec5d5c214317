/*
 * Lists the movies by number and title, with a back item after them. Rows follow movieFileTable's
 * order, so the decided item indexes the table directly; with eight movies, item 8 is the back
 * item.
 */
#include "menu/GalleryNodeMovieTop.h"

#include <string>
#include <vector>

#include "core/MsgData.h"
#include "core/StaticTables.h"
#include "shell/MovieName.h"

#include "engine/Create.h"

namespace {

constexpr int kIllustTextSlot = 16;  // "msg/ex_illust.txt"

}  // namespace

GalleryNodeMovieTop* GalleryNodeMovieTop::create(int firstItem) {
    std::vector<std::string> texts;
    for (const MovieFileEntry& movie : movieFileTable) {
        std::string title = msgData != nullptr ? msgData->getText(kIllustTextSlot, movie.titleLine) : std::string();
        texts.push_back(std::to_string(movie.number) + " " + title);
    }
    texts.emplace_back("Back");
    return cocos2d::createWithInit<GalleryNodeMovieTop>(texts, firstItem);
}

void GalleryNodeMovieTop::onDecide(int item) {
    if (item >= 0 && item < kMovieFileCount) {
        // The file name must be set before reporting, since the callback runs within report.
        setMovieName(movieFileTable[item].file);
        report(0);
        return;
    }
    report(4);
}
