#include "Catalogue.h"
#include "PngEncoder.h"

#include <atomic>
#include <iostream>
#include <map>
#include <thread>

// Renders the front panel's pictures into PNG files for the plug-in to embed.
//
//     FyrelArtwork <folder> <file name>...
//
// The build names every file it will embed; the program renders exactly those and fails when the
// list and its own catalogue differ, so a picture can never go missing or stay behind unnoticed.
// Pictures are rendered on every core at once; each is a pure function of its name, so the files
// are the same byte for byte on every run.

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    if (! image.isValid())
        return false;

    const auto png = fyrel::artwork::encodePng (image);
    return file.replaceWithData (png.getData(), png.getSize());
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: FyrelArtwork <folder> <file name>...\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    std::map<juce::String, std::function<juce::Image()>> wanted;

    for (const auto& artwork : fyrel::artwork::catalogue())
        wanted[artwork.fileName] = artwork.render;

    juce::StringArray requested;

    for (int i = 2; i < argc; ++i)
        requested.add (argv[i]);

    for (const auto& name : requested)
    {
        if (wanted.count (name) == 0)
        {
            std::cerr << "FyrelArtwork: no picture is called " << name << "\n";
            return 1;
        }
    }

    for (const auto& entry : wanted)
    {
        if (! requested.contains (entry.first))
        {
            std::cerr << "FyrelArtwork: the build does not embed " << entry.first << "\n";
            return 1;
        }
    }

    if (const auto created = folder.createDirectory(); created.failed())
    {
        std::cerr << "FyrelArtwork: cannot create " << folder.getFullPathName() << ": " << created.getErrorMessage() << "\n";
        return 1;
    }

    const auto started = juce::Time::getMillisecondCounterHiRes();
    std::atomic<int> next{0};
    std::atomic<int> failures{0};
    std::atomic<juce::int64> bytes{0};
    std::vector<std::thread> workers;

    for (unsigned t = 0; t < std::max (1u, std::thread::hardware_concurrency()); ++t)
    {
        workers.emplace_back ([&]
                              {
                                  for (int i = next++; i < requested.size(); i = next++)
                                  {
                                      const auto file = folder.getChildFile (requested[i]);

                                      if (! writePng (wanted[requested[i]](), file))
                                      {
                                          std::cerr << "FyrelArtwork: could not write " << file.getFullPathName() << "\n";
                                          ++failures;
                                          continue;
                                      }

                                      bytes += file.getSize();
                                  } });
    }

    for (auto& worker : workers)
        worker.join();

    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    std::cout << "FyrelArtwork: " << requested.size() - failures.load() << " pictures, " << bytes.load()
              << " bytes, in " << juce::String (seconds, 1) << " s\n";

    return failures == 0 ? 0 : 1;
}
