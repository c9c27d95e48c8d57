/*
 * Gives the desktop tests empty setup and teardown hooks.
 */
#include "support/GuiTestApplication.h"

namespace fyrel::test
{
void configureGuiTests (const juce::StringArray&) {}
void finishGuiTests() {}
} // namespace fyrel::test
