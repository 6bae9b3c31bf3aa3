/*
 * Tests the PointerDispatcher of a headless engine on a tree of root, panel, and the panel's
 * children a and b, whose pointer-over answers the tests set by hand. Window events are sent, a
 * frame is run, and each Spot's Recorder appends what reached it to one shared journal that the
 * tests compare. The tests cover picking, hovering on a press, the click distance, moves, drags
 * and the wheel, keys and typed text, and the preview, event and bubble route of sendEvent. They
 * also cover forgetting an object that is deleted and the dispatcher carried by link-cleared
 * events.
 */
#include "media/PointerDispatcher.h"

#include "media/InputPointer.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Unknown kinds still get a readable line that carries their number.
std::string kindName(int32_t kind)
{
    switch (kind) {
    case EVENT_LINKCLEARED: return "linkcleared";
    case EVENT_LEAVE: return "leave";
    case EVENT_ENTER: return "enter";
    case EVENT_CLICK: return "click";
    case EVENT_DRAG: return "drag";
    case EVENT_KEY: return "key";
    case EVENT_MOVE: return "move";
    default: return "kind " + std::to_string(kind);
    }
}

// Writes "<object> <phase> <kind>" for every event offered to its object, and
// takes the events of the phases it is told to.
class Recorder : public KivBase {
public:
    Recorder(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}

    bool onPreviewEvent(PointerEvent* event) override { return record("preview", event, bTakesPreview); }
    bool onEvent(PointerEvent* event) override { return record("event", event, bTakesEvent); }
    bool onBubbleEvent(PointerEvent* event) override { return record("bubble", event, bTakesBubble); }

    bool bTakesPreview = false;
    bool bTakesEvent = false;
    bool bTakesBubble = false;
    // Only what reaches the object itself, without the preview and bubble phases.
    bool bTargetOnly = true;

private:
    // With bTargetOnly set, only the "event" phase is journalled and the phase word is left out,
    // as in "a click"; otherwise every phase is written, as in "a preview key". Leave lines also
    // tell whether the event names a related object. The return value tells the dispatcher whether
    // this object takes the event.
    bool record(const char* phase, PointerEvent* event, bool bTakes)
    {
        if (!bTargetOnly || std::string(phase) == "event") {
            std::string line = name + " " + (bTargetOnly ? "" : std::string(phase) + " ") + kindName(event->kind);
            if (event->kind == EVENT_LEAVE)
                line += event->related ? " to other" : " to nothing";
            journal.push_back(line);
        }
        return bTakes;
    }

    Journal& journal;
    std::string name;
};

// An object of the tree that is under the pointer when the test says so.
class Spot : public KivBase {
public:
    // The Spot's own Recorder is its event listener, so whatever the dispatcher offers the Spot
    // lands in the journal under the Spot's name.
    Spot(Journal& journal, const std::string& name) : recorder(journal, name) { pEventListener = &recorder; }

    bool isPointerOver() override { return bUnder; }
    // The base tick runs first. bArrivesInTick then puts the object under the pointer during the
    // frame, so a dispatch later in that same frame can see it.
    void tick(double time, double step) override
    {
        KivBase::tick(time, step);
        bUnder = bUnder || bArrivesInTick;
    }

    bool bUnder = false;
    // Comes under the pointer while the tree ticks.
    bool bArrivesInTick = false;
    Recorder recorder;
};

class PointerDispatcherTest : public ::testing::Test {
protected:
    // The engine starts before the tree is linked. The destructor unlinks the children in reverse
    // order and stops the engine, all before the Spot members themselves are destroyed.
    PointerDispatcherTest()
    {
        engine.start();
        root.addChild(&panel);
        panel.addChild(&a);
        panel.addChild(&b);
    }
    ~PointerDispatcherTest() override
    {
        panel.removeChild(&b);
        panel.removeChild(&a);
        root.removeChild(&panel);
        engine.stop();
    }

    PointerDispatcher& dispatcher() { return *engine.engine->pPointerDispatcher; }
    void frame() { engine.frame(&root); }
    // Mouse events at a window point; the picture fills the window.
    void mouse(WindowEvent::Kind kind, float x, float y) { engine.send(kind, x, y, 0); }
    // Presses and releases the left button on a, which becomes hovered.
    void hoverA()
    {
        a.bUnder = true;
        mouse(WindowEvent::MouseMove, 100, 100);
        mouse(WindowEvent::MouseDown, 100, 100);
        mouse(WindowEvent::MouseUp, 100, 100);
        frame();
        frame();
        frame();
        // An ASSERT inside a helper only returns from the helper, not from the test. The journal
        // is cleared so that callers see only their own events.
        ASSERT_EQ(dispatcher().getHovered(), &a);
        journal.clear();
    }

