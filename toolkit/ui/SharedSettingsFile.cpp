#include "toolkit/ui/SharedSettingsFile.h"

#include "toolkit/ui/TextFromBytes.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#if JUCE_LINUX || JUCE_BSD
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace kivo4::ui::detail
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
/** The folder at an absolute path from outside; none when the path is not UTF-8, which is the only
    spelling of a path the framework has. */
juce::File folderAt (const char* absolutePath)
{
    const auto text = utf8TextFromBytes (absolutePath, std::strlen (absolutePath));
    return text.has_value() ? juce::File (*text) : juce::File();
}

/** An absolute folder named by an environment variable; a relative one would depend on whatever
    folder the host happens to run in, so it counts as unset. */
juce::File absoluteFolderFromEnvironment (const char* name)
{
    const auto* value = std::getenv (name);

    if (value == nullptr || value[0] != '/')
        return {};

    return folderAt (value);
}

juce::File homeFolder()
{
    if (auto home = absoluteFolderFromEnvironment ("HOME"); home != juce::File())
        return home;

    auto bufferSize = sysconf (_SC_GETPW_R_SIZE_MAX);

    if (bufferSize <= 0)
        bufferSize = 16384;

    std::vector<char> buffer ((size_t) bufferSize);
    passwd entry{};
    passwd* found = nullptr;

    if (getpwuid_r (getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return folderAt (found->pw_dir);

    return {};
}

/** Where Linux keeps per-user settings: $XDG_CONFIG_HOME, else ~/.config. */
juce::File userConfigFolder()
{
    if (auto configHome = absoluteFolderFromEnvironment ("XDG_CONFIG_HOME"); configHome != juce::File())
        return configHome;

    const auto home = homeFolder();
    return home == juce::File() ? juce::File() : home.getChildFile (".config");
}
#endif

/** The framework's properties file would try to read whatever lies at the path, and opening a
    pipe or a device there could wait forever; only a regular file, or nothing yet, is ours. */
bool canHoldSettings (const juce::File& file)
{
    if (file == juce::File())
        return false;

    std::error_code error;
    const auto status = std::filesystem::status (file.getFullPathName().toStdString(), error);

    // A status that cannot be read (a folder on the way that we may not enter, say) is left to
    // the properties file, which then reads nothing and fails to save, both harmlessly.
    if (error)
        return true;

    return status.type() == std::filesystem::file_type::regular || status.type() == std::filesystem::file_type::not_found;
}
} // namespace

SharedSettingsFile::SharedSettingsFile() = default;

// Destroying the properties file saves what is still pending.
SharedSettingsFile::~SharedSettingsFile() = default;

juce::PropertiesFile::Options SharedSettingsFile::storageOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "QuarleUI";
    options.filenameSuffix = ".settings";
    options.folderName = "Quarle Audio";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = 3000;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    return options;
}

juce::File SharedSettingsFile::locationForThisPlatform()
{
    const auto options = storageOptions();

#if JUCE_LINUX || JUCE_BSD
    const auto configFolder = userConfigFolder();

    if (configFolder == juce::File())
        return {};

    return configFolder.getChildFile (options.folderName)
        .getChildFile (options.applicationName + options.filenameSuffix);
#else
    return options.getDefaultFile();
#endif
}

UserSettings* SharedSettingsFile::getUserSettings()
{
    const juce::ScopedLock lock (openingLock);

    if (! opened)
    {
        opened = true;
        const auto location = locationForThisPlatform();

        if (canHoldSettings (location))
            userSettings = UserSettings::open (location, storageOptions());
    }

    return userSettings.get();
}

bool SharedSettingsFile::saveIfNeeded()
{
    auto* settings = getUserSettings();
    return settings == nullptr || settings->saveIfNeeded();
}

bool SharedSettingsFile::getFlag (const FlagSetting& setting)
{
    auto* settings = getUserSettings();
    return settings != nullptr ? settings->getBoolValue (setting.key, setting.whenMissing)
                               : setting.whenMissing;
}

bool SharedSettingsFile::setFlag (const FlagSetting& setting, bool value)
{
    auto* settings = getUserSettings();

    if (settings == nullptr)
        return false;

    settings->setValue (setting.key, value);
    return settings->saveIfNeeded();
}
} // namespace kivo4::ui::detail
