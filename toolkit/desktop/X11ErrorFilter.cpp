#include "toolkit/desktop/X11ErrorFilter.h"

#if defined(__linux__)
 // Makes the framework's X11 window system and its table of Xlib functions visible here.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace kivo4::ui::detail
{
#if JUCE_LINUX
namespace
{
// Read by the handler on whichever thread Xlib reports an error.
std::atomic<::Display*> frameworkDisplay { nullptr };
std::atomic<XErrorHandler> handlerBefore { nullptr };

int filterError (::Display* display, XErrorEvent* event)
{
    if (display != nullptr && display == frameworkDisplay.load())
        return 0;

    // Xlib never hands back an empty handler: with none set it returns its default one.
    if (auto previous = handlerBefore.load())
        return previous (display, event);

    return 0;
}
} // namespace

X11ErrorFilter::X11ErrorFilter()
{
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    // Still in the chain under a handler that an earlier filter could not take out: putting it
    // in again would have it hand errors to itself.
    if (display == nullptr || frameworkDisplay.load() != nullptr)
        return;

    frameworkDisplay = display;
    handlerBefore = juce::X11Symbols::getInstance()->xSetErrorHandler (filterError);
    installedHere = true;
}

X11ErrorFilter::~X11ErrorFilter()
{
    if (! installedHere)
        return;

    auto* symbols = juce::X11Symbols::getInstance();
    const auto current = symbols->xSetErrorHandler (handlerBefore.load());

    // A handler put in after this one stays; it may hand errors on to the filter, so the
    // filter keeps passing them on as before.
    if (current != filterError)
    {
        symbols->xSetErrorHandler (current);
        return;
    }

    frameworkDisplay = nullptr;
    handlerBefore = nullptr;
}

bool X11ErrorFilter::isInstalled()
{
    auto* symbols = juce::X11Symbols::getInstanceWithoutCreating();

    if (symbols == nullptr)
        return false;

    const auto current = symbols->xSetErrorHandler (filterError);
    symbols->xSetErrorHandler (current);
    return current == filterError;
}
#else
X11ErrorFilter::X11ErrorFilter() = default;
X11ErrorFilter::~X11ErrorFilter() = default;

bool X11ErrorFilter::isInstalled()
{
    return false;
}
#endif
} // namespace kivo4::ui::detail
