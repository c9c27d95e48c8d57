#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/*  The gallery renders the toolkit's and the window's drawings into PNG files for people to look
    at. It needs a display (xvfb-run gives one), as the preset pages open the window's real menus
    and dialogs; nothing appears on it.

    To add a page, write a file of your own in this folder that registers it at namespace scope:

        static const gallery::PageRegistration tooltipPage {
            "tooltip-card", { 1.0f, 2.0f }, [] (float scale)
            {
                gallery::Board board ("Tooltip card");
                board.section ("Short tip", { 220, 60 });
                board.add ("plain", [] (juce::Graphics& g) { ... draw at the cell's origin ... });
                return board.render (scale);
            } };

    and list the file in this folder's CMakeLists.txt. A page is written once per scale, as
    "<name>.png" at scale 1 and "<name>@<scale>x.png" otherwise. Everything a page draws is kept
    alive inside its render function, which runs on the message thread. */

namespace gallery
{
/** A sheet of captioned drawings on the dark glass field, laid out in sections. */
class Board
{
public:
    using Painter = std::function<void (juce::Graphics&)>;

    explicit Board (juce::String title, int width = 960);

    /** Starts a new section under a heading; its cells are cellSize logical pixels each. */
    void section (const juce::String& heading, juce::Point<int> cellSize);

    /** Adds one cell to the current section. The painter draws with the origin at the cell's
        top-left corner; the caption is written under the cell. */
    void add (const juce::String& caption, Painter painter);

    /** Paints every cell, in order, into an image at the given display scale. */
    juce::Image render (float scale) const;

private:
    struct Cell
    {
        juce::Rectangle<int> area;
        juce::String caption;
        Painter painter;
    };

    struct Heading
    {
        juce::Rectangle<int> area;
        juce::String text;
    };

    juce::String title;
    int width;
    juce::Point<int> cellSize;
    juce::Point<int> cursor;
    int rowBottom = 0;
    std::vector<Heading> headings;
    std::vector<Cell> cells;
};

using PageRenderer = std::function<juce::Image (float scale)>;

struct Page
{
    juce::String name;
    std::vector<float> scales;
    PageRenderer render;

    /** The file name of the page at one of its scales. */
    juce::String fileNameFor (float scale) const;
};

/** Every registered page; the order across files is not defined. */
std::vector<Page>& pages();

/** Registers a page when constructed; make one static object per page. */
struct PageRegistration
{
    PageRegistration (juce::String name, std::vector<float> scales, PageRenderer render);
};
} // namespace gallery
