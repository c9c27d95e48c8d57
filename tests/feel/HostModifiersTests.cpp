/*
 * Checks how the UI picks its fine-adjust and reset modifier keys for the host it runs in, and how
 * it reads a mouse press. modifiersForHost maps a Pro Tools flag to a pair of keys, and
 * hostModifiers applies that choice to the running process. isPlainLeftPress and pressKeys split a
 * press into its button part and its keyboard part.
 */
#include "toolkit/ui/HostModifiers.h"

#include <gtest/gtest.h>

namespace
{
using juce::ModifierKeys;

TEST (HostModifiers, ProToolsFinesWithCommandAndResetsWithOptionElsewhereShiftAndCommand)
{
    // Under Pro Tools the keys move: Command fines and Option resets, so Command no longer resets
    // there.
    const auto proTools = kivo4::ui::detail::modifiersForHost (true);
    EXPECT_EQ (proTools.fine, ModifierKeys (ModifierKeys::commandModifier));
    EXPECT_EQ (proTools.reset, ModifierKeys (ModifierKeys::altModifier));

    const auto other = kivo4::ui::detail::modifiersForHost (false);
    EXPECT_EQ (other.fine, ModifierKeys (ModifierKeys::shiftModifier));
    EXPECT_EQ (other.reset, ModifierKeys (ModifierKeys::commandModifier));
}

TEST (HostModifiers, ATestProgramIsNotProTools)
{
    // The test runner is not Pro Tools, so the detected host gives the same pair as
    // modifiersForHost (false).
    const auto modifiers = kivo4::ui::hostModifiers();
    EXPECT_EQ (modifiers.fine, ModifierKeys (ModifierKeys::shiftModifier));
    EXPECT_EQ (modifiers.reset, ModifierKeys (ModifierKeys::commandModifier));
}

TEST (HostModifiers, ACommandClickIsAPlainLeftPressAndARightClickIsNot)
{
    const auto left = ModifierKeys (ModifierKeys::leftButtonModifier);
    const auto commandLeft = left.withFlags (ModifierKeys::commandModifier);

    EXPECT_TRUE (kivo4::ui::detail::isPlainLeftPress (left));
    // Command is allowed on a plain left press, since Command-click is the reset click outside Pro
    // Tools.
    EXPECT_TRUE (kivo4::ui::detail::isPlainLeftPress (commandLeft));
    EXPECT_FALSE (kivo4::ui::detail::isPlainLeftPress (ModifierKeys (ModifierKeys::rightButtonModifier)));
    EXPECT_FALSE (kivo4::ui::detail::isPlainLeftPress (left.withFlags (ModifierKeys::rightButtonModifier)));
    EXPECT_FALSE (kivo4::ui::detail::isPlainLeftPress (ModifierKeys()));

    // pressKeys drops the button flag and keeps only the keyboard modifiers, including
    // combinations of several.
    EXPECT_EQ (kivo4::ui::detail::pressKeys (commandLeft), ModifierKeys (ModifierKeys::commandModifier));
    EXPECT_EQ (kivo4::ui::detail::pressKeys (commandLeft.withFlags (ModifierKeys::shiftModifier)),
               ModifierKeys (ModifierKeys::commandModifier | ModifierKeys::shiftModifier));
}
} // namespace
