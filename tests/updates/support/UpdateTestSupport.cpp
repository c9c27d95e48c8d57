/*
 * Helpers the update tests share: an environment variable override undone on destruction, reading
 * and writing stored settings under the product's key prefix, and a check runner that pumps the
 * message loop until the checker's worker finishes or a timeout passes.
 */
#include "UpdateTestSupport.h"

#include "support/MessageLoop.h"

#include <cstdlib>

namespace quarle::testing
{
ScopedVariable::ScopedVariable (const char* variable, std::optional<std::string> value) : name (variable)
{
    // The previous value is saved before any change; if the variable was unset, saved stays empty
    // and the destructor unsets it again.
    if (const auto* current = std::getenv (name))
        saved = current;

    if (value.has_value())
        setenv (name, value->c_str(), 1);
    else
        unsetenv (name);
}

ScopedVariable::~ScopedVariable()
{
    if (saved.has_value())
        setenv (name, saved->c_str(), 1);
    else
        unsetenv (name);
}

void UpdateTest::storeKeys (const std::vector<std::pair<juce::String, juce::String>>& values) const
{
    // A read-modify-write of the file on disk keeps the other stored settings; each name gets the
    // prefix, so "latest" is stored as updates.Fyr1.latest.
    auto stored = settingsHome.readSettingsFromDisk();

    for (const auto& [name, value] : values)
        stored.set ("updates.Fyr1." + name, value);

    settingsHome.writeSettingsToDisk (stored);
}

juce::String UpdateTest::storedKey (const char* name) const
{
    return settingsHome.readSettingsFromDisk()["updates.Fyr1." + juce::String (name)];
}

bool UpdateTest::checkAndWait (updates::Checker& checker, int timeoutMs)
{
    checker.requestCheck();

    // If requestCheck left no check in flight, none started, and the caller gets false without
    // waiting.
    if (! checker.inFlight)
        return false;

    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    // Pumps the loop in 10 ms slices so that change messages posted meanwhile are delivered; a
    // timeout still falls through and returns true.
    while (checker.inFlight && juce::Time::getMillisecondCounterHiRes() < end)
        fyrel::test::runMessageLoopFor (10);

    // The change message is posted as the worker's last acts; let it arrive.
    fyrel::test::runMessageLoopFor (30);
    return true;
}
} // namespace quarle::testing
