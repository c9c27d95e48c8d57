#include "../hostcheck/PluginUnderTest.h"
#include "OpenPlugin.h"
#include "support/GuiTestApplication.h"

#include <gtest/gtest.h>

// Opens the built plug-in's window through the VST3 and LV2 wrappers, as a DAW does, on a real
// (virtual) display: its size, a resize from the host, and the size a second instance restores.
//
//     xvfb-run WindowCheck --format VST3|LV2 --plugin <bundle or LV2 folder>

namespace
{
using fyrel::windowcheck::HostWindow;
using fyrel::windowcheck::OpenPlugin;
using fyrel::windowcheck::pump;
} // namespace

TEST (Window, OpensAtTheDefaultSizeAndFollowsTheHostsResize)
{
    OpenPlugin plugin;
    ASSERT_TRUE (plugin.isOpen());

    EXPECT_EQ (plugin.editor->getWidth(), 720);
    EXPECT_EQ (plugin.editor->getHeight(), 440);
    EXPECT_TRUE (plugin.editor->isShowing());

    // The host sizes the plug-in's view; the plug-in takes the size within its limits.
    plugin.editor->setSize (900, 550);
    pump (600);
    EXPECT_EQ (plugin.editor->getWidth(), 900);
    EXPECT_EQ (plugin.editor->getHeight(), 550);
}

TEST (Window, ASecondInstanceOpensAtTheSizeTheStateRemembers)
{
    juce::MemoryBlock state;

    {
        OpenPlugin first;
        ASSERT_TRUE (first.isOpen());
        first.editor->setSize (1000, 611);
        pump (600);
        ASSERT_EQ (first.editor->getWidth(), 1000);
        first.instance->getStateInformation (state);
    }

    // A project reopens: the host makes the instance, restores its state, then opens its window.
    OpenPlugin second;
    ASSERT_TRUE (second.isOpen());
    second.closeWindow();

    second.instance->setStateInformation (state.getData(), (int) state.getSize());
    second.editor.reset (second.instance->createEditorIfNeeded());
    ASSERT_NE (second.editor, nullptr);
    second.window = std::make_unique<HostWindow> (*second.editor);
    pump (600);

    EXPECT_EQ (second.editor->getWidth(), 1000);
    EXPECT_EQ (second.editor->getHeight(), 611);
}

void fyrel::test::configureGuiTests (const juce::StringArray& arguments)
{
    auto& plugin = PluginUnderTest::current();

    for (int i = 0; i + 1 < arguments.size(); ++i)
    {
        if (arguments[i] == "--format")
            plugin.formatName = arguments[i + 1];
        else if (arguments[i] == "--plugin")
            plugin.path = juce::File::getCurrentWorkingDirectory().getChildFile (arguments[i + 1]).getFullPathName();
    }
}

void fyrel::test::finishGuiTests()
{
    // The plug-in formats go before JUCE shuts down.
    PluginUnderTest::current().shutDown();
}
