#pragma once

#include "../hostcheck/PluginUnderTest.h"

#include <memory>

namespace fyrel::windowcheck
{
/** Runs the message loop, as a host's does between the plug-in's calls. */
void pump (int milliseconds);

/** A host's window around a plug-in's editor. */
struct HostWindow : juce::DocumentWindow
{
    /** Opens with its top-left corner where given on the screen. */
    explicit HostWindow (juce::AudioProcessorEditor& editor, juce::Point<int> topLeft = { 40, 40 });
    ~HostWindow() override;
};

/** An instance with its window open, as long as it lives. */
struct OpenPlugin
{
    explicit OpenPlugin (juce::Point<int> topLeft = { 40, 40 });
    ~OpenPlugin();

    bool isOpen() const { return editor != nullptr; }

    /** Closes the window and deletes the view, as a host does when the user closes it. */
    void closeWindow();

    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
};
} // namespace fyrel::windowcheck
