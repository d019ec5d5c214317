/*
 * Decides the gallery's next step from the page kind, the page's result and the current ending. It
 * keeps no state, so equal arguments give equal actions. A pair without a rule yields a
 * default-constructed action.
 */
#include "app/extras/GalleryResultTable.h"

namespace {

GalleryAction showPage(int kind, int argument) { return {GalleryAction::ShowPage, kind, argument, 0}; }
GalleryAction advance(int sceneResult) { return {GalleryAction::Advance, 0, 0, sceneResult}; }

}  // namespace

GalleryAction galleryResultAction(int kind, int result, int endingIndex) {
    switch (kind) {
    case kGalleryTop:
        switch (result) {
        case 0: return showPage(kGalleryMovieTop, 0);
        case 1: return showPage(kGalleryIllustTop, 0);
        case 2: return showPage(kGallerySoundTop, 0);
        case 3: return showPage(kGalleryEndingTop, 0);
        case 4: return advance(-1);
        default: return {};
        }
    case kGalleryMovieTop:
        if (result == 0) return advance(0);
        // Argument 0 is the movie category, matching result 0 of the top page.
        if (result == 4) return showPage(kGalleryTop, 0);
        return {};
    // Going back to the category page focuses the category that was left.
    case kGallerySoundTop:
        // Any result of this page leads back, as on the illustration page.
        return showPage(kGalleryTop, 2);
    case kGalleryEndingTop:
        if (result == 3) return showPage(kGalleryEndingDetail, 0);
        if (result == 4) return showPage(kGalleryTop, 3);
        return {};
    case kGalleryEndingDetail:
        if (result == 3) return {GalleryAction::EndingVisit, 0, 0, 1};
        // The ending's index travels back as the list page's argument: leaving the details of
        // ending 5 passes 5.
        if (result == 4) return showPage(kGalleryEndingTop, endingIndex);
        return {};
    case kGalleryIllustTop:
        return showPage(kGalleryTop, 1);
    default:
        return {};
    }
}
