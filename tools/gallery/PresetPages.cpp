#include "Gallery.h"
#include "PlayingWindow.h"

#include "support/MessageLoop.h"

// The presets as the user meets them in the window: the starting-points menu with a few saved
// presets below the twelve, and the save prompt, the replace confirmation and a notice over the
// window. Everything goes through the window's own menu and dialogs, on preset files in the
// gallery's scratch data folder.

namespace
{
/** A playing window with three saved presets, the last one shown. */
struct PresetScene
{
    PresetScene (int width, int height)
        : window (width, height, true)
    {
        auto& presets = window.editor->userPresetMenu;
        presets.dialogParent = window.editor.get();

        for (const auto& [name, drive] : { std::pair { "Bass DI", 35.0f }, { "Drum bus glue", 58.0f }, { "Vocal air", 72.0f } })
        {
            auto* parameter = window.playing.processor.parameters.getParameter ("drive");
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (drive));
            presets.saveAs (name, true);
        }

        settle();
        window.playASecond();
    }

    ~PresetScene()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        window.editor.reset();
        settle();
    }

    /** Lets the window's asynchronous work run: dialogs opening after a button, deletions. */
    static void settle() { fyrel::test::runMessageLoopFor (60); }

    /** The dialog on top, the one the user would be looking at. */
    juce::AlertWindow& topDialog()
    {
        auto& dialogs = window.editor->userPresetMenu.dialogs;
        jassert (! dialogs.empty() && dialogs.back() != nullptr);
        return *dialogs.back();
    }

    /** Types a name into the dialog on top and presses its button. */
    void answer (const juce::String& typed, const juce::String& button)
    {
        auto& dialog = topDialog();

        if (auto* box = dialog.getTextEditor ("name"))
            box->setText (typed);

        dialog.triggerButtonClick (button);
        settle();
    }

    void paint (juce::Graphics& g) { window.editor->paintEntireComponent (g, true); }

    gallery::PlayingWindow window;
};

juce::Image renderPresetMenuPage (float scale)
{
    PresetScene standard (720, 440);
    PresetScene large (1152, 704);

    // An open menu closes itself when the message loop finds no window of the program focused,
    // as it is here, so both open only once nothing runs that loop any more.
    standard.window.editor->showPresetMenu();
    large.window.editor->showPresetMenu();

    gallery::Board board ("Preset menu", 1200);
    board.section ("Starting points and three user presets, \"Vocal air\" shown; 720 x 440", { 720, 440 });
    board.add ({}, [&] (juce::Graphics& g) { standard.paint (g); });
    board.section ("The same at 1152 x 704", { 1152, 704 });
    board.add ({}, [&] (juce::Graphics& g) { large.paint (g); });
    return board.render (scale);
}

juce::Image renderPresetDialogsPage (float scale)
{
    PresetScene savePrompt (720, 440);
    savePrompt.window.editor->userPresetMenu.promptSave();

    PresetScene replace (720, 440);
    replace.window.editor->userPresetMenu.promptSave();
    replace.answer ("Bass DI", "Save");

    PresetScene notice (720, 440);
    auto& presets = notice.window.editor->userPresetMenu;
    presets.shown = presets.adapter.makeStore().list();
    presets.promptRename (presets.shown.front());
    notice.answer ("Vocal air", "Rename");

    gallery::Board board ("Preset dialogs", 1560);
    board.section ("Over the window at 720 x 440", { 720, 440 });
    board.add ("Save preset: the shown preset's name to start from", [&] (juce::Graphics& g) { savePrompt.paint (g); });
    board.add ("Saving as \"Bass DI\", which exists", [&] (juce::Graphics& g) { replace.paint (g); });
    board.add ("Renaming \"Bass DI\" to \"Vocal air\", which exists", [&] (juce::Graphics& g) { notice.paint (g); });
    return board.render (scale);
}

const gallery::PageRegistration presetMenuPage { "preset-menu", { 1.0f, 2.0f }, renderPresetMenuPage };
const gallery::PageRegistration presetDialogsPage { "preset-dialogs", { 1.0f, 2.0f }, renderPresetDialogsPage };
} // namespace
