#include "toolkit/ui/HostModifiers.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace kivo4::ui
{
namespace detail
{
HostModifiers modifiersForHost (bool isProTools) noexcept
{
    if (isProTools)
        return {juce::ModifierKeys (juce::ModifierKeys::commandModifier), juce::ModifierKeys (juce::ModifierKeys::altModifier)};

    return {juce::ModifierKeys (juce::ModifierKeys::shiftModifier), juce::ModifierKeys (juce::ModifierKeys::commandModifier)};
}

bool isPlainLeftPress (const juce::ModifierKeys& mods) noexcept
{
    return mods.isLeftButtonDown() && ! mods.isPopupMenu();
}

juce::ModifierKeys pressKeys (const juce::ModifierKeys& mods) noexcept
{
    // On macOS a context click may be Control with the left button; elsewhere it is the right
    // button alone, and Control is the command key that resets.
    constexpr auto contextKeys = juce::ModifierKeys::popupMenuClickModifier & juce::ModifierKeys::allKeyboardModifiers;
    return mods.withoutMouseButtons().withoutFlags (contextKeys);
}
} // namespace detail

HostModifiers hostModifiers()
{
    static const bool isProTools = juce::PluginHostType().isProTools();
    return detail::modifiersForHost (isProTools);
}
} // namespace kivo4::ui
