#pragma once
// What a person sees on a page: the page rendered by the two engines a user meets (Qt PDF, which
// draws the viewer and the printout, and poppler), and the ink inside boxes where single letters were
// drawn. A letter is seen when its box holds clearly more ink than a box where nothing was drawn,
// and an accented letter when its ink differs clearly from its base letter's (a blank accent or a
// substituted base glyph fails).

#include "tests/reports/pdf_tools.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QRectF>
#include <QTemporaryDir>

#include <vector>

namespace InkCheck {

constexpr int kDpi = 300;

enum class Engine { QtPdf, Poppler };

inline const char* engineName(Engine e)
{
    return e == Engine::QtPdf ? "Qt PDF" : "poppler";
}

// Every letter of the Czech alphabet, lower case then upper case ("ch" is c and h).
inline QString czechLetters()
{
    const QString lower = QStringLiteral("aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž");
    return lower + lower.toUpper();
}

// The letter without its accent ("ř" gives "r"); the letter itself when it has none.
inline QChar baseLetter(QChar letter)
{
    return QString(letter).normalized(QString::NormalizationForm_D).at(0);
}

// Page page (from 1) of a PDF file in grey on white paper at kDpi.
inline QImage render(Engine engine, const QString& pdf, int page)
{
    if (engine == Engine::QtPdf) {
        QPdfDocument document;
        if (document.load(pdf) != QPdfDocument::Error::None || page > document.pageCount())
            return {};
        const QSize size = (document.pagePointSize(page - 1) * kDpi / 72.0).toSize();
        QImage paper(size, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter p(&paper);
        p.drawImage(0, 0, document.render(page - 1, size));
        p.end();
        return paper.convertToFormat(QImage::Format_Grayscale8);
    }
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const PdfTools::Result r =
        PdfTools::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                                                   QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                   QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// The box of a letter drawn at baseline (x, y) in points, size points high, in pixels at kDpi.
inline QRect letterBox(double x, double y, double size)
{
    const double k = kDpi / 72.0;
    return QRectF(QPointF((x - 0.5) * k, (y - 1.02 * size) * k), QPointF((x + 1.05 * size) * k, (y + 0.26 * size) * k))
        .toAlignedRect();
}

inline bool dark(const QImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.constScanLine(y)[x] < 128;
}

inline int ink(const QImage& image, const QRect& box)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += dark(image, x, y);
    return n;
}

// Pixels that are ink in one box and paper in the other (the boxes laid over each other).
inline int differing(const QImage& image, const QRect& a, const QRect& b)
{
    int n = 0;
    for (int dy = 0; dy < a.height(); ++dy)
        for (int dx = 0; dx < a.width(); ++dx)
            n += dark(image, a.left() + dx, a.top() + dy) != dark(image, b.left() + dx, b.top() + dy);
    return n;
}

struct Placed
{
    QChar letter;
    QRect box;
};

// Every letter draws ink beyond the blank box's, and each accented letter differs from its base.
inline void expectLettersSeen(const QImage& page, const std::vector<Placed>& letters, const QRect& blank,
                              const char* where)
{
    ASSERT_FALSE(page.isNull()) << where << ": the page did not render";
    const int paper = ink(page, blank);
    for (const Placed& p : letters) {
        const int own = ink(page, p.box);
        EXPECT_GT(own, paper + 20) << where << ": \"" << QString(p.letter).toStdString() << "\" draws no ink";
        const QChar base = baseLetter(p.letter);
        if (base == p.letter)
            continue;
        for (const Placed& b : letters) {
            if (b.letter != base)
                continue;
            EXPECT_GT(differing(page, p.box, b.box), 12) << where << ": \"" << QString(p.letter).toStdString()
                                                         << "\" looks like \"" << QString(base).toStdString() << "\"";
        }
    }
}

} // namespace InkCheck
