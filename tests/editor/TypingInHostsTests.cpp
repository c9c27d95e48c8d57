#include "../feel/support/GestureRecorder.h"
#include "OpenWindow.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

// Typing a value inside the hosts' ways of holding the window system's focus. The framework
// moves its keyboard focus only inside a window that holds the system's focus, and hosts keep
// that focus to themselves, or hand it to the plug-in's window late, after the click that opened
// the box. Keys go in through the window's peer, as the system delivers them.

namespace
{
using juce::KeyPress;

/** What the host does with the window system's focus around the click that opens a box. */
enum class HostFocus
{
    givenToTheWindow,
    givenBackLateToTheKnobThatHadIt,
    keptByTheHost,
    takenByTheHostOnceTheBoxIsOpen,
};

/** Opens the Drive box after the knob had the focus, with the host doing what the case says. */
void openDriveBox (fyrel::test::WindowOnDesktop& w, HostFocus host)
{
    auto& editor = *w.rig.editor;
    auto* peer = w.window.getPeer();
    w.window.focus (editor.driveKnob);

    if (host != HostFocus::givenToTheWindow)
        peer->handleFocusLoss();

    if (host == HostFocus::keptByTheHost)
        w.window.setHoldsSystemFocus (false);

    editor.valueBoxes[0]->beginEdit();

    // The window's focus-in event, which the system delivers after the click has been handled:
    // the framework gives the focus back to the component that had it when the window lost it.
    if (host == HostFocus::givenBackLateToTheKnobThatHadIt)
        peer->handleFocusGain();

    fyrel::test::runMessageLoopFor (50);

    // The host's own window takes the system's focus, as after a click on the host's controls;
    // the keys still come to the plug-in's window.
    if (host == HostFocus::takenByTheHostOnceTheBoxIsOpen)
    {
        peer->handleFocusLoss();
        w.window.setHoldsSystemFocus (false);
        fyrel::test::runMessageLoopFor (50);
    }
}

void type (fyrel::test::WindowOnDesktop& w, const juce::String& text)
{
    for (auto character : text)
        w.press (KeyPress ((int) character, {}, character));
}
} // namespace

TEST (TypingInHosts, AnOpenValueBoxTakesEveryKeyAndNoShortcutRuns)
{
    const std::pair<HostFocus, const char*> cases[] {
        { HostFocus::givenToTheWindow, "the window holds the system's focus" },
        { HostFocus::givenBackLateToTheKnobThatHadIt, "the window's late focus-in hands the focus back to the knob" },
        { HostFocus::keptByTheHost, "the host keeps the system's focus and forwards the keys" },
        { HostFocus::takenByTheHostOnceTheBoxIsOpen, "the host takes the system's focus once the box is open and forwards the keys" },
    };

    for (const auto& [host, what] : cases)
    {
        fyrel::test::WindowOnDesktop w;
        auto& editor = *w.rig.editor;
        auto& parameters = w.rig.processor.parameters;
        kivo4::testing::GestureRecorder drive (w.rig.processor, *parameters.getParameter ("drive"));
        kivo4::testing::GestureRecorder power (w.rig.processor, *parameters.getParameter ("power"));

        openDriveBox (w, host);
        ASSERT_TRUE (editor.valueBoxes[0]->isEditing()) << what;

        // B is the POWER key; here it is a typo, taken back before the value.
        type (w, "b");
        w.press (KeyPress (KeyPress::backspaceKey));
        type (w, "44");
        w.press (KeyPress (KeyPress::returnKey));
        fyrel::test::runMessageLoopUntil ([&] { return drive.text() == "begin 44.00 end"; });

        EXPECT_EQ (drive.text(), "begin 44.00 end") << what;
        EXPECT_EQ (power.text(), "") << what;
        EXPECT_FALSE (editor.valueBoxes[0]->isEditing()) << what;
        EXPECT_EQ (drive.faults() + power.faults(), "") << what;
    }
}

TEST (TypingInHosts, EscapeCancelsAndTheShortcutsAreBackOnceTheBoxIsClosed)
{
    fyrel::test::WindowOnDesktop w;
    auto& editor = *w.rig.editor;
    auto* power = w.rig.processor.parameters.getParameter ("power");

    openDriveBox (w, HostFocus::keptByTheHost);
    type (w, "7");
    w.press (KeyPress (KeyPress::escapeKey));
    fyrel::test::runMessageLoopUntil ([&] { return ! editor.valueBoxes[0]->isEditing(); });

    EXPECT_FALSE (editor.valueBoxes[0]->isEditing());
    EXPECT_FLOAT_EQ (w.rig.processor.parameters.getParameter ("drive")->convertFrom0to1 (
                         w.rig.processor.parameters.getParameter ("drive")->getValue()),
                     20.0f);

    // The closed box takes no more keys: with the window focused again, B is POWER's key.
    w.window.setHoldsSystemFocus (true);
    w.window.focus (editor);
    w.press (KeyPress ('b', {}, 'b'));
    EXPECT_EQ (power->getValue(), 0.0f);
    EXPECT_EQ (fyrel::test::WindowOnDesktop::textFieldOf (*editor.valueBoxes[0])->getText(), "7");
}

TEST (TypingInHosts, AFocusMoveTheFieldHearsOfStillClosesTheBox)
{
    fyrel::test::WindowOnDesktop w;
    auto& editor = *w.rig.editor;

    openDriveBox (w, HostFocus::givenToTheWindow);
    type (w, "55");

    // A click on another control: the field is told it lost the focus, and applies its value.
    w.window.focus (editor.toneKnob);
    fyrel::test::runMessageLoopUntil ([&] { return ! editor.valueBoxes[0]->isEditing(); });

    EXPECT_FALSE (editor.valueBoxes[0]->isEditing());
    EXPECT_TRUE (editor.toneKnob.hasKeyboardFocus (false));
    auto* drive = w.rig.processor.parameters.getParameter ("drive");
    EXPECT_FLOAT_EQ (drive->convertFrom0to1 (drive->getValue()), 55.0f);
}

TEST (TypingInHosts, FocusTheHostTakesAndGivesBackKeepsWhatWasTyped)
{
    fyrel::test::WindowOnDesktop w;
    auto& editor = *w.rig.editor;
    auto* peer = w.window.getPeer();
    kivo4::testing::GestureRecorder drive (w.rig.processor, *w.rig.processor.parameters.getParameter ("drive"));

    openDriveBox (w, HostFocus::givenToTheWindow);
    type (w, "4");

    // The host's window takes the system's focus for a moment and gives it back before the
    // field's loss is delivered: the field selects nothing, and the edit stays open.
    peer->handleFocusLoss();
    peer->handleFocusGain();
    fyrel::test::runMessageLoopFor (50);
    ASSERT_TRUE (editor.valueBoxes[0]->isEditing());

    type (w, "4");
    w.press (KeyPress (KeyPress::returnKey));
    fyrel::test::runMessageLoopUntil ([&] { return drive.text() == "begin 44.00 end"; });

    EXPECT_EQ (drive.text(), "begin 44.00 end");
}
