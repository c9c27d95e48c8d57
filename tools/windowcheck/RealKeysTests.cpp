#include "OpenPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

// The plug-in's window driven with real X mouse and key events, as a musician's hands would:
// xdotool sends them to the display, and the window system hands them to whichever window holds
// the focus, the plug-in's own window inside the host's or the host's. Run on a display of its own
// (tools/realhost/with-private-display), so no other program's windows take the focus or pointer.

namespace
{
using fyrel::windowcheck::OpenPlugin;
using fyrel::windowcheck::pump;

/** Runs a program while the message loop keeps running, so the windows answer the events as
    they arrive; false when it failed or took longer than ten seconds. What it printed goes to
    output. */
bool run (const juce::StringArray& command, juce::String* output = nullptr)
{
    juce::ChildProcess process;

    if (! process.start (command, output != nullptr ? juce::ChildProcess::wantStdOut : 0))
        return false;

    for (auto waited = 0; process.isRunning() && waited < 10000; waited += 10)
        pump (10);

    if (process.isRunning())
    {
        process.kill();
        return false;
    }

    if (output != nullptr)
        *output = process.readAllProcessOutput();

    pump (150);
    return process.getExitCode() == 0;
}

/** Real mouse and key events, through xdotool. */
bool xdotool (const juce::StringArray& arguments)
{
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    return run (command);
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (64) == name)
            return parameter;

    return nullptr;
}

/** One instance with its window open on the screen, and the hands that play it. */
struct DrivenWindow
{
    OpenPlugin plugin;
    juce::AudioProcessorParameter* drive = nullptr;
    juce::AudioProcessorParameter* tone = nullptr;
    juce::AudioProcessorParameter* power = nullptr;

    explicit DrivenWindow (juce::Point<int> topLeft = { 40, 40 }) :
        plugin (topLeft)
    {
        if (! plugin.isOpen())
            return;

        drive = parameterNamed (*plugin.instance, "Drive");
        tone = parameterNamed (*plugin.instance, "Tone");
        power = parameterNamed (*plugin.instance, "Power");
    }

    /** Whether the window can be played: open, with its parameters, and on the screen. A user
        clicks once the window is there: the host maps the plug-in's own window, which the
        plug-in's connection to the display made, a while after opening it. */
    bool isReady()
    {
        // The host's new window takes the keyboard once it is on the screen; a click made before
        // that lands would see the plug-in's focus taken away by the host's late request.
        return plugin.isOpen() && drive != nullptr && tone != nullptr && power != nullptr
               && waitFor ([this] { return pluginWindowIsOnScreen(); })
               && waitFor ([this] { return keyboardIsWithTheHost() == true; });
    }

    /** Waits up to ten seconds for the condition, playing audio blocks meanwhile, as a host
        does while its window is open. */
    bool waitFor (std::function<bool()> condition)
    {
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;

        while (juce::Time::getMillisecondCounter() < deadline)
        {
            audio.clear();
            if (plugin.instance != nullptr)
                plugin.instance->processBlock (audio, midi);

            if (condition())
                return true;

            pump (20);
        }

        return false;
    }

    bool becomes (juce::AudioProcessorParameter& parameter, float expected)
    {
        return waitFor ([&parameter, expected] { return std::abs (parameter.getValue() - expected) < 1.0e-4f; });
    }

    /** True once a window inside the host's that another client made is mapped, at the size of
        the host's view. */
    bool pluginWindowIsOnScreen() const
    {
        const auto host = (juce::uint64) (juce::pointer_sized_int) plugin.window->getWindowHandle();
        juce::String tree;

        if (! run ({ "xwininfo", "-tree", "-id", juce::String (host) }, &tree))
            return false;

        for (const auto& line : juce::StringArray::fromLines (tree))
        {
            const auto id = line.trim().upToFirstOccurrenceOf (" ", false, false);

            if (! id.startsWith ("0x") || ((juce::uint64) id.getHexValue64() >> 21) == (host >> 21))
                continue;

            juce::String state;

            if (! run ({ "xwininfo", "-id", id }, &state) || ! state.contains ("IsViewable"))
                continue;

            // The host may size the window again after showing it; clicks wait for its size.
            const auto size = [&state] (const char* name)
            { return state.fromFirstOccurrenceOf (name, false, false).trim().getIntValue(); };

            if (size ("Width:") == plugin.editor->getWidth() && size ("Height:") == plugin.editor->getHeight())
                return true;
        }

        return false;
    }

