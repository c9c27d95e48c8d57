#include "GuiTestApplication.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// The test programs that open real windows on a display are JUCE GUI applications, as hosts are:
// a console program that does so was seen to die on an X error for some windows. The tests run on
// the message thread once the application has started, in a home folder of their own.

namespace
{
class GuiTestApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Fyrel GUI Tests"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        // Nothing a test reads or writes under the home folder may be the user's.
        home = juce::File::createTempFile ("fyrel-gui-tests-home");
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_DATA_HOME", home.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);

        const auto arguments = getCommandLineParameterArray();

        juce::MessageManager::callAsync ([this, arguments]
                                         {
                                             fyrel::test::configureGuiTests (arguments);
                                             int argc = 1;
                                             char name[] = "GuiTests";
                                             char* argv[] = { name, nullptr };
                                             ::testing::InitGoogleTest (&argc, argv);
                                             const auto result = RUN_ALL_TESTS();
                                             fyrel::test::finishGuiTests();

                                             // In a program built with a plug-in's settings the
                                             // framework's quit message can be dropped and its
                                             // loop never ends; the tests are over, so the process
                                             // ends here, with their result.
                                             home.deleteRecursively();
                                             std::fflush (nullptr);
                                             std::_Exit (result);
                                         });
    }

    void shutdown() override { home.deleteRecursively(); }
    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted (const juce::String&) override {}

private:
    juce::File home;
};
} // namespace

// The framework's own start-up macro is refused in code built with a plug-in's settings, which
// the code under test is; this is what it expands to.
int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return new GuiTestApplication(); };
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
