#include "Gallery.h"
#include "PlayingWindow.h"

#include "glass/support/HeadlessWindow.h"
#include "support/MessageLoop.h"

// The options menu and the shortcut sheet over the real window, opened with the keys a user
// presses: O, then down and right into the calibration trims; and ?.

namespace
{
/** A playing window inside a top-level window that has the keyboard focus. */
struct KeyedWindow
{
    KeyedWindow (int width, int height)
    {
        host.setBounds (0, 0, width, height);
        host.addAndMakeVisible (*window.editor);
        window.playASecond();
    }

    ~KeyedWindow()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        window.editor.reset();
        fyrel::test::runMessageLoopFor (60);
    }

    /** Gives this window the keyboard focus, which only one window has at a time, and presses
        the keys in it. */
    void press (std::initializer_list<juce::KeyPress> keys)
    {
        host.focus (*window.editor);

        for (const auto& key : keys)
            host.getPeer()->handleKeyPress (key);
    }

    void paint (juce::Graphics& g) { window.editor->paintEntireComponent (g, true); }

    kivo4::testing::HeadlessWindow host;
    gallery::PlayingWindow window { 720, 440, true };
};

juce::Image renderOptionsPage (float scale)
{
    KeyedWindow menu (720, 440), sheet (720, 440);

    auto* calibration = menu.window.playing.processor.parameters.getParameter ("incal");
    calibration->setValueNotifyingHost (calibration->convertTo0to1 (3.0f));

    // An open menu closes itself once the message loop finds no window of the program focused,
    // so the menus open only after every scene has finished its own work.
    sheet.press ({ juce::KeyPress ('/', juce::ModifierKeys::shiftModifier, '?') });
    menu.press ({ juce::KeyPress ('o'), juce::KeyPress (juce::KeyPress::downKey), juce::KeyPress (juce::KeyPress::rightKey) });

    gallery::Board board ("Options menu and shortcut sheet", 1560);
    board.section ("Over the window at 720 x 440", { 720, 440 });
    board.add ("O, down, right: the calibration trims, +3 dB set", [&] (juce::Graphics& g) { menu.paint (g); });
    board.add ("?: the shortcut sheet", [&] (juce::Graphics& g) { sheet.paint (g); });
    return board.render (scale);
}

const gallery::PageRegistration optionsPage { "options-menu", { 1.0f, 2.0f }, renderOptionsPage };
} // namespace
