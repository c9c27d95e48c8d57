#pragma once

#include "presets/Adapter.h"
#include "presets/Result.h"
#include "presets/Store.h"
#include "toolkit/desktop/SettledPresence.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace quarle::presets
{
/** The controller behind the user preset section of the window's menus: the presets the last
    menu listed, the name of the user preset the window shows, and the dialogs through which the
    user saves, renames and deletes presets. It lives as long as the window and deletes the
    dialogs still open when it goes; their callbacks then do nothing. Message thread only. */
class UserPresetMenu
{
public:
    UserPresetMenu (Adapter adapterToUse, juce::Component* ownerComponent);
    ~UserPresetMenu();

    /** Takes over the user preset name the processor shows, empty when it shows none. */
    void adoptShown();

    void promptSave();

    /** Saves the current parameters under the name; without overwrite, an existing preset of
        that name is reported as code 11 and left alone. */
    Result saveAs (const juce::String& name, bool overwrite);

    void promptRename (Entry entry);
    void confirmDelete (Entry entry);

    /** Loads a listed preset into the parameters, no host gesture, each value nudged so the
        parameter reports exactly the stored one; on failure nothing changes. */
    Result load (const Entry& entry);

    /** The value to send a parameter so that it then reports exactly `stored`: the first of
        `stored` and up to four float steps either way, alternating, that it reproduces, else
        `stored` itself. */
    static float nudgedValueFor (const juce::RangedAudioParameter& parameter, float stored);

    /** What the rename and delete dialogs do once the user has confirmed. */
    Result renamePreset (const Entry& entry, const juce::String& typedName);
    Result deletePreset (const Entry& entry);

    void showTextDialog (const juce::String& title, const juce::String& message, const juce::String& initialText,
                         const juce::String& okLabel, std::function<void (const juce::String&)> onOk);
    void showConfirm (const juce::String& title, const juce::String& message, const juce::String& confirmLabel,
                      std::function<void()> onConfirm);
    void showNotice (const juce::String& title, const std::string& message);
    juce::AlertWindow* makeWindow (const juce::String& title, const juce::String& message);

    /** Places a new dialog (beside the window, or in `dialogParent`), gives it the window's look
        and keeps track of it. */
    juce::AlertWindow* adoptWindow (juce::AlertWindow* window);

    Adapter adapter;
    std::function<void (const juce::String&)> onLoaded;
    std::function<void()> onChanged;
    juce::Component* owner = nullptr;

    /** When set, the dialogs open as children of this component rather than as windows of
        their own, so that they can be painted together with it without a display. */
    juce::Component* dialogParent = nullptr;

    std::vector<Entry> shown;
    juce::String currentName;
    std::vector<juce::Component::SafePointer<juce::AlertWindow>> dialogs;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

private:
    /** The processor's shown user preset name, read or written under its lock. */
    juce::String shownUserPresetName() const;
    void setShownUserPresetName (const juce::String& name);

    /** Shows the dialog, modal and deleted when dismissed. As it closes, and while this menu
        lives, the keyboard goes back to the owner's window, then `onClosed` (when set) gets the
        result. */
    void showModal (juce::AlertWindow& window, std::function<void (int)> onClosed);

    /** Hands the keyboard back to the owner's window as a dialog closes. */
    void giveKeyboardBack();

    /** Drops the weak references of the dialogs that are gone. */
    void forgetClosedDialogs();

    /** Has the open dialogs follow the owner's window: each closes, as cancelled, once the host
        has closed or hidden the window and kept it so for a second, and the one on top comes to
        the window and to the front, with the keyboard, when the window comes back from being
        minimised or on another desktop, or shows without it, and takes the keyboard once its
        window has it. */
    void followTheOwnersWindow();

    /** Looks at the owner's window while a dialog of its own is open: a host may hide the
        plug-in's window without closing it, and a dialog must not outlive the window. */
    struct OwnerWatch : juce::Timer
    {
        explicit OwnerWatch (UserPresetMenu& menuToWatchFor) : menu (menuToWatchFor) {}
        void timerCallback() override { menu.followTheOwnersWindow(); }
        UserPresetMenu& menu;
    };

    OwnerWatch ownerWatch { *this };
    kivo4::ui::SettledPresence ownerPresence;
    bool ownerWasPutAway = false;
    bool topWasLeftBehind = false;

    JUCE_DECLARE_NON_COPYABLE (UserPresetMenu)
};
} // namespace quarle::presets
