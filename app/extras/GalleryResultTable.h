// What the gallery host does with a page's result: the transition table of
// the gallery's pages.
#pragma once

// Kinds of gallery page.
enum GalleryPageKind : int {
    kGalleryTop = 0,
    kGalleryMovieTop = 1,
    kGallerySoundTop = 2,
    kGalleryEndingTop = 3,
    kGalleryEndingDetail = 4,
    kGalleryIllustTop = 5,
};

struct GalleryAction {
    enum Type : int {
        None,         // the result is ignored
        ShowPage,     // show page kind with argument
        Advance,      // report sceneResult to the scene flow
        EndingVisit,  // prepare the ending visit and report 1 when it applies
    };
    Type type = None;
    int kind = 0;
    int argument = 0;
    int sceneResult = 0;
};

// The action for result from a page of kind; endingIndex is the ending last
// chosen in the ending list (the list's selection when going back to it).
GalleryAction galleryResultAction(int kind, int result, int endingIndex);
