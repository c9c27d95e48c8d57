/*
 * Runs the update checker against the local HTTP server from the shared update-test support, which
 * also supplies the settings home whose stored keys the tests write and read. A table test stores
 * a starting state, sets the server's answer, and builds a fresh checker with makeChecker. It then
 * runs checkAndWait, whose result says whether a check started, and compares the snapshot, the
 * stored keys, the failure count and the change messages. A looping test resets the change counter
 * and then the checker at the end of each case. The back-off test needs no server and drives
 * noteResult directly.
 */
#include "support/UpdateTestSupport.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

// The update checker against a real HTTP server on 127.0.0.1: what it asks, what it makes of
// each kind of answer, what it stores, when it may ask again, and how it gives up.

namespace
{
using quarle::testing::UpdateTest;
using quarle::updates::Checker;

/** Counts the change messages a checker sends. */
struct ChangeCounter : juce::ChangeListener
{
    // Holds a reference to the checker and deregisters in its destructor, so it must be destroyed
    // while the checker still exists.
    explicit ChangeCounter (Checker& c) : checker (c) { checker.addChangeListener (this); }
    ~ChangeCounter() override { checker.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }

    Checker& checker;
    int changes = 0;
};

struct CheckerAgainstServer : UpdateTest
{
    std::unique_ptr<Checker> checker;

    /** A checker as the first window makes it, asking this test's server. */
    Checker& makeChecker()
    {
        // Destroys any earlier checker first, so each case starts with no request in flight and no
        // failures counted.
        checker = std::make_unique<Checker>();
        // The product id and version go into the request's query, and the last two values form the
        // User-Agent header checked below.
        checker->configure ("Fyr1", "0.2.12", server.endpoint(), "Fyrel Saturator");
        return *checker;
    }

    // A success resets both the failure count and the back-off deadline to zero, as the end of the
    // back-off test shows; a failure leaves the count at one or more.
    bool succeeded() const { return checker->consecutiveFailures == 0 && checker->nextAllowedMs == 0; }

    /** Starts a check against a silent server and waits until its request has arrived, so that
        the worker is inside the connection. */
    Checker& startCheckThatHangs()
    {
        // The server takes the request and never answers, so the worker stays blocked inside the
        // connection while the test acts.
        server.staySilent();
        auto& checking = makeChecker();
        checking.requestCheck();
        EXPECT_TRUE (checking.inFlight);

        const auto deadline = juce::Time::getMillisecondCounterHiRes() + 5000;

        // Polls for up to five seconds for the request to reach the server; the expectation below
        // reports a timeout.
        while (server.requests().empty() && juce::Time::getMillisecondCounterHiRes() < deadline)
            juce::Thread::sleep (5);

        EXPECT_EQ (server.requests().size(), 1u);
        return checking;
    }
};

juce::String repeated (const char* text, int times)
{
    return juce::String::repeatedString (text, times);
}
} // namespace

TEST_F (CheckerAgainstServer, AsksForThisProductPlatformAndVersionAsJsonAndSaysNothingElse)
{
    server.answer (200, R"({"latest":"0.3.0"})");
    ASSERT_TRUE (checkAndWait (makeChecker()));

    const auto requests = server.requests();
    ASSERT_EQ (requests.size(), 1u);
    auto lines = juce::StringArray::fromLines (requests[0]);
    // platform=linux is what this build sends; the three query parameters are the only ones
    // expected.
    EXPECT_EQ (lines[0], "GET /api/updates?product=Fyr1&platform=linux&version=0.2.12 HTTP/1.1");

    // Every header the request carries, in any order: what the README promises, and no more.
    lines.remove (0);
    // Sorted so that header order does not matter; the expected list is written already in sorted
    // order.
    lines.sort (false);
    const auto port = juce::URL (server.endpoint()).getPort();
    juce::StringArray expected;
    expected.add ("Accept: application/json");
    // The port is read from the endpoint rather than fixed, since only the server knows it.
    expected.add ("Host: 127.0.0.1:" + juce::String (port));
    expected.add ("User-Agent: Fyrel Saturator/0.2.12");
    EXPECT_EQ (lines, expected) << requests[0];
}

