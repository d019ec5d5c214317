/*
 * Checks the base node of the scene graph: child order, transforms, colour and opacity cascades,
 * and the enter, exit and update calls. Most tests build small detached trees and query them
 * directly. The life-cycle tests need a running scene and step it with frame(), while LogNode
 * writes each call into the fixture's log so that the order can be compared. Nodes come from
 * create() autoreleased, so one that must outlive a frame or a change of parent without an owner
 * is retained by hand.
 */
#include "engine/2d/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "tests/engine/EngineFixture.h"

using namespace cocos2d;

namespace {

class NodeTest : public enginetest::EngineTest {
protected:
    std::vector<std::string> log;  // outlives the scene torn down after each test
};

// Each tag is followed by a space, the last one too, so the expected strings end in a space.
std::string tagsOf(Node* parent) {
    std::string out;
    for (Node* c : parent->getChildren()) out += std::to_string(c->getTag()) + " ";
    return out;
}

// Records enter/exit calls into a shared log.
class LogNode : public Node {
public:
    static LogNode* create(std::vector<std::string>* log, const std::string& name) {
        auto* n = new LogNode();
        n->_log = log;
        n->setName(name);
        n->autorelease();
        return n;
    }
    // The base call enters the children before the line is written, so a child's line comes before
    // its parent's.
    void onEnter() override {
        Node::onEnter();
        _log->push_back("enter " + getName());
    }
    void onExit() override {
        Node::onExit();
        _log->push_back("exit " + getName());
    }
    void update(float) override { _log->push_back("update " + getName()); }

private:
    std::vector<std::string>* _log = nullptr;
};

}  // namespace

TEST_F(NodeTest, DefaultsAndTwoStepCreation) {
    Node* n = Node::create();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(n->getContentSize(), Size::ZERO);
    EXPECT_EQ(n->getScale(), 1.0f);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getColor(), Color3B::WHITE);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getReferenceCount(), 1u);  // held by the pool only
    Layer* layer = Layer::create();
    // A layer takes the window size by default, where a plain node starts at zero.
    EXPECT_EQ(layer->getContentSize(), Size(568, 320));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
}

TEST_F(NodeTest, ChildrenOrderedByZThenArrival) {
    Node* parent = Node::create();
    const int zs[] = {0, -1, 0, 2, -1, 0};
    for (int i = 0; i < 6; ++i) parent->addChild(Node::create(), zs[i], i);
    // Children 1 and 4 have z -1, children 0, 2 and 5 have z 0, and child 3 has z 2. Equal z keeps
    // the order of adding.
    EXPECT_EQ(tagsOf(parent), "1 4 0 2 5 3 ");

    // Changing z makes the child the most recent arrival of its new z.
    parent->getChildByTag(0)->setLocalZOrder(2);
    // Child 0 joins child 3 at z 2 and goes behind it as the newer arrival.
    EXPECT_EQ(tagsOf(parent), "1 4 2 5 3 0 ");
    // Setting the same value changes nothing.
    parent->getChildByTag(3)->setLocalZOrder(2);
    EXPECT_EQ(tagsOf(parent), "1 4 2 5 3 0 ");
    parent->getChildByTag(3)->setLocalZOrder(0);
    // The string is the same as before, but child 3 has moved from first of z 2 to last of z 0,
    // behind child 5.
    EXPECT_EQ(tagsOf(parent), "1 4 2 5 3 0 ");

    Node* named = Node::create();
    parent->addChild(named, 1, "label");
    EXPECT_EQ(parent->getChildByName("label"), named);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    parent->removeChildByTag(4, true);
    parent->removeChildByName("label", true);
    EXPECT_EQ(tagsOf(parent), "1 2 5 3 0 ");
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0);
}

