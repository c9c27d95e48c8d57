#include "support/UpdateTestSupport.h"

#include "updates/BrowserLauncher.h"

#include <gtest/gtest.h>

// Handing a web page to the browser: the address reaches the browser launcher as one argument,
// whatever characters it holds, and no shell ever sees it.

TEST (BrowserLauncher, TheAddressIsOneArgumentThatNoShellInterprets)
{
    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto marker = folder.getFile().getChildFile ("ran");
    const auto received = folder.getFile().getChildFile ("received");

    // A stand-in xdg-open that writes down how many arguments it got and the first of them.
    const auto launcher = folder.getFile().getChildFile ("xdg-open");
    // The script writes to a .part file and then renames it, so the polling loop below never reads
    // a half-written result.
    ASSERT_TRUE (launcher.replaceWithText ("#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" + received.getFullPathName() + ".part'\nmv '"
                                           + received.getFullPathName() + ".part' '" + received.getFullPathName() + "'\n",
                                           false, false, "\n"));
    ASSERT_TRUE (launcher.setExecutePermission (true));
    // The temporary folder comes first on PATH, so this launcher is found before any other
    // xdg-open.
    const quarle::testing::ScopedVariable path ("PATH", (folder.getFile().getFullPathName() + ":/usr/bin:/bin").toStdString());

    // Both forms of command substitution would create the marker file if any shell expanded the
    // address.
    const juce::String address ("https://quarle.audio/a?b=\"$(touch " + marker.getFullPathName() + ")\"&c=`touch " + marker.getFullPathName() + "`");
    ASSERT_TRUE (quarle::updates::openInBrowser (juce::URL (address)));

    // The launcher's process is not waited on here, so the test polls for the renamed file for up
    // to five seconds.
    const auto end = juce::Time::getMillisecondCounterHiRes() + 5000;

    while (! received.existsAsFile() && juce::Time::getMillisecondCounterHiRes() < end)
        juce::Thread::sleep (10);

    // Line one is the argument count and line two the first argument, compared with the encoded
    // text the URL gives for itself.
    EXPECT_EQ (received.loadFileAsString(), "1\n" + juce::URL (address).toString (true));
    EXPECT_FALSE (marker.exists());
}

TEST (BrowserLauncher, OnlyAbsoluteWebAddressesCount)
{
    // Refused here: an empty address; a scheme other than http or https in either case; a missing
    // host; a lone slash after the scheme; and a space, double quote, backtick or newline anywhere
    // in it.
    const std::pair<const char*, bool> cases[] {
        { "https://quarle.audio/fyrel", true },
        { "HTTP://quarle.audio", true },
        { "https://quarle.audio:8443/a?b=c#d", true },
        { "https://", false },
        { "https:/quarle.audio", false },
        { "file:///etc/passwd", false },
        { "ftp://quarle.audio", false },
        { "javascript:alert(1)", false },
        { "quarle.audio/fyrel", false },
        { "https://quarle.audio/a b", false },
        { "https://quarle.audio/\"x\"", false },
        { "https://quarle.audio/`id`", false },
        { "https://quarle.audio/\nrm", false },
        { "", false },
    };

    for (const auto& [address, web] : cases)
        EXPECT_EQ (quarle::updates::isWebAddress (address), web) << address;
}
