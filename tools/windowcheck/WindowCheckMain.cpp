#include "../hostcheck/PluginUnderTest.h"
#include "support/GuiTestApplication.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

// Opens the built plug-in's window through the VST3 and LV2 wrappers, as a DAW does, on a real
// (virtual) display: its size, a resize from the host, and the size a second instance restores.
//
//     xvfb-run WindowCheck --format VST3|LV2 --plugin <bundle or LV2 folder>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void pump (int milliseconds)
{
    fyrel::test::runMessageLoopFor (milliseconds);
}

/** A host's window around a plug-in's editor. */
struct HostWindow : juce::DocumentWindow
{
    explicit HostWindow (juce::AudioProcessorEditor& editor)
        : juce::DocumentWindow ("Fyrel Saturator", juce::Colours::black, 0)
    {
        setUsingNativeTitleBar (false);
        setContentNonOwned (&editor, true);
        setResizable (false, false);
        setTopLeftPosition (40, 40);
        setVisible (true);
    }

    ~HostWindow() override { clearContentComponent(); }
};

/** An instance with its window open, as long as it lives. */
struct OpenPlugin
{
    OpenPlugin()
    {
        juce::String error;
        instance = PluginUnderTest::current().load (sampleRate, blockSize, error);

        if (instance == nullptr)
        {
            ADD_FAILURE() << error;
            return;
        }

        editor.reset (instance->createEditorIfNeeded());

        if (editor == nullptr)
        {
            ADD_FAILURE() << "the plug-in opened no window";
            return;
        }

        window = std::make_unique<HostWindow> (*editor);
        pump (600);
    }

    ~OpenPlugin()
    {
        window.reset();

        if (editor != nullptr && instance != nullptr)
            instance->editorBeingDeleted (editor.get());

        editor.reset();
        pump (100);
    }

    bool isOpen() const { return editor != nullptr; }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
};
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
    second.window.reset();
    second.instance->editorBeingDeleted (second.editor.get());
    second.editor.reset();
    pump (100);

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
