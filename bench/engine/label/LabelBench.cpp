// Label work the game does often: re-laying a wrapped message as it is
// revealed letter by letter, and drawing a multi-line label (a whole frame
// of it on the recording back end: "draws" counts the draws a frame hands
// the back end after batching, "quads" the quads drawn before batching,
// "allocs" the allocations a frame makes).
// And a licence page's: laying out a long text wrapped to its view, and
// drawing it scrolled in a view that shows some eighteen of its lines.
#include <benchmark/benchmark.h>

#include <cstdio>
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
#include "engine/ui/ScrollView.h"

using namespace cocos2d;

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kMessage =
    "The old bridge north of the village was washed away in the spring floods. Travellers now take "
    "the ferry, which leaves at dawn and returns before nightfall, weather permitting.";

// A licence page's worth of text (some 26 KB, the longest the demo's pages
// hold), set and wrapped at a licence page's size in its view.
constexpr int kLongTextParagraphs = 60;
constexpr float kPageFontSize = 10.0f;
const Size kPageView(284.0f, 220.0f);
const Size kDesignSize(568.0f, 320.0f);

std::string longText() {
    std::string text;
    for (int p = 1; p <= kLongTextParagraphs; ++p) {
        char number[16];
        std::snprintf(number, sizeof number, "%d. ", p);
        text += number;
        text += kMessage;
        text += " Permission is granted to copy and share this text, whole or in part, provided that this notice "
                "stays with every copy and that changed copies say what was changed and when.\n\n";
    }
    return text;
}

Data fontData() {
    std::ifstream in(kFont, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Data data;
    if (!bytes.empty()) data.copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
    return data;
}

Label* makeLabel(benchmark::State& state, float fontSize = 12.0f) {
    Director::destroyInstance();
    Label* label = Label::createWithTTF("", "bench.ttf", [](const std::string&) { return fontData(); }, fontSize);
    if (label == nullptr || fontData().isNull()) state.SkipWithError("DejaVu Sans is not installed");
    return label;
}

// Draws node as whole frames on the recording back end, one an iteration,
// and reports what a frame hands over and allocates.
void drawFrames(benchmark::State& state, Node* node) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    auto* recorder = static_cast<RecordingBackend*>(renderer->getBackend());
    benchalloc::FrameAllocations allocations;
    double draws = 0;
    double quads = 0;
    int frames = 0;
    for (auto _ : state) {
        // Only the latest frame's records are kept, as the game keeps them.
        recorder->clearRecords();
        allocations.frameStarts();
        renderer->beginFrame(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
        node->visit();
        renderer->endFrame();
        allocations.frameEnds();
        draws += recorder->batchCount();
        for (const RenderRecord& r : recorder->records()) {
            if (r.type == RenderRecord::Type::Draw) quads += r.vertexCount / 4.0;
        }
        ++frames;
    }
    state.counters["draws"] = frames > 0 ? draws / frames : 0.0;
    state.counters["quads"] = frames > 0 ? quads / frames : 0.0;
    allocations.report(state);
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
    drawFrames(state, label);
    Director::destroyInstance();
}
BENCHMARK(BM_LabelDrawWrappedMessage);

void BM_LabelLayOutLongText(benchmark::State& state) {
    Label* label = makeLabel(state, kPageFontSize);
    if (label == nullptr) return;
    label->setWidth(kPageView.width);
    const std::string texts[2] = {longText(), longText() + " "};
    size_t n = 0;
    for (auto _ : state) {
        label->setString(texts[n++ % 2]);
        benchmark::DoNotOptimize(label->getContentSize());
    }
    state.counters["letters"] = static_cast<double>(texts[0].size());
    Director::destroyInstance();
}
BENCHMARK(BM_LabelLayOutLongText);

void BM_LabelDrawLongTextInAView(benchmark::State& state) {
    Label* label = makeLabel(state, kPageFontSize);
    if (label == nullptr) return;
    label->setWidth(kPageView.width);
    label->setString(longText());
    label->enableShadow(Color4B::BLACK, Size(1.0f, -1.0f), 0);
    label->setAnchorPoint(Vec2::ZERO);
    ui::ScrollView* view = ui::ScrollView::create();
    view->retain();
    view->setContentSize(kPageView);
    view->setInnerContainerSize(label->getContentSize());
    view->addChild(label);
    // Half way down the text.
    view->setInnerContainerPosition(Vec2(0.0f, (kPageView.height - label->getContentSize().height) * 0.5f));
    // A frame of the program's design size, at twice its points (setting the
    // scale places the frame's pixels).
    Director* director = Director::getInstance();
    director->setDesignSize(kDesignSize);
    director->setContentScaleFactor(2.0f);
    drawFrames(state, view);
    view->release();
    Director::destroyInstance();
}
BENCHMARK(BM_LabelDrawLongTextInAView);

}  // namespace
