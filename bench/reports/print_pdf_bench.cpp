// The guest book's load on the PDF writer: a one-page book of 90 list lines, and 10,000 list lines
// (three texts each) over 112 pages, every page with its frame and heading, saved to a file.
// Reports time, file size and peak memory.
#include "lodgera_version.h"
#include "reports/print_pdf.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

// Reads the process's peak resident set so far through getrusage. A peak never falls, so later
// readings are never below earlier ones.
double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}

// Peak memory of the process before any document, so the growth below is the writer's share.
const double kRssAtStart = peakRssMiB();

// Draws one page's frame: the outer rectangle, the heading rules, the column dividers of both
// halves, and 44 thin row rules 15 points apart (y = 100 up to 100 + 15*43 = 745). Each group of
// lines takes the LineWidth set just before it (3, then 2, then 1).
void drawFrame(TPrintPDF& pdf)
{
    pdf.LineWidth = 3;
    pdf.DrawRectangle(12, 12, 600, 780);
    pdf.DrawLine(12, 40, 600, 40);
    pdf.LineWidth = 2;
    pdf.DrawLine(430, 11, 430, 39);
    pdf.DrawLine(300, 41, 300, 69);
    pdf.DrawLine(12, 70, 600, 70);
    pdf.DrawLine(12, 760, 600, 760);
    pdf.DrawLine(275, 71, 275, 760);
    pdf.DrawLine(545, 71, 545, 760);
    pdf.DrawLine(12, 85, 600, 85);
    pdf.LineWidth = 1;
    for (int x : {154, 198, 235, 417, 465, 505})
        pdf.DrawLine(x, 71, x, 760);
    for (int i = 0; i < 44; ++i)
        pdf.DrawLine(13, 100 + 15 * i, 600, 100 + 15 * i);
}

// The titles and the page number use font 1 at size 15. The footer and column headers use font 8
// at size 10. The right half's header is the left header with a "Kontrola:" column appended.
void drawHeading(TPrintPDF& pdf, int page)
{
    pdf.Font.FontNumber = 1;
    pdf.Font.FontSize = 15;
    pdf.TextOut(50, 32, QStringLiteral("Ubytovací kniha"));
    pdf.TextOut(20, 60, QStringLiteral("Ubytovaní hosté:"));
    pdf.TextOut(450, 32, QStringLiteral("Datum: 5.3.2024"));
    pdf.TextOut(320, 32, QStringLiteral("Strana: %1. ").arg(page));
    pdf.Font.FontNumber = 8;
    pdf.Font.FontSize = 10;
    pdf.TextOut(25, 775, QStringLiteral("Výpis byl vytvoren aplikací Lodgera " LODGERA_VERSION_TEXT " 5.3.2024"));
    const QString header = QStringLiteral("Jméno hosta:") + QString(35, u' ') + QStringLiteral("Den:") +
                           QString(8, u' ') + QStringLiteral("Pokoj:");
    pdf.TextOut(25, 80, header);
    pdf.TextOut(290, 80, header + QString(22, u' ') + QStringLiteral("Kontrola:"));
}

// state.range(0) is the number of list lines. Every iteration writes to the same path in one
// temporary folder, so the file-size counter describes the last run.
void BM_GuestBook(benchmark::State& state)
{
    const int lineCount = int(state.range(0));
    QTemporaryDir dir;
    const QString fileName = QDir(dir.path()).filePath(QStringLiteral("report.pdf"));
    QStringList names;
    for (int i = 0; i < 50; ++i)
        names.append(QStringLiteral("Dvořák%1 Jiří Ťoupalík").arg(i));

    int pages = 0;
    for (auto _ : state) {
        TPrintPDF pdf;
        pdf.TITLE = QStringLiteral("Titulek");
        pdf.FileName = fileName;
        pdf.BeginDoc();
        int page = 1;
        drawFrame(pdf);
        drawHeading(pdf, page);
        int lineCounter = 0;
        int column = 0;
        int row = 0;
        for (int line = 0; line < lineCount; ++line) {
            // Two columns of 45 lines share a page. On page 1, line indexes 0–44 fill the left
            // column and 45–89 the right; index 90 opens page 2 and resets both column and row.
            if (lineCounter == 45 && column == 0) {
                column = 1;
                row = 0;
            }
            if (lineCounter == 90) {
                column = 0;
                row = 0;
                ++page;
                lineCounter = 1;
                pdf.NewPage();
                drawFrame(pdf);
                drawHeading(pdf, page);
            }
            ++row;
            ++lineCounter;
            // The right column is shifted 265 points. Row 1 lands at y=96 and row 45 at y=756,
            // above the frame's rule at 760.
            const int x0 = 265 * column;
            const int y = 81 + 15 * row;
            // Names cycle through the 50 prepared strings, days through 1–28 and rooms through
            // 1–315.
            pdf.TextOut(x0 + 20, y, names[line % names.size()]);
            pdf.TextOut(x0 + 156, y, QStringLiteral("%1.3.2024").arg(1 + line % 28));
            pdf.TextOut(x0 + 205, y, QStringLiteral("? (%1)").arg(1 + line % 315));
        }
        pdf.EndDoc();
        // Read after EndDoc, so the value counts the finished document of the last iteration.
        pages = pdf.PageNumber();
    }
    state.counters["pages"] = pages;
    // The size of the file left by the last iteration, in thousands of bytes.
    state.counters["file_KB"] = double(QFile(fileName).size()) / 1000.0;
    state.counters["peak_rss_MiB"] = peakRssMiB();
    // The peak is process-wide and never drops. For the second argument this is therefore the
    // larger of its own growth and the first run's growth.
    state.counters["peak_rss_growth_MiB"] = peakRssMiB() - kRssAtStart;
}
// 90 lines fit on one page; 10,000 lines span many pages. Both are timed in milliseconds.
BENCHMARK(BM_GuestBook)->ArgName("lines")->Arg(90)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
