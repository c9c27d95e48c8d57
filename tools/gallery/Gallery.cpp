/*
 * Lays out gallery boards and keeps the registry of pages. A Board moves a cursor left to right
 * through the current section, wrapping to a new row below the tallest cell-plus-caption so far,
 * and records rectangles for headings and cells. render then sizes the image from the last row,
 * scales logical coordinates to the display scale, and paints the title, headings and cells in the
 * order they were added.
 */
#include "Gallery.h"

#include "toolkit/glass/BrandFont.h"
#include "toolkit/glass/Palette.h"

namespace gallery
{
namespace
{
constexpr int margin = 24;
constexpr int gap = 18;
constexpr int captionHeight = 18;
constexpr int titleHeight = 40;
constexpr int headingHeight = 28;
} // namespace

Board::Board (juce::String boardTitle, int boardWidth) :
    title (std::move (boardTitle)),
    width (boardWidth),
    cursor (margin, margin + titleHeight),
    rowBottom (margin + titleHeight)
{
}

void Board::section (const juce::String& heading, juce::Point<int> newCellSize)
{
    cellSize = newCellSize;
    // The heading sits half a gap below the previous row's bottom, or below the title for the
    // first section.
    headings.push_back ({{margin, rowBottom + gap / 2, width - 2 * margin, headingHeight}, heading});
    cursor = {margin, rowBottom + gap / 2 + headingHeight};
    // rowBottom is moved down to the heading so that an empty section still takes up space.
    rowBottom = cursor.y;
}

void Board::add (const juce::String& caption, Painter painter)
{
    // A row wraps only after at least one cell, so a cell wider than the board still goes at the
    // margin. With width 1200 and 220 px cells, the fifth cell would start at 976 and end at 1196,
    // past 1176, so rows hold four cells.
    if (cursor.x > margin && cursor.x + cellSize.x > width - margin)
        cursor = {margin, rowBottom + gap};

    cells.push_back ({{cursor.x, cursor.y, cellSize.x, cellSize.y}, caption, std::move (painter)});
    // rowBottom includes the caption strip under the cell, and the next row starts one gap below
    // it.
    rowBottom = std::max (rowBottom, cursor.y + cellSize.y + captionHeight);
    cursor.x += cellSize.x + gap;
}

juce::Image Board::render (float scale) const
{
    const auto height = rowBottom + margin;
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) width * scale), juce::roundToInt ((float) height * scale), true);
    juce::Graphics g (image);
    // All drawing below uses logical pixels; the transform scales it to the image size rounded
    // above.
    g.addTransform (juce::AffineTransform::scale (scale));

    g.fillAll (kivo4::glass::field);

    g.setColour (kivo4::glass::textHi);
    g.setFont (kivo4::brandFont (18.0f, true).withExtraKerningFactor (0.06f));
    g.drawText (title, margin, margin, width - 2 * margin, titleHeight - 10, juce::Justification::centredLeft, true);

    g.setFont (kivo4::brandFont (11.0f, true).withExtraKerningFactor (0.12f));

    for (const auto& heading : headings)
    {
        g.setColour (kivo4::glass::textDim);
        g.drawText (heading.text.toUpperCase(), heading.area, juce::Justification::centredLeft, true);
        g.setColour (kivo4::glass::lineSoft);
        g.fillRect (heading.area.withTop (heading.area.getBottom() - 4).withHeight (1));
    }

    for (const auto& cell : cells)
    {
        {
            // The saved state confines the painter's origin, clip and colour changes to its own
            // cell.
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (cell.area.getPosition());
            cell.painter (g);
        }

        g.setColour (kivo4::glass::textDim);
        g.setFont (kivo4::brandFont (10.5f, false));
        // The caption is allowed half a gap of extra width on each side of the cell.
        g.drawText (cell.caption, cell.area.getX() - gap / 2, cell.area.getBottom() + 2, cell.area.getWidth() + gap, captionHeight - 4,
                    juce::Justification::centred, true);
    }

    return image;
}

juce::String Page::fileNameFor (float scale) const
{
    if (scale == 1.0f)
        return name + ".png";

    const auto whole = std::floor (scale) == scale;
    return name + "@" + juce::String (scale, whole ? 0 : 2) + "x.png";
}

std::vector<Page>& pages()
{
    // The vector is a function-local static, so registrations constructed during static
    // initialisation in any file find it already constructed.
    static std::vector<Page> registered;
    return registered;
}

PageRegistration::PageRegistration (juce::String name, std::vector<float> scales, PageRenderer render)
{
    pages().push_back ({std::move (name), std::move (scales), std::move (render)});
}
} // namespace gallery
