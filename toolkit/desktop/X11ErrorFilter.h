#pragma once

namespace kivo4::ui::detail
{
/** Keeps an X error on the framework's own connection to the display from ending the host.

    Xlib has one error handler for the whole process. A host installs its own, and some end the
    program on any error, whichever connection it came on. The framework installs none inside a
    plug-in, yet its window code can meet a window that the window manager has just destroyed
    (a focus message about a window that is already gone), and its request then fails. While one
    of these lives, errors on the framework's connection are dropped and every other error goes
    on to the handler that was there before, so the host's own errors stay the host's.

    Shared by every open window of the process (`juce::SharedResourcePointer`): the first puts
    the filter in, the last takes it out, unless someone has put another handler in on top, which
    is then left in place. Does nothing where there is no X display. Message thread only. */
class X11ErrorFilter
{
public:
    X11ErrorFilter();
    ~X11ErrorFilter();

    /** Whether the filter is what Xlib calls on an error now. */
    static bool isInstalled();

    X11ErrorFilter (const X11ErrorFilter&) = delete;
    X11ErrorFilter& operator= (const X11ErrorFilter&) = delete;

private:
    bool installedHere = false;
};
} // namespace kivo4::ui::detail
