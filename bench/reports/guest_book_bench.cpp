// The guest book of 10,000 room-days (2,500 reservations of four days, 400 guests, every room
// named): generating report.pdf from the data files and loading it into the viewer (budget under
// 0.5 s), the reading of the data files alone, printing the loaded report to a PDF file at 300 dpi
// on the user-interface thread (the path without a print system), and handing it to a print queue
// of a CUPS daemon of the benchmark's own (job accepted within 1 s, the user-interface thread never
// blocked more than 50 ms).
#include "reports/guest_book_source.h"
#include "reports/print_outputs_window.h"
#include "tests/reports/print_queue.h"
#include "tests/support/test_program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPrinter>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kReservations = 2500;
constexpr int kDaysEach = 4;
constexpr int kGuests = 400;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// The program on a data directory holding the reservations, their guests and the room names.
struct Book : TestProgram
{
    Book()
    {
        if (!build(browsers))
            qFatal("no temporary data directory");
        const QDir dir(data.path());
        QByteArray clients;
        for (int g = 2; g < 2 + kGuests; ++g)
            clients += "[Client_" + QByteArray::number(g) +
                       "]\r\nFirstName=Žofie\r\nMiddleName=Šťastná\r\nSurName=Dvořáková" + QByteArray::number(g) +
                       "\r\n";
        writeFile(dir.filePath(QStringLiteral("Clients.dat")), encode(clients));

        QByteArray rooms = "[DefaultsRooms]\r\n";
        for (int n = 1; n <= 315; ++n)
            rooms += "Room" + QByteArray::number(n) + "Name=Pokoj " + QByteArray::number(n) + "\r\n";
        writeFile(dir.filePath(QStringLiteral("Rooms.dat")), rooms);

        QByteArray reservations = "[Global]\r\nReservations=" + QByteArray::number(kReservations) + "\r\n";
        for (int q = 1; q <= kReservations; ++q) {
            reservations +=
                "[Reservation_" + QByteArray::number(q) + "]\r\nClientID=" + QByteArray::number(2 + q % kGuests) +
                "\r\nDays=" + QByteArray::number(kDaysEach) + "\r\nRoom=" + QByteArray::number(1 + q % 315) + "\r\n";
            for (int d = 1; d <= kDaysEach; ++d)
                reservations +=
                    "Day" + QByteArray::number(d) + "=" + QByteArray::number(1 + (q + d) % 28) + ".3.2026\r\n";
        }
        writeFile(dir.filePath(QStringLiteral("Reservations.dat")), reservations);
        window().show();
    }

    // The guest names in the files' Windows-1250.
    static QByteArray encode(const QByteArray& utf8)
    {
        QStringEncoder encoder("windows-1250");
        return encoder.encode(QString::fromUtf8(utf8));
    }

    TForm17& window() { return *forms().form17; }
};

Book* theBook = nullptr;
QString whyNoQueue;

// "Vygenerovat": the six steps, from reading the files to the report shown in the viewer.
void BM_GenerateAndShow(benchmark::State& state)
{
    Book& b = *theBook;
    for (auto _ : state)
        b.window().Vygen1Click();
    if (!b.dialogs.record.shown.empty())
        state.SkipWithError("the generation showed a box");
    state.counters["room_days"] = double(GuestBook::readRoomDays(b.dataDirectory()).size());
    state.counters["pages"] = b.window().report()->pageCount();
    state.counters["file_MB"] = double(QFileInfo(b.window().reportFileName()).size()) / 1e6;
}
BENCHMARK(BM_GenerateAndShow)->Unit(benchmark::kMillisecond);

// The data files alone: the reservations, each guest's and room's name.
void BM_ReadRoomDays(benchmark::State& state)
{
    const QString directory = theBook->dataDirectory();
    for (auto _ : state)
        benchmark::DoNotOptimize(GuestBook::readRoomDays(directory));
}
BENCHMARK(BM_ReadRoomDays)->Unit(benchmark::kMillisecond);

// "Tisk" onto a PDF file in place of a printer: every page rendered at 300 dpi.
void BM_PrintToFile(benchmark::State& state)
{
    Book& b = *theBook;
    b.window().Vygen1Click();
    const QString out = b.dataFile(QStringLiteral("printed.pdf"));
    b.window().choosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        return true;
    };
    QElapsedTimer blocked;
    qint64 longest = 0;
    for (auto _ : state) {
        // Every page is drawn inside the click: the user-interface thread is blocked throughout.
        blocked.start();
        b.window().TiskButClick();
        longest = std::max(longest, blocked.elapsed());
    }
    state.counters["pages"] = b.window().report()->pageCount();
    state.counters["file_MB"] = double(QFileInfo(out).size()) / 1e6;
    state.counters["ui_blocked_max_ms"] = double(longest);
}
BENCHMARK(BM_PrintToFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Tisk" onto a print queue: the time until the print system has accepted the job. A zero-interval
// timer on the user-interface thread measures the longest gap between its ticks, the click included.
void BM_PrintThroughPrintSystem(benchmark::State& state)
{
    if (!whyNoQueue.isEmpty()) {
        state.SkipWithError(whyNoQueue.toStdString().c_str());
        return;
    }
    Book& b = *theBook;
    b.window().Vygen1Click();
    // The window's printer printed to a file in the benchmark before: back to the print system.
    b.window().choosePrinter = [](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(kQueue);
        return printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() == kQueue;
    };
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    // The click alone: the first one sets up the window's printer, every one starts the job's thread.
    qint64 firstClick = -1;
    qint64 longestClick = 0;
    // The longest gap between ticks during the first print and during the later ones.
    qint64 firstBlocked = 0;
    qint64 laterBlocked = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QEventLoop loop;
    bool done = false;
    QObject::connect(&b.window(), &TForm17::printDone, &loop, [&] {
        done = true;
        loop.quit();
    });
    for (auto _ : state) {
        done = false;
        clock.start();
        last = 0;
        tick.start();
        b.window().TiskButClick();
        const qint64 click = clock.nsecsElapsed();
        if (!done) {
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        tick.stop();
        if (!done) {
            state.SkipWithError("the print system did not answer");
            break;
        }
        if (firstClick < 0) {
            firstClick = click, firstBlocked = longest;
        } else {
            longestClick = std::max(longestClick, click), laterBlocked = std::max(laterBlocked, longest);
        }
        longest = 0;
    }
    if (!b.dialogs.record.shown.empty())
        state.SkipWithError("the print system refused the job");
    state.counters["pages"] = b.window().report()->pageCount();
    state.counters["job_MB"] = double(QFileInfo(b.window().reportFileName()).size()) / 1e6;
    state.counters["first_ui_blocked_max_ms"] = double(firstBlocked) / 1e6;
    state.counters["later_ui_blocked_max_ms"] = double(laterBlocked) / 1e6;
    state.counters["first_click_ms"] = double(firstClick) / 1e6;
    state.counters["later_click_max_ms"] = double(longestClick) / 1e6;
}
BENCHMARK(BM_PrintThroughPrintSystem)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The daemon first: Qt asks the print system for its printers once.
    auto queue = std::make_unique<PrintQueue>();
    whyNoQueue = queue->start();
    auto b = std::make_unique<Book>();
    theBook = b.get();
    benchmark::RunSpecifiedBenchmarks();
    b.reset();
    queue->stop();
    benchmark::Shutdown();
    return 0;
}