TEST_F (CheckerAgainstServer, EachKindOfAnswerIsTakenOrRefused)
{
    // ok says whether the check succeeds. latest, page and download are what the snapshot and the
    // stored keys must then hold, which for a failure are the old values stored before it.
    struct Case
    {
        const char* what;
        int status;
        juce::String body;
        bool ok;
        const char* latest;
        juce::String page;
        const char* download;
    };

    // Accepted: surrounding spaces are trimmed, and from download only this platform's string is
    // taken. The platform's own version member wins over version. The body is cut at 16 KiB: an
    // object followed by 19,980 spaces still reads, because the object closes early, while an
    // object of 20,000 bytes fails because its close lies past the cut. Refused: a status other
    // than 200, an array at the top, an empty body, and a latest that is blank after trimming,
    // even with a valid version member beside it.
    const Case cases[] {
        { "a newer version, its page and this platform's download", 200,
          R"({"latest":" 0.3.0 ","page":" https://quarle.audio/fyrel/0.3.0 ","download":{"mac":"m.dmg","linux":" https://dl.quarle.audio/f.tar.gz "}})",
          true, "0.3.0", "https://quarle.audio/fyrel/0.3.0", "https://dl.quarle.audio/f.tar.gz" },
        { "the running version is an answer too", 200, R"({"latest":"0.2.12"})", true, "0.2.12", "", "" },
        { "only a version: page and download written empty", 200, R"({"version":"0.4.0"})", true, "0.4.0", "", "" },
        { "this platform's own version member", 200, R"({"linuxVersion":"0.5.0","version":"0.1"})", true, "0.5.0", "", "" },
        { "a download that is not an object", 200, R"({"latest":"0.3.0","download":"https://dl.quarle.audio/f"})", true, "0.3.0", "", "" },
        { "a whole object, then padding cut at 16 KiB", 200, R"({"latest":"0.3.1"})" + repeated (" ", 19980), true, "0.3.1", "", "" },
        { "one group", 200, R"({"latest":"1"})", true, "1", "", "" },
        { "four groups", 200, R"({"latest":"1.2.3.4"})", true, "1.2.3.4", "", "" },
        { "32 characters", 200, R"({"latest":"1234567890.1234567890.1234567890"})", true, "1234567890.1234567890.1234567890", "", "" },
        { "a whole number", 200, R"({"latest":1})", true, "1", "", "" },
        // A number's text is the value's: 0.30 and 0.3 are the same number.
        { "a number with a fraction", 200, R"({"latest":0.30})", true, "0.3", "", "" },
        // The page spelled once with escapes and once in UTF-8 itself, after a byte order mark.
        { "a UTF-8 page and a byte order mark", 200, juce::CharPointer_UTF8 ("\xef\xbb\xbf{\"latest\":\"0.3.0\",\"page\":\"https://quarle.audio/gr\\u00fc\xc3\x9f" "e\"}"),
          true, "0.3.0", juce::CharPointer_UTF8 ("https://quarle.audio/gr\xc3\xbc\xc3\x9f" "e"), "" },
        { "nested as deep as an answer may", 200, R"({"latest":"0.3.0","more":[[[[[[[]]]]]]]})", true, "0.3.0", "", "" },
        // Digits in a string are text, whatever their number.
        { "a long run of digits in a string", 200, R"({"latest":"0.3.0","serial":"123456789012345678901234567890"})", true, "0.3.0", "", "" },
        // An escaped backslash, then text that only looks like an escape.
        { "a backslash before u and four hexadecimal digits", 200, R"({"latest":"0.3.0","page":"https://quarle.audio/\\ud800"})",
          true, "0.3.0", R"(https://quarle.audio/\ud800)", "" },
        // A pair of escapes of the two halves of a UTF-16 pair is the one character it names, as
        // servers' encoders write every character past U+FFFF; an escaped half alone is U+FFFD.
        { "an escaped pair in a member the check ignores", 200, R"({"latest":"9.9.9","notes":"Fixed \ud83d\ude00 at last"})", true, "9.9.9", "", "" },
        { "an escaped pair in the page", 200, R"({"latest":"0.3.0","page":"https://quarle.audio/\ud83c\udf89"})", true, "0.3.0",
          juce::CharPointer_UTF8 ("https://quarle.audio/\xf0\x9f\x8e\x89"), "" },
        { "a high half alone in the page", 200, R"({"latest":"0.3.0","page":"https://quarle.audio/\ud800x"})", true, "0.3.0",
          juce::CharPointer_UTF8 ("https://quarle.audio/\xef\xbf\xbdx"), "" },
        { "a low half before a high half", 200, R"({"latest":"0.3.0","page":"a\uDE00\uD83D"})", true, "0.3.0",
          juce::CharPointer_UTF8 ("a\xef\xbf\xbd\xef\xbf\xbd"), "" },
        { "a high half before an escape of another character", 200, R"({"latest":"0.3.0","page":"a\ud83d\u0041"})", true, "0.3.0",
          juce::CharPointer_UTF8 ("a\xef\xbf\xbd" "A"), "" },
        { "an escaped backslash, then a pair", 200, R"({"latest":"0.3.0","page":"a\\\ud83d\ude00"})", true, "0.3.0",
          juce::CharPointer_UTF8 ("a\\\xf0\x9f\x98\x80"), "" },
        { "a low half alone in a member's name", 200, R"({"latest":"0.3.0","\udfff":1})", true, "0.3.0", "", "" },
        { "numbers as long as the parser builds", 200,
          R"({"latest":"0.3.0","n":[999999999999999999,-999999999999999999,1e999999999,1E-999999999,0.12345678901234567890123]})",
          true, "0.3.0", "", "" },
        { "latest of two spaces hides the version member", 200, R"({"latest":"  ","version":"0.3.0"})", false, "old", "old page", "old download" },
        { "a 20,000-byte object cut short", 200, R"({"latest":"0.3.0","pad":")" + repeated ("x", 20000) + R"("})", false, "old", "old page", "old download" },
        { "not JSON", 200, "<html>maintenance</html>", false, "old", "old page", "old download" },
        { "an array, not an object", 200, R"([{"latest":"0.3.0"}])", false, "old", "old page", "old download" },
        { "an empty body", 200, "", false, "old", "old page", "old download" },
        { "status 500", 500, R"({"latest":"0.3.0"})", false, "old", "old page", "old download" },
        { "status 404", 404, R"({"latest":"0.3.0"})", false, "old", "old page", "old download" },
    };

    for (const auto& c : cases)
    {
        // What an earlier check left: a failure must leave it alone, a success replaces all of it.
        storeKeys ({ { "latest", "old" }, { "page", "old page" }, { "download", "old download" }, { "checkedAt", "1000" } });
        // Each case sets the server's status and body before its checker exists.
        server.answer (c.status, c.body);
        auto& checking = makeChecker();
        // Attached before the check starts, so it sees the single change message a success sends.
        auto changes = std::make_unique<ChangeCounter> (checking);
        // Taken before the check, so a fresh checkedAt must be at least this.
        const auto before = juce::Time::currentTimeMillis();

        ASSERT_TRUE (checkAndWait (checking)) << c.what;

        EXPECT_EQ (succeeded(), c.ok) << c.what;
        // A failure sends no change message at all; a success sends exactly one.
        EXPECT_EQ (changes->changes, c.ok ? 1 : 0) << c.what;

        const auto result = checking.snapshot();
        EXPECT_EQ (result.latest, c.latest) << c.what;
        EXPECT_EQ (result.page, c.page) << c.what;
        EXPECT_EQ (result.download, c.download) << c.what;
        EXPECT_EQ (storedKey ("latest"), c.latest) << c.what;
        EXPECT_EQ (storedKey ("page"), c.page) << c.what;
        EXPECT_EQ (storedKey ("download"), c.download) << c.what;

        if (c.ok)
        {
            EXPECT_GE (result.checkedAt, before) << c.what;
            EXPECT_EQ (storedKey ("checkedAt"), juce::String (result.checkedAt)) << c.what;
        }
        else
        {
            // On failure the stored 1000 stays, and the count is 1 because each case has a fresh
            // checker.
            EXPECT_EQ (result.checkedAt, 1000) << c.what;
            EXPECT_EQ (checking.consecutiveFailures, 1) << c.what;
        }

        // The counter stops listening before the checker it listens to goes.
        changes.reset();
        checker.reset();
    }
}

TEST_F (CheckerAgainstServer, AHostileAnswerIsAFailedCheckThatStoresAndShowsNothing)
{
    struct Case
    {
        const char* what;
        std::string body;
    };

    // A fresh checker with nothing stored meets each of these. Versions must be one to four
    // dot-separated groups of ASCII digits, at most 32 characters, with no suffix, so 33
    // characters or five groups fail. The accepted table nests seven arrays deep and these cases
    // nest eight. The cases with brackets inside strings show that the depth count skips string
    // contents.
    const Case cases[] {
        // The framework's parser would descend once per "[" on the worker's stack.
        { "20,000 [ within the 16 KiB read", std::string (20'000, '[') },
        { "nested one deeper than an answer may", R"({"latest":"0.3.0","more":[[[[[[[[]]]]]]]]})" },
        // Were strings not followed as the parser follows them, the brackets in them would hide
        // the last level.
        { "closing brackets in a string", R"({"note":"]]]]","latest":"0.3.0","more":[[[[[[[[]]]]]]]]})" },
        { "an escaped quote in a string", R"({"note":"\"]]]]","latest":"0.3.0","more":[[[[[[[[]]]]]]]]})" },
        { "a string in single quotes", R"({"latest":"0.3.0","more":['"',[[[[[[[]]]]]]]]})" },
        { "latest an object", R"({"latest":{"a":1}})" },
        { "latest an array", R"({"latest":[1]})" },
        { "latest true", R"({"latest":true})" },
        { "latest a huge number", R"({"latest":1e308})" },
        { "latest a negative number", R"({"latest":-1})" },
        { "a version with a newline and text after it", R"({"latest":"0.2.13\nSee our new site"})" },
        { "a pre-release suffix", R"({"latest":"0.2.12-rc1"})" },
        { "five groups", R"({"latest":"1.2.3.4.5"})" },
        { "an empty group", R"({"latest":"1..2"})" },
        { "a leading dot", R"({"latest":".1"})" },
        { "a trailing dot", R"({"latest":"1."})" },
        { "33 characters", R"({"latest":"1234567890.1234567890.12345678901"})" },
        { "digits of another script", "{\"latest\":\"\xd9\xa3.0\"}" },
        { "the platform's version not a version", R"({"linuxVersion":"beta","version":"0.3.0"})" },
        { "invalid UTF-8 in the version", "{\"latest\":\"0.3.\xff\"}" },
        { "Latin-1 in the page", "{\"latest\":\"0.3.0\",\"page\":\"https://quarle.audio/caf\xe9\"}" },
        { "an overlong UTF-8 dot", "{\"latest\":\"0\xc0\xae" "3\"}" },
        { "only a byte-order mark", "\xef\xbb\xbf" },
        // The parser builds a number's whole part in 64 bits and its exponent in 32, beyond which
        // they overflow.
        { "a whole number of 19 digits", R"({"latest":"0.3.0","pad":9999999999999999999})" },
        { "a negative one", R"({"latest":"0.3.0","pad":-9999999999999999999})" },
        { "one in an array", R"({"latest":"0.3.0","pad":[1,99999999999999999999]})" },
        { "one before a fraction", R"({"latest":"0.3.0","pad":99999999999999999999.5})" },
        { "one as the version", R"({"latest":99999999999999999999})" },
        { "an exponent of 10 digits", R"({"latest":"0.3.0","pad":1e9999999999})" },
        { "a negative exponent of 10 digits", R"({"latest":"0.3.0","pad":1e-9999999999})" },
        // The parser takes the character after a minus sign as the number's first digit.
        { "a letter and 18 digits after a minus sign", R"({"latest":"0.3.0","pad":-z999999999999999999})" },
        { "a minus sign at the end", R"({"latest":"0.3.0","pad":-)" },
        // An escaped half alone reads as U+FFFD, which no version holds.
        { "a high half alone in the version", R"({"latest":"0.3.0\ud800"})" },
        { "a pair in the version", R"({"latest":"0.3\ud83d\ude00"})" },
    };

    for (const auto& c : cases)
    {
        // The bodies are std::string, so bytes such as the lone high bytes in the cases above
        // reach the server's answer as written.
        server.answerBytes (200, c.body);
        auto& checking = makeChecker();
        auto changes = std::make_unique<ChangeCounter> (checking);

        ASSERT_TRUE (checkAndWait (checking)) << c.what;

        // Each hostile answer counts as one failure and leaves latest and checkedAt unstored.
        EXPECT_EQ (checking.consecutiveFailures, 1) << c.what;
        EXPECT_EQ (changes->changes, 0) << c.what;
        EXPECT_EQ (checking.snapshot().latest, "") << c.what;
        EXPECT_EQ (storedKey ("latest"), "") << c.what;
        EXPECT_EQ (storedKey ("checkedAt"), "") << c.what;

        // The counter stops listening before the checker it listens to goes.
        changes.reset();
        checker.reset();
    }
}

