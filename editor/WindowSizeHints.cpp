// The framework's window system layer, with the X11 declarations it keeps to itself unless asked.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "editor/WindowSizeHints.h"

namespace fyrel::ui
{
#if JUCE_LINUX || JUCE_BSD
void publishWindowSizeLimits (juce::Component& windowComponent, juce::Rectangle<int> smallest,
                              juce::Rectangle<int> largest)
{
    auto* peer = windowComponent.getPeer();

    if (peer == nullptr || &peer->getComponent() != &windowComponent)
        return;

    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* x11 = juce::X11Symbols::getInstance();

    if (windowSystem == nullptr || x11 == nullptr || windowSystem->getDisplay() == nullptr)
        return;

    // The hints are in the window system's pixels; the framework's bounds are logical ones.
    const auto scale = peer->getPlatformScaleFactor();
    const auto pixels = [scale] (int logical) { return juce::roundToInt (logical * scale); };
    const auto bounds = peer->getBounds();
    auto* display = windowSystem->getDisplay();

    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* hints = x11->xAllocSizeHints();

    if (hints == nullptr)
        return;

    // One property holds every hint, so the framework's own (its position and size) are kept.
    hints->flags = USPosition | USSize | PMinSize | PMaxSize | PBaseSize;
    hints->x = pixels (bounds.getX());
    hints->y = pixels (bounds.getY());
    hints->width = hints->base_width = pixels (bounds.getWidth());
    hints->height = hints->base_height = pixels (bounds.getHeight());
    hints->min_width = pixels (smallest.getWidth());
    hints->min_height = pixels (smallest.getHeight());
    hints->max_width = pixels (largest.getWidth());
    hints->max_height = pixels (largest.getHeight());

    const auto window = (::Window) peer->getNativeHandle();
    x11->xSetWMNormalHints (display, window, hints);
    x11->xFree (hints);

    // The host reads the hints over its own connection, possibly before this one would flush.
    x11->xFlush (display);
}
#else
void publishWindowSizeLimits (juce::Component&, juce::Rectangle<int>, juce::Rectangle<int>)
{
}
#endif
} // namespace fyrel::ui
