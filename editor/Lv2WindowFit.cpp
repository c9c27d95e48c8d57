#include "editor/Lv2WindowFit.h"

#include "editor/WindowSizeHints.h"

#include <cmath>

namespace fyrel::ui
{
namespace
{
/** Long after the framework has finished placing a window, short beside a user's reach. */
constexpr int rewriteDelayMs = 200;
} // namespace

Lv2WindowFit::Lv2WindowFit (juce::AudioProcessorEditor& editorToFit) :
    editor (editorToFit),
    active (editorToFit.processor.wrapperType == juce::AudioProcessor::wrapperType_LV2)
{
}

Lv2WindowFit::~Lv2WindowFit()
{
    if (parent != nullptr)
        parent->removeComponentListener (this);
}

void Lv2WindowFit::followParent()
{
    auto* newParent = active ? editor.getParentComponent() : nullptr;

    if (newParent == parent)
        return;

    if (parent != nullptr)
        parent->removeComponentListener (this);

    parent = newParent;

    if (parent != nullptr)
    {
        parent->addComponentListener (this);
        publishLimits();
    }
}

juce::Rectangle<int> Lv2WindowFit::fitInto (juce::Rectangle<int> area, const juce::ComponentBoundsConstrainer& sizeRules)
{
    const auto ratio = sizeRules.getFixedAspectRatio() > 0.0 ? sizeRules.getFixedAspectRatio() : 1.0;
    const auto heightFor = [ratio] (int width) { return juce::roundToInt (width / ratio); };

    // A size of the ratio fits into itself, so the wrapper's answer to a fitted size changes
    // nothing and the two never walk the window down a pixel at a time.
    auto width = juce::jmin (area.getWidth(), sizeRules.getMaximumWidth());

    if (heightFor (width) > area.getHeight())
        width = (int) std::floor ((area.getHeight() + 0.5) * ratio);

    while (width > sizeRules.getMinimumWidth() && heightFor (width) > area.getHeight())
        --width;

    width = juce::jmax (width, sizeRules.getMinimumWidth());
    return { width, heightFor (width) };
}

void Lv2WindowFit::fitToParent()
{
    auto* sizeRules = editor.getConstrainer();

    if (parent == nullptr || sizeRules == nullptr)
        return;

    // The wrapper has just placed the window by the size rules; this puts it back in the corner.
    const auto fitted = fitInto (parent->getLocalBounds(), *sizeRules);

    if (editor.getBounds() != fitted)
        editor.setBounds (fitted);
}

void Lv2WindowFit::publishLimits()
{
    writeLimits();

    // The framework also rewrites the hints when it places its window for reasons it reports to
    // no one (embedding, scale), so they are written once more when that is over.
    startTimer (rewriteDelayMs);
}

void Lv2WindowFit::timerCallback()
{
    stopTimer();
    writeLimits();
}

void Lv2WindowFit::writeLimits()
{
    auto* sizeRules = editor.getConstrainer();

    if (parent == nullptr || sizeRules == nullptr)
        return;

    publishWindowSizeLimits (*parent, { sizeRules->getMinimumWidth(), sizeRules->getMinimumHeight() },
                             { sizeRules->getMaximumWidth(), sizeRules->getMaximumHeight() });
}

void Lv2WindowFit::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        fitToParent();

    // The framework rewrites the window's hints whenever it places its window.
    publishLimits();
}

void Lv2WindowFit::componentVisibilityChanged (juce::Component&)
{
    // The wrapper's window is on the desktop, and so has hints to write, once it is shown.
    publishLimits();
}

void Lv2WindowFit::componentBroughtToFront (juce::Component&)
{
    // The host maps the window once it has embedded it, after the framework placed it there.
    publishLimits();
}

void Lv2WindowFit::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    parent = nullptr;
}
} // namespace fyrel::ui
