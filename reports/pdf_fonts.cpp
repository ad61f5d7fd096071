/*
 * Builds the embedded font subsets of a PDF document from the URW base-35 clones of the 14
 * standard fonts. loadedFont opens each font file at most once per process and keeps its HarfBuzz
 * face and font. subset reuses them for every document: it maps each used one-byte code to a
 * glyph, through Windows-1250 for text fonts and directly for the two symbolic fonts. It then
 * collects the widths and glyph names, cuts the face down to those glyphs and takes the bare CFF
 * table together with the descriptor metrics.
 */
#include "reports/pdf_fonts.h"

#include <QFile>
#include <QStringDecoder>

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <cmath>
#include <memory>
#include <mutex>

namespace PdfFonts {

namespace {

// The fixed facts of one standard font, looked up by font number in kFiles.
struct FontFile
{
    const char* file;
    int flags; // 1 fixed pitch, 2 serif, 4 symbolic, 32 non-symbolic, 64 italic
    int stemV; // dominant vertical stem width, as the standard fonts' metrics give it
};

constexpr int kFixed = 1, kSerif = 2, kSymbolic = 4, kLatin = 32, kItalic = 64;

// In the order of the standard font table: font number k is entry k.
constexpr std::array<FontFile, 14> kFiles{{
    {"NimbusSans-Regular.otf", kLatin, 88},
    {"NimbusSans-Bold.otf", kLatin, 140},
    {"NimbusSans-Italic.otf", kLatin | kItalic, 88},
    {"NimbusSans-BoldItalic.otf", kLatin | kItalic, 140},
    {"NimbusMonoPS-Regular.otf", kLatin | kFixed | kSerif, 51},
    {"NimbusMonoPS-Bold.otf", kLatin | kFixed | kSerif, 106},
    {"NimbusMonoPS-Italic.otf", kLatin | kFixed | kSerif | kItalic, 51},
    {"NimbusMonoPS-BoldItalic.otf", kLatin | kFixed | kSerif | kItalic, 106},
    {"NimbusRoman-Regular.otf", kLatin | kSerif, 85},
    {"NimbusRoman-Bold.otf", kLatin | kSerif, 139},
    {"NimbusRoman-Italic.otf", kLatin | kSerif | kItalic, 76},
    {"NimbusRoman-BoldItalic.otf", kLatin | kSerif | kItalic, 121},
    {"StandardSymbolsPS.otf", kSymbolic, 85},
    {"D050000L.otf", kSymbolic, 90},
}};

// Lets std::unique_ptr release a HarfBuzz object through its matching destroy function.
template <typename T, void (*Destroy)(T*)> struct Deleter
{
    void operator()(T* p) const { Destroy(p); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, Deleter<hb_blob_t, hb_blob_destroy>>;
using FacePtr = std::unique_ptr<hb_face_t, Deleter<hb_face_t, hb_face_destroy>>;
using FontPtr = std::unique_ptr<hb_font_t, Deleter<hb_font_t, hb_font_destroy>>;
using InputPtr = std::unique_ptr<hb_subset_input_t, Deleter<hb_subset_input_t, hb_subset_input_destroy>>;

// A font file loaded once per process and kept: HarfBuzz faces and fonts are immutable once made,
// so documents written on any thread share them.
struct LoadedFont
{
    FacePtr face;
    FontPtr font;
    QByteArray postScriptName;
};

// fontNumber must already lie in 0..13, since it indexes the arrays directly; subset checks this
// before calling. Each number's load runs once through its own once_flag, so concurrent first
// calls wait for one load. A failed load leaves the entry null and is not retried for the rest of
// the process.
const LoadedFont* loadedFont(int fontNumber)
{
    static std::array<std::once_flag, 14> once;
    static std::array<std::unique_ptr<LoadedFont>, 14> fonts;
    std::call_once(once[std::size_t(fontNumber)], [fontNumber] {
        const QByteArray path = QFile::encodeName(fontDirectory() + u'/' + fontFileName(fontNumber));
        // A missing or unreadable file ends the load here and leaves that font null.
        BlobPtr blob(hb_blob_create_from_file_or_fail(path.constData()));
        if (!blob)
            return;
        auto loaded = std::make_unique<LoadedFont>();
        loaded->face.reset(hb_face_create(blob.get(), 0));
        // A face with no glyphs means the file is not a usable font, so it is not kept.
        if (hb_face_get_glyph_count(loaded->face.get()) == 0)
            return;
        loaded->font.reset(hb_font_create(loaded->face.get()));
        char name[128] = {};
        unsigned size = sizeof name;
        // size goes in as the buffer's capacity; the zero-filled buffer keeps the name terminated.
        // A font without a PostScript name is dropped, because the subset's name is built from it.
        hb_ot_name_get_utf8(loaded->face.get(), HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
        loaded->postScriptName = QByteArray(name);
        if (loaded->postScriptName.isEmpty())
            return;
        fonts[std::size_t(fontNumber)] = std::move(loaded);
    });
    return fonts[std::size_t(fontNumber)].get();
}

// Six capital letters that differ between subsets of different glyphs (the tag a subset font's
// name starts with), the same for the same subset so that a document's bytes are reproducible.
QByteArray subsetTag(int fontNumber, const CodeSet& codes)
{
    // The hash starts from the font number and mixes in each used code plus one, with 0 for each
    // unused code. Thus the same font and codes always give the same tag, and the tag changes with
    // the set of codes.
    std::uint64_t h = 1469598103934665603ULL ^ std::uint64_t(fontNumber);
    for (std::size_t c = 0; c < codes.size(); ++c) {
        h ^= codes[c] ? c + 1 : 0;
        h *= 1099511628211ULL;
    }
    QByteArray tag(6, 'A');
    // The six letters are h's base-26 digits from the lowest up, each mapped to 'A'..'Z'.
    for (char& ch : tag) {
        ch = char('A' + h % 26);
        h /= 26;
    }
    return tag;
}

int scaled(hb_position_t value, unsigned upem)
{
    // Converts font units to the PDF's 1/1000 em and rounds: with 2048 units per em an advance of
    // 1139 becomes 556.
    return int(std::lround(double(value) * 1000.0 / upem));
}

std::int16_t bigEndian16(const char* p)
{
    // Reads a signed 16-bit big-endian value, the byte order of OpenType tables.
    return std::int16_t((std::uint16_t(std::uint8_t(p[0])) << 8) | std::uint8_t(p[1]));
}

} // namespace

QString fontDirectory()
{
    return QStringLiteral("/usr/share/fonts/opentype/urw-base35");
}

QString fontFileName(int fontNumber)
{
    return QString::fromLatin1(kFiles[std::size_t(fontNumber)].file);
}

bool isSymbolic(int fontNumber)
{
    return (kFiles[std::size_t(fontNumber)].flags & kSymbolic) != 0;
}

char32_t textCharacter(unsigned char code)
{
    // Built once on first use. Codes below 0x20 stay 0, so control codes never map to a character.
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> t{};
        QStringDecoder decoder("windows-1250");
        for (int c = 0x20; c < 256; ++c) {
            const char byte = char(c);
            const QString s = decoder.decode(QByteArrayView(&byte, 1));
            // Codes Windows-1250 leaves undefined come back as the replacement character.
            t[std::size_t(c)] = s.size() == 1 && s[0] != QChar::ReplacementCharacter ? s[0].unicode() : 0;
        }
        return t;
    }();
    return table[code];
}

std::optional<Subset> subset(int fontNumber, const CodeSet& codes)
{
    // An out-of-range number or an empty code set gives no subset; the empty check also guarantees
    // below that first <= last.
    if (fontNumber < 0 || fontNumber >= int(kFiles.size()) || codes.none())
        return std::nullopt;
    const LoadedFont* loaded = loadedFont(fontNumber);
    if (!loaded)
        return std::nullopt;
    hb_face_t* face = loaded->face.get();
    hb_font_t* font = loaded->font.get();
    const unsigned upem = hb_face_get_upem(face);
    const bool symbolic = isSymbolic(fontNumber);

    Subset s;
    s.flags = kFiles[std::size_t(fontNumber)].flags;
    s.stemV = kFiles[std::size_t(fontNumber)].stemV;
    s.fontName = subsetTag(fontNumber, codes) + '+' + loaded->postScriptName;
    // For codes 65 and 90 only, first is 65, last is 90 and widths holds 26 entries, 24 of them 0.
    int first = 255, last = 0;
    for (int c = 0; c < 256; ++c)
        if (codes[std::size_t(c)])
            first = std::min(first, c), last = std::max(last, c);
    s.firstChar = first;
    s.lastChar = last;

    InputPtr input(hb_subset_input_create_or_fail());
    if (!input)
        return std::nullopt;
    hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
    // Glyph 0 is always kept so that codes without a glyph still have one to show.
    hb_set_add(glyphs, 0); // .notdef
    for (int c = first; c <= last; ++c) {
        if (!codes[std::size_t(c)]) {
            s.widths.append(0);
            s.glyphNames.append(QByteArray());
            continue;
        }
        // A symbolic font's own encoding is its character map's single-byte codes; a text font's
        // code is the Windows-1250 character.
        const char32_t character = symbolic ? char32_t(c) : textCharacter(static_cast<unsigned char>(c));
        hb_codepoint_t glyph = 0;
        // A code without a character, or one the font lacks, falls back to glyph 0, and its width
        // and name then come from that glyph.
        if (character == 0 || !hb_font_get_nominal_glyph(font, character, &glyph))
            glyph = 0;
        hb_set_add(glyphs, glyph);
        s.widths.append(scaled(hb_font_get_glyph_h_advance(font, glyph), upem));
        char name[64] = {};
        hb_font_get_glyph_name(font, glyph, name, sizeof name);
        s.glyphNames.append(QByteArray(name));
    }
    // Glyph names stay in the subset: the PDF encoding picks glyphs by name.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_GLYPH_NAMES);
    // The subsetter works on the whole face kept by loadedFont, which stays unchanged; only the
    // cut face is new.
    FacePtr cut(hb_subset_or_fail(face, input.get()));
    if (!cut)
        return std::nullopt;
    BlobPtr cff(hb_face_reference_table(cut.get(), HB_TAG('C', 'F', 'F', ' ')));
    unsigned length = 0;
    const char* data = hb_blob_get_data(cff.get(), &length);
    // A subset without a CFF table, such as one from a font with TrueType outlines, cannot be
    // embedded as Type1C, so nothing is returned.
    if (length == 0)
        return std::nullopt;
    s.fontFile = QByteArray(data, qsizetype(length));

    BlobPtr head(hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd')));
    unsigned headLength = 0;
    const char* h = hb_blob_get_data(head.get(), &headLength);
    // Bytes 36 to 43 of the head table hold xMin, yMin, xMax and yMax, so a table shorter than 44
    // bytes leaves bbox at zero.
    if (headLength >= 44) {
        for (int i = 0; i < 4; ++i)
            s.bbox[std::size_t(i)] = scaled(bigEndian16(h + 36 + 2 * i), upem);
    }
    hb_position_t value = 0;
    // The metrics come from the full font, not the subset, so they describe the whole font; a
    // metric the font lacks keeps its zero default.
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value))
        s.ascent = scaled(value, upem);
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value))
        s.descent = scaled(value, upem);
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_CAP_HEIGHT, &value))
        s.capHeight = scaled(value, upem);
    // The slant angle in degrees, rounded to a whole number.
    s.italicAngle = int(std::lround(hb_style_get_value(font, HB_STYLE_TAG_SLANT_ANGLE)));
    return s;
}

} // namespace PdfFonts
