#pragma once

#include "toolkit/ui/UserSettings.h"

#include <memory>

namespace kivo4::ui::detail
{
/** One of the toolkit's on/off user options: its key in the settings file and the value that
    applies when the key is missing or the settings cannot be had. */
struct FlagSetting
{
    const char* key;
    bool whenMissing;
};

inline constexpr FlagSetting showTooltipsSetting{"showTooltips", true};
inline constexpr FlagSetting checkForUpdatesSetting{"checkForUpdates", true};
inline constexpr FlagSetting reduceVisualEffectsSetting{"reduceVisualEffects", false};

/** The user-settings file that every window, tooltip host and the update checker of the process
    share. Hold it through a juce::SharedResourcePointer: the first holder creates it, the last one
    destroys it (saving anything still pending), and a later holder reads the file afresh.

    The file is "QuarleUI.settings" in a folder "Quarle Audio": under Library/Application Support
    on macOS, under $XDG_CONFIG_HOME (or ~/.config) on Linux, where the framework's own choice
    would be a folder directly in the home folder, and where JUCE puts it elsewhere.

    Reads and writes may come from any thread; the settings lock themselves for each of them and
    the first opening is guarded here. A file that cannot be read, written or even located never
    stops anything: readers get each option's default, and writes just don't reach the disk. A
    file the product could never have written is left alone: the settings cannot be had. */
class SharedSettingsFile
{
public:
    SharedSettingsFile();
    ~SharedSettingsFile();

    /** The storage options of the file: XML, per user, saved 3000 ms after a change that was not
        saved at once. */
    static juce::PropertiesFile::Options storageOptions();

    /** Where the file lives on this platform for the current environment, or an empty File when
        no home folder can be found. */
    static juce::File locationForThisPlatform();

    /** The user's settings, loaded on first use; null when they cannot be had (no home folder,
        something other than a file in the way, or a file the product could never have written). */
    UserSettings* getUserSettings();

    /** Writes pending changes now; false when there are settings and they could not be written. */
    bool saveIfNeeded();

    /** The option's stored value, or its default when the key is missing or there are no
        settings. */
    bool getFlag (const FlagSetting& setting);

    /** Stores the option and saves the file at once. False when there are no settings or the file
        could not be written; the value then still holds for this process when it could be
        stored. */
    bool setFlag (const FlagSetting& setting, bool value);

private:
    juce::CriticalSection openingLock;
    bool opened = false;
    std::unique_ptr<UserSettings> userSettings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedSettingsFile)
};
} // namespace kivo4::ui::detail
