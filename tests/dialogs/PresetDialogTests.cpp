#include "editor/EditorRig.h"
#include "support/GuiTestApplication.h"
#include "support/HostXClient.h"
#include "support/WindowManagerStandIn.h"
#include "support/MessageLoop.h"
#include "toolkit/desktop/ScreenPresence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

// The save, replace and delete dialogs and the notices, opened over a real window on a display
// and answered by pressing their own buttons, as a user would.

namespace fyrel::test
{
void configureGuiTests (const juce::StringArray&)
{
    // The framework then follows the minimised state of its windows as it does under a window
    // manager, which a dialog must survive.
    if (! WindowManagerStandIn::nameTheStateBeforeTheFrameworkStarts())
    {
        std::fprintf (stderr, "The framework's window system started before the tests could name the window state\n");
        std::_Exit (1);
    }
}
void finishGuiTests() {}
} // namespace fyrel::test

namespace
{
namespace fs = std::filesystem;

/** The window on the desktop, its user presets in a folder of the test's own. */
struct Dialogs : ::testing::Test
{
    fyrel::test::EditorRig rig;
    juce::DocumentWindow window { "Fyrel Saturator", juce::Colours::black, 0 };

    Dialogs()
    {
        window.setContentNonOwned (&rig.open(), true);
        window.setVisible (true);
        fyrel::test::runMessageLoopFor (100);
    }

    ~Dialogs() override
    {
        window.clearContentComponent();
        rig.editor.reset();
        fyrel::test::runMessageLoopFor (100);
    }

    FyrelAudioProcessorEditor& editor() { return *rig.editor; }
    fs::path folder() const { return rig.presetFolder.getFile().getFullPathName().toStdString(); }

    std::vector<std::string> presetFiles() const
    {
        std::vector<std::string> names;
        std::error_code error;

        for (const auto& entry : fs::directory_iterator (folder(), error))
            names.push_back (entry.path().filename().string());

        std::sort (names.begin(), names.end());
        return names;
    }

    /** The open dialog of that title, once the message loop has shown it. */
    static juce::AlertWindow* dialogTitled (const juce::String& title)
    {
        fyrel::test::runMessageLoopFor (50);

        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (auto* dialog = dynamic_cast<juce::AlertWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
                if (dialog->getName() == title && dialog->isCurrentlyModal())
                    return dialog;

        return nullptr;
    }

    /** Picks an item of the user section, as listed by a menu built now. */
    void choose (int menuId)
    {
        juce::PopupMenu menu;
        editor().buildStartingPoints (menu);
        editor().userPresetMenuResult (menuId);
    }

    static void press (juce::AlertWindow& dialog, const juce::String& button)
    {
        dialog.triggerButtonClick (button);
        fyrel::test::runMessageLoopFor (100);
    }

    /** A key pressed as the system delivers it to the plug-in's window, the window a host
        forwards its keys to: to the component with the focus, or to the modal dialog. */
    void press (const juce::KeyPress& key)
    {
        window.getPeer()->handleKeyPress (key);
        fyrel::test::runMessageLoopFor (30);
    }

    void type (const juce::String& text)
    {
        for (auto character : text)
            press (juce::KeyPress ((int) character, {}, character));
    }

    static int openModals() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

    /** Opens the starting-points menu with P and walks up to the item with the arrow keys, as
        far up as the menu's keyboard goes: from the bottom, over what it can highlight. */
    void walkUpToMenuItem (const juce::String& itemText)
    {
        juce::PopupMenu menu;
        editor().buildStartingPoints (menu);
        std::vector<juce::String> reachable;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            const auto triggers = item.itemID != 0 && ! item.isSectionHeader;
            const auto opens = item.subMenu != nullptr && item.subMenu->getNumItems() > 0;

            if (item.isEnabled && (triggers || opens))
                reachable.push_back (item.text);
        }

        const auto found = std::find (reachable.begin(), reachable.end(), itemText);
        ASSERT_NE (found, reachable.end()) << itemText;

        // The user has clicked the plate, so the window has the keyboard, and the pointer rests
        // away from where the menu opens: a menu highlights the item under it.
        editor().grabKeyboardFocus();
        juce::Desktop::setMousePosition ({ 0, 0 });
        press (juce::KeyPress ('p'));
        ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([] { return openModals() == 1; })) << "no menu opened";