    HeadlessEngine engine;
    Journal journal;
    Spot root{journal, "root"};
    Spot panel{journal, "panel"};
    Spot a{journal, "a"};
    Spot b{journal, "b"};
};

}  // namespace

TEST_F(PointerDispatcherTest, PressingOnAnObjectHoversItAndAClickGoesToIt)
{
    a.bUnder = true;
    mouse(WindowEvent::MouseMove, 100, 100);
    frame();
    EXPECT_EQ(dispatcher().getPicked(), &a);
    EXPECT_EQ(dispatcher().getHovered(), nullptr);
    journal.clear();
    mouse(WindowEvent::MouseDown, 100, 100);
    frame();
    EXPECT_EQ(dispatcher().getHovered(), &a);
    // x passes through unchanged while y does not, because the press is kept in the dispatcher's
    // coordinates rather than the window's.
    EXPECT_EQ(dispatcher().pressCursor.x, 100.0f);
    EXPECT_EQ(dispatcher().pressCursor.y, 380.0f);
    EXPECT_EQ(journal, (Journal{"a enter"}));

    // Released on b, one unit from the press: a, which took the press, gets the click.
    journal.clear();
    a.bUnder = false;
    b.bUnder = true;
    mouse(WindowEvent::MouseMove, 101, 100);
    mouse(WindowEvent::MouseUp, 101, 100);
    frame();
    EXPECT_EQ(dispatcher().getPicked(), &b);
    EXPECT_EQ(dispatcher().getHovered(), &a);
    // The click goes to a, which is still hovered, not to b, which is now picked; the move follows
    // the click in the same frame.
    EXPECT_EQ(journal, (Journal{"a click", "a move"}));
}

TEST_F(PointerDispatcherTest, ReleaseTwoUnitsFromThePressIsNoClick)
{
    hoverA();
    mouse(WindowEvent::MouseDown, 100, 100);
    frame();
    mouse(WindowEvent::MouseMove, 102, 100);
    mouse(WindowEvent::MouseUp, 102, 100);
    frame();
    // A release two units from the press gives only the move, no click.
    EXPECT_EQ(journal, (Journal{"a move"}));
}

TEST_F(PointerDispatcherTest, PressingOnEmptySpaceLeavesTheHoveredObject)
{
    hoverA();
    a.bUnder = false;
    mouse(WindowEvent::MouseDown, 100, 100);
    frame();
    EXPECT_EQ(dispatcher().getHovered(), nullptr);
    // Pressing with nothing under the pointer ends the hover, and the leave names no related
    // object.
    EXPECT_EQ(journal, (Journal{"a leave to nothing"}));

    // Events without a hovered object reach nobody.
    journal.clear();
    mouse(WindowEvent::MouseMove, 150, 100);
    frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerDispatcherTest, HoverMovesFromOneObjectToTheNext)
{
    hoverA();
    a.bUnder = false;
    b.bUnder = true;
    mouse(WindowEvent::MouseDown, 100, 100);
    frame();
    // The leave names the object that takes over, and it comes before b's enter.
    EXPECT_EQ(journal, (Journal{"a leave to other", "b enter"}));
}

TEST_F(PointerDispatcherTest, HoldingTabPicksTheObjectBeneath)
{
    a.bUnder = true;
    b.bUnder = true;
    frame();
    EXPECT_EQ(dispatcher().getPicked(), &b);
    // With both objects under the pointer, b, the later child, is picked; while kPickBeneathKey is
    // held, a is picked instead.
    engine.window.input.setKey(PointerDispatcher::kPickBeneathKey, true);
    frame();
    EXPECT_EQ(dispatcher().getPicked(), &a);
    a.bUnder = false;
    b.bUnder = false;
    frame();
    EXPECT_EQ(dispatcher().getPicked(), nullptr);
}

TEST_F(PointerDispatcherTest, DispatchRunsAfterTheTreeHasTickedInTheSameFrame)
{
    // a only comes under the pointer during the tree's tick, so the enter can only come from a
    // dispatch that runs after the tick.
    a.bArrivesInTick = true;
    mouse(WindowEvent::MouseMove, 100, 100);
    mouse(WindowEvent::MouseDown, 100, 100);
    frame();
    EXPECT_EQ(dispatcher().getPicked(), &a);
    EXPECT_EQ(dispatcher().getHovered(), &a);
    // The cursor jumped to the press, which is down: a move and a drag too.
    EXPECT_EQ(journal, (Journal{"a enter", "a move", "a drag"}));
}

