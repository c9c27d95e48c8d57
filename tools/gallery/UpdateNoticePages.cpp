#include "Gallery.h"
#include "PlayingWindow.h"

#include "toolkit/ui/SharedSettingsFile.h"

// The update notice over the window: the chip that names a newer version, the panel it opens,
// and the panel once the version is dismissed with Later. The answer is the one a check stored
// in the gallery's scratch settings.

namespace
{
const juce::StringArray storedNames { "latest", "page", "checkedAt", "dismissed" };

/** A stored answer naming 0.3.0, as a check a minute ago left it; removed again afterwards so
    that no other page shows it. */
struct StoredAnswer
{
    StoredAnswer()
    {
        if (auto* stored = settings->getUserSettings())
        {
            stored->setValue ("updates.Fyr1.latest", "0.3.0");
            stored->setValue ("updates.Fyr1.page", "https://quarle.audio/fyrel");
            stored->setValue ("updates.Fyr1.checkedAt", juce::Time::currentTimeMillis() - 60'000);
        }
    }

    ~StoredAnswer()
    {
        if (auto* stored = settings->getUserSettings())
            for (const auto& name : storedNames)
                stored->removeValue ("updates.Fyr1." + name);
    }

    juce::SharedResourcePointer<kivo4::ui::detail::SharedSettingsFile> settings;
};

juce::Image renderUpdateNoticePage (float scale)
{
    const StoredAnswer answer;
    gallery::PlayingWindow chip (720, 440, true), open (720, 440, true), later (720, 440, true);

    for (auto* window : { &chip, &open, &later })
        window->playASecond();

    open.editor->updateNotice->openPanel();
    later.editor->updateNotice->openPanel();
    later.editor->updateNotice->panel->laterButton.onClick();

    gallery::Board board ("Update notice", 1560);
    board.section ("Version 0.3.0 offered while 0.2.12 runs; 720 x 440", { 720, 440 });
    board.add ("the chip at the bottom left", [&] (juce::Graphics& g) { chip.editor->paintEntireComponent (g, true); });
    board.add ("the panel the chip opens", [&] (juce::Graphics& g) { open.editor->paintEntireComponent (g, true); });
    board.add ("the panel after Later: 0.3.0 dismissed", [&] (juce::Graphics& g) { later.editor->paintEntireComponent (g, true); });
    return board.render (scale);
}

const gallery::PageRegistration updateNoticePage { "update-notice", { 1.0f, 2.0f }, renderUpdateNoticePage };
} // namespace
