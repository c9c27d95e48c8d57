#if defined(__linux__)
 // Makes the framework's X11 window system and its table of Xlib functions visible here; set
 // before anything includes the framework.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "toolkit/desktop/DialogOwner.h"

#include "toolkit/desktop/X11WindowTree.h"

#include <optional>

namespace kivo4::ui
{
#if JUCE_LINUX
namespace
{
/** The display and the two windows, when both components have windows of their own there. */
struct DialogAndOwnerWindows
{
    ::Display* display = nullptr;
    ::Window dialog = 0, ownersTopLevel = 0;
};

std::optional<DialogAndOwnerWindows> windowsOf (const juce::Component& dialog, const juce::Component& owner)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* dialogPeer = dialog.getPeer();
    auto* ownerPeer = owner.getPeer();

    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr || dialogPeer == nullptr || ownerPeer == nullptr
        || &dialogPeer->getComponent() != &dialog)
        return {};

    DialogAndOwnerWindows windows;
    windows.display = windowSystem->getDisplay();
    windows.dialog = (::Window) dialogPeer->getNativeHandle();
    const auto topLevel = detail::topLevelWindowOf (windows.display, (::Window) ownerPeer->getNativeHandle());

    if (windows.dialog == 0 || ! topLevel.has_value() || *topLevel == windows.dialog)
        return {};

    windows.ownersTopLevel = *topLevel;
    return windows;
}
} // namespace

void declareDialogOwner (juce::Component& dialog, const juce::Component& owner)
{
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const auto windows = windowsOf (dialog, owner);

    if (! windows.has_value())
        return;

    const long ownerWindow = (long) windows->ownersTopLevel;
    juce::X11Symbols::getInstance()->xChangeProperty (windows->display, windows->dialog, XA_WM_TRANSIENT_FOR, XA_WINDOW, 32,
                                                      PropModeReplace, reinterpret_cast<const unsigned char*> (&ownerWindow), 1);
}
#else
void declareDialogOwner (juce::Component&, const juce::Component&) {}
#endif
} // namespace kivo4::ui
