#include "../hostcheck/PluginUnderTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Opens the built plug-in's window through the VST3 and LV2 wrappers, as a DAW does, on a real
// (virtual) display: its size, a resize from the host, and the size a second instance restores.
// It is a JUCE GUI application rather than a console program, as hosts are: JUCE's LV2 host
// brings up LV2 windows only there.
//
//     xvfb-run WindowCheck --format VST3|LV2 --plugin <bundle or LV2 folder>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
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

class WindowCheckApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Fyrel Window Check"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        auto arguments = getCommandLineParameterArray();
        auto& plugin = PluginUnderTest::current();

        for (int i = 0; i + 1 < arguments.size(); ++i)
        {
            if (arguments[i] == "--format")
                plugin.formatName = arguments[i + 1];
            else if (arguments[i] == "--plugin")
                plugin.path = juce::File::getCurrentWorkingDirectory().getChildFile (arguments[i + 1]).getFullPathName();
        }

        // Nothing the plug-in reads or writes under the home folder may be the user's.
        home = juce::File::createTempFile ("fyrel-windowcheck-home");
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_DATA_HOME", home.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);

        juce::MessageManager::callAsync ([this]
                                         {
                                             int argc = 1;
                                             char name[] = "WindowCheck";
                                             char* argv[] = { name, nullptr };
                                             ::testing::InitGoogleTest (&argc, argv);
                                             setApplicationReturnValue (RUN_ALL_TESTS());
                                             PluginUnderTest::current().shutDown();
                                             quit();
                                         });
    }

    void shutdown() override { home.deleteRecursively(); }
    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted (const juce::String&) override {}

private:
    juce::File home;
};

START_JUCE_APPLICATION (WindowCheckApplication)
