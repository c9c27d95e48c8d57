/*
 * Drives the update notice inside a headless window with a simulated pointer. It checks when the
 * chip shows, how the chip and panel lay out, how clicks are split between the notice and the
 * component behind it, and what Later and Download do. Answers are written to settings before open
 * builds a fresh notice. StoredAnswer sets an environment variable that keeps checks from running.
 * The last test instead points the notice's checker at the test's server and pumps the message
 * loop until the chip appears.
 */
#include "../glass/support/HeadlessWindow.h"
#include "../widgets/support/WidgetRig.h"
#include "support/UpdateTestSupport.h"

#include "support/MessageLoop.h"
#include "updates/ServiceAddresses.h"
#include "updates/UpdateNotice.h"

#include <gtest/gtest.h>

// The update notice in a window: the chip that names a newer version, the panel it opens, and
// Later, which dismisses one version. Results come from the settings file, as after a restart,
// or from the test's own server.

namespace
{
using quarle::testing::ScopedVariable;
using quarle::testing::UpdateTest;
using quarle::updates::StatusChip;

/** A stand-in for the plug-in window under the notice: it counts the clicks that reach it. */
struct WindowBehind : juce::Component
{
    // Counts mouse-downs so a test can tell whether a click passed through the notice to the
    // window beneath.
    void mouseDown (const juce::MouseEvent&) override { ++clicks; }
    int clicks = 0;
};

struct NoticeInWindow : UpdateTest
{
    kivo4::testing::HeadlessWindow window { { 0, 0, 720, 440 } };
    fyrel::test::Pointer pointer { window };
    WindowBehind behind;
    // Held by pointer so a row can reset it and reopen with new settings.
    std::unique_ptr<UpdateNotice> notice;
    // Collects the pages handed to the panel's openPage hook, so Download never launches anything.
    std::vector<juce::URL> opened;