        for (auto steps = reachable.end() - found; steps > 0; --steps)
            press (juce::KeyPress (juce::KeyPress::upKey));
    }

    std::string fileText (const std::string& name) const
    {
        return juce::File (juce::String ((folder() / name).string())).loadFileAsString().toStdString();
    }

    void saveThroughThePrompt (const juce::String& name)
    {
        editor().userPresetMenuResult (10001);
        auto* prompt = dialogTitled ("Save preset");
        ASSERT_NE (prompt, nullptr);
        prompt->getTextEditor ("name")->setText (name);
        press (*prompt, "Save");
    }
};
} // namespace

TEST_F (Dialogs, SavingAsksBeforeReplacingAndCancelLeavesTheFile)
{
    rig.set ("drive", 40.0f);
    saveThroughThePrompt ("Warm");
    EXPECT_EQ (presetFiles(), (std::vector<std::string> { "Warm.qlpreset" }));
    EXPECT_EQ (editor().presetNameButton.getButtonText(), "Warm");

    // The prompt offers the shown name; another letter case is the same preset.
    editor().userPresetMenuResult (10001);
    auto* prompt = dialogTitled ("Save preset");
    ASSERT_NE (prompt, nullptr);
    EXPECT_EQ (prompt->getTextEditor ("name")->getText(), "Warm");
    prompt->getTextEditor ("name")->setText ("warm");
    press (*prompt, "Save");

    auto* replace = dialogTitled ("Replace preset?");
    ASSERT_NE (replace, nullptr);
    press (*replace, "Cancel");
    EXPECT_EQ (presetFiles(), (std::vector<std::string> { "Warm.qlpreset" }));

    rig.set ("drive", 70.0f);
    saveThroughThePrompt ("warm");
    replace = dialogTitled ("Replace preset?");
    ASSERT_NE (replace, nullptr);
    press (*replace, "Replace");
    EXPECT_EQ (presetFiles(), (std::vector<std::string> { "warm.qlpreset" }));
}

TEST_F (Dialogs, TheNameBoxTakesSixtyFourCharactersAndABlankNameIsRefused)
{
    editor().userPresetMenuResult (10001);
    auto* prompt = dialogTitled ("Save preset");
    ASSERT_NE (prompt, nullptr);

    auto* box = prompt->getTextEditor ("name");
    box->setText ({});
    box->insertTextAtCaret (juce::String::repeatedString ("x", 70));
    EXPECT_EQ (box->getText().length(), 64);

    box->setText ("   ");
    press (*prompt, "Save");
    auto* notice = dialogTitled ("Could not save preset");
    ASSERT_NE (notice, nullptr);
    press (*notice, "OK");
    EXPECT_TRUE (presetFiles().empty());
}

TEST_F (Dialogs, DeletingTheShownPresetAsksAndForgetsItsName)
{
    rig.set ("drive", 45.0f);
    saveThroughThePrompt ("Gone");
    choose (10900);
    auto* confirm = dialogTitled ("Delete preset");
    ASSERT_NE (confirm, nullptr);
    press (*confirm, "Delete");

    EXPECT_TRUE (presetFiles().empty());
    EXPECT_EQ (editor().presetNameButton.getButtonText(), "Custom");
}

TEST_F (Dialogs, ClosingTheWindowWithThePromptOpenSavesNothing)
{
    editor().userPresetMenuResult (10001);
    auto* prompt = dialogTitled ("Save preset");
    ASSERT_NE (prompt, nullptr);
    prompt->getTextEditor ("name")->setText ("Half typed");

    window.clearContentComponent();
    rig.editor.reset();
    fyrel::test::runMessageLoopFor (100);

    EXPECT_EQ (dialogTitled ("Save preset"), nullptr);
    EXPECT_TRUE (presetFiles().empty());
}

