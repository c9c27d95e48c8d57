/*
 * Keeps the preset button's label and the preset menu in step with the knobs and the processor.
 * refreshPresetName rereads the processor's shown sound whenever its revision changes and keeps or
 * drops a user preset name. It then matches the knobs against the starting-point table and the
 * defaults to choose the label. Stepping and menu actions end control gestures first and then
 * check a SafePointer before going on, since ending a gesture may delete the editor. The
 * processor's shown preset name is only touched under its spin lock.
 */
#include "editor/FyrelAudioProcessorEditor.h"

#include "presets/StartingPoints.h"
#include "toolkit/ui/TextFromBytes.h"

#include <cmath>

namespace
{
// The knobs match a starting point, or the defaults, within these: enough to absorb rounding,
// narrower than the parameters' steps.
constexpr float percentTolerance = 0.051f;
constexpr float decibelTolerance = 0.0051f;
constexpr double defaultDrive = 20.0, defaultMix = 100.0;

// Menu ids lie in 10000–11299, which leaves the dismiss result 0 outside them. Each list action
// gets a block of 400, so the third user preset loads as 10102, renames as 10502 and deletes as
// 10902.
constexpr int userRangeFirst = 10000, userRangeLast = 11299;
constexpr int noPresetsId = 10000, saveId = 10001, showFolderId = 10002;
constexpr int loadFirst = 10100, renameFirst = 10500, deleteFirst = 10900;
constexpr int listBlock = 400;

} // namespace

// Clears the name in all three places it is kept, so neither refreshPresetName nor the menu's tick
// brings it back.
void FyrelAudioProcessorEditor::forgetUserPreset()
{
    userPresetMenu.currentName.clear();

    {
        const juce::SpinLock::ScopedLockType lock (processorRef.shownSound.lock);
        processorRef.shownSound.userPresetName.clear();
    }

    adoptedPresetName.clear();
}

void FyrelAudioProcessorEditor::refreshPresetName()
{
    auto& shown = processorRef.shownSound;
    const auto revision = shown.revision.load();

    // The shown state is read again only on the first call and after the processor's revision
    // changes. The user preset's name is kept only if the processor reports that the current sound
    // still matches it. Its values are then snapshotted so that later changes can be noticed.
    if (! revisionSynced || revision != syncedRevision)
    {
        revisionSynced = true;
        syncedRevision = revision;
        userPresetMenu.adoptShown();

        juce::String restoredName;

        {
            const juce::SpinLock::ScopedLockType lock (shown.lock);
            restoredName = shown.userPresetName;
        }

        if (restoredName.isEmpty())
        {
            adoptedPresetName.clear();
        }
        else if (processorRef.shownUserSoundMatches())
        {
            adoptedPresetName = restoredName;
            adoptedValues = processorRef.currentUserSoundValues();
        }
        else
        {
            forgetUserPreset();
        }
    }

    const double drive = driveKnob.getValue(), tone = toneKnob.getValue(), mix = mixKnob.getValue(), output = outputKnob.getValue();

    matchedStartingPoint = -1;

    // A match is sought only while the output is within 0.0051 dB of 0, and the first row within
    // tolerance wins. For example, a drive of 35.04 matches a row at 35, but 35.06 does not.
    if (std::abs ((float) output) < decibelTolerance)
    {
        for (size_t i = 0; i < fyrel::presets::table.size(); ++i)
        {
            const auto& row = fyrel::presets::table[i];

            if (std::abs ((float) drive - row.drive) < percentTolerance && std::abs ((float) tone - row.tone) < decibelTolerance
                && std::abs ((float) mix - row.mix) < percentTolerance)
            {
                matchedStartingPoint = (int) i;
                break;
            }
        }
    }

    // The defaults are drive 20, tone 0, mix 100 and output 0, each within its tolerance.
    const auto atDefaults = std::abs (drive - defaultDrive) < (double) percentTolerance && std::abs (tone) < (double) decibelTolerance
                            && std::abs (mix - defaultMix) < (double) percentTolerance && std::abs (output) < (double) decibelTolerance;

    // The user preset's name goes as soon as its sound has changed, even by a host's automation.
    if (adoptedPresetName.isNotEmpty() && processorRef.currentUserSoundValues() != adoptedValues)
    {
        adoptedPresetName.clear();
        const juce::SpinLock::ScopedLockType lock (shown.lock);
        shown.userPresetName.clear();
    }

    // A user preset name wins over a starting point, which wins over Default, and Custom comes
    // last.
    const auto label = adoptedPresetName.isNotEmpty() ? adoptedPresetName
                       : matchedStartingPoint >= 0   ? juce::String (fyrel::presets::table[(size_t) matchedStartingPoint].name)
                       : atDefaults                  ? juce::String ("Default")
                                                     : juce::String ("Custom");

    if (presetNameButton.getButtonText() != label)
        presetNameButton.setButtonText (label);
}