TEST_F(PointerDispatcherTest, MovingWhileDownDragsAndTheWheelAloneMoves)
{
    hoverA();
    mouse(WindowEvent::MouseDown, 100, 100);
    frame();
    journal.clear();
    mouse(WindowEvent::MouseMove, 130, 100);
    frame();
    EXPECT_EQ(journal, (Journal{"a move", "a drag"}));

    journal.clear();
    mouse(WindowEvent::MouseUp, 130, 100);
    frame();
    frame();
    journal.clear();
    WindowEvent wheel;
    wheel.kind = WindowEvent::MouseWheel;
    wheel.wheelDelta = 120;
    // The wheel event is passed to WMhooks::handleEvent directly; with no button down it yields
    // only a move, no drag.
    WMhooks::handleEvent(wheel);
    frame();
    EXPECT_EQ(journal, (Journal{"a move"}));
}

TEST_F(PointerDispatcherTest, KeysAndTypedCharactersGoToTheHoveredObject)
{
    hoverA();
    engine.window.input.setKey(0x1C, true);
    frame();
    // A held key gives a key event to the hovered object.
    EXPECT_EQ(journal, (Journal{"a key"}));

    journal.clear();
    engine.window.input.setKey(0x1C, false);
    // After the key is released and focus comes back, one typed character gives exactly one key
    // event over two frames.
    engine.send(WindowEvent::FocusGained);
    WindowEvent text;
    text.kind = WindowEvent::Text;
    text.text = "x";
    WMhooks::handleEvent(text);
    frame();
    frame();
    EXPECT_EQ(journal, (Journal{"a key"}));
}

TEST_F(PointerDispatcherTest, EventsAreOfferedRootFirstThenToTheTargetThenBackUp)
{
    for (Spot* spot : {&root, &panel, &a})
        spot->recorder.bTargetOnly = false;
    dispatcher().sendEvent(EVENT_KEY, &dispatcher(), &a);
    EXPECT_EQ(journal, (Journal{"root preview key", "panel preview key", "a event key", "panel bubble key",
                                "root bubble key"}));

    // The first to take the event ends its journey.
    struct Case {
        Recorder* taker;
        // A pointer to one of the Recorder's bool members chooses the phase in which the taker
        // accepts the event. It is set just before the send and cleared just after, so the cases
        // stay apart.
        bool Recorder::*phase;
        Journal route;
    };
    const Case cases[] = {
        {&panel.recorder, &Recorder::bTakesPreview, {"root preview key", "panel preview key"}},
        {&a.recorder, &Recorder::bTakesEvent, {"root preview key", "panel preview key", "a event key"}},
        {&panel.recorder,
         &Recorder::bTakesBubble,
         {"root preview key", "panel preview key", "a event key", "panel bubble key"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        c.taker->*c.phase = true;
        dispatcher().sendEvent(EVENT_KEY, &dispatcher(), &a);
        c.taker->*c.phase = false;
        EXPECT_EQ(journal, c.route);
    }

    // Without a target the event goes to its sender, which nobody listens to.
    journal.clear();
    // A click sent with a null target goes only to the dispatcher itself, so no Spot journals
    // anything.
    dispatcher().sendEvent(EVENT_CLICK, &dispatcher(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerDispatcherTest, HoveredObjectThatDiesIsForgotten)
{
    // passing is deleted while it is still a child of panel. The dispatcher must then drop it as
    // both hovered and picked, and the next frame must run without touching it.
    Spot* passing = new Spot(journal, "passing");
    panel.addChild(passing);
    passing->bUnder = true;
    mouse(WindowEvent::MouseMove, 100, 100);
    mouse(WindowEvent::MouseDown, 100, 100);
    frame();
    ASSERT_EQ(dispatcher().getHovered(), passing);
    delete passing;
    EXPECT_EQ(dispatcher().getHovered(), nullptr);
    EXPECT_EQ(dispatcher().getPicked(), nullptr);
    frame();
}

// Keeps the dispatcher of the link-cleared events it receives.
class LinkOwner : public KivBase {
public:
    // Returns true for every event, so it takes anything it is offered.
    bool onEvent(PointerEvent* event) override
    {
        if (event->kind == EVENT_LINKCLEARED)
            dispatchers.push_back(event->dispatcher);
        return true;
    }
    std::vector<PointerDispatcher*> dispatchers;
};

TEST_F(PointerDispatcherTest, LinkClearedEventsCarryTheEnginesDispatcher)
{
    LinkOwner owner;
    // Deleting the target of the link sends a link-cleared event to its owner, which keeps the
    // dispatcher that the event carries.
    ObjectLink link(&owner);
    link.setTarget(new KivBase);
    delete link.pTarget;
    EXPECT_EQ(owner.dispatchers, std::vector<PointerDispatcher*>{&dispatcher()});

    // The engine's parts go at shutdown; a dispatcher that went is not named any more.
    engine.stop();
    link.setTarget(new KivBase);
    delete link.pTarget;
    // The second deletion still reaches the owner, so two events are recorded.
    ASSERT_EQ(owner.dispatchers.size(), 2u);
    EXPECT_EQ(owner.dispatchers[1], nullptr);
}
