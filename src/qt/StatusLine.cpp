/*
 * Shows status text in a label and converts a COLORREF's byte order into the ARGB that QColor
 * reads, so the status colour shows as given.
 */
#include "StatusLine.h"

#include "TextUtilities.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace qingtan {

// Red and blue swap places and opacity fills the top byte; e.g. 0x00336699 (red 0x99, green 0x66,
// blue 0x33) at opacity 255 gives 0xFF996633.
std::uint32_t ColorRefToArgb(ColorRef colour, std::uint8_t opacity) {
    const std::uint32_t red = colour & 0xFFu;
    const std::uint32_t green = (colour >> 8) & 0xFFu;
    const std::uint32_t blue = (colour >> 16) & 0xFFu;
    return (std::uint32_t{opacity} << 24) | (red << 16) | (green << 8) | blue;
}

void ShowStatus(QLabel& label, const AnsiText& text, ColorRef colour) {
    label.setText(QString::fromStdU16String(AnsiToWide(text)));
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(ColorRefToArgb(colour)));
    label.setPalette(palette);
}

} // namespace qingtan