TEST_F (Dialogs, ClosingTheWindowDeletesAPromptOpenInsideIt)
{
    // Dialogs that open inside the window rather than as windows of their own, as the gallery
    // paints them, are no longer the framework's to delete once the window goes.
    editor().userPresetMenu.dialogParent = &editor();
    editor().userPresetMenuResult (10001);
    fyrel::test::runMessageLoopFor (50);

    const auto& dialogs = editor().userPresetMenu.dialogs;
    ASSERT_FALSE (dialogs.empty());
    auto* opened = dialogs.back().getComponent();
    ASSERT_NE (opened, nullptr);
    ASSERT_EQ (opened->getParentComponent(), &editor());
    ASSERT_TRUE (opened->isCurrentlyModal());
    const juce::Component::SafePointer<juce::AlertWindow> prompt (opened);

    window.clearContentComponent();
    rig.editor.reset();
    fyrel::test::runMessageLoopFor (100);

    EXPECT_EQ (prompt, nullptr);
}

TEST_F (Dialogs, APresetDamagedBelowItsHeadLoadsNothingAndSaysSo)
{
    rig.set ("drive", 60.0f);
    saveThroughThePrompt ("Broken");

    // Its head still reads, so the menu lists it; its last line no longer does.
    const juce::File file (juce::String (folder().string()) + "/Broken.qlpreset");
    auto text = file.loadFileAsString();
    ASSERT_GT (text.length(), 10);
    const auto last = text.length() - 3;
    text = text.substring (0, last) + (text[last] == 'f' ? "0" : "f") + text.substring (last + 1);
    ASSERT_TRUE (file.replaceWithText (text, false, false, "\n"));

    rig.set ("drive", 33.0f);
    choose (10100);

    auto* notice = dialogTitled ("Could not load preset");
    ASSERT_NE (notice, nullptr);
    press (*notice, "OK");
    EXPECT_FLOAT_EQ (rig.processor.rawDrive->load(), 33.0f);
}

TEST_F (Dialogs, TheSavePromptTakesANameTypedAtOnceThroughTheMenusKeys)
{
    rig.set ("drive", 40.0f);
    saveThroughThePrompt ("Other");
    const auto other = fileText ("Other.qlpreset");

    rig.set ("drive", 62.0f);
    walkUpToMenuItem ("Save preset...");
    press (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([] { return dialogTitled ("Save preset") != nullptr; }));

    // The prompt offers the shown preset's name, selected: typing replaces it.
    type ("Bass DI");
    press (juce::KeyPress (juce::KeyPress::returnKey));
    const std::vector<std::string> saved { "Bass DI.qlpreset", "Other.qlpreset" };
    EXPECT_TRUE (fyrel::test::runMessageLoopUntil ([&] { return presetFiles() == saved && dialogTitled ("Save preset") == nullptr; }));

    EXPECT_EQ (dialogTitled ("Replace preset?"), nullptr);
    EXPECT_EQ (presetFiles(), saved);
    EXPECT_EQ (fileText ("Other.qlpreset"), other);
    EXPECT_EQ (editor().presetNameButton.getButtonText(), "Bass DI");
}

TEST_F (Dialogs, TheRenamePromptTakesANameTypedAtOnceThroughTheMenusKeys)
{
    rig.set ("drive", 40.0f);
    saveThroughThePrompt ("Keep");
    rig.set ("drive", 55.0f);
    saveThroughThePrompt ("Warm");
    const auto keep = fileText ("Keep.qlpreset");
    const auto warm = fileText ("Warm.qlpreset");

    // Rename, then the second preset of its list.
    walkUpToMenuItem ("Rename preset");
    press (juce::KeyPress (juce::KeyPress::rightKey));
    ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([] { return openModals() == 2; })) << "the list of presets did not open";
    press (juce::KeyPress (juce::KeyPress::downKey));
    press (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([] { return dialogTitled ("Rename preset") != nullptr; }));

    type ("Hot");
    press (juce::KeyPress (juce::KeyPress::returnKey));
    const std::vector<std::string> renamed { "Hot.qlpreset", "Keep.qlpreset" };
    EXPECT_TRUE (fyrel::test::runMessageLoopUntil ([&] { return presetFiles() == renamed && dialogTitled ("Rename preset") == nullptr; }));

    EXPECT_EQ (presetFiles(), renamed);
    EXPECT_EQ (fileText ("Keep.qlpreset"), keep);
    EXPECT_NE (fileText ("Hot.qlpreset").find ("Hot"), std::string::npos);
    EXPECT_EQ (fileText ("Hot.qlpreset").size(), warm.size() - std::string ("Warm").size() + std::string ("Hot").size());
}