TEST_F(NodeTest, TransformsAndBoundingBoxes) {
    struct Case {
        Vec2 position, anchor;
        Size size;
        float sx, sy, rotation;
        bool ignoreAnchor;
        Rect box;
    };
    // Scale and rotation work about the anchor. In the third row the left edge is 10 - 0.5 * 30 *
    // 2 = -20. In the fourth, a clockwise quarter turn takes (30, 0) to (0, -30) and (0, 40) to
    // (40, 0). With the anchor ignored, the position places the lower left corner. In the last
    // row, the negative x scale mirrors the box to the right of its anchor.
    const Case cases[] = {
        {{10, 20}, {0, 0}, {30, 40}, 1, 1, 0, false, {10, 20, 30, 40}},
        {{10, 20}, {0.5f, 0.5f}, {30, 40}, 1, 1, 0, false, {-5, 0, 30, 40}},
        {{10, 20}, {0.5f, 0.5f}, {30, 40}, 2, 1, 0, false, {-20, 0, 60, 40}},
        {{0, 0}, {0, 0}, {30, 40}, 1, 1, 90, false, {0, -30, 40, 30}},  // clockwise
        {{0, 0}, {0.5f, 0.5f}, {30, 40}, 1, 1, 180, false, {-15, -20, 30, 40}},
        {{5, 5}, {0.5f, 0.5f}, {30, 40}, 1, 1, 0, true, {5, 5, 30, 40}},
        {{0, 0}, {1, 1}, {10, 10}, -1, 1, 0, false, {0, -10, 10, 10}},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        // The box is in the parent's coordinates and has its size made positive even where the
        // scale is negative.
        const Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.origin.x, c.box.origin.x, 1e-4) << c.rotation;
        EXPECT_NEAR(b.origin.y, c.box.origin.y, 1e-4) << c.rotation;
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-4);
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-4);
    }

    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 10);
    child->setRotation(90);
    parent->addChild(child);
    const Vec2 world = child->convertToWorldSpace(Vec2(5, 0));
    // The turned point adds nothing to x, so x is 100 + 2 * 10 = 120.
    EXPECT_NEAR(world.x, 120, 1e-4);
    EXPECT_NEAR(world.y, 60, 1e-4);  // (5,0) turned clockwise is (0,-5), x2, + offsets
    // Converting back must undo both nodes' transforms and give the starting point (5, 0).
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(NodeTest, CascadeColorAndOpacity) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    EXPECT_EQ(mid->getDisplayedOpacity(), 255);  // cascade off by default
    root->setCascadeOpacityEnabled(true);
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);  // mid does not cascade
    mid->setCascadeOpacityEnabled(true);
    mid->setOpacity(128);
    // The integer division is done level by level: 128 * 128 / 255 is 64 for mid, and the leaf's
    // full 255 leaves it at 64.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128 * 128 / 255 * 255 / 255);
    // The cascade changes only the displayed value; the node's own opacity stays as it was set.
    EXPECT_EQ(mid->getOpacity(), 128);
    root->setCascadeOpacityEnabled(false);
    // Turning the cascade off brings mid back to its own 128.
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);

    root->setCascadeColorEnabled(true);
    root->setColor(Color3B(255, 0, 128));
    mid->setColor(Color3B(128, 255, 255));
    // Each channel is multiplied on its own: 128 * 255 / 255 = 128, 255 * 0 / 255 = 0 and 255 *
    // 128 / 255 = 128.
    EXPECT_EQ(mid->getDisplayedColor(), Color3B(128, 0, 128));
    Node* late = Node::create();
    root->addChild(late);  // a new child takes the cascade at once
    EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST_F(NodeTest, EnterExitOrderAndRemovalKeepsOrCleansUp) {
    Scene* scene = runScene();
    LogNode* a = LogNode::create(&log, "a");
    LogNode* b = LogNode::create(&log, "b");
    a->addChild(b);
    a->scheduleUpdate();
    b->scheduleUpdate();
    scene->addChild(a);  // running parent: enters at once, children first
    EXPECT_EQ(log, (std::vector<std::string>{"enter b", "enter a"}));
    log.clear();
    frame();
    // Updates follow the order of the scheduleUpdate calls, not the children-first order of
    // entering.
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "update b"}));

    // Moved without cleanup: paused while out, updates survive.
    log.clear();
    // Without this reference the removal could free the node, as the scene was its owner.
    a->retain();
    a->removeFromParentAndCleanup(false);
    // (the log line is written after the base call: the child's comes first)
    EXPECT_EQ(log, (std::vector<std::string>{"exit b", "exit a"}));
    log.clear();
    // The nodes are still scheduled but paused, so a frame outside the scene logs nothing.
    frame();
    EXPECT_TRUE(log.empty());
    scene->addChild(a);
    a->release();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"enter b", "enter a", "update a", "update b"}));

    // Removed with cleanup: no more updates even when added again.
    log.clear();
    a->retain();
    // Cleanup also unschedules the updates, for the child b as well, so entering again has nothing
    // to resume.
    a->removeFromParentAndCleanup(true);
    scene->addChild(a);
    a->release();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"exit b", "exit a", "enter b", "enter a"}));
}

TEST_F(NodeTest, NodeScheduledBeforeRunningStartsPaused) {
    Scene* scene = runScene();
    LogNode* n = LogNode::create(&log, "n");
    // The node has no parent yet, and the autorelease pool would let go of it at the end of the
    // frame below.
    n->retain();
    n->scheduleUpdate();
    frame();
    EXPECT_TRUE(log.empty());
    scene->addChild(n);
    n->release();
    // Clears the line written on entering, so that only the update is left to compare.
    log.clear();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"update n"}));
}
