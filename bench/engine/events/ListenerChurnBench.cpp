// A button switched on and off while many listeners are live: one touch
// listener added to a node of the scene and removed again, with 16, 256 or
// 4,096 other listeners registered on their own nodes. The time per
// iteration is one add and one remove; it stays the same whatever the
// number of live listeners (no search of the others).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"

using namespace cocos2d;

namespace {

void BM_ListenerAddRemove(benchmark::State& state) {
    cocos2d::Director::destroyInstance();
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    const auto live = static_cast<int>(state.range(0));
    std::vector<Node*> nodes;
    nodes.reserve(static_cast<size_t>(live) + 1);
    for (int i = 0; i <= live; ++i) {
        Node* node = Node::create();
        node->retain();
        nodes.push_back(node);
    }
    for (int i = 0; i < live; ++i) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](Touch*, Event*) { return false; };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, nodes[static_cast<size_t>(i)]);
    }
    Node* button = nodes.back();
    auto* churned = EventListenerTouchOneByOne::create();
    churned->onTouchBegan = [](Touch*, Event*) { return false; };
    churned->retain();
    for (auto _ : state) {
        dispatcher->addEventListenerWithSceneGraphPriority(churned, button);
        dispatcher->removeEventListener(churned);
    }
    churned->release();
    for (Node* node : nodes) {
        dispatcher->removeEventListenersForTarget(node);
        node->release();
    }
    cocos2d::Director::destroyInstance();
    AutoreleasePool::getInstance()->clear();
}

BENCHMARK(BM_ListenerAddRemove)->Arg(16)->Arg(256)->Arg(4096)->Unit(benchmark::kNanosecond);

}  // namespace
