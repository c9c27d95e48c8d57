/*
 * Checks the window's geometry against fixed numbers: a table gives each child's bounds at the
 * default 720 x 440 and at the largest 1152 x 704, and the live editor is compared with it at both
 * sizes. The same test checks that the update notice sits in front of every control in the child
 * order. Other tests seed a remembered size into the processor before opening, resize the window
 * and carry the size through the processor's saved state, and push host size requests through the
 * editor's constrainer and the LV2 fitting function. Each test builds its own EditorRig, so
 * nothing carries between tests.
 */
#include "EditorRig.h"

#include <gtest/gtest.h>

// Where every child of the window goes at the default and the largest size, which size a new
// window opens at, and that the processor always knows the size of the last window.

namespace
{
using fyrel::test::EditorRig;

// One row of the layout table: a label for failure messages, an accessor that reaches the child
// from any editor, and its expected bounds relative to the editor at each size.
struct Placed
{
    const char* what;
    // The accessor returns a reference, so getBounds is read from the live component after each
    // layout pass rather than from a copy.
    std::function<juce::Component& (FyrelAudioProcessorEditor&)> child;
    juce::Rectangle<int> atDefault, atLargest;
};

// A function-local static, so the rows and their lambdas are built on first use and then shared by
// both passes over the table.
const std::vector<Placed>& layoutTable()
{
    // The largest column is about 1.6 times the default (1152 / 720), within a couple of pixels:
    // 76 x 1.6 = 121.6 against 121, and 258 x 1.6 = 412.8 against 414. The exact values pin the
    // layout's own rounding. The coal and the drive knob share one rectangle, and the notice
    // covers the whole window.
    static const std::vector<Placed> table {
        { "coal", [] (auto& e) -> juce::Component& { return e.coal; }, { 76, 121, 258, 258 }, { 121, 193, 414, 414 } },
        { "drive knob", [] (auto& e) -> juce::Component& { return e.driveKnob; }, { 76, 121, 258, 258 }, { 121, 193, 414, 414 } },
        { "tone knob", [] (auto& e) -> juce::Component& { return e.toneKnob; }, { 366, 118, 120, 120 }, { 585, 188, 193, 193 } },
        { "mix knob", [] (auto& e) -> juce::Component& { return e.mixKnob; }, { 476, 118, 120, 120 }, { 761, 188, 193, 193 } },
        { "output knob", [] (auto& e) -> juce::Component& { return e.outputKnob; }, { 586, 118, 120, 120 }, { 937, 188, 193, 193 } },
        { "auto", [] (auto& e) -> juce::Component& { return e.autoButton; }, { 473, 358, 34, 34 }, { 756, 572, 56, 56 } },
        { "power", [] (auto& e) -> juce::Component& { return e.powerButton; }, { 545, 358, 34, 34 }, { 872, 572, 55, 56 } },
        { "options", [] (auto& e) -> juce::Component& { return e.optionsButton; }, { 624, 358, 28, 28 }, { 998, 572, 46, 46 } },
        { "previous", [] (auto& e) -> juce::Component& { return e.prevButton; }, { 380, 76, 30, 30 }, { 608, 122, 48, 48 } },
        { "preset name", [] (auto& e) -> juce::Component& { return e.presetNameButton; }, { 416, 76, 239, 30 }, { 666, 122, 382, 48 } },
        { "next", [] (auto& e) -> juce::Component& { return e.nextButton; }, { 661, 76, 30, 30 }, { 1058, 122, 48, 48 } },
        { "drive box", [] (auto& e) -> juce::Component& { return *e.valueBoxes[0]; }, { 152, 375, 106, 45 }, { 243, 600, 170, 72 } },
        { "tone box", [] (auto& e) -> juce::Component& { return *e.valueBoxes[1]; }, { 382, 263, 97, 47 }, { 611, 421, 155, 75 } },
        { "mix box", [] (auto& e) -> juce::Component& { return *e.valueBoxes[2]; }, { 487, 263, 97, 47 }, { 779, 421, 155, 75 } },
        { "output box", [] (auto& e) -> juce::Component& { return *e.valueBoxes[3]; }, { 592, 263, 97, 47 }, { 947, 421, 155, 75 } },
        { "readout", [] (auto& e) -> juce::Component& { return e.readout; }, { 388, 320, 294, 22 }, { 621, 512, 470, 35 } },
        { "update notice", [] (auto& e) -> juce::Component& { return *e.updateNotice; }, { 0, 0, 720, 440 }, { 0, 0, 1152, 704 } },
        { "update chip", [] (auto& e) -> juce::Component& { return e.updateNotice->chip; }, { 44, 408, 100, 22 }, { 70, 653, 160, 35 } },
    };
    return table;
}
} // namespace