    /** Where a point of the 720 x 440 design grid is on the screen. */
    juce::StringArray onScreen (int x, int y) const
    {
        const auto origin = plugin.editor->getScreenPosition();
        const auto width = plugin.editor->getWidth();
        return { juce::String (origin.x + (x * width + 360) / 720), juce::String (origin.y + (y * width + 360) / 720) };
    }

    void clickAt (int x, int y)
    {
        auto command = juce::StringArray { "mousemove" };
        command.addArray (onScreen (x, y));
        command.addArray ({ "click", "1" });
        ASSERT_TRUE (xdotool (command));
    }

    void type (const juce::String& text) { ASSERT_TRUE (xdotool ({ "type", "--delay", "40", text })); }
    void key (const juce::String& name) { ASSERT_TRUE (xdotool ({ "key", name })); }

    /** True while the window system's keyboard focus is on a window the plug-in made. */
    bool pluginHasTheKeyboard() const { return keyboardIsWithTheHost() == false; }

    /** True while the window system's keyboard focus is on a window of the host's, false while
        it is on another client's; empty when it cannot be told. */
    std::optional<bool> keyboardIsWithTheHost() const
    {
        const auto host = (juce::uint64) (juce::pointer_sized_int) plugin.window->getWindowHandle();
        juce::String focused;

        if (! run ({ "xdotool", "getwindowfocus" }, &focused))
            return {};

        return ((juce::uint64) focused.trim().getLargeIntValue() >> 21) == (host >> 21);
    }

    /** A click on bare plate, after which a musician types once the window has the keyboard. */
    void clickPlate()
    {
        clickAt (300, 40);
        EXPECT_TRUE (waitFor ([this] { return pluginHasTheKeyboard(); }));
    }

    /** A musician types once the box has opened: by then the plug-in's window has the keyboard. */
    void openDriveBox()
    {
        clickAt (205, 397);
        EXPECT_TRUE (waitFor ([this] { return pluginHasTheKeyboard(); }));
    }

    void typeIntoDrive (const juce::String& text)
    {
        openDriveBox();
        type (text);
        key ("Return");
    }
};

struct RealKeys : ::testing::Test, DrivenWindow
{
    void SetUp() override { ASSERT_TRUE (isReady()); }
};
} // namespace

TEST_F (RealKeys, TypedValuesReachTheHostEveryTime)
{
    typeIntoDrive ("33");
    EXPECT_TRUE (becomes (*drive, 0.33f)) << "drive " << drive->getValue();

    const auto toneBefore = tone->getValue();
    auto drag = juce::StringArray { "mousemove" };
    drag.addArray (onScreen (426, 178));
    drag.addArray ({ "mousedown", "1", "sleep", "0.1", "mousemove_relative", "--", "0", "-12", "sleep", "0.1",
                     "mousemove_relative", "--", "0", "-12", "mouseup", "1" });
    ASSERT_TRUE (xdotool (drag));
    EXPECT_TRUE (waitFor ([this, toneBefore] { return tone->getValue() != toneBefore; }));

    typeIntoDrive ("44");
    EXPECT_TRUE (becomes (*drive, 0.44f)) << "drive after the knob drag " << drive->getValue();

    clickAt (300, 40);
    typeIntoDrive ("55");
    EXPECT_TRUE (becomes (*drive, 0.55f)) << "drive after a click on the plate " << drive->getValue();
}

TEST_F (RealKeys, BTypedIntoAnOpenBoxIsTextAndWithTheBoxClosedItIsPower)
{
    openDriveBox();
    type ("b");
    key ("BackSpace");
    type ("6");
    key ("Return");
    EXPECT_TRUE (becomes (*drive, 0.06f)) << "drive " << drive->getValue();
    EXPECT_EQ (power->getValue(), 1.0f);

    clickPlate();
    key ("b");
    EXPECT_TRUE (becomes (*power, 0.0f));
}

TEST (TwoInstances, ClosingOneWindowAndRemovingItsInstanceLeavesTheOtherPlaying)
{
    DrivenWindow first, second ({ 40, 600 });
    ASSERT_TRUE (first.isReady());
    ASSERT_TRUE (second.isReady());

    // The host gives every view the same run loop, as Ardour does; the first goes.
    first.plugin.closeWindow();
    first.plugin.instance.reset();
    pump (300);

    second.clickPlate();
    second.key ("b");
    EXPECT_TRUE (second.becomes (*second.power, 0.0f)) << "the remaining window did not answer B";

    second.typeIntoDrive ("27");
    EXPECT_TRUE (second.becomes (*second.drive, 0.27f)) << "drive " << second.drive->getValue();
}
