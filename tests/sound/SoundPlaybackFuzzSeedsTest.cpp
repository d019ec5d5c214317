// The seed corpora of the music playback and streamed voice fuzz targets,
// built in code (tests/support/FuzzCorpus.h): with MERIDIAN_WRITE_CORPUS=1
// they are written, otherwise each stored seed must match what is built
// here.
#include "tests/sound/MusicTestFixture.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace playbackseeds {

using Bytes = std::vector<uint8_t>;
using fuzzcorpus::joined;
namespace sf = soundfixture;

// 32 request bytes: the first two set each music's fade and start; then
// groups of (music, request, value, value) cycle through every request.
Bytes musicRequests(uint8_t salt) {
    Bytes requests = {2, 0};
    for (uint8_t k = 0; requests.size() < 32; ++k) {
        requests.push_back(static_cast<uint8_t>(k % 3));
        requests.push_back(static_cast<uint8_t>(k + salt));
        requests.push_back(static_cast<uint8_t>(1 + k % 2));
        requests.push_back(static_cast<uint8_t>(0x21 * k));
    }
    requests.resize(32);
    return requests;
}

// A ramp of 16-bit mono samples.
Bytes ramp(size_t samples) {
    Bytes bytes;
    for (size_t i = 0; i < samples; ++i) {
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(i * 131 - 9000));
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    return bytes;
}

// 16 header bytes: block and ring choice, start time (ms), loop flag and
// ten stream requests.
Bytes streamHeader(uint8_t block, uint8_t ring, int startMs, bool loop) {
    Bytes header = {block, ring, static_cast<uint8_t>(startMs & 0xFF), static_cast<uint8_t>(startMs >> 8),
                    static_cast<uint8_t>(loop ? 1 : 0)};
    for (uint8_t k = 0; header.size() < 16; ++k) header.push_back(static_cast<uint8_t>(k * 0x25 + 3));
    return header;
}

TEST(SoundPlaybackFuzzSeedsTest, MusicsOfABank) {
    using namespace musictest;
    sf::MusicWithSectionsSpec looping = oneLoopingSectionMusic();
    looping.number = 1;
    sf::MusicWithSectionsSpec marked = twoSectionMusic();
    marked.number = 2;
    marked.sectionVersion = 9;
    marked.sections[0].markers = {{{Timing{1, 1, 0}.ToWord(), 3}}};
    marked.sections[1].entrySample = kSamplesPerBar;
    marked.sections[1].fadeInTime = 0.5f;
    const Bytes materials = sf::MusicBankOf(kMusicBankNumber,
                                            {sf::MusicWithSections(twoSectionMusic()), sf::MusicWithSections(looping),
                                             sf::MusicWithSections(marked)},
                                            SilentMaterials(kMaterials));
    const Bytes one = sf::MusicBankOf(kMusicBankNumber, {sf::MusicWithSections(twoSectionMusic())},
                                      SilentMaterials(kMaterials));
    fuzzcorpus::expectSeeds("sound", "MusicPlaybackFuzz", {{"three_musics", joined(musicRequests(0), materials)},
                                                           {"one_music_other_requests", joined(musicRequests(7), one)}});
}

TEST(SoundPlaybackFuzzSeedsTest, StreamedMaterials) {
    sf::MaterialSpec pcm;
    pcm.data = ramp(900);
    sf::MaterialSpec looping = pcm;
    looping.loopStart = 200;
    looping.loopEnd = 699;
    sf::MaterialSpec stereo = pcm;
    stereo.channels = 2;
    const auto bank = [](const std::vector<sf::MaterialSpec>& specs) {
        std::vector<Bytes> records;
        for (const sf::MaterialSpec& spec : specs) records.push_back(sf::MaterialRecord(spec));
        return sf::BankFile({}, {{"mtrl", sf::TableChunk(records)}});
    };
    fuzzcorpus::expectSeeds("sound", "StreamedVoiceFuzz",
                            {{"pcm_small_ring", joined(streamHeader(3, 1, 0, false), bank({pcm, looping}))},
                             {"pcm_loop", joined(streamHeader(5, 3, 5, true), bank({looping, stereo}))},
                             {"stereo_start_late", joined(streamHeader(6, 2, 40, false), bank({stereo, pcm}))}});
}

}  // namespace playbackseeds
