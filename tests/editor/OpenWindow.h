#pragma once

#include "../glass/support/HeadlessWindow.h"
#include "../widgets/support/WidgetRig.h"
#include "EditorRig.h"

#include <gtest/gtest.h>

namespace fyrel::test
{
/** The window inside a top-level window on the desktop, so the mouse and the keyboard reach it
    as they reach a real one. */
struct WindowOnDesktop
{
    EditorRig rig;
    kivo4::testing::HeadlessWindow window { { 0, 0, 720, 440 } };
    Pointer pointer { window };

    WindowOnDesktop();

    GestureLog logOf (const char* id) { return GestureLog (*rig.processor.parameters.getParameter (id)); }

    /** The text field a value box opens for typing, when it is open. */
    static juce::TextEditor* textFieldOf (kivo4::ui::ParameterValueEntry& box);

    /** A key pressed on the window as the system delivers it: to the component with the focus,
        or to the menu on top, and on up through the parents. True when some component used it. */
    bool press (const juce::KeyPress& key) { return window.getPeer()->handleKeyPress (key); }
};

struct OpenWindow : ::testing::Test, WindowOnDesktop
{
};
} // namespace fyrel::test
