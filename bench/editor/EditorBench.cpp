// What the window costs the message thread: one plate bake at the default size and at the largest
// size on a dense display, and one display refresh in which nothing has changed, which must cost
// next to nothing (no repaint, no allocation).
//
//     build/bench/editor/FyrelEditorBench

#include "editor/FyrelAudioProcessorEditor.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
/** The settings and presets of whoever runs the benchmark stay untouched. */
struct ScratchHome
{
    ScratchHome()
    {
        folder.createDirectory();
        setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_DATA_HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScratchHome() { folder.deleteRecursively(); }

    juce::File folder = juce::File::createTempFile ("fyrel-editor-bench");
};

struct Window
{
    explicit Window (int width)
    {
        editor.setSize (width, juce::roundToInt ((float) width * 440.0f / 720.0f));
    }

    juce::ScopedJuceInitialiser_GUI juce;
    ScratchHome home;
    FyrelAudioProcessor processor;
    FyrelAudioProcessorEditor editor { processor };
};

void plateBake (benchmark::State& state)
{
    const auto width = (int) state.range (0);
    const auto scale = (float) state.range (1);
    Window window (width);
    auto& editor = window.editor;
    juce::Image target (juce::Image::ARGB, juce::roundToInt ((float) editor.getWidth() * scale),
                        juce::roundToInt ((float) editor.getHeight() * scale), true);

    for (auto _ : state)
    {
        editor.plateBake = {};
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor.paint (g);
        benchmark::DoNotOptimize (editor.plateBake.getPixelData());
    }
}

/** A steady frame: peaks already taken, levels settled, nothing published since. */
void steadyDisplayRefresh (benchmark::State& state)
{
    Window window (720);
    auto& editor = window.editor;
    auto t = 100.0;

    for (int i = 0; i < 2000; ++i)
        editor.displayRefresh (t += 0.013);

    const auto shownBefore = editor.readout.tenths;
    const auto frameBefore = editor.coal.frame;
    const fyrel::test::AllocationCounter allocations;

    for (auto _ : state)
        editor.displayRefresh (t += 0.013);

    state.counters["allocations"] = (double) allocations.count();
    state.counters["repaintsAsked"] = editor.readout.tenths != shownBefore || editor.coal.frame != frameBefore ? 1.0 : 0.0;
}
} // namespace

BENCHMARK (plateBake)->Args ({ 720, 1 })->Args ({ 1152, 2 })->Unit (benchmark::kMillisecond);
BENCHMARK (steadyDisplayRefresh)->Unit (benchmark::kNanosecond);
BENCHMARK_MAIN();
