#include "presets/UserPresetMenu.h"

#include "presets/AtomicTempFile.h"
#include "presets/NamePromptWindow.h"
#include "presets/PresetDialog.h"
#include "presets/PresetFormat.h"
#include "presets/PresetNames.h"
#include "presets/PresetPaths.h"
#include "presets/ShownSound.h"
#include "presets/TextRules.h"
#include "toolkit/desktop/DialogOwner.h"
#include "toolkit/desktop/ScreenPresence.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace quarle::presets
{
namespace
{
namespace fs = std::filesystem;

constexpr int longestTypedName = 64;

/** How often, in milliseconds, an open dialog looks whether its window is still on the screen. */
constexpr int ownerWatchInterval = 200;

std::string utf8 (const juce::String& text)
{
    return text.toStdString();
}

/** Two paths that name the same file, whatever the file system does with letter case. */
bool sameFile (const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent (a, b, error) && ! error;
}

/** A file beside the one just written whose name differs only in letter case: on a file system
    that tells case apart it is a second copy of the same preset, which the list would show twice. */
void removeCaseTwin (const fs::path& written, const fs::path& twin)
{
    if (twin.empty() || twin.parent_path() != written.parent_path() || sameFile (twin, written))
        return;

    if (detail::lowerAscii (detail::fromFsPath (twin.filename())) != detail::lowerAscii (detail::fromFsPath (written.filename())))
        return;

    std::error_code ignored;
    fs::remove (twin, ignored);
}
} // namespace

UserPresetMenu::UserPresetMenu (Adapter adapterToUse, juce::Component* ownerComponent)
    : adapter (std::move (adapterToUse)), owner (ownerComponent)
{
    adoptShown();
}

UserPresetMenu::~UserPresetMenu()
{
    *alive = false;

    // The framework's modal manager gives up deleting a dialog once a component holding it is
    // deleted, as dialogParent is when the window closes; nothing else would delete it then.
    for (auto& dialog : dialogs)
    {
        if (auto* window = dialog.getComponent())
        {
            window->exitModalState (0);
            delete window;
        }
    }
}

juce::String UserPresetMenu::shownUserPresetName() const
{
    if (adapter.shownSound == nullptr)
        return {};

    const juce::SpinLock::ScopedLockType lock (adapter.shownSound->lock);
    return adapter.shownSound->userPresetName;
}

void UserPresetMenu::setShownUserPresetName (const juce::String& name)
{
    if (adapter.shownSound == nullptr)
        return;

    const juce::SpinLock::ScopedLockType lock (adapter.shownSound->lock);
    adapter.shownSound->userPresetName = name;
}

void UserPresetMenu::adoptShown()
{
    currentName = shownUserPresetName();
}

juce::AlertWindow* UserPresetMenu::makeWindow (const juce::String& title, const juce::String& message)
{
    return adoptWindow (new PresetDialog (title, message, owner));
}

juce::AlertWindow* UserPresetMenu::adoptWindow (juce::AlertWindow* window)
{
    if (dialogParent != nullptr)
        dialogParent->addChildComponent (window);

    if (owner != nullptr)
        window->setLookAndFeel (&owner->getLookAndFeel());

    forgetClosedDialogs();
    dialogs.emplace_back (window);

    if (dialogParent == nullptr)
        ownerWatch.startTimer (ownerWatchInterval);

    return window;
}

void UserPresetMenu::forgetClosedDialogs()
{
    dialogs.erase (std::remove_if (dialogs.begin(), dialogs.end(), [] (const auto& d) { return d == nullptr; }), dialogs.end());
}

void UserPresetMenu::followTheOwnersWindow()
{
    forgetClosedDialogs();

    if (dialogs.empty())
    {
        ownerWatch.stopTimer();
        ownerPresence.reset();
        ownerWasPutAway = topWasLeftBehind = false;
        return;
    }

    if (owner == nullptr)
        return;

    const auto presence = ownerPresence.look (kivo4::ui::screenPresenceOf (*owner), juce::Time::getMillisecondCounter());

    if (presence == kivo4::ui::ScreenPresence::closed)
    {
        // Closing the window closes its dialogs and saves nothing, however the host closed it.
        // Each ends as cancelled, and the framework deletes it.
        for (const auto& dialog : std::vector<juce::Component::SafePointer<juce::AlertWindow>> (dialogs))
            if (auto* window = dialog.getComponent(); window != nullptr && window->isCurrentlyModal())
                window->exitModalState (0);

        return;
    }

    if (presence == kivo4::ui::ScreenPresence::putAway)
    {
        ownerWasPutAway = true;
        return;
    }

    auto* top = dialogs.back().getComponent();

    if (top == nullptr || ! top->isCurrentlyModal())
        return;

    // The window manager shows the host's window again in front of the dialog, and gives that
    // window the keyboard; or it showed the window without the dialog, which it left on another
    // desktop or minimised. The dialog that was being answered comes to the window and takes
    // the keyboard back, once each time.
    const auto leftBehind = kivo4::ui::screenPresenceOf (*top) != kivo4::ui::ScreenPresence::onTheScreen;
    const auto bringForward = ownerWasPutAway || (leftBehind && ! topWasLeftBehind);
    ownerWasPutAway = false;
    topWasLeftBehind = leftBehind;

    if (bringForward)
    {
        top->toFront (true);
        return;
    }

    // The window system may give the dialog's window the keyboard while the window manager
    // still says it is minimised, and the framework, which then counts the dialog as not shown,
    // lets nothing inside it take the keys: they would go on to whatever had them last, in the
    // host's window. Once the dialog shows, it takes them, as whenever its window gains them.
    if (auto* peer = top->getPeer(); peer != nullptr && top->isShowing() && ! top->hasKeyboardFocus (true) && peer->isFocused())
        peer->handleFocusGain();
}

void UserPresetMenu::showTextDialog (const juce::String& title, const juce::String& message, const juce::String& initialText,
                                     const juce::String& okLabel, std::function<void (const juce::String&)> onOk)
{
    auto* window = new NamePromptWindow (title, message, initialText, longestTypedName, owner);
    adoptWindow (window);
    window->addButton (okLabel, 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    const juce::Component::SafePointer<NamePromptWindow> weakWindow (window);
    showModal (*window, [weakWindow, onOk] (int result)
               {
                   if (result == 1 && weakWindow != nullptr)
                       onOk (weakWindow->getTypedName());
               });
    window->takeTyping();
}

void UserPresetMenu::showConfirm (const juce::String& title, const juce::String& message, const juce::String& confirmLabel,
                                  std::function<void()> onConfirm)
{
    auto* window = makeWindow (title, message);
    window->addButton (confirmLabel, 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    showModal (*window, [onConfirm] (int result)
               {
                   if (result == 1)
                       onConfirm();
               });
}

void UserPresetMenu::showNotice (const juce::String& title, const std::string& message)
{
    auto* window = makeWindow (title, juce::String::fromUTF8 (message.c_str()));
    window->addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    showModal (*window, {});
}

void UserPresetMenu::showModal (juce::AlertWindow& window, std::function<void (int)> onClosed)
{
    // The window manager then keeps the dialog with the host's window that the plug-in's lies in.
    if (owner != nullptr && dialogParent == nullptr)
        kivo4::ui::declareDialogOwner (window, *owner);

    window.enterModalState (true, juce::ModalCallbackFunction::create ([this, stillAlive = alive, onClosed] (int result)
                                                                       {
                                                                           if (! *stillAlive)
                                                                               return;

                                                                           giveKeyboardBack();

                                                                           if (onClosed != nullptr)
                                                                               onClosed (result);
                                                                       }),
                            true);
}

void UserPresetMenu::giveKeyboardBack()
{
    // A dialog is a window of its own. When it goes, the window manager hands the keyboard to
    // whatever it chooses, which in some hosts is the host's main window, where the next key
    // would drive the session. While the dialog still stands, the plug-in's window takes the
    // keyboard back; a dialog that follows takes it in turn.
    if (owner != nullptr && dialogParent == nullptr && owner->isShowing())
        owner->grabKeyboardFocus();
}

void UserPresetMenu::promptSave()
{
    showTextDialog ("Save preset", "Name this preset:", currentName, "Save", [this] (const juce::String& typed)
                    {
                        const auto result = saveAs (typed, false);

                        if (result.code == fail (Failure::nameTaken).code)
                        {
                            showConfirm ("Replace preset?", juce::String::fromUTF8 (result.message.c_str()) + " Replace it with the current settings?",
                                         "Replace", [this, typed]
                                         {
                                             if (const auto replaced = saveAs (typed, true); ! replaced.ok())
                                                 showNotice ("Could not save preset", replaced.message);
                                         });
                        }
                        else if (! result.ok())
                        {
                            showNotice ("Could not save preset", result.message);
                        }
                    });
}

Result UserPresetMenu::saveAs (const juce::String& name, bool overwrite)
{
    const auto store = adapter.makeStore();

    Preset preset;
    preset.product = adapter.productCode;
    preset.name = utf8 (name);

    for (auto* parameter : coveredParameters (adapter))
        preset.params.emplace_back (parameter->getParameterID().toStdString(), parameter->getValue());

    if (adapter.captureExtras)
        adapter.captureExtras (preset);

    if (preset.product != store.product)
        return fail (Failure::otherPlugin);

    std::string trimmed;

    if (const auto named = validateName (preset.name, trimmed); ! named.ok())
        return named;

    preset.name = trimmed;
    std::string text;

    if (const auto written = serialize (preset, text); ! written.ok())
        return written;

    if (store.directories.empty())
        return fail (Failure::noPresetFolder);

    Entry existing;
    const auto exists = store.existingFor (trimmed, existing);

    if (! overwrite && exists)
        return fail (Failure::nameTaken, existing.name);

    const auto fileName = fileStemFor (trimmed) + fileExtension;

    for (const auto& directory : store.directories)
    {
        fs::path folder, file;

        if (! detail::toFsPath (directory, folder) || ! detail::childPath (folder, fileName, file))
            continue;

        if (! writeTextFileAtomic (detail::fromFsPath (file), text))
            continue;

        // Replacing "Warm" by "warm" leaves one preset, not two files that differ in case.
        if (exists)
        {
            fs::path twin;

            if (detail::toFsPath (existing.path, twin))
                removeCaseTwin (file, twin);
        }

        currentName = juce::String::fromUTF8 (trimmed.c_str());

        if (onChanged)
            onChanged();

        return {};
    }

    return fail (Failure::writeFailed);
}

float UserPresetMenu::nudgedValueFor (const juce::RangedAudioParameter& parameter, float stored)
{
    const auto reproduces = [&parameter, stored] (float candidate)
    { return parameter.convertTo0to1 (parameter.convertFrom0to1 (candidate)) == stored; };

    if (reproduces (stored))
        return stored;

    auto up = stored, down = stored;
    constexpr int mostSteps = 4;

    for (int step = 0; step < mostSteps; ++step)
    {
        up = std::nextafter (up, 1.0f);

        if (reproduces (up))
            return up;

        down = std::nextafter (down, 0.0f);

        if (reproduces (down))
            return down;
    }

    return stored;
}

Result UserPresetMenu::load (const Entry& entry)
{
    const auto store = adapter.makeStore();
    Preset preset;

    if (const auto loaded = store.load (entry.path, preset); ! loaded.ok())
        return loaded;

    if (preset.product != adapter.productCode)
        return fail (Failure::otherPlugin);

    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
        return fail (Failure::offMessageThread);

    if (adapter.beforeApply)
        adapter.beforeApply();

    for (auto* parameter : coveredParameters (adapter))
    {
        const auto id = parameter->getParameterID().toStdString();

        if (adapter.skipOnLoad && adapter.skipOnLoad (id))
            continue;

        const auto stored = std::find_if (preset.params.begin(), preset.params.end(), [&id] (const auto& pair) { return pair.first == id; });
        const auto x = stored != preset.params.end() ? stored->second : parameter->getDefaultValue();
        const auto v = x < 0.0f ? 0.0f : std::min (x, 1.0f);

        // A load is not a user's gesture: the host records no automation edit for it.
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            parameter->setValueNotifyingHost (nudgedValueFor (*ranged, v));
        else
            parameter->setValueNotifyingHost (v);
    }

    if (adapter.applyExtras)
        adapter.applyExtras (preset);

    if (adapter.afterApply)
        adapter.afterApply();

    currentName = juce::String::fromUTF8 (preset.name.c_str());
    setShownUserPresetName (currentName);

    if (onLoaded)
        onLoaded (currentName);

    return {};
}

void UserPresetMenu::promptRename (Entry entry)
{
    showTextDialog ("Rename preset", "New name:", juce::String::fromUTF8 (entry.name.c_str()), "Rename", [this, entry] (const juce::String& typed)
                    {
                        if (const auto result = renamePreset (entry, typed); ! result.ok())
                            showNotice ("Could not rename preset", result.message);
                    });
}

Result UserPresetMenu::renamePreset (const Entry& entry, const juce::String& typedName)
{
    const auto store = adapter.makeStore();
    Preset preset;

    if (const auto loaded = store.load (entry.path, preset); ! loaded.ok())
        return loaded;

    std::string newName;

    if (const auto named = validateName (utf8 (typedName), newName); ! named.ok())
        return named;

    fs::path oldFile;

    if (! store.ownedFile (entry.path, oldFile))
        return fail (Failure::notThisPluginsPreset);

    const auto newFileName = fileStemFor (newName) + fileExtension;
    const auto sameName = detail::lowerAscii (newFileName) == detail::lowerAscii (detail::fromFsPath (oldFile.filename()));

    if (Entry existing; ! sameName && store.existingFor (newName, existing))
        return fail (Failure::nameTaken, existing.name);

    preset.name = newName;
    std::string text;

    if (const auto written = serialize (preset, text); ! written.ok())
        return written;

    fs::path newFile;

    if (! detail::childPath (oldFile.parent_path(), newFileName, newFile))
        return fail (Failure::nameNotAFileName);

    if (! writeTextFileAtomic (detail::fromFsPath (newFile), text))
        return fail (Failure::renameFailed);

    // A new name that differs from the old only in letter case is the same file where the file
    // system ignores case, and a second file where it does not: only the second is removed.
    if (! sameFile (newFile, oldFile))
    {
        std::error_code ignored;
        fs::remove (oldFile, ignored);
    }

    const auto oldName = juce::String::fromUTF8 (entry.name.c_str());
    const auto renamed = juce::String::fromUTF8 (newName.c_str());

    if (currentName.isNotEmpty() && currentName == oldName)
        currentName = renamed;

    if (const auto shownName = shownUserPresetName(); shownName.isNotEmpty() && shownName == oldName)
        setShownUserPresetName (renamed);

    if (onChanged)
        onChanged();

    return {};
}

void UserPresetMenu::confirmDelete (Entry entry)
{
    showConfirm ("Delete preset", "Delete \"" + juce::String::fromUTF8 (entry.name.c_str()) + "\"? This cannot be undone.", "Delete", [this, entry]
                 {
                     if (const auto result = deletePreset (entry); ! result.ok())
                         showNotice ("Could not delete preset", result.message);
                 });
}

Result UserPresetMenu::deletePreset (const Entry& entry)
{
    const auto store = adapter.makeStore();
    fs::path file;

    if (! store.ownedFile (entry.path, file))
        return fail (Failure::notThisPluginsPreset);

    std::error_code error;

    if (! fs::remove (file, error) || error)
        return fail (Failure::deleteFailed);

    const auto name = juce::String::fromUTF8 (entry.name.c_str());

    if (currentName.isNotEmpty() && currentName == name)
        currentName.clear();

    if (const auto shownName = shownUserPresetName(); shownName.isNotEmpty() && shownName == name)
        setShownUserPresetName ({});

    if (onChanged)
        onChanged();

    return {};
}
} // namespace quarle::presets
