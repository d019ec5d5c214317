// The movie writer refuses a description it cannot encode with a reason and
// leaves no file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "tools/demodata/MovieWriter.h"

namespace {

// Leaves every field but the drawing at MovieSpec's defaults; the end of the test shows this
// description is accepted once a sound is added.
MovieSpec drawnMovie() {
    MovieSpec spec;
    spec.drawPicture = [](int, std::vector<uint8_t>& rgba) { std::fill(rgba.begin(), rgba.end(), 0x80); };
    return spec;
}

TEST(MovieWriterTest, ADescriptionItCannotEncodeIsRefusedWithoutAFile) {
    struct Case {
        const char* what;
        std::function<void(MovieSpec&)> change;
    };
    const Case cases[] = {
        {"an odd width", [](MovieSpec& s) { s.width = 63; }},
        {"no pictures", [](MovieSpec& s) { s.frameCount = 0; }},
        {"pictures without a drawing", [](MovieSpec& s) { s.drawPicture = nullptr; }},
        {"a tone and a sound at once", [](MovieSpec& s) {
             s.toneHertz = 440;
             s.sound = {0.1, -0.1};
         }},
    };
    testsupport::ScratchFolder folder;
    const std::filesystem::path path = folder.path() + "refused.dat";
    for (const Case& c : cases) {
        // A fresh description each round keeps one case's change out of the next, so a refusal
        // comes from that change alone.
        MovieSpec spec = drawnMovie();
        c.change(spec);
        std::string error;
        EXPECT_FALSE(writeMovie(path, spec, &error)) << c.what;
        EXPECT_EQ(error, "movie: bad movie description") << c.what;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
        // A leftover under the .part name would show that writing had begun before the refusal.
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".part")) << c.what;
    }
    // The same movie with its sound alone is written.
    MovieSpec spec = drawnMovie();
    // A tenth of a second of sound: a sampleRate of 22050, say, would give 2205 samples. It reuses
    // the refused cases' path, which shows that nothing there blocks a good movie.
    spec.sound = std::vector<double>(static_cast<size_t>(spec.sampleRate / 10), 0.25);
    std::string error;
    EXPECT_TRUE(writeMovie(path, spec, &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
