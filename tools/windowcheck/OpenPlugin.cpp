#include "OpenPlugin.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace fyrel::windowcheck
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
} // namespace

void pump (int milliseconds)
{
    fyrel::test::runMessageLoopFor (milliseconds);
}

HostWindow::HostWindow (juce::AudioProcessorEditor& editor, juce::Point<int> topLeft)
    : juce::DocumentWindow ("Fyrel Saturator", juce::Colours::black, 0)
{
    setUsingNativeTitleBar (false);
    setContentNonOwned (&editor, true);
    setResizable (false, false);
    setTopLeftPosition (topLeft);
    setVisible (true);
}

HostWindow::~HostWindow()
{
    clearContentComponent();
}

OpenPlugin::OpenPlugin (juce::Point<int> topLeft)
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

    window = std::make_unique<HostWindow> (*editor, topLeft);
    pump (600);
}

OpenPlugin::~OpenPlugin()
{
    closeWindow();
}

void OpenPlugin::closeWindow()
{
    window.reset();

    // Taking the view out of the window moves the plug-in's embedded window, and the framework's
    // embedding answers that with a callback to itself that it posts; it must come while the
    // view still exists.
    pump (100);

    if (editor != nullptr && instance != nullptr)
        instance->editorBeingDeleted (editor.get());

    editor.reset();
    pump (100);
}
} // namespace fyrel::windowcheck