TEST (EditorLayout, ChildrenSitOnTheDesignGridAtTheDefaultAndTheLargestSize)
{
    EditorRig rig;
    auto& editor = rig.open();
    // A fresh rig opens at 720 x 440, which every atDefault rectangle assumes.
    ASSERT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 720, 440));

    for (const auto& row : layoutTable())
        EXPECT_EQ (row.child (editor).getBounds(), row.atDefault) << row.what;

    // setSize calls resized synchronously, so the second pass can read the new bounds with no
    // message loop in between.
    editor.setSize (1152, 704);

    for (const auto& row : layoutTable())
        EXPECT_EQ (row.child (editor).getBounds(), row.atLargest) << row.what;

    // The notice lies over every control; only the resize corner and the tooltips stay above it.
    const auto& children = editor.getChildren();
    // JUCE keeps the children in z-order, with later entries drawn in front, so everything after
    // the notice in this array lies above it.
    const auto notice = std::find (children.begin(), children.end(), editor.updateNotice.get());
    ASSERT_NE (notice, children.end());

    // A control added to the editor after the notice would show up here by its type name.
    for (auto above = notice + 1; above != children.end(); ++above)
        EXPECT_TRUE (dynamic_cast<juce::ResizableCornerComponent*> (*above) != nullptr || dynamic_cast<juce::TooltipWindow*> (*above) != nullptr)
            << typeid (**above).name();
}

TEST (EditorLayout, OpensAtTheRememberedSizeOnlyWhenItIsWithinTheLimits)
{
    // Each tuple is stored width and height, then the size the window must open at. Both limits
    // are inclusive (600 x 367 and 1152 x 704 are kept). A zero dimension, or one pixel past
    // either limit, falls back to 720 x 440.
    const std::tuple<int, int, int, int> cases[] {
        { 900, 550, 900, 550 }, { 600, 367, 600, 367 }, { 1152, 704, 1152, 704 },
        { 0, 0, 720, 440 },     { 599, 366, 720, 440 }, { 1153, 705, 720, 440 }, { 900, 0, 720, 440 },
    };

    for (const auto& [storedWidth, storedHeight, width, height] : cases)
    {
        EditorRig rig;
        // Set before open, so the editor's constructor finds them.
        rig.processor.editorW = storedWidth;
        rig.processor.editorH = storedHeight;
        const auto& editor = rig.open();

        EXPECT_EQ (editor.getWidth(), width) << storedWidth << " x " << storedHeight;
        EXPECT_EQ (editor.getHeight(), height) << storedWidth << " x " << storedHeight;
        // The processor's remembered size is overwritten with the size actually used, so a
        // rejected value does not survive into the next window.
        EXPECT_EQ (rig.processor.editorW.load(), width);
        EXPECT_EQ (rig.processor.editorH.load(), height);
    }
}

