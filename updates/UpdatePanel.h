#pragma once

#include "toolkit/glass/GlassLookAndFeel.h"
#include "updates/Info.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace quarle::updates
{
/** The panel the update chip opens: "UPDATE AVAILABLE", a sentence naming the offered and the
    running version, a Download button that opens the version's web page and a Later button that
    dismisses this version. While nothing newer is to be shown, it says so in one quiet line. */
class UpdatePanel : public juce::Component
{
public:
    explicit UpdatePanel (juce::Colour accentColour);
    ~UpdatePanel() override;

    /** The page the Download button opens: the version's own page when it is a web address,
        else the maker's downloads page. */
    juce::URL downloadPage() const;

    std::function<void()> onDismiss;
    juce::Colour accent;
    kivo4::glass::GlassLookAndFeel look;
    juce::TextButton downloadButton, laterButton { "Later" };
    Info shown;
    bool showUpdate = false;

    /** How the Download button hands a page to the browser. */
    std::function<bool (const juce::URL&)> openPage;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdatePanel)
};
} // namespace quarle::updates