void FyrelAudioProcessorEditor::stepPreset (int direction)
{
    // endControlGestures may delete the editor, so this SafePointer is checked before anything
    // else is touched.
    const juce::Component::SafePointer<FyrelAudioProcessorEditor> alive (this);
    endControlGestures();

    if (alive == nullptr)
        return;

    forgetUserPreset();

    const auto count = (int) fyrel::presets::table.size();
    // Steps wrap around the table; with no match, forward goes to the first row and backward to
    // the last. With 8 rows and row 0 matched, backward gives (0 + 8 − 1) % 8 = 7.
    const auto target = matchedStartingPoint >= 0 ? (direction >= 0 ? (matchedStartingPoint + 1) % count : (matchedStartingPoint + count - 1) % count)
                                                  : (direction >= 0 ? 0 : count - 1);
    fyrel::presets::apply (processorRef.parameters, target);

    if (alive != nullptr)
        refreshPresetName();
}

void FyrelAudioProcessorEditor::buildStartingPoints (juce::PopupMenu& menu)
{
    for (size_t i = 0; i < fyrel::presets::table.size(); ++i)
    {
        juce::PopupMenu::Item item (fyrel::presets::table[i].name);
        // An item is ticked only when it is also what the label shows, that is, when no user
        // preset name has been adopted.
        item.setTicked ((int) i == matchedStartingPoint && adoptedPresetName.isEmpty());
        item.setAction ([alive = juce::Component::SafePointer<FyrelAudioProcessorEditor> (this), index = (int) i]
                        {
                            // Ending a gesture or setting a parameter may close the window.
                            if (auto* editor = alive.getComponent())
                                editor->endControlGestures();

                            if (auto* editor = alive.getComponent())
                            {
                                editor->forgetUserPreset();
                                fyrel::presets::apply (editor->processorRef.parameters, index);
                            }

                            if (auto* editor = alive.getComponent())
                                editor->refreshPresetName();
                        });
        menu.addItem (std::move (item));
    }

    auto& presets = userPresetMenu;
    // The listing is read again each time the menu is built. userPresetMenuResult indexes this
    // same list, so it must stay as it is until the menu's result arrives.
    presets.shown = presets.adapter.makeStore().list();

    menu.addSeparator();
    menu.addSectionHeader ("User");

    if (presets.shown.empty())
        menu.addItem (noPresetsId, "No saved presets yet", false, false);

    juce::PopupMenu renameMenu, deleteMenu;

    for (size_t i = 0; i < presets.shown.size(); ++i)
    {
        const auto name = juce::String::fromUTF8 (presets.shown[i].name.c_str());
        menu.addItem (loadFirst + (int) i, name, true, presets.currentName.isNotEmpty() && presets.currentName == name);
        renameMenu.addItem (renameFirst + (int) i, name);
        deleteMenu.addItem (deleteFirst + (int) i, name);
    }

    menu.addSeparator();
    menu.addItem (saveId, "Save preset...");
    menu.addSubMenu ("Rename preset", renameMenu, ! presets.shown.empty());
    menu.addSubMenu ("Delete preset", deleteMenu, ! presets.shown.empty());
    menu.addItem (showFolderId, "Show preset folder");
}

