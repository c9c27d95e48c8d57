#pragma once

#include <map>

namespace fyrel::test
{
/** Does to a top-level window what a window manager does, from a connection of its own as a
    window manager has one: writes the state it keeps on the window (WM_STATE) and maps or unmaps
    the window. The virtual display of the tests runs no window manager of its own. */
class WindowManagerStandIn
{
public:
    WindowManagerStandIn();
    ~WindowManagerStandIn();

    /** Names the state a window manager keeps (WM_STATE) on the display, as a window manager
        that runs before every program does; the framework reads a window's state only where the
        name was there before its window system started. False when that has started already. */
    static bool nameTheStateBeforeTheFrameworkStarts();

    /** Minimised, or on another desktop: the window is unmapped and kept in IconicState. */
    void iconify (unsigned long window);

    /** Back on the screen: NormalState, mapped, and given the keyboard focus. */
    void restore (unsigned long window);

    /** The host's own closing: the window is unmapped, and its state says WithdrawnState. */
    void withdraw (unsigned long window);

    /** On a workspace not shown, as a tiling window manager hides it: the frame the window is
        kept in is unmapped and the state says WithdrawnState, while the window itself stays
        mapped. The window goes into a frame first if it has none. */
    void hideOnAnotherWorkspace (unsigned long window);

    /** Back from a workspace not shown: the frame mapped again, NormalState, and the keyboard. */
    void showFromAnotherWorkspace (unsigned long window);

    /** What a window manager does when a client maps a window it keeps iconified: NormalState,
        once the window is mapped. Whether the window is in NormalState now. */
    bool answerMapRequest (unsigned long window);

    /** The window that the window says it belongs to (WM_TRANSIENT_FOR), as a window manager
        reads it to keep a dialog with its window; 0 when it names none. */
    unsigned long ownerOf (unsigned long window) const;

    WindowManagerStandIn (const WindowManagerStandIn&) = delete;
    WindowManagerStandIn& operator= (const WindowManagerStandIn&) = delete;

private:
    /** Writes the window's state, and maps or unmaps the window or the frame it is kept in. */
    void setState (unsigned long window, long state, bool mapped, unsigned long mappedWindow);
    void writeState (unsigned long window, long state);
    unsigned long frameOf (unsigned long window);

    void* display = nullptr;
    std::map<unsigned long, unsigned long> frames;
};
} // namespace fyrel::test
