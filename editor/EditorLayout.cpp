/*
 * Sizes and places the editor's children. applySizeRules makes the window resizable from 600 × 367
 * to 1152 × 704 at the 720:440 ratio, then reopens at the size the processor last stored when that
 * size lies inside the limits. resized writes every new size back to the processor, scales the
 * 720-wide design by width / 720, places each child from it, and drops the baked plate.
 */
#include "editor/FyrelAudioProcessorEditor.h"

#include <cmath>

namespace
{
constexpr float designWidth = 720.0f;
constexpr int defaultWidth = 720, defaultHeight = 440;
constexpr int smallestWidth = 600, largestWidth = 1152;
// The limits keep the 720:440 ratio; for example, 600 × 440 / 720 = 366.7, which rounds to 367,
// and 1152 × 440 / 720 = 704.
constexpr int smallestHeight = 367, largestHeight = 704;

// The value boxes' text grows with the window, but never past what their boxes can hold.
constexpr float smallestTextScale = 0.75f, largestTextScale = 2.5f;

// A square given by its centre and side, as the round knobs and buttons are drawn.
struct CentredSquare
{
    float centreX, centreY, side;
};

struct PlainRectangle
{
    float x, y, width, height;
};

// The design grid of the 720 × 440 plate.
constexpr CentredSquare driveSquare { 205.0f, 250.0f, 258.0f };
constexpr CentredSquare smallKnobSquares[] { { 426.0f, 178.0f, 120.0f }, { 536.0f, 178.0f, 120.0f }, { 646.0f, 178.0f, 120.0f } };
constexpr CentredSquare autoSquare { 490.0f, 375.0f, 34.0f };
constexpr CentredSquare powerSquare { 562.0f, 375.0f, 34.0f };
constexpr CentredSquare optionsSquare { 638.0f, 372.0f, 28.0f };
constexpr PlainRectangle prevRectangle { 380.0f, 76.0f, 30.0f, 30.0f };
constexpr PlainRectangle presetNameRectangle { 416.0f, 76.0f, 239.0f, 30.0f };
constexpr PlainRectangle nextRectangle { 661.0f, 76.0f, 30.0f, 30.0f };
constexpr PlainRectangle valueBoxRectangles[] { { 152.0f, 375.0f, 106.0f, 45.0f },
                                                { 382.0f, 263.0f, 97.0f, 47.0f },
                                                { 487.0f, 263.0f, 97.0f, 47.0f },
                                                { 592.0f, 263.0f, 97.0f, 47.0f } };
constexpr PlainRectangle readoutRectangle { 388.0f, 320.0f, 294.0f, 22.0f };

/** The update chip: from the left edge, and up from the bottom edge, in design units. */
constexpr PlainRectangle updateChip { 44.0f, 32.0f, 100.0f, 22.0f };

/** The smallest whole rectangle that holds the scaled square. */
juce::Rectangle<int> place (const CentredSquare& square, float s)
{
    // At s = 1.6, the Drive square's left edge is 328 − 206.4 = 121.6 and its right edge 534.4;
    // these go to 121 and 535, a width of 414, so the square is never clipped.
    const auto left = square.centreX * s + (-square.side / 2.0f) * s;
    const auto top = square.centreY * s + (-square.side / 2.0f) * s;
    const auto x0 = (int) std::floor (left), y0 = (int) std::floor (top);
    const auto x1 = (int) std::ceil (left + square.side * s), y1 = (int) std::ceil (top + square.side * s);
    return { x0, y0, x1 - x0, y1 - y0 };
}

/** Each value scaled and rounded on its own, ties to even. */
juce::Rectangle<int> place (const PlainRectangle& r, float s)
{
    // At s = 1.6, the preview button is at 380 → 608, 76 → 121.6 → 122, and 30 → 48 on each side.
    const auto round = [s] (float v) { return (int) std::nearbyint (v * s); };
    return { round (r.x), round (r.y), round (r.width), round (r.height) };
}
} // namespace

void FyrelAudioProcessorEditor::applySizeRules()
{
    // Read before the first sizing, which writes the size it sets into the processor.
    const auto storedWidth = processorRef.editorW.load (std::memory_order_relaxed);
    const auto storedHeight = processorRef.editorH.load (std::memory_order_relaxed);

    setResizable (true, true);
    setResizeLimits (smallestWidth, smallestHeight, largestWidth, largestHeight);
    // The default size is set first, so a missing or unusable stored size leaves the window at 720
    // × 440.
    setSize (defaultWidth, defaultHeight);

    // This has no effect when there is no constrainer; with one, it fixes the ratio at 720 / 440
    // for drags by the host or the corner.
    if (auto* sizeRules = getConstrainer())
        sizeRules->setFixedAspectRatio ((double) defaultWidth / (double) defaultHeight);

    // A stored size is taken only when both sides are inside the resize limits.
    if (storedWidth >= smallestWidth && storedWidth <= largestWidth && storedHeight >= smallestHeight && storedHeight <= largestHeight)
        setSize (storedWidth, storedHeight);
}

void FyrelAudioProcessorEditor::parentHierarchyChanged()
{
    lv2WindowFit.followParent();
    windowKeys.followWindow();
}

void FyrelAudioProcessorEditor::resized()
{
    // Storing every size here lets the next editor of this processor open at it.
    processorRef.editorW.store (getWidth(), std::memory_order_relaxed);
    processorRef.editorH.store (getHeight(), std::memory_order_relaxed);

    // A window 1152 wide gives s = 1.6; one 600 wide gives s ≈ 0.833.
    const auto s = (float) getWidth() / designWidth;

    // The coal ring gets the Drive knob's exact bounds, so its face lies under the knob's face.
    coal.setBounds (place (driveSquare, s));
    driveKnob.setBounds (place (driveSquare, s));
    toneKnob.setBounds (place (smallKnobSquares[0], s));
    mixKnob.setBounds (place (smallKnobSquares[1], s));
    outputKnob.setBounds (place (smallKnobSquares[2], s));
    autoButton.setBounds (place (autoSquare, s));
    powerButton.setBounds (place (powerSquare, s));
    optionsButton.setBounds (place (optionsSquare, s));

    // The text scale follows s, clamped to 0.75 to 2.5.
    const auto textScale = juce::jlimit (smallestTextScale, largestTextScale, s);

    for (auto& box : valueBoxes)
        if (box != nullptr)
            box->setScale (textScale);

    prevButton.setBounds (place (prevRectangle, s));
    presetNameButton.setBounds (place (presetNameRectangle, s));
    nextButton.setBounds (place (nextRectangle, s));

    // Box i takes the rectangle of row i, in the order of the table of parameters.
    for (size_t i = 0; i < valueBoxes.size(); ++i)
        if (valueBoxes[i] != nullptr)
            valueBoxes[i]->setBounds (place (valueBoxRectangles[i], s));

    readout.setBounds (place (readoutRectangle, s));

    if (updateNotice != nullptr)
    {
        // The chip sits at the plate's bottom left, measured up from the bottom edge.
        const auto chip = place (updateChip, s);
        // The notice covers the whole editor, and only its chip is placed on the plate.
        updateNotice->setBounds (getLocalBounds());
        // The chip's y is flipped up from the bottom edge; for example, at 720 × 440, 440 − 32 =
        // 408, which puts the 22-high chip from 408 to 430.
        updateNotice->setChipBounds (chip.withY (getHeight() - chip.getY()));
    }

    // An empty plate makes the next paint bake it again at the new size.
    plateBake = {};
}
