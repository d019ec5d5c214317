// Label work the game does often: re-laying a wrapped message as it is
// revealed letter by letter, and drawing a multi-line label (a whole frame
// of it on the recording back end: "draws" counts the draws a frame hands
// the back end after batching, "allocs" the allocations a frame makes).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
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
    Renderer* renderer = Director::getInstance()->getRenderer();
    auto* recorder = static_cast<RecordingBackend*>(renderer->getBackend());
    benchalloc::FrameAllocations allocations;
    double draws = 0;
    int frames = 0;
    for (auto _ : state) {
        // Only the latest frame's records are kept, as the game keeps them.
        recorder->clearRecords();
        allocations.frameStarts();
        renderer->beginFrame(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
        label->visit();
        renderer->endFrame();
        allocations.frameEnds();
        draws += recorder->batchCount();
        ++frames;
    }
    state.counters["draws"] = frames > 0 ? draws / frames : 0.0;
    allocations.report(state);
    Director::destroyInstance();
}
BENCHMARK(BM_LabelDrawWrappedMessage);

}  // namespace
