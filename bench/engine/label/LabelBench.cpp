// Label work the game does often: re-laying a wrapped message as it is
// revealed letter by letter, and drawing a multi-line label.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"

using namespace cocos2d;

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kMessage =
    "The old bridge north of the village was washed away in the spring floods. Travellers now take "
    "the ferry, which leaves at dawn and returns before nightfall, weather permitting.";

Data fontData() {
    std::ifstream in(kFont, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Data data;
    if (!bytes.empty()) data.copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
    return data;
}

Label* makeLabel(benchmark::State& state) {
    Director::destroyInstance();
    Label* label = Label::createWithTTF("", "bench.ttf", [](const std::string&) { return fontData(); }, 12.0f);
    if (label == nullptr || fontData().isNull()) state.SkipWithError("DejaVu Sans is not installed");
    return label;
}

void BM_LabelRevealWrappedMessage(benchmark::State& state) {
    Label* label = makeLabel(state);
    if (label == nullptr) return;
    label->setWidth(284.0f);
    size_t n = 0;
    for (auto _ : state) {
        n = n % kMessage.size() + 1;
        label->setString(kMessage.substr(0, n));
        benchmark::DoNotOptimize(label->getContentSize());
    }
    Director::destroyInstance();
}
BENCHMARK(BM_LabelRevealWrappedMessage);

void BM_LabelDrawWrappedMessage(benchmark::State& state) {
    Label* label = makeLabel(state);
    if (label == nullptr) return;
    label->setWidth(284.0f);
    label->setString(kMessage);
    label->enableShadow(Color4B::BLACK, Size(1.0f, -1.0f), 0);
    auto* recorder = static_cast<RecordingBackend*>(Director::getInstance()->getRenderer()->getBackend());
    int drawn = 0;
    for (auto _ : state) {
        label->visit();
        if (++drawn % 256 == 0) recorder->clearRecords();  // keep the record list small
    }
    Director::destroyInstance();
}
BENCHMARK(BM_LabelDrawWrappedMessage);

}  // namespace