void FyrelAudioProcessorEditor::showPresetMenu()
{
    const juce::Component::SafePointer<FyrelAudioProcessorEditor> alive (this);
    juce::PopupMenu menu;
    menu.addSectionHeader ("STARTING POINTS");
    buildStartingPoints (menu);
    // Set while the menu is open and cleared by its result callback, unless the editor has been
    // deleted by then.
    presetMenuOpen = true;

    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&presetNameButton)
                            .withParentComponent (this)
                            .withMinimumWidth (presetNameButton.getWidth()),
                        [alive] (int result)
                        {
                            if (alive == nullptr)
                                return;

                            alive->presetMenuOpen = false;
                            alive->userPresetMenuResult (result);
                        });
}

void FyrelAudioProcessorEditor::userPresetMenuResult (int result)
{
    // Dismissing the menu gives 0, which falls outside the user range and is ignored.
    if (result < userRangeFirst || result > userRangeLast)
        return;

    const juce::Component::SafePointer<FyrelAudioProcessorEditor> alive (this);
    endControlGestures();

    if (alive == nullptr)
        return;

    auto& presets = userPresetMenu;
    // listed rejects any index past the end of the list shown in the menu.
    const auto listed = [&presets] (int index) { return index >= 0 && index < (int) presets.shown.size(); };

    if (result == showFolderId)
    {
        showPresetFolder();
    }
    else if (result == saveId)
    {
        presets.promptSave();
    }
    else if (result >= loadFirst && result < loadFirst + listBlock)
    {
        if (listed (result - loadFirst))
            if (const auto loaded = presets.load (presets.shown[(size_t) (result - loadFirst)]); ! loaded.ok())
                presets.showNotice ("Could not load preset", loaded.message);
    }
    else if (result >= renameFirst && result < renameFirst + listBlock)
    {
        if (listed (result - renameFirst))
            presets.promptRename (presets.shown[(size_t) (result - renameFirst)]);
    }
    else if (result >= deleteFirst && result < deleteFirst + listBlock)
    {
        if (listed (result - deleteFirst))
            presets.confirmDelete (presets.shown[(size_t) (result - deleteFirst)]);
    }
}

void FyrelAudioProcessorEditor::showPresetFolder()
{
    // A juce::File holds absolute paths only, which the store's folders are.
    juce::Array<juce::File> folders;

    // A stored directory is kept only if its bytes form UTF-8 text and an absolute path.
    for (const auto& path : userPresetMenu.adapter.makeStore().directories)
        if (const auto text = kivo4::ui::utf8TextFromBytes (path.data(), path.size()); text.has_value() && juce::File::isAbsolutePath (*text))
            folders.add (juce::File (*text));

    if (folders.isEmpty())
        return;

    // The first folder that already exists is revealed. If none exists, the first one is created
    // and shown only if its creation succeeded.
    auto picked = folders.getFirst();

    for (const auto& folder : folders)
    {
        if (folder.isDirectory())
        {
            picked = folder;
            break;
        }
    }

    if (! picked.isDirectory())
        picked.createDirectory();

    if (picked.isDirectory())
        picked.revealToUser();
}

void FyrelAudioProcessorEditor::adoptUserPresetName()
{
    // Takes the menu's current name and snapshots the sound it names, so refreshPresetName can
    // drop the name once that sound changes.
    adoptedPresetName = userPresetMenu.currentName;
    adoptedValues = processorRef.currentUserSoundValues();

    {
        const juce::SpinLock::ScopedLockType lock (processorRef.shownSound.lock);

        // The name and the snapshot are written together under the lock. An empty name only clears
        // the shown name and leaves the snapshot as it was.
        if (adoptedPresetName.isNotEmpty())
        {
            processorRef.shownSound.userPresetName = adoptedPresetName;
            processorRef.userSoundSnapshot = adoptedValues;
        }
        else
        {
            processorRef.shownSound.userPresetName.clear();
        }
    }

    refreshPresetName();
}
