#pragma once
// The fonts a PDF document embeds: for each of the 14 standard fonts, its metric-compatible clone
// from the URW base-35 set, cut down with HarfBuzz's subsetter to the glyphs of the character codes
// a document uses, with the widths and descriptor values the font dictionary needs.

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <bitset>
#include <optional>

namespace PdfFonts {

// The character codes (one byte each) a document draws in one font.
using CodeSet = std::bitset<256>;

// Where the URW base-35 OpenType fonts are installed (Debian's fonts-urw-base35).
QString fontDirectory();
// The clone's file name for a standard font number (0..13).
QString fontFileName(int fontNumber);
// Symbol and ZapfDingbats: symbolic fonts that keep their own encoding.
bool isSymbolic(int fontNumber);

// The Unicode character a code stands for in a text font (Windows-1250), or 0 for none.
char32_t textCharacter(unsigned char code);

struct Subset
{
    QByteArray fontName;          // "ABCDEF+NimbusSans-Bold": a tag naming this subset, then the font's name
    int firstChar = 0;            // the lowest code used
    int lastChar = 0;             // the highest code used
    QList<int> widths;            // advance of each code from firstChar to lastChar, 1/1000 em; 0 where unused
    QList<QByteArray> glyphNames; // glyph of each code from firstChar to lastChar; empty where unused
    int flags = 0;                // font descriptor flags
    std::array<int, 4> bbox{};
    int italicAngle = 0;
    int ascent = 0;
    int descent = 0;
    int capHeight = 0;
    int stemV = 0;
    QByteArray fontFile; // the subset's bare CFF table (FontFile3, Type1C)
};

// The subset of font fontNumber holding the glyphs of codes (and .notdef). Empty when the font file
// is missing or cannot be subset; the document then names the standard font without embedding it.
std::optional<Subset> subset(int fontNumber, const CodeSet& codes);

} // namespace PdfFonts