TEST (EditorLayout, TheProcessorKeepsTheSizeOfEveryResizeAndSavesIt)
{
    EditorRig rig;
    auto& editor = rig.open();

    // Each size is close to the 720:440 ratio (1000 / 611 is about 1.637), so the constrainer does
    // not alter it and the stored values match exactly.
    for (const auto& [width, height] : { std::pair { 1000, 611 }, std::pair { 600, 367 }, std::pair { 831, 508 } })
    {
        editor.setSize (width, height);
        EXPECT_EQ (rig.processor.editorW.load(), width);
        EXPECT_EQ (rig.processor.editorH.load(), height);
    }

    // A later window of the same processor, or of one restored from its state, opens there.
    juce::MemoryBlock state;
    // The state is taken after the last resize, so it holds 831 x 508. The editor is destroyed
    // before the second rig opens, so only the saved state can carry the size across.
    rig.processor.getStateInformation (state);
    rig.editor.reset();

    EditorRig other;
    other.processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (other.open().getBounds(), juce::Rectangle<int> (0, 0, 831, 508));
}

TEST (EditorLayout, HostResizesKeepTheAspectRatioWithinTheLimits)
{
    EditorRig rig;
    auto& editor = rig.open();
    // Host resizes go through this constrainer; if it were null they would not be checked at all.
    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);

    // Requests that are too big, too small, far too wide, square, and already on the ratio.
    const juce::Point<int> requests[] { { 2000, 2000 }, { 100, 50 }, { 960, 100 }, { 800, 800 }, { 1000, 611 } };

    for (const auto& asked : requests)
    {
        auto bounds = juce::Rectangle<int> (asked.x, asked.y);
        // The four flags are isStretchingTop, Left, Bottom and Right, so this acts as a drag of
        // the bottom-right corner inside a 4000 x 4000 area.
        constrainer->checkBounds (bounds, editor.getBounds(), { 0, 0, 4000, 4000 }, false, false, true, true);
        SCOPED_TRACE (juce::String (asked.x) + " x " + juce::String (asked.y) + " became " + bounds.toString());

        // Within the limits, give or take the pixel that the ratio rounds to at the smallest size.
        EXPECT_GE (bounds.getWidth(), 600);
        EXPECT_LE (bounds.getWidth(), 1152);
        EXPECT_GE (bounds.getHeight(), 367);
        EXPECT_LE (bounds.getHeight(), 704);
        // The 0.005 tolerance covers the smallest size: 600 / 367 = 1.6349 against 720 / 440 =
        // 1.6364, because 600 / 1.6364 = 366.67 has to become a whole pixel.
        EXPECT_NEAR ((double) bounds.getWidth() / (double) bounds.getHeight(), 720.0 / 440.0, 0.005);
    }
}

TEST (EditorLayout, AnLv2HostsSizeGetsTheLargestWindowOfTheRatioThatFits)
{
    EditorRig rig;
    // The same constrainer that checks host resizes is what fitInto is given to fit with.
    const auto& sizeRules = *rig.open().getConstrainer();

    // Worked cases. 1000 x 636 is bound by its width: 1000 / 1.6364 = 611.1, giving 611. 1000 x
    // 500 is bound by its height and gives 819 x 500. 400 x 300 is lifted to the smallest size.
    // 1600 x 1000 is capped at the largest. 985 x 602 is already a fitted size.
    const std::pair<juce::Rectangle<int>, juce::Rectangle<int>> cases[] {
        { { 720, 440 }, { 720, 440 } },
        { { 1000, 636 }, { 1000, 611 } },
        { { 1000, 500 }, { 819, 500 } },
        { { 400, 300 }, { 600, 367 } },
        { { 1600, 1000 }, { 1152, 704 } },
        { { 985, 602 }, { 985, 602 } },
    };

    for (const auto& [hostSize, expected] : cases)
        EXPECT_EQ (fyrel::ui::Lv2WindowFit::fitInto (hostSize, sizeRules), expected) << hostSize.toString();

    // A fitted size fits into itself, so the wrapper's answer to it changes nothing.
    for (int width = 600; width <= 1152; ++width)
    {
        const auto fitted = fyrel::ui::Lv2WindowFit::fitInto ({ width, 2000 }, sizeRules);
        ASSERT_EQ (fyrel::ui::Lv2WindowFit::fitInto (fitted, sizeRules), fitted) << width;
    }
}
