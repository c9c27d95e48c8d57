#pragma once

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

    /** Minimised, or on another desktop: the window is unmapped and kept in IconicState. */
    void iconify (unsigned long window);

    /** Back on the screen: NormalState, mapped, and given the keyboard focus. */
    void restore (unsigned long window);

    /** The host's own closing: the window is unmapped, and its state says WithdrawnState. */
    void withdraw (unsigned long window);

    WindowManagerStandIn (const WindowManagerStandIn&) = delete;
    WindowManagerStandIn& operator= (const WindowManagerStandIn&) = delete;

private:
    void setState (unsigned long window, long state, bool mapped);

    void* display = nullptr;
};
} // namespace fyrel::test
