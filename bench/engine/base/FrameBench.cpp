// One frame of a scene with 2,000 nodes, 500 of them running actions.
#include <benchmark/benchmark.h>

#include "engine/cocos2d.h"

using namespace cocos2d;

namespace {

// Builds the node tree once on a fresh director, then times whole main loop passes over it with a
// fixed frame step.
void BM_FrameWith2000NodesAnd500Actions(benchmark::State& state) {
    cocos2d::Director::destroyInstance();
    Director* director = Director::getInstance();
    director->setFixedFrameStep(true);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    // 40 groups of 50 nodes, two levels deep.
    int made = 0;
    int actions = 0;
    for (int g = 0; g < 40; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g * 10), 20.0f);
        scene->addChild(group, g % 3);
        ++made;
        // A group and its 49 children make 50 nodes, and 40 groups make exactly 2000.
        for (int i = 0; i < 49 && made < 2000; ++i, ++made) {
            Node* n = Node::create();
            n->setContentSize(Size(8, 8));
            n->setPosition(static_cast<float>(i), static_cast<float>(g));
            group->addChild(n, i % 4);
            // Every third count gets the actions until 500 have them, which happens at made =
            // 1530, so the last groups hold only still nodes.
            if (made % 3 == 0 && actions < 500) {
                ++actions;
                // One round lasts 0.5 + 0.25 + 0.25 = 1 second and repeats forever, so the load
                // doesn't run out however many frames are timed.
                n->runAction(RepeatForever::create(Sequence::create(
                    MoveTo::create(0.5f, Vec2(30, 30)), FadeTo::create(0.25f, 10),
                    RotateBy::create(0.25f, 90), CallFunc::create([] {}), nullptr)));
            }
        }
    }
    for (auto _ : state) director->mainLoop();
    // Must be read before the director is destroyed below.
    state.counters["actions"] = static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    cocos2d::Director::destroyInstance();
}
BENCHMARK(BM_FrameWith2000NodesAnd500Actions)->Unit(benchmark::kMicrosecond);

}  // namespace