TEST_F (CheckerAgainstServer, APageXmlCannotCarryIsNeverWrittenSoTheSettingsFileStillReads)
{
    // A control character would go into the file as a reference that its reader refuses, and
    // with it every setting of every Quarle window.
    server.answer (200, R"({"latest":"0.3.0","page":"https://quarle.audio/\u0001"})");
    auto& checking = makeChecker();
    ASSERT_TRUE (checkAndWait (checking));
    EXPECT_TRUE (succeeded());
    // The snapshot keeps the control character as the JSON escape gave it; only the stored copy
    // leaves the page out.
    EXPECT_EQ (checking.snapshot().page, "https://quarle.audio/\x01");

    // Reopened through the same reader the windows use, so a non-null result shows that the whole
    // file still parses, and latest was still written.
    const auto stored = kivo4::ui::detail::UserSettings::open (settingsHome.settingsFile(), kivo4::ui::detail::SharedSettingsFile::storageOptions());
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (stored->getValue ("updates.Fyr1.latest"), "0.3.0");
    EXPECT_FALSE (stored->containsKey ("updates.Fyr1.page"));
}

TEST_F (CheckerAgainstServer, RedirectsAreFollowedTwiceAtMostAndOnlyWithinTheEndpointsScheme)
{
    struct Case
    {
        // pathsAsked lists, in order, the paths the server saw. With three redirects the third
        // target is never asked, which shows that two hops are the limit. The relative "second",
        // taken against /first, resolves to /second.
        const char* what;
        std::vector<std::pair<juce::String, juce::String>> redirects;
        bool ok;
        std::vector<juce::String> pathsAsked;
    };

    // Builds an absolute address on this test's server for the given path.
    const auto at = [this] (const char* path) { return server.address (path); };

    // The endpoint of these tests is plain HTTP, so HTTP is the one scheme a redirect may keep.
    const Case cases[] {
        { "to an absolute address", { { "/api/updates", at ("/moved") } }, true, { "/api/updates", "/moved" } },
        { "twice, by relative addresses", { { "/api/updates", "/first" }, { "/first", "second" } }, true, { "/api/updates", "/first", "/second" } },
        { "three times", { { "/api/updates", "/one" }, { "/one", "/two" }, { "/two", "/three" } }, false, { "/api/updates", "/one", "/two" } },
        { "to ftp", { { "/api/updates", "ftp://127.0.0.1:" + juce::String (juce::URL (at ("/")).getPort()) + "/answer" } }, false, { "/api/updates" } },
        { "to a file", { { "/api/updates", "file:///etc/hostname" } }, false, { "/api/updates" } },
        { "to HTTPS, another scheme", { { "/api/updates", at ("/secure").replace ("http://", "https://") } }, false, { "/api/updates" } },
        { "without a Location", { { "/api/updates", "" } }, false, { "/api/updates" } },
    };

    for (const auto& c : cases)
    {
        server.answer (200, R"({"latest":"0.3.0"})");

        for (const auto& [from, to] : c.redirects)
            server.redirect (from, to);

        // Requests from earlier cases stay in the server's log, so only those from this index on
        // belong to this case.
        const auto before = server.requests().size();
        auto& checking = makeChecker();
        ASSERT_TRUE (checkAndWait (checking)) << c.what;

        EXPECT_EQ (succeeded(), c.ok) << c.what;
        EXPECT_EQ (checking.snapshot().latest, c.ok ? "0.3.0" : "") << c.what;
        EXPECT_EQ (storedKey ("latest"), c.ok ? "0.3.0" : "") << c.what;

        const auto requests = server.requests();
        std::vector<juce::String> paths;

        for (auto i = before; i < requests.size(); ++i)
        {
            // Takes the request target between the first two spaces and drops the query, so "GET
            // /api/updates?product=… HTTP/1.1" gives /api/updates.
            paths.push_back (requests[i].fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf ("?", false, false));

            // Every hop asks as the first did.
            EXPECT_TRUE (requests[i].contains ("\r\nUser-Agent: Fyrel Saturator/0.2.12\r\n")) << c.what;
        }

        EXPECT_EQ (paths, c.pathsAsked) << c.what;
        checker.reset();
        // Empties the settings file so that the next case starts with nothing stored.
        settingsHome.writeSettingsToDisk ({});
    }
}

TEST_F (CheckerAgainstServer, AnAnswerWaitsADayAlsoAfterARestart)
{
    server.answer (200, R"({"latest":"0.2.12"})");
    ASSERT_TRUE (checkAndWait (makeChecker()));
    // A second check on the same checker right after a success does not start.
    EXPECT_FALSE (checkAndWait (*checker));

    // The host restarts: a fresh checker reads the stored time and still waits.
    checker.reset();
    // The new checker reads the stored checkedAt, so still only one request reaches the server.
    EXPECT_FALSE (checkAndWait (makeChecker()));
    EXPECT_EQ (server.requests().size(), 1u);
}

TEST_F (CheckerAgainstServer, GatesDecideWhetherACheckStarts)
{
    const auto now = juce::Time::currentTimeMillis();
    const auto hour = (juce::int64) 3'600'000;

    struct Case
    {
        const char* what;
        std::optional<std::string> switchedOff;
        const char* checkForUpdates;
        juce::int64 checkedAt;
        bool starts;
    };

    // Setting the variable at all blocks checks, even to the empty string, as does a stored
    // checkForUpdates of 0. A stored time less than 24 hours away in either direction also blocks,
    // so now + 1 h blocks while now + 25 h starts. The largest int64 is further than a day from
    // now, so it starts too.
    const Case cases[] {
        { "nothing stands in the way", std::nullopt, nullptr, 0, true },
        { "the variable set to the empty string", std::string(), nullptr, 0, false },
        { "the variable set to 1", std::string ("1"), nullptr, 0, false },
        { "the user switched checks off", std::nullopt, "0", 0, false },
        { "the user switched checks on", std::nullopt, "1", 0, true },
        { "an answer an hour ago", std::nullopt, nullptr, now - hour, false },
        { "an answer 25 hours ago", std::nullopt, nullptr, now - 25 * hour, true },
        { "an answer stored an hour in the future", std::nullopt, nullptr, now + hour, false },
        { "an answer stored 25 hours in the future", std::nullopt, nullptr, now + 25 * hour, true },
        { "a damaged time read as the largest integer", std::nullopt, nullptr, std::numeric_limits<juce::int64>::max(), true },
    };

    for (const auto& c : cases)
    {
        // latest is stored so that every case, started or not, can show it in the snapshot.
        storeKeys ({ { "latest", "0.3.0" }, { "checkedAt", juce::String (c.checkedAt) } });

        if (c.checkForUpdates != nullptr)
        {
            auto stored = settingsHome.readSettingsFromDisk();
            stored.set ("checkForUpdates", c.checkForUpdates);
            settingsHome.writeSettingsToDisk (stored);
        }

        // std::nullopt is the case with the variable absent, and std::string() the one where it is
        // set but empty.
        const quarle::testing::ScopedVariable variable ("QUARLE_NO_UPDATE_CHECK", c.switchedOff);
        server.answer (200, R"({"latest":"0.3.0"})");
        const auto requestsBefore = server.requests().size();

        EXPECT_EQ (checkAndWait (makeChecker()), c.starts) << c.what;
        // Exactly one request when the check starts, none when a gate stops it.
        EXPECT_EQ (server.requests().size() - requestsBefore, c.starts ? 1u : 0u) << c.what;

        // Whatever the gates say, the stored result is there for the window.
        EXPECT_EQ (checker->snapshot().latest, "0.3.0") << c.what;
        checker.reset();
        settingsHome.writeSettingsToDisk ({});
    }
}

TEST_F (CheckerAgainstServer, NothingStartsUntilConfiguredOrWhileAFailureBacksOff)
{
    // A checker never configured has no endpoint and starts nothing. After the 500, the back-off
    // deadline blocks an immediate second try, so the server sees a single request.
    server.answer (500, "");
    Checker unconfigured;
    EXPECT_FALSE (checkAndWait (unconfigured));

    ASSERT_TRUE (checkAndWait (makeChecker()));
    EXPECT_EQ (checker->consecutiveFailures, 1);
    EXPECT_FALSE (checkAndWait (*checker));
    EXPECT_EQ (server.requests().size(), 1u);
}

TEST (UpdateBackOff, GrowsFromAMinuteToSixHoursWithAQuarterAtRandomAndCountsToSixteen)
{
    Checker checker;
    const juce::int64 minute = 60'000, cap = 21'600'000;

    struct Expected
    {
        int failure;
        juce::int64 delay;
    };

    // The delay for failure n is 2^(n-1) minutes: 9 gives 256 minutes. Failure 10 would give 512
    // minutes, past the cap of 21,600,000 ms (6 hours, 360 minutes), so it is capped. A random
    // extra of up to a quarter gives the upper bound delay + delay / 4.
    const Expected table[] {
        { 1, minute }, { 2, 2 * minute }, { 3, 4 * minute }, { 4, 8 * minute }, { 5, 16 * minute },
        { 6, 32 * minute }, { 7, 64 * minute }, { 8, 128 * minute }, { 9, 256 * minute }, { 10, cap },
        { 11, cap }, { 16, cap }, { 17, cap }, { 40, cap },
    };

    int failures = 0;

    for (const auto& [failure, delay] : table)
    {
        while (failures < failure)
        {
            checker.noteResult (false);
            ++failures;
        }

        // steadyNowMs is read after noteResult, so some milliseconds have passed; the lower bound
        // allows 50 of them.
        const auto wait = checker.nextAllowedMs - Checker::steadyNowMs();
        EXPECT_GE (wait, delay - 50) << "failure " << failure;
        EXPECT_LE (wait, delay + delay / 4) << "failure " << failure;
        // The count stops at 16 even after 40 failures, while the delay stays at the cap.
        EXPECT_EQ (checker.consecutiveFailures, std::min (failure, 16)) << "failure " << failure;
    }

    // One success clears both the count and the deadline.
    checker.noteResult (true);
    EXPECT_EQ (checker.consecutiveFailures, 0);
    EXPECT_EQ (checker.nextAllowedMs, 0);
}

TEST_F (CheckerAgainstServer, AServerThatNeverFinishesIsGivenUpWithinTwelveSeconds)
{
    struct Case
    {
        const char* what;
        std::function<void (quarle::testing::LocalHttpServer&)> behave;
        double atLeastMs;
    };

    // A server that says nothing is dropped by the connection's own stall rule (no data for five
    // seconds); one that keeps sending a little is stopped by the watchdog at twelve.
    const Case cases[] {
        { "silent after the request", [] (auto& s) { s.staySilent(); }, 4000.0 },
        { "a body that never ends", [] (auto& s) { s.trickle(); }, 11900.0 },
    };

    for (const auto& c : cases)
    {
        c.behave (server);
        auto& checking = makeChecker();
        auto changes = std::make_unique<ChangeCounter> (checking);
        const auto started = juce::Time::getMillisecondCounterHiRes();

        // Given 30 s, so the only limit in play is the checker's own.
        ASSERT_TRUE (checkAndWait (checking, 30000)) << c.what;
        const auto took = juce::Time::getMillisecondCounterHiRes() - started;

        EXPECT_GE (took, c.atLeastMs) << c.what;
        EXPECT_LE (took, 13500.0) << c.what;
        EXPECT_EQ (checking.consecutiveFailures, 1) << c.what;
        EXPECT_EQ (changes->changes, 0) << c.what;
        EXPECT_EQ (storedKey ("checkedAt"), "") << c.what;
        changes.reset();
        checker.reset();
    }
}

TEST_F (CheckerAgainstServer, ClosingTheLastWindowMidRequestWaitsForTheWorkerAndWritesNothing)
{
    auto changes = std::make_unique<ChangeCounter> (startCheckThatHangs());

    const auto closing = juce::Time::getMillisecondCounterHiRes();
    changes.reset();
    checker.reset();
    // Two seconds is below the five-second stall rule, so the worker must end without the
    // connection timing out first.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - closing, 2000.0);

    // Lets any message the worker posted be delivered, so a late write would show in the stored
    // keys.
    fyrel::test::runMessageLoopFor (50);
    EXPECT_EQ (storedKey ("latest"), "");
    EXPECT_EQ (storedKey ("checkedAt"), "");
}

#if JUCE_LINUX
TEST_F (CheckerAgainstServer, TheWorkerThreadCarriesANameLinuxKeeps)
{
    startCheckThatHangs();

    // What a debugger or top shows for each thread of the process.
    std::vector<juce::String> names;

    // /proc/self/task has one entry per thread, each with a comm file holding that thread's name;
    // Linux keeps at most 15 characters of it, and the expected name has 14.
    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task"))
        names.push_back (juce::File ((task.path() / "comm").string()).loadFileAsString().trim());

    EXPECT_NE (std::find (names.begin(), names.end(), "Quarle updates"), names.end()) << juce::StringArray (names.data(), (int) names.size()).joinIntoString (", ");
    // Closes the hanging check before the fixture ends, as the test above it does.
    checker.reset();
}
#endif
