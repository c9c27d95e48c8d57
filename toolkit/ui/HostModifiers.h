#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kivo4::ui
{
/** The modifier keys of mouse presses and drags. They follow the host, because users keep the
    habits of the host they work in. Wheel and arrow-key steps are fine with Shift everywhere. */
struct HostModifiers
{
    juce::ModifierKeys fine;
    juce::ModifierKeys reset;
};

/** The modifiers of the running host; the host is asked once per process. */
HostModifiers hostModifiers();

namespace detail
{
/** Pro Tools: fine is Command, reset is Option-click. Every other host: fine is Shift, reset
    is Command-click (JUCE's command modifier, which is Control outside macOS). */
HostModifiers modifiersForHost (bool isProTools) noexcept;

/** A plain left press: the left button, and not the platform's context click (the right
    button, and on macOS also Control). */
bool isPlainLeftPress (const juce::ModifierKeys& mods) noexcept;

/** The keyboard modifiers of a press, without its buttons and without the key that turns a
    left press into a context click on this platform. */
juce::ModifierKeys pressKeys (const juce::ModifierKeys& mods) noexcept;
} // namespace detail
} // namespace kivo4::ui
