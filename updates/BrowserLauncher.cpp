#include "updates/BrowserLauncher.h"

#if JUCE_LINUX || JUCE_BSD
 #include <spawn.h>
 #include <sys/wait.h>
 #include <thread>

extern char** environ;
#endif

namespace quarle::updates
{
bool isWebAddress (const juce::String& address)
{
    const auto scheme = address.upToFirstOccurrenceOf (":", false, false);

    if (! (scheme.equalsIgnoreCase ("http") || scheme.equalsIgnoreCase ("https")))
        return false;

    // A host after "//", and no character that is not allowed in a URL at all.
    return address.substring (scheme.length()).startsWith ("://")
           && juce::URL (address).getDomain().isNotEmpty()
           && ! address.containsAnyOf (juce::String (" \t\r\n\"<>\\^`{|}") + juce::String::charToString (0x7f));
}

bool openInBrowser (const juce::URL& address)
{
   #if JUCE_LINUX || JUCE_BSD
    // The framework would hand the address to /bin/sh inside double quotes, where "$(...)" still
    // runs. Here it is one argument of xdg-open's own.
    const auto text = address.toString (true).toStdString();
    char program[] = "xdg-open";
    char* const argv[] = { program, const_cast<char*> (text.c_str()), nullptr };
    pid_t child = 0;

    if (posix_spawnp (&child, program, nullptr, nullptr, argv, environ) != 0)
        return false;

    // Reaped in the background: xdg-open hands over and ends, and no zombie stays in the host.
    std::thread ([child] { waitpid (child, nullptr, 0); }).detach();
    return true;
   #else
    return address.launchInDefaultBrowser();
   #endif
}
} // namespace quarle::updates
