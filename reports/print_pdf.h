#pragma once
// TPrintPDF: writes a PDF 1.4 file of stroked lines and single-line texts in the 14 standard
// Type 1 fonts. The whole file is built in memory while the caller draws and is saved in one piece
// by EndDoc. The caller gives every position (points, origin top left, y downward); the writer
// never measures, wraps or clips. Each font a document draws text in is embedded as a subset of
// its URW base-35 clone, so every viewer and printer draws the same glyphs.

#include "reports/pdf_fonts.h"
#include "store/file_error.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

// The font of the next TextOut: an index into the standard font table and a size in points.
struct TPDFFont final
{
    std::uint8_t FontNumber = 4; // 0..13: Helvetica, ..., Courier (4), ..., ZapfDingbats (13)
    std::int32_t FontSize = 12;
};

// The PDF file could not be written. The message names the file; no file (and no partial file)
// was left at that path by the failed save.
class EPDFFileError final : public EFileError
{
public:
    EPDFFileError(const QString& fileName, const QString& reason);
};

// The PDF writer component. Metadata is taken at BeginDoc, the page size at EndDoc, LineWidth and
// Font at each drawing call. Texts are written as Windows-1250 bytes; the text fonts' encoding maps
// those bytes to the Latin-2 glyph names, which the embedded subsets carry. The codes each font
// draws are collected as the texts are written, and EndDoc embeds exactly those glyphs.
class TPrintPDF final : public QObject
{
public:
    // Source of the creation date written by BeginDoc (local time).
    using Clock = std::function<QDateTime()>;

    explicit TPrintPDF(QObject* owner = nullptr);
    TPrintPDF(QObject* owner, Clock clock);
    ~TPrintPDF() override;

    // The text the constructor puts into Producer, Author and Creator.
    static QString defaultSignature();

    void setClock(Clock clock);

    // Properties, set directly by the caller.
    QString FileName;
    QString TITLE;
    int PageNumber() const { return pageNumber_; }
    int PageWidth = 612;
    int PageHeight = 792;
    int LineWidth = 1;
    QString Author = defaultSignature();
    QString Creator = defaultSignature();
    QString Keywords;
    QString Subject;
    QString Producer = defaultSignature();
    TPDFFont Font;

    // Starts a new document (forgetting any earlier one) and opens page 1.
    void BeginDoc();
    void DrawLine(int X1, int Y1, int X2, int Y2);
    void DrawRectangle(int X1, int Y1, int X2, int Y2);
    // (X, Y) is the start of the text's baseline.
    void TextOut(int X, int Y, const QString& Text);
    void NewPage();
    // Ends the last page, completes the file and saves it to FileName (temporary file + rename).
    // Throws EPDFFileError when it cannot be saved; the document stays complete in memory.
    void EndDoc();

    // Every byte of the document so far (the whole file after EndDoc).
    const QByteArray& document() const { return file_; }

    // Windows-1250 bytes of a text as a PDF string literal body: "\" is escaped, and so is every
    // parenthesis without a partner, so balanced pairs such as "? (12)" stay as they are.
    static QByteArray stringLiteralBody(const QString& text);
    // The Windows-1250 bytes of a text; a character the code page lacks becomes "?".
    static QByteArray encodeText(const QString& text);
    // Bytes as a string literal body, escaped as stringLiteralBody describes.
    static QByteArray escapeLiteral(const QByteArray& bytes);

private:
    void line(const QByteArray& text);
    void beginObject();
    void finishObject();
    void openContentStream();
    void closeContentStream();
    void requireOpenPage(const char* operation) const;
    void writeFontObject(std::size_t font, const std::optional<PdfFonts::Subset>& subset, int descriptor);
    void writeEmbeddedFont(const PdfFonts::Subset& subset);
    qint64 pdfY(int y) const { return qint64(PageHeight) - y; }

    Clock clock_;
    int pageNumber_ = 0;
    bool pageOpen_ = false;

    QByteArray file_;       // the file written so far
    QByteArray object_;     // the object being built
    int objectCounter_ = 0; // number of the last object begun
    qint64 runningOffset_ = 0;
    QList<qint64> offsets_; // entry k: offset of object k + 1; the last entry: offset of "xref"
    qsizetype streamMark_ = 0;
    QList<int> pageContents_; // content stream object numbers, in page order
    QList<int> fontObjects_;  // font object numbers, in font order
    // The character codes drawn in each font: the glyphs its embedded subset must hold.
    std::array<PdfFonts::CodeSet, 14> usedCodes_{};
};
