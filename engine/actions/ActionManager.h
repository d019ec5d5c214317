#pragma once

// Steps every running action of every running node once per frame (step 5),
// in the order the targets first got an action, then in order of runAction.
// Actions retain their targets while running. A finished action is removed
// at the end of its step; actions may be added or removed during the pass.

#include <sys/types.h>

#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace cocos2d {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;
    ssize_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target;
        std::vector<Action*> actions;
        bool paused;
        bool dirty;
    };

    Element* find(const Node* target) const;
    void removeSlot(Element* element, size_t index);
    void compact();

    using TargetMap = std::unordered_map<const Node*, Element*>;

    std::vector<Element*> _elements;
    TargetMap _byTarget;
    // Records of targets whose actions all ended, and their map entries,
    // kept (up to kSpareRecords) for the next targets: a node that runs a
    // short action now and then makes no heap allocation here.
    std::vector<Element*> _spareElements;
    std::vector<TargetMap::node_type> _spareEntries;
    std::vector<Node*> _released;  // targets let go by a compaction
    int _updating = 0;
    bool _needsCompact = false;
};

}  // namespace cocos2d
