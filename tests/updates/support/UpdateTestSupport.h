#pragma once

#include "../../options/support/ScopedSettingsHome.h"
#include "LocalHttpServer.h"

#include "updates/Checker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quarle::testing
{
/** Sets or unsets an environment variable for as long as it lives, then puts it back. */
class ScopedVariable
{
public:
    ScopedVariable (const char* name, std::optional<std::string> value);
    ~ScopedVariable();

private:
    const char* name;
    std::optional<std::string> saved;
};

/** A settings file of the test's own, checks switched on, and a server on 127.0.0.1. */
struct UpdateTest : ::testing::Test
{
    kivo4::testing::ScopedSettingsHome settingsHome;
    ScopedVariable checksOn { "QUARLE_NO_UPDATE_CHECK", std::nullopt };
    LocalHttpServer server;

    /** Writes stored values under this product's keys ("latest", "checkedAt", ...). */
    void storeKeys (const std::vector<std::pair<juce::String, juce::String>>& values) const;

    /** A stored value of this product's, read from the file on disk. */
    juce::String storedKey (const char* name) const;

    /** Starts a check and waits for its worker to end, the message loop running meanwhile so
        that change messages arrive; false when no check started. */
    static bool checkAndWait (updates::Checker& checker, int timeoutMs = 20000);
};
} // namespace quarle::testing
