#include "OpenWindow.h"
#include "support/HostXClient.h"

#include "toolkit/desktop/X11ErrorFilter.h"

#include <gtest/gtest.h>

#include <optional>

// Xlib calls one error handler for the whole process, whichever connection an error came on.
// A host's handler may end the program; the window's own connection must never reach it.

TEST (X11Errors, TheWindowsOwnErrorsAreDroppedAndEveryOtherGoesToTheHostsHandler)
{
    fyrel::test::HostXClient host;
    ASSERT_TRUE (host.hasItsOwnConnection());

    {
        fyrel::test::WindowOnDesktop first;
        std::optional<fyrel::test::WindowOnDesktop> second (std::in_place);
        EXPECT_TRUE (kivo4::ui::detail::X11ErrorFilter::isInstalled());

        fyrel::test::HostXClient::queryAGoneWindowOnTheFrameworksConnection();
        EXPECT_EQ (host.errorsOnTheHostsConnection() + host.errorsOnOtherConnections(), 0);

        host.queryAGoneWindowOnTheHostsConnection();
        EXPECT_EQ (host.errorsOnTheHostsConnection(), 1);

        // One window closes while the other stays open: the filter stays.
        second.reset();
        fyrel::test::HostXClient::queryAGoneWindowOnTheFrameworksConnection();
        EXPECT_EQ (host.errorsOnOtherConnections(), 0);
    }

    // The last window gone, the host's handler is back in its place and hears every error.
    EXPECT_FALSE (kivo4::ui::detail::X11ErrorFilter::isInstalled());
    EXPECT_TRUE (host.handlerIsCurrent());
    fyrel::test::HostXClient::queryAGoneWindowOnTheFrameworksConnection();
    EXPECT_EQ (host.errorsOnOtherConnections(), 1);
}
