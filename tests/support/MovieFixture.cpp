/*
 * Makes movies whose frames can be told apart after lossy coding: each picture is filled with one
 * colour chosen by its frame index, and a colour read back is matched to the nearest in the same
 * table. Numbers repeat once the table is used up, so a match gives the frame index modulo the
 * table's size.
 */
#include "tests/support/MovieFixture.h"

#include <climits>

#include "tools/demodata/MovieWriter.h"

namespace moviefixture {

namespace {

struct NumberRgb {
    uint8_t r, g, b;
};
// Far apart in every channel pair, so that lossy coding cannot mix them up.
constexpr NumberRgb kNumberColours[] = {
    {230, 30, 30},  {30, 230, 30},  {30, 30, 230},   {230, 230, 30}, {230, 30, 230}, {30, 230, 230},
    {240, 240, 240}, {20, 20, 20},  {128, 128, 128}, {230, 128, 30}, {30, 128, 230}, {128, 30, 230},
};
constexpr int kNumberColourCount = static_cast<int>(sizeof kNumberColours / sizeof kNumberColours[0]);

}  // namespace

int numberColourCount() { return kNumberColourCount; }

void numberColour(int index, uint8_t* r, uint8_t* g, uint8_t* b) {
    // Wraps round the 12 colours: index 13 gives colour 1. The cast keeps a negative index inside
    // the table.
    const NumberRgb& c = kNumberColours[static_cast<unsigned>(index) % kNumberColourCount];
    *r = c.r;
    *g = c.g;
    *b = c.b;
}

int numberOfColour(int r, int g, int b) {
    int best = -1;
    int bestDistance = INT_MAX;
    for (int i = 0; i < kNumberColourCount; ++i) {
        const int dr = r - kNumberColours[i].r;
        const int dg = g - kNumberColours[i].g;
        const int db = b - kNumberColours[i].b;
        const int distance = dr * dr + dg * dg + db * db;
        // Compares squared distances, and a tie keeps the lower index. For example, (225, 40, 35)
        // is 25 + 100 + 25 = 150 from colour 0, its nearest.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

bool writeNumberedMovie(const std::filesystem::path& path, const NumberedMovie& movie, std::string* error) {
    MovieSpec spec;
    spec.width = movie.width;
    spec.height = movie.height;
    spec.frameCount = movie.frames;
    spec.framesPerSecond = movie.framesPerSecond;
    spec.toneHertz = movie.toneHertz;
    spec.withPictures = movie.withPictures;
    spec.drawPicture = [](int index, std::vector<uint8_t>& rgba) {
        uint8_t r = 0, g = 0, b = 0;
        numberColour(index, &r, &g, &b);
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            rgba[i] = r;
            rgba[i + 1] = g;
            rgba[i + 2] = b;
            rgba[i + 3] = 255;
        }
    };
    return writeMovie(path, spec, error);
}

}  // namespace moviefixture