    /** A stored answer from a check a minute ago, so no check is due. */
    void storeAnswer (const juce::String& latest, const juce::String& page = {})
    {
        // checkedAt is a millisecond timestamp 60,000 ms in the past, which keeps the stored
        // answer fresh enough that no check is due.
        storeKeys ({ { "latest", latest }, { "page", page }, { "checkedAt", juce::String (juce::Time::currentTimeMillis() - 60'000) } });
    }

    // Adds behind before the notice, so the notice sits on top and clicks reach behind only where
    // the notice lets them through. openPage is replaced after construction.
    UpdateNotice& open (int width = 720, int height = 440)
    {
        window.setSize (width, height);
        behind.setBounds (0, 0, width, height);
        window.addAndMakeVisible (behind);
        notice = std::make_unique<UpdateNotice> (juce::Colour (0xFFFF1E2D));
        notice->setBounds (0, 0, width, height);
        window.addAndMakeVisible (*notice);
        notice->panel->openPage = [this] (const juce::URL& page) { opened.push_back (page); return true; };
        return *notice;
    }

    // A full press and release at one point, given in the target's local coordinates.
    void click (juce::Component& target, juce::Point<float> at)
    {
        pointer.press (target, at, juce::ModifierKeys::leftButtonModifier);
        pointer.release (target, at);
    }

    void clickCentre (juce::Component& target) { click (target, target.getLocalBounds().getCentre().toFloat()); }

    // Resets the notice in the destructor body, before any member or the UpdateTest base is
    // destroyed.
    ~NoticeInWindow() override { notice.reset(); }
};

/** The notice tests read stored answers; no check may reach out while they run. */
struct StoredAnswer : NoticeInWindow
{
    ScopedVariable checksOff { "QUARLE_NO_UPDATE_CHECK", std::string ("1") };
};
} // namespace

// The rows show that 0.2.13 counts as newer while 0.2.12 and older do not, and that an empty
// answer shows nothing. A dismissed version hides the notice only when it equals latest. The chip,
// the panel flag and both buttons must agree in every row.
TEST_F (StoredAnswer, ANewerStoredVersionShowsTheChipAsTheWindowOpens)
{
    struct Case
    {
        const char* latest;
        const char* dismissed;
        bool shown;
    };

    const Case cases[] {
        { "0.2.13", "", true },
        { "0.3.0", "0.2.13", true },
        { "0.2.12", "", false },
        { "0.2.11", "", false },
        { "", "", false },
        { "0.3.0", "0.3.0", false },
    };

    for (const auto& c : cases)
    {
        storeAnswer (c.latest);
        // Written on every row, so a dismissal from an earlier row does not carry over.
        storeKeys ({ { "dismissed", c.dismissed } });
        auto& shown = open();

        EXPECT_EQ (shown.chip.isVisible(), c.shown) << c.latest;
        EXPECT_EQ (shown.panel->showUpdate, c.shown) << c.latest;
        EXPECT_EQ (shown.panel->downloadButton.isVisible(), c.shown) << c.latest;
        EXPECT_EQ (shown.panel->laterButton.isVisible(), c.shown) << c.latest;

        if (c.shown)
        {
            EXPECT_EQ (shown.chip.text, "UPDATE " + juce::String (c.latest));
            EXPECT_EQ (shown.panel->downloadButton.getButtonText(), "Download " + juce::String (c.latest));
        }

        // Destroyed before the next row, so open builds a notice that reads the new keys.
        notice.reset();
    }
}

// Room is measured from the text's own width. The plain look needs that width plus 18 to show in
// full and the lit look plus 8, so at width+10 only the lit chip keeps the version. The NEW text
// stays whole even with 10 px of room.
TEST (UpdateChip, ShortensToUpdateOnlyWhenTheWholeTextIsWiderThanItsRoom)
{
    const juce::String text ("UPDATE 0.2.13");
    const auto width = StatusChip::font().getStringWidthFloat (text);

    struct Case
    {
        const char* what;
        juce::String text;
        float innerWidth;
        bool lit;
        const char* expected;
    };

    const Case cases[] {
        { "plain, exactly the room", text, width + 18.0f, false, "UPDATE 0.2.13" },
        { "plain, a hair too narrow", text, width + 17.99f, false, "UPDATE" },
        { "lit, exactly the room", text, width + 8.0f, true, "UPDATE 0.2.13" },
        { "lit, a hair too narrow", text, width + 7.99f, true, "UPDATE" },
        { "lit has room the plain look lacks", text, width + 10.0f, true, "UPDATE 0.2.13" },
        { "other texts are never shortened", "NEW 0.2.13", 10.0f, false, "NEW 0.2.13" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (StatusChip::shownText (c.text, c.innerWidth, c.lit), c.expected) << c.what;
}

// The chip opens the panel on release even after a drag 200 px off it. behind.clicks stays at 1
// throughout, so the chip press never reaches the window.
TEST_F (StoredAnswer, PressingTheChipAndLettingGoElsewhereOpensThePanel)
{
    storeAnswer ("0.3.0");
    auto& shown = open();
    ASSERT_TRUE (shown.chip.isVisible());

    // Clicks beside the chip reach the window beneath.
    click (behind, { 300.0f, 300.0f });
    EXPECT_EQ (behind.clicks, 1);
    EXPECT_FALSE (shown.panelOpen);

    const auto onChip = shown.chip.getLocalBounds().getCentre().toFloat();
    pointer.press (shown.chip, onChip, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (shown.chip.pressed);
    pointer.dragTo (shown.chip, onChip + juce::Point<float> (0.0f, 200.0f));
    pointer.release (shown.chip, onChip + juce::Point<float> (0.0f, 200.0f));

    EXPECT_TRUE (shown.panelOpen);
    EXPECT_TRUE (shown.panel->isVisible());
    EXPECT_FALSE (shown.chip.pressed);
    EXPECT_EQ (behind.clicks, 1);
}

// While the panel is open, the notice covers the window. A click at (20,20) closes the panel
// without reaching behind, and once it is closed the same point does reach behind.
TEST_F (StoredAnswer, TheOpenPanelTakesEveryClickAndClosesOnOneOutsideIt)
{
    storeAnswer ("0.3.0");
    auto& shown = open();
    clickCentre (shown.chip);
    ASSERT_TRUE (shown.panelOpen);

    // Inside the panel, off its buttons: it stays.
    click (*shown.panel, { 10.0f, (float) shown.panel->getHeight() - 10.0f });
    EXPECT_TRUE (shown.panelOpen);

    // On the darkened window: it closes, and the window beneath never hears of it.
    click (shown, { 20.0f, 20.0f });
    EXPECT_FALSE (shown.panelOpen);
    EXPECT_FALSE (shown.panel->isVisible());
    EXPECT_EQ (behind.clicks, 0);

    click (behind, { 20.0f, 20.0f });
    EXPECT_EQ (behind.clicks, 1);
}

// The rows fit a panel width of window width minus 80, held between 320 and 460: 500 gives 420 and
// 1152 gives 460. Centring uses integer halves, so for width 500 the panel's x is 250 - 210 = 40.
TEST_F (StoredAnswer, ThePanelIsCentredAndAsWideAsTheWindowAllows)
{
    storeAnswer ("0.3.0");

    struct Case
    {
        int width, height;
        int panelWidth;
    };

    for (const auto& c : { Case { 399, 300, 320 }, Case { 400, 300, 320 }, Case { 500, 367, 420 }, Case { 540, 440, 460 }, Case { 1152, 704, 460 } })
    {
        auto& shown = open (c.width, c.height);
        const auto panel = shown.panel->getBounds();
        EXPECT_EQ (panel.getWidth(), c.panelWidth) << c.width;
        EXPECT_EQ (panel.getX(), c.width / 2 - c.panelWidth / 2) << c.width;
        EXPECT_EQ (panel.getY(), c.height / 2 - panel.getHeight() / 2) << c.width;
        EXPECT_GE (panel.getHeight(), 130) << c.width;

        // No place given: the chip sits at the top right.
        EXPECT_EQ (shown.chip.getBounds(), juce::Rectangle<int> (c.width - 130, 12, 118, 24)) << c.width;
        // Bounds passed here replace the default top-right spot exactly.
        shown.setChipBounds ({ 44, c.height - 32, 100, 22 });
        EXPECT_EQ (shown.chip.getBounds(), juce::Rectangle<int> (44, c.height - 32, 100, 22)) << c.width;
        notice.reset();
    }

    // The buttons at the narrowest and the widest panel.
    auto& narrow = open (399, 300);
    // Download grows with the panel, 129 at 320 and 199 at 460. Later keeps a width of 110 and
    // starts 10 px after Download: 26+129+10 = 165 and 26+199+10 = 235.
    EXPECT_EQ (narrow.panel->downloadButton.getBounds(), juce::Rectangle<int> (26, 64, 129, 30));
    EXPECT_EQ (narrow.panel->laterButton.getBounds(), juce::Rectangle<int> (165, 64, 110, 30));
    notice.reset();

    auto& wide = open (720, 440);
    EXPECT_EQ (wide.panel->downloadButton.getBounds(), juce::Rectangle<int> (26, 64, 199, 30));
    EXPECT_EQ (wide.panel->laterButton.getBounds(), juce::Rectangle<int> (235, 64, 110, 30));
}

// Later stores the version under "dismissed" and hides the chip and the update parts, but the
// panel stays open.
TEST_F (StoredAnswer, LaterDismissesOneVersionAndANewerOneShowsAgain)
{
    storeAnswer ("0.3.0");
    auto& shown = open();
    clickCentre (shown.chip);
    clickCentre (shown.panel->laterButton);

    EXPECT_FALSE (shown.chip.isVisible());
    EXPECT_FALSE (shown.panel->showUpdate);
    EXPECT_FALSE (shown.panel->downloadButton.isVisible());
    EXPECT_TRUE (shown.panelOpen);
    EXPECT_EQ (storedKey ("dismissed"), "0.3.0");

    // Later answers, as the checker reloads them: another version shows, the dismissed one not.
    const auto answer = [&shown] (const char* latest)
    {
        // Writes the answer straight into the checker's user settings under a key that carries the
        // product id passed to configure next. syncChip then makes the notice reread it.
        shown.checker->settings->getUserSettings()->setValue ("updates.Fyr1.latest", latest);
        shown.checker->configure ("Fyr1", "0.2.12", "http://127.0.0.1:9/api/updates", "Fyrel Saturator");
        shown.syncChip();
    };

    answer ("0.3.1");
    EXPECT_TRUE (shown.chip.isVisible());
    EXPECT_EQ (shown.chip.text, "UPDATE 0.3.1");

    // 0.3.0 equals the version dismissed by Later, so it stays hidden even though it is newer than
    // 0.2.12.
    answer ("0.3.0");
    EXPECT_FALSE (shown.chip.isVisible());
}

TEST_F (StoredAnswer, DownloadOpensTheVersionsWebPageAndNothingElse)
{
    const auto downloads = juce::String (quarle::updates::makerWebSite) + "/downloads";

    const std::pair<const char*, juce::String> cases[] {
        { "https://quarle.audio/fyrel/0.3.0", "https://quarle.audio/fyrel/0.3.0" },
        { "http://quarle.audio/fyrel", "http://quarle.audio/fyrel" },
        { "", downloads },
        { "file:///etc/passwd", downloads },
        { "/usr/bin/xterm", downloads },
        { "javascript:alert(1)", downloads },
        { "quarle-helper://install", downloads },
        { "https://quarle.audio/\"$(touch /tmp/x)\"", downloads },
        { "https://", downloads },
    };

    for (const auto& [page, expected] : cases)
    {
        storeAnswer ("0.3.0", page);
        auto& shown = open();
        clickCentre (shown.chip);
        clickCentre (shown.panel->downloadButton);

        // ASSERT ends the row before opened[0] could be read from an empty vector.
        ASSERT_EQ (opened.size(), 1u) << page;
        EXPECT_EQ (opened[0].toString (true), expected) << page;
        EXPECT_TRUE (shown.panelOpen) << page;
        opened.clear();
        notice.reset();
    }
}

// Uses NoticeInWindow directly, so checks are not switched off here.
TEST_F (NoticeInWindow, AnAnswerFromTheServiceShowsTheChipWhileTheWindowIsOnScreen)
{
    server.answer (200, R"({"latest":"0.3.0","page":"https://quarle.audio/fyrel"})");
    auto& shown = open();

    // Before the first tick can run, the shared checker asks this test's server instead.
    shown.checker->configure ("Fyr1", "0.2.12", server.endpoint(), "Fyrel Saturator");
    EXPECT_FALSE (shown.chip.isVisible());

    // Polls in 20 ms steps for up to 10 s of wall time rather than waiting a fixed delay.
    const auto end = juce::Time::getMillisecondCounterHiRes() + 10000;

    while (! shown.chip.isVisible() && juce::Time::getMillisecondCounterHiRes() < end)
        fyrel::test::runMessageLoopFor (20);

    EXPECT_TRUE (shown.chip.isVisible());
    EXPECT_EQ (shown.chip.text, "UPDATE 0.3.0");
    EXPECT_EQ (storedKey ("latest"), "0.3.0");
    // A single request means the check did not repeat while the loop was being pumped.
    EXPECT_EQ (server.requests().size(), 1u);
}
