/*
 * Puts a component on the desktop through a peer that has no native handle, keeps only its bounds
 * and discards every repaint, so that keyboard focus and mouse events can be driven without a
 * display. The constructor sets bounds and visibility and then calls addToDesktop, which creates
 * the peer through createNewPeer. The peer answers isFocused from the window's own flag, and mouse
 * moves are fed straight into the peer's handleMouseEvent. Snapshots paint into ARGB images rather
 * than to a screen.
 */
#include "HeadlessWindow.h"

namespace kivo4::testing
{
namespace
{
/** A peer whose window is imaginary: it keeps its bounds, reports itself visible and focused
    as its window says, and paints nowhere. */
class HeadlessPeer final : public juce::ComponentPeer
{
public:
    // The peer is created inside addToDesktop, after setBounds, so the bounds copied here are the
    // window's own.
    HeadlessPeer (HeadlessWindow& owner, int windowStyle) :
        juce::ComponentPeer (owner, windowStyle),
        window (owner),
        bounds (owner.getBounds())
    {
    }

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    // Local and global points differ only by the window's position: with bounds at (100, 50),
    // local (10, 10) maps to global (110, 60).
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    // The hit test runs in local coordinates against a rectangle of the window's size at the
    // origin, so (399, 299) is inside a 400×300 window and (400, 0) is not.
    bool contains (juce::Point<int> localPos, bool) const override { return bounds.withZeroOrigin().contains (localPos); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    // While the imaginary window has the system's focus, components inside it can take the
    // keyboard focus at once.
    bool isFocused() const override { return window.holdsTheSystemFocus(); }
    // This does nothing, so whether focus is held depends only on the window's flag.
    void grabFocus() override {}
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    void repaint (const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {"Software Renderer"}; }

private:
    // The flag is read on every isFocused call, so setHoldsSystemFocus takes effect without
    // recreating the peer.
    const HeadlessWindow& window;
    juce::Rectangle<int> bounds;
};
} // namespace

HeadlessWindow::HeadlessWindow (juce::Rectangle<int> bounds)
{
    setBounds (bounds);
    setVisible (true);
    addToDesktop (0);
}

HeadlessWindow::~HeadlessWindow()
{
    // This sends an exit to whatever child is under the pointer while the peer still exists; once
    // the window is off the desktop, moveMouseTo finds no peer and does nothing.
    hoverNothing();
    removeFromDesktop();
}

juce::ComponentPeer* HeadlessWindow::createNewPeer (int styleFlags, void*)
{
    // The native window to attach to is ignored.
    return new HeadlessPeer (*this, styleFlags);
}

bool HeadlessWindow::focus (juce::Component& target)
{
    // A component that does not want keyboard focus refuses grabKeyboardFocus, so wanting is
    // switched on first; the result is read back because the grab can still fail, for example
    // while the window does not hold the system focus.
    target.setWantsKeyboardFocus (true);
    target.grabKeyboardFocus();
    return target.hasKeyboardFocus (false);
}

void HeadlessWindow::hover (juce::Component& target)
{
    // The target's centre is converted to window coordinates: a 40×20 child at (100, 50) gives
    // (120, 60).
    moveMouseTo (getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat());
}

void HeadlessWindow::hoverNothing()
{
    // The point lies outside the peer's contains test for any window of sensible size, so no
    // component ends up under the mouse.
    moveMouseTo ({-10000.0f, -10000.0f});
}

void HeadlessWindow::moveMouseTo (juce::Point<float> positionInWindow)
{
    // No modifier keys are passed, so no button is down and this is a move, never a drag.
    if (auto* peer = getPeer())
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, positionInWindow,
                                juce::ModifierKeys(), juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
}

juce::Image HeadlessWindow::snapshot (juce::Component& target, float scale)
{
    const auto area = target.getLocalBounds();
    // The pixel size is the logical size times the scale, rounded and at least 1: a 30×10
    // component at scale 2 gives 60×20, and an empty component gives 1×1; the image starts
    // cleared.
    juce::Image image (juce::Image::ARGB,
                       juce::jmax (1, juce::roundToInt ((float) area.getWidth() * scale)),
                       juce::jmax (1, juce::roundToInt ((float) area.getHeight() * scale)),
                       true);
    juce::Graphics g (image);
    // The transform lets the component paint in its own logical coordinates.
    g.addTransform (juce::AffineTransform::scale (scale));
    target.paintEntireComponent (g, true);
    return image;
}
} // namespace kivo4::testing
