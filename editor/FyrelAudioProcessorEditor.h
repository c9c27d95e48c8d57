#pragma once

#include "editor/CoalRing.h"
#include "editor/ConsoleButton.h"
#include "editor/FyrelButton.h"
#include "editor/FyrelKnob.h"
#include "editor/Lv2WindowFit.h"
#include "editor/MenuDots.h"
#include "editor/SignalReadout.h"
#include "plugin/PluginProcessor.h"
#include "presets/UserPresetMenu.h"
#include "toolkit/desktop/X11ErrorFilter.h"
#include "toolkit/desktop/XlibQueueRelay.h"
#include "toolkit/glass/GlassLookAndFeel.h"
#include "toolkit/ui/ParameterValueEntry.h"
#include "toolkit/ui/SharedSettingsFile.h"
#include "toolkit/ui/ShortcutSet.h"
#include "toolkit/ui/ShortcutSheet.h"
#include "toolkit/ui/TooltipHost.h"
#include "toolkit/ui/WindowKeyRelay.h"
#include "updates/UpdateNotice.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

/** The plug-in window: a painted hardware plate with the Drive knob in its coal ring, the Tone,
    Mix and Output knobs, the AUTO and POWER buttons, the options button, the preset bar, the
    signal readout and a click-to-type value box under every knob.

    It lives on the message thread only and reaches the processor through its parameters and
    the values the audio thread publishes. The host may open and close it any number of times;
    nothing of it survives but the parameters and the size it leaves in the processor. */
class FyrelAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit FyrelAudioProcessorEditor (FyrelAudioProcessor& processor);
    ~FyrelAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

    /** The window's single-key shortcuts and the shortcut sheet's keys. Keys typed into a text
        field and keys the window does not use are left to the framework (in a plug-in, to the
        host). */
    bool keyPressed (const juce::KeyPress& key) override;

    void resized() override;
    void parentHierarchyChanged() override;

    /** Ends every open gesture of the knobs and value boxes and closes any typed value without
        committing it; stops as soon as a host answer has closed the window. */
    void endControlGestures();

    /** Opens the options menu under the options button: the input calibration trims, the
        starting points and user presets, and the user options. */
    void showOptionsMenu();

    /** The options menu as it stands at this moment; its ticks are read while it is built. */
    juce::PopupMenu buildOptionsMenu();

    /** Shows the keyboard-shortcut sheet over the window, creating it on first use. */
    void showShortcutSheet();

    /** Renders the plate at the given size into a context whose unit is one component unit. */
    void paintPlateBake (juce::Graphics& g, int width, int height);

    /** Names the current sound on the preset bar: the user preset while the knobs hold exactly
        its values, else the matching starting point, else "Default" or "Custom". Takes over a
        user preset name that a restored state brought first. */
    void refreshPresetName();

    /** Applies the next starting point (direction 0 or more) or the previous one, wrapping. */
    void stepPreset (int direction);

    /** Opens the starting-points menu under the preset name. */
    void showPresetMenu();

    /** Appends the twelve starting points, then the user presets and their actions. */
    void buildStartingPoints (juce::PopupMenu& menu);

    /** Acts on a chosen id of the user section; any other id does nothing. */
    void userPresetMenuResult (int result);

    /** Shows the user preset name the preset controller holds, with the values of this moment. */
    void adoptUserPresetName();

    /** One display refresh at time t in seconds: paces itself, takes the published peaks,
        smooths the readout and the coal glow and repaints only what changed. The window's
        vertical-blank attachment calls it with the time of the refresh. */
    void displayRefresh (double t);

    /** The display refresh's pacing, in seconds, with or without reduced visual effects. */
    static double frameIntervalFor (bool reduceVisualEffects) noexcept;

    FyrelAudioProcessor& processorRef;
    kivo4::glass::GlassLookAndFeel glassLook;
    fyrel::ui::CoalRing coal;
    fyrel::ui::FyrelKnob driveKnob { true }, toneKnob { false }, mixKnob { false }, outputKnob { false };
    fyrel::ui::FyrelButton autoButton, powerButton;
    fyrel::ui::MenuDots optionsButton { "options" };
    fyrel::ui::ConsoleButton prevButton { "<" }, presetNameButton { "Default" }, nextButton { ">" };
    fyrel::ui::SignalReadout readout;
    std::array<std::unique_ptr<kivo4::ui::ParameterValueEntry>, 4> valueBoxes;
    std::atomic<float>* powerRaw = nullptr;
    std::atomic<float>* autoRaw = nullptr;
    int matchedStartingPoint = -1;
    float inDb = -100.0f, outDb = -100.0f;
    bool presetMenuOpen = false;
    bool optionsMenuOpen = false;
    quarle::presets::UserPresetMenu userPresetMenu { processorRef.makeUserPresetAdapter(), this };
    juce::String adoptedPresetName;
    std::array<float, 4> adoptedValues {};
    int syncedRevision = 0;
    bool revisionSynced = false;
    kivo4::ui::ShortcutSet shortcuts;
    std::unique_ptr<kivo4::ui::ShortcutSheet> shortcutSheet;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;
    std::unique_ptr<UpdateNotice> updateNotice;
    kivo4::ui::TooltipHost tooltips { this, 700 };
    juce::SharedResourcePointer<kivo4::ui::detail::SharedSettingsFile> settings;
    juce::SharedResourcePointer<kivo4::ui::detail::X11ErrorFilter> xErrorFilter;
    juce::SharedResourcePointer<kivo4::ui::detail::XlibQueueRelay> xlibQueueRelay;
    double frameInterval = 0.0125;
    double lastTick = -1.0;
    juce::VBlankAttachment vblank { this, [this] { displayRefresh (juce::Time::getMillisecondCounterHiRes() / 1000.0); } };
    double lastFrame = -1.0;
    juce::Image plateBake;
    float bakeScale = 0.0f;
    fyrel::ui::Lv2WindowFit lv2WindowFit { *this };
    kivo4::ui::WindowKeyRelay windowKeys { *this };

private:
    std::array<fyrel::ui::FyrelKnob*, 4> knobs() noexcept { return { &driveKnob, &toneKnob, &mixKnob, &outputKnob }; }

    /** Stops showing a user preset, here and in the processor's shown sound. */
    void forgetUserPreset();

    /** Reveals the first preset folder that exists, creating the first one when none does. */
    void showPresetFolder();

    /** The shortcut rows: the controls' gestures, then the window's own keys. */
    void buildShortcuts();

    /** True while a value box is open for typing. */
    bool isTypingAValue() const;

    /** Flips a switch parameter as one host gesture; a missing parameter does nothing. */
    void toggleParameter (const char* parameterId);

    /** Sets the input calibration to a trim in dB as one host gesture. */
    void applyCalibrationTrim (float trimDb);

    void buildValueBoxes();
    void closeValueBoxes();
    void applySizeRules();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FyrelAudioProcessorEditor)
};
