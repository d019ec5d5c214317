// The battle's routine table: the host's outside services (the frame wait,
// the sound port, the palette animation) and the area routines the host and
// the frame routine run each frame. SceneBattle reaches every one of them
// through the table it holds; the battle's own table (ownBattleRoutines)
// runs the battle's own routine for each. Another table can stand in for
// any of them (a battle run on one thread that counts its frames instead of
// parking, a look at where the routines run) and hand the rest on to this
// one's.
#pragma once

class SceneBattle;

class BattleRoutines {
public:
    virtual ~BattleRoutines() = default;

    // Host services: parks the logic thread until the next frame (after
    // latching the registers and syncing the objects); hands a command to
    // the sound port through the image's port bytes; one tick of the palette
    // animation.
    virtual void waitNextFrame(SceneBattle& b);
    virtual void sendPortCommand(SceneBattle& b, int command, int p1, int p2);
    virtual void tickPalAnima(SceneBattle& b);

    // The battle main routine: true once the battle is over.
    virtual bool battleMain(SceneBattle& b);
    // The frame routine's steps.
    virtual void applyEventFrame(SceneBattle& b);
    virtual void stepFrameAnimation(SceneBattle& b);
    virtual void updateLayerScroll(SceneBattle& b);
    virtual void updateLayerShake(SceneBattle& b);
    virtual void updateLineWaveTable(SceneBattle& b);
    virtual void scrollFieldLayers(SceneBattle& b);
    // The event scripts and the events the flow starts.
    virtual void runEventScripts(SceneBattle& b);
    virtual void setBattleEvent(SceneBattle& b, int eventId);
    // The per-frame object update and the object animations' index.
    virtual void updateObjects(SceneBattle& b);
    virtual void parseAnimationIndex(SceneBattle& b);
    // The status-effect visuals of the unit in image word 0x2E094.
    virtual void updateUnitStatusVisual(SceneBattle& b);
    virtual void resetUnitVisual(SceneBattle& b);
    // The distance selection of battle routine 5 the AI asks for.
    virtual void runRangeSelection(SceneBattle& b);
};

// The table every battle holds unless given another.
BattleRoutines& ownBattleRoutines();
