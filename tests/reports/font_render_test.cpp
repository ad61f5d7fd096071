// The fonts of the writer's documents as a person sees them: each Czech letter, drawn on its own in
// each text font, is drawn by Qt PDF (the viewer and the printout) and by poppler, and still reads
// back as text; a document embeds exactly the fonts its texts use.
#include "reports/print_pdf.h"
#include "tests/reports/ink_check.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

struct FontCase
{
    const char* name;
    std::uint8_t font;
};

void PrintTo(const FontCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr int kSize = 12;
constexpr int kFirstRow = 40;
constexpr int kRowPitch = 18;
constexpr int kRows = 40;
constexpr int kColumnPitch = 110;
constexpr int kBlankX = 500;

// Every letter of Windows-1250 beyond ASCII: the code page's letters the writer's encoding names.
QString windows1250Letters()
{
    QStringDecoder decoder("windows-1250");
    QString letters;
    for (int c = 0x80; c < 0x100; ++c) {
        const char byte = char(c);
        const QString s = decoder.decode(QByteArrayView(&byte, 1));
        if (s.size() == 1 && s[0].isLetter())
            letters += s;
    }
    return letters;
}

class FontRenderTest : public ::testing::TestWithParam<FontCase>
{
protected:
    // One letter a row, in columns of kRows rows.
    QString writeLetters(std::uint8_t font, const QString& letters)
    {
        TPrintPDF pdf(nullptr, [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); });
        pdf.FileName = dir.filePath(QStringLiteral("letters.pdf"));
        pdf.BeginDoc();
        pdf.Font.FontNumber = font;
        pdf.Font.FontSize = kSize;
        for (qsizetype i = 0; i < letters.size(); ++i) {
            const int x = 60 + kColumnPitch * int(i / kRows);
            const int y = kFirstRow + kRowPitch * int(i % kRows);
            pdf.TextOut(x, y, QString(letters[i]));
            placed.push_back({letters[i], InkCheck::letterBox(x, y, kSize)});
        }
        pdf.EndDoc();
        return pdf.FileName;
    }

    void expectSeenByBothEngines(const QString& pdf)
    {
        const QRect blank = InkCheck::letterBox(kBlankX, kFirstRow, kSize);
        for (InkCheck::Engine engine : {InkCheck::Engine::QtPdf, InkCheck::Engine::Poppler}) {
            SCOPED_TRACE(InkCheck::engineName(engine));
            InkCheck::expectLettersSeen(InkCheck::render(engine, pdf, 1), placed, blank, GetParam().name);
        }
    }

    QTemporaryDir dir;
    std::vector<InkCheck::Placed> placed;
};

TEST_P(FontRenderTest, EveryCzechLetterIsDrawnByBothEnginesAndReadsBack)
{
    ASSERT_TRUE(dir.isValid());
    const QString pdf = writeLetters(GetParam().font, InkCheck::czechLetters());
    PdfTools::expectQpdfAccepts(pdf);
    expectSeenByBothEngines(pdf);

    const QString text = PdfTools::text(pdf);
    QPdfDocument viewer;
    ASSERT_EQ(viewer.load(pdf), QPdfDocument::Error::None);
    const QString viewerText = viewer.getAllText(0).text();
    for (const InkCheck::Placed& p : placed) {
        EXPECT_TRUE(text.contains(p.letter)) << "pdftotext lost \"" << QString(p.letter).toStdString() << "\"";
        EXPECT_TRUE(viewerText.contains(p.letter)) << "Qt PDF lost \"" << QString(p.letter).toStdString() << "\"";
    }
}

// The other letters of the code page (Polish, Hungarian, Slovak, German ...): a glyph name of the
// encoding that the embedded font lacks would leave its letter blank.
TEST_P(FontRenderTest, EveryWindows1250LetterIsDrawnByBothEngines)
{
    ASSERT_TRUE(dir.isValid());
    const QString letters = windows1250Letters();
    ASSERT_GT(letters.size(), 60);
    expectSeenByBothEngines(writeLetters(GetParam().font, letters));
}

