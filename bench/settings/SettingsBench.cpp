// How long the first window of a process waits for the shared settings file: opening it and
// reading one option, by the number of entries in the file. The product writes about a dozen; the
// larger files are hand-made or damaged ones, which must not hold the message thread either.
// The counters give the file's size and whether it was taken (1) or refused as unusable (0).
//
//     build/bench/settings/FyrelSettingsBench

#include "options/support/ScopedSettingsHome.h"
#include "toolkit/ui/SharedSettingsFile.h"

#include <benchmark/benchmark.h>

namespace
{
void openSettingsFile (benchmark::State& state)
{
    const kivo4::testing::ScopedSettingsHome folders;
    folders.writeNumberedEntriesToDisk ((int) state.range (0));
    auto usable = false;

    for (auto _ : state)
    {
        kivo4::ui::detail::SharedSettingsFile settings;
        usable = settings.getUserSettings() != nullptr;
        benchmark::DoNotOptimize (settings.getFlag (kivo4::ui::detail::showTooltipsSetting));
    }

    state.counters["fileKiB"] = (double) folders.settingsFile().getSize() / 1024.0;
    state.counters["usable"] = usable ? 1.0 : 0.0;
}
} // namespace

BENCHMARK (openSettingsFile)
    ->Arg (12)
    ->Arg (1'000)
    ->Arg (10'000)
    ->Arg (25'000)
    ->Arg (40'000)
    ->Arg (100'000)
    ->Arg (160'000)
    ->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