TEST_F (Dialogs, TheWindowHasTheKeyboardBackOnceADialogCloses)
{
    rig.set ("drive", 45.0f);
    saveThroughThePrompt ("Kept");

    struct Step
    {
        const char* title;
        juce::String typed;
        juce::KeyPress answer;
    };

    const auto returnKey = juce::KeyPress (juce::KeyPress::returnKey), escapeKey = juce::KeyPress (juce::KeyPress::escapeKey);
    const auto save = [this] { editor().userPresetMenuResult (10001); };
    const auto remove = [this] { choose (10900); };

    const struct
    {
        const char* what;
        std::function<void()> open;
        std::vector<Step> steps;
    } cases[] {
        { "a name saved", save, { { "Save preset", "Fresh", returnKey } } },
        { "the save cancelled", save, { { "Save preset", "Never", escapeKey } } },
        { "a taken name, not replaced", save, { { "Save preset", "Kept", returnKey }, { "Replace preset?", {}, escapeKey } } },
        { "a blank name, its notice read", save, { { "Save preset", " ", returnKey }, { "Could not save preset", {}, returnKey } } },
        { "a deletion cancelled", remove, { { "Delete preset", {}, escapeKey } } },
    };

    auto* power = rig.processor.parameters.getParameter ("power");

    for (const auto& c : cases)
    {
        editor().grabKeyboardFocus();
        c.open();

        for (const auto& step : c.steps)
        {
            ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([&] { return dialogTitled (step.title) != nullptr; })) << c.what << ": " << step.title;
            // The dialog is a window of its own and has taken the keyboard from the plug-in's.
            ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([this] { return ! window.getPeer()->isFocused(); })) << c.what << ": " << step.title;
            type (step.typed);
            press (step.answer);
        }

        // The plug-in's window holds the keyboard again; the framework's focus may rest on the
        // window itself rather than the editor, which still gets every key (B below).
        EXPECT_TRUE (fyrel::test::runMessageLoopUntil ([this] { return openModals() == 0 && window.getPeer()->isFocused() && window.hasKeyboardFocus (true); }))
            << c.what << ": modals " << openModals() << ", window focused " << window.getPeer()->isFocused() << ", focus inside it "
            << window.hasKeyboardFocus (true);

        const auto before = power->getValue();
        press (juce::KeyPress ('b', {}, 'b'));
        EXPECT_NE (power->getValue(), before) << c.what << ": B reaches the window's shortcuts";
    }

    EXPECT_EQ (presetFiles(), (std::vector<std::string> { "Fresh.qlpreset", "Kept.qlpreset" }));
}

TEST_F (Dialogs, APromptRaisedAgainLeavesTheKeyboardWithTheHost)
{
    fyrel::test::HostXClient host;
    editor().userPresetMenuResult (10001);
    auto* prompt = dialogTitled ("Save preset");
    ASSERT_NE (prompt, nullptr);
    ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([prompt] { return prompt->getPeer() != nullptr && prompt->getPeer()->isFocused(); }))
        << "the prompt never took the keyboard";

    // A click on the host's own window: the host takes the keyboard, the prompt's window hears
    // of it, and the window manager restacks the windows, which the prompt's window hears as
    // coming to the front.
    host.focusTheHostsWindow();
    ASSERT_TRUE (host.hostsWindowHasTheFocus());
    prompt->getPeer()->handleFocusLoss();
    auto* nameBox = prompt->getTextEditor ("name");
    ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([nameBox] { return ! nameBox->hasKeyboardFocus (true); }));
    prompt->getPeer()->handleBroughtToFront();
    fyrel::test::runMessageLoopFor (300);

    EXPECT_TRUE (host.hostsWindowHasTheFocus()) << "the prompt took the keyboard back from the host";

    press (*prompt, "Cancel");
    EXPECT_TRUE (presetFiles().empty());
}

