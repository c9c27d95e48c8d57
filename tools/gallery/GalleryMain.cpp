#include "Gallery.h"

#include <cstdlib>
#include <iostream>

// Renders every registered page into PNG files in the folder given on the command line (by
// default the build's own gallery folder) and prints each file's path. With "--list" it only
// prints the file names it would write.
int main (int argc, char** argv)
{
    // The preset dialogs are windows of their own for a moment before a page moves them into the
    // plug-in window. JUCE installs its X error handlers only in programs it takes for
    // applications; without them, the first property that a bare X server (Xvfb, no window
    // manager) lacks ends the program. A creator that makes no application is enough to be
    // taken for one; nothing ever calls it.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    auto& pages = gallery::pages();
    std::sort (pages.begin(), pages.end(), [] (const auto& a, const auto& b)
               { return a.name < b.name; });

    const juce::String argument = argc > 1 ? juce::String (argv[1]) : juce::String();

    if (argument == "--list")
    {
        for (const auto& page : pages)
            for (const auto scale : page.scales)
                std::cout << page.fileNameFor (scale) << "\n";

        return 0;
    }

    // The preset pages open the window's real menus and dialogs, which need a display.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::cerr << "the gallery needs a display: run it under xvfb-run\n";
        return 1;
    }

    // The window pages read the shared settings file; the gallery must neither depend on nor
    // touch the settings and presets of whoever runs it, nor ask the network for updates.
    const auto scratchHome = juce::File::createTempFile ("fyrel-gallery-home");
    scratchHome.createDirectory();
    setenv ("QUARLE_NO_UPDATE_CHECK", "1", 1);
    setenv ("XDG_CONFIG_HOME", scratchHome.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_DATA_HOME", scratchHome.getChildFile ("data").getFullPathName().toRawUTF8(), 1);

    const juce::File folder = argument.isNotEmpty() ? juce::File::getCurrentWorkingDirectory().getChildFile (argument)
                                                    : juce::File (FYREL_GALLERY_DEFAULT_FOLDER);

    if (const auto created = folder.createDirectory(); created.failed())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << ": " << created.getErrorMessage() << "\n";
        return 1;
    }

    int failures = 0;

    for (const auto& page : pages)
    {
        for (const auto scale : page.scales)
        {
            const auto file = folder.getChildFile (page.fileNameFor (scale));
            const auto image = page.render (scale);

            file.deleteFile();
            juce::FileOutputStream stream (file);
            juce::PNGImageFormat png;

            if (! image.isValid() || stream.failedToOpen() || ! png.writeImageToStream (image, stream))
            {
                std::cerr << "could not write " << file.getFullPathName() << "\n";
                ++failures;
                continue;
            }

            std::cout << file.getFullPathName() << "\n";
        }
    }

    scratchHome.deleteRecursively();
    return failures == 0 ? 0 : 1;
}