// The guest book writes in Helvetica-Bold (headings) and Times-Roman (everything else); the other
// text fonts are embedded the same way.
INSTANTIATE_TEST_SUITE_P(TextFonts, FontRenderTest,
                         ::testing::Values(FontCase{"Helvetica", 0}, FontCase{"HelveticaBold", 1},
                                           FontCase{"HelveticaOblique", 2}, FontCase{"HelveticaBoldOblique", 3},
                                           FontCase{"Courier", 4}, FontCase{"CourierBold", 5},
                                           FontCase{"CourierOblique", 6}, FontCase{"CourierBoldOblique", 7},
                                           FontCase{"TimesRoman", 8}, FontCase{"TimesBold", 9},
                                           FontCase{"TimesItalic", 10}, FontCase{"TimesBoldItalic", 11}),
                         [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

// --- which fonts are embedded ---------------------------------------------------------------------

struct EmbeddingCase
{
    const char* name;
    std::vector<std::uint8_t> fonts; // a text is drawn in each
    QStringList embedded;            // font names (without the subset tag) pdffonts reports embedded
};

void PrintTo(const EmbeddingCase& c, std::ostream* os)
{
    *os << c.name;
}

class FontEmbeddingTest : public ::testing::TestWithParam<EmbeddingCase>
{
};

// pdffonts lists each font a page uses: its name and whether it is embedded ("emb" column) and
// a subset ("sub").
QStringList embeddedFonts(const QString& pdf, QStringList* notEmbedded)
{
    const PdfTools::Result r = PdfTools::run(QStringLiteral("pdffonts"), {pdf});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList embedded;
    const QList<QByteArray> lines = r.out.split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].simplified().split(' ');
        if (f.size() < 5)
            continue;
        QString name = QString::fromLatin1(f[0]);
        name = name.mid(name.indexOf(u'+') + 1);
        // name, type (one or two words), encoding, emb, sub, uni, object, id
        const QByteArray emb = f[f.size() - 5];
        const QByteArray sub = f[f.size() - 4];
        EXPECT_EQ(emb, sub) << name.toStdString() << ": an embedded font is a subset";
        (emb == "yes" ? embedded : *notEmbedded) << name;
    }
    embedded.sort();
    return embedded;
}

TEST_P(FontEmbeddingTest, EmbedsTheFontsTextsAreDrawnInAndNothingElse)
{
    QTemporaryDir dir;
    TPrintPDF pdf;
    pdf.FileName = dir.filePath(QStringLiteral("fonts.pdf"));
    pdf.BeginDoc();
    for (std::uint8_t font : GetParam().fonts) {
        pdf.Font.FontNumber = font;
        pdf.TextOut(50, 100 + 20 * font, QStringLiteral("Kučerová"));
    }
    pdf.EndDoc();
    PdfTools::expectQpdfAccepts(pdf.FileName);
    QStringList notEmbedded;
    EXPECT_EQ(embeddedFonts(pdf.FileName, &notEmbedded), GetParam().embedded);
    // The others are named in the resources as the standard fonts, without a font file.
    EXPECT_EQ(notEmbedded.size(), 14 - GetParam().embedded.size()) << notEmbedded.join(u' ').toStdString();
    EXPECT_EQ(pdf.document().count("/FontFile3"), GetParam().embedded.size());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, FontEmbeddingTest,
    ::testing::Values(
        EmbeddingCase{"NoText", {}, {}},
        EmbeddingCase{
            "GuestBookFonts", {1, 8}, {QStringLiteral("NimbusRoman-Regular"), QStringLiteral("NimbusSans-Bold")}},
        EmbeddingCase{"OneFontTwice", {4, 4}, {QStringLiteral("NimbusMonoPS-Regular")}},
        EmbeddingCase{"SymbolFonts", {12, 13}, {QStringLiteral("D050000L"), QStringLiteral("StandardSymbolsPS")}}),
    [](const ::testing::TestParamInfo<EmbeddingCase>& info) { return std::string(info.param.name); });

// Symbol and ZapfDingbats draw their own glyphs for a code (Symbol's "a" is alpha), in both engines.
TEST(SymbolFonts, DrawTheirOwnGlyphsInBothEngines)
{
    QTemporaryDir dir;
    TPrintPDF pdf;
    pdf.FileName = dir.filePath(QStringLiteral("symbols.pdf"));
    pdf.BeginDoc();
    pdf.Font.FontSize = kSize;
    pdf.Font.FontNumber = 12;
    pdf.TextOut(60, 40, QStringLiteral("a"));
    pdf.Font.FontNumber = 13;
    pdf.TextOut(60, 60, QStringLiteral("a"));
    pdf.EndDoc();
    const QRect blank = InkCheck::letterBox(kBlankX, 40, kSize);
    for (InkCheck::Engine engine : {InkCheck::Engine::QtPdf, InkCheck::Engine::Poppler}) {
        const QImage page = InkCheck::render(engine, pdf.FileName, 1);
        for (int y : {40, 60})
            EXPECT_GT(InkCheck::ink(page, InkCheck::letterBox(60, y, kSize)), InkCheck::ink(page, blank) + 20)
                << InkCheck::engineName(engine) << " at y " << y;
    }
    EXPECT_TRUE(PdfTools::text(pdf.FileName).contains(QChar(0x03B1))) << "Symbol's \"a\" reads back as alpha";
}

} // namespace