TEST_F (Dialogs, APromptHoldsUpOnlyItsOwnWindow)
{
    // A second instance in the same host, its window beside the first.
    fyrel::test::EditorRig otherRig;
    juce::DocumentWindow otherWindow { "Fyrel Saturator", juce::Colours::black, 0 };
    otherWindow.setContentNonOwned (&otherRig.open(), true);
    otherWindow.setTopLeftPosition (760, 0);
    otherWindow.setVisible (true);
    auto& other = *otherRig.editor;
    auto* otherPower = otherRig.processor.parameters.getParameter ("power");
    fyrel::test::runMessageLoopFor (100);

    editor().userPresetMenuResult (10001);
    auto* prompt = dialogTitled ("Save preset");
    ASSERT_NE (prompt, nullptr);
    auto* nameBox = prompt->getTextEditor ("name");
    const auto offered = nameBox->getText();

    EXPECT_TRUE (editor().isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_FALSE (other.isCurrentlyBlockedByAnotherModalComponent());

    // A window that comes to the front brings forward the prompt that holds it up, and no
    // other: bringing a window forward asks the window manager to give it the keyboard. The
    // framework does it as the window comes forward, so each count is read at once.
    struct FrontCount : juce::ComponentListener
    {
        int times = 0;
        void componentBroughtToFront (juce::Component&) override { ++times; }
    } front;

    // Once the new prompt has settled on the screen.
    ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([prompt] { return prompt->getPeer()->isFocused(); }));
    fyrel::test::runMessageLoopFor (200);
    prompt->addComponentListener (&front);
    otherWindow.toFront (true);
    EXPECT_EQ (front.times, 0) << "the other window's click brought the prompt forward";
    window.toFront (true);
    EXPECT_EQ (front.times, 1) << "its own window's click left the prompt behind";
    prompt->removeComponentListener (&front);

    // Back to typing a name into the prompt, as after a click on it.
    prompt->toFront (true);
    auto* peer = otherWindow.getPeer();
    ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([prompt] { return prompt->getPeer()->isFocused(); }))
        << "the prompt never took the keyboard";

    // A click on the other window's plate: the window system takes the keyboard from the
    // prompt's window, which hears of it first, then hands it to the other window, whose window
    // hears of it next. The other window keeps it, and its keys are its own, not the prompt's.
    peer->grabFocus();
    prompt->getPeer()->handleFocusLoss();
    fyrel::test::runMessageLoopFor (50);
    peer->handleFocusGain();
    ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([&otherWindow] { return otherWindow.hasKeyboardFocus (true); }));
    fyrel::test::runMessageLoopFor (300);
    EXPECT_FALSE (prompt->getPeer()->isFocused() || nameBox->hasKeyboardFocus (true)) << "the prompt took the keyboard back";

    // A click on the other window's POWER button works there.
    const auto button = otherWindow.getLocalPoint (&other.powerButton, other.powerButton.getLocalBounds().getCentre()).toFloat();
    const auto now = juce::Time::currentTimeMillis();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, button, juce::ModifierKeys::leftButtonModifier,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, button, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, now + 50);
    EXPECT_TRUE (fyrel::test::runMessageLoopUntil ([otherPower] { return otherPower->getValue() == 0.0f; }))
        << "the click on the other window did not reach it";

    peer->handleKeyPress (juce::KeyPress ('b', {}, 'b'));
    fyrel::test::runMessageLoopFor (100);
    EXPECT_EQ (otherPower->getValue(), 1.0f) << "B did not reach the other window";
    EXPECT_EQ (nameBox->getText(), offered);

    // With a prompt open in each window, each still holds up its own.
    other.userPresetMenuResult (10001);
    ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([] { return openModals() == 2; }));
    EXPECT_TRUE (editor().isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_TRUE (other.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_FALSE (nameBox->isCurrentlyBlockedByAnotherModalComponent());

    for (auto* dialog : { other.userPresetMenu.dialogs.back().getComponent(), static_cast<juce::AlertWindow*> (prompt) })
        if (dialog != nullptr)
            press (*dialog, "Cancel");

    EXPECT_TRUE (fyrel::test::runMessageLoopUntil ([] { return openModals() == 0; }));
    EXPECT_TRUE (presetFiles().empty());
}

TEST_F (Dialogs, APromptClosesWithItsWindowAndStaysWhileTheWindowIsPutAway)
{
    // The window embedded in the host's own, as the plug-in formats embed it. The host's window
    // then leaves the screen without the plug-in being told, which still counts its window as
    // showing.
    auto& embedded = editor();
    window.clearContentComponent();
    embedded.addToDesktop (0, window.getWindowHandle());
    embedded.setVisible (true);
    ASSERT_TRUE (fyrel::test::runMessageLoopUntil ([&embedded]
                                                   { return kivo4::ui::screenPresenceOf (embedded) == kivo4::ui::ScreenPresence::onTheScreen; }));

    const auto hostWindow = (unsigned long) window.getWindowHandle();
    fyrel::test::WindowManagerStandIn windowManager;
    fyrel::test::HostXClient host;

    const auto windowOf = [] (juce::Component& component) { return (unsigned long) component.getWindowHandle(); };
    const auto plugInWindow = windowOf (embedded);

    // Some hosts also hide the plug-in's window inside their own while theirs is minimised, and
    // show it again as theirs comes back, before or after it.
    const auto minimiseHidingThePlugIn = [&] (auto&)
    {
        windowManager.iconify (hostWindow);
        host.setMapped (plugInWindow, false);
    };

    struct Case
    {
        const char* what;
        std::function<void (juce::AlertWindow& prompt)> leave;
        /** Brings the window back; none where the prompt closes with the window. */
        std::function<void (juce::AlertWindow& prompt)> comeBack;
    };

    const Case cases[] {
        { "hidden by the host, without a window manager", [&] (auto&) { window.setVisible (false); }, {} },
        // A window manager keeps a minimised window, and one on another desktop, as iconified.
        { "minimised or on another desktop", [&] (auto&) { windowManager.iconify (hostWindow); },
          [&] (auto&) { windowManager.restore (hostWindow); } },
        // A tiling window manager hides the windows of a workspace by their frames, and says
        // they are withdrawn.
        { "on a workspace not shown",
          [&] (auto& prompt)
          {
              windowManager.hideOnAnotherWorkspace (hostWindow);
              windowManager.hideOnAnotherWorkspace (windowOf (prompt));
          },
          [&] (auto& prompt)
          {
              windowManager.showFromAnotherWorkspace (hostWindow);
              windowManager.showFromAnotherWorkspace (windowOf (prompt));
          } },
        // The window alone sent to another desktop, then that desktop shown: the prompt, left
        // behind, is iconified in turn, and hears of a move while it is.
        { "sent to another desktop without the prompt", [&] (auto&) { windowManager.iconify (hostWindow); },
          [&] (auto& prompt)
          {
              windowManager.restore (hostWindow);
              windowManager.iconify (windowOf (prompt));
              prompt.setTopLeftPosition (prompt.getX() + 20, prompt.getY());
          } },
        { "minimised, the plug-in's window hidden inside and shown again first", minimiseHidingThePlugIn,
          [&] (auto&)
          {
              host.setMapped (plugInWindow, true);
              windowManager.restore (hostWindow);
          } },
        // Every look in between finds the plug-in's window hidden in a window on the screen.
        { "minimised, the plug-in's window hidden inside and shown again 0.3 s after the host's", minimiseHidingThePlugIn,
          [&] (auto&)
          {
              windowManager.restore (hostWindow);
              fyrel::test::runMessageLoopFor (300);
              host.setMapped (plugInWindow, true);
          } },
        { "closed by the host, with a window manager", [&] (auto&) { windowManager.withdraw (hostWindow); }, {} },
        { "the plug-in's window hidden by the host inside its own, still shown", [&] (auto&) { host.setMapped (plugInWindow, false); }, {} },
    };

    for (const auto& c : cases)
    {
        const auto filesBefore = presetFiles();
        embedded.userPresetMenuResult (10001);
        const juce::Component::SafePointer<juce::AlertWindow> prompt (dialogTitled ("Save preset"));
        ASSERT_NE (prompt, nullptr) << c.what;
        // The window the prompt shows in, once it has settled there, is the one the window
        // manager keeps with the host's.
        fyrel::test::runMessageLoopFor (100);
        EXPECT_EQ (windowManager.ownerOf (windowOf (*prompt)), hostWindow) << c.what;
        // As typed: the caret after the text.
        prompt->getTextEditor ("name")->setText ("Half typed");
        prompt->getTextEditor ("name")->moveCaretToEnd();

        c.leave (*prompt);

        if (c.comeBack != nullptr)
        {
            // The window is looked at five times a second.
            fyrel::test::runMessageLoopFor (1000);
            ASSERT_TRUE (prompt != nullptr && dialogTitled ("Save preset") == prompt) << c.what << ": the prompt closed with the window put away";
            EXPECT_EQ (kivo4::ui::screenPresenceOf (embedded), kivo4::ui::ScreenPresence::putAway) << c.what;

            // Back on the screen, where the window manager gave the host's window the keyboard,
            // the prompt has what was typed, comes to the window, shown again by the window
            // manager if it was not, and takes the keyboard back for the rest of the name.
            c.comeBack (*prompt);
            ASSERT_NE (prompt, nullptr) << c.what << ": the prompt closed as the window came back";
            const auto promptWindow = windowOf (*prompt);
            ASSERT_TRUE (fyrel::test::runMessageLoopUntil (
                [&]
                {
                    windowManager.answerMapRequest (promptWindow);
                    return prompt != nullptr && prompt->getPeer()->isFocused() && prompt->getTextEditor ("name")->hasKeyboardFocus (true);
                }))
                << c.what << ": the prompt " << (prompt == nullptr ? "closed" : "left the keyboard with the host's window");

            auto* nameBox = prompt->getTextEditor ("name");
            EXPECT_EQ (nameBox->getText(), "Half typed") << c.what;
            EXPECT_EQ (kivo4::ui::screenPresenceOf (*prompt), kivo4::ui::ScreenPresence::onTheScreen) << c.what;
            EXPECT_EQ (kivo4::ui::screenPresenceOf (embedded), kivo4::ui::ScreenPresence::onTheScreen) << c.what;
            prompt->getPeer()->handleKeyPress (juce::KeyPress ('!', {}, '!'));
            EXPECT_EQ (nameBox->getText(), "Half typed!") << c.what;
            press (*prompt, "Save");
            EXPECT_TRUE (fs::is_regular_file (folder() / "Half typed!.qlpreset")) << c.what;
            fs::remove (folder() / "Half typed!.qlpreset");
            continue;
        }

        EXPECT_TRUE (fyrel::test::runMessageLoopUntil ([] { return dialogTitled ("Save preset") == nullptr; }))
            << c.what << ": the prompt outlived its window";
        EXPECT_TRUE (embedded.isShowing()) << c.what;
        EXPECT_EQ (presetFiles(), filesBefore) << c.what;

        // Shown again, the window has no prompt to come back to.
        windowManager.restore (hostWindow);
        window.setVisible (true);
        host.setMapped (plugInWindow, true);
        fyrel::test::runMessageLoopFor (300);
        EXPECT_EQ (openModals(), 0) << c.what;
    }

    embedded.removeFromDesktop();
}
