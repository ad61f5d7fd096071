// Printing through a real print queue: a CUPS daemon of its own with one queue whose backend keeps
// each job as a file. The printer is chosen as a receptionist chooses it in the print dialog, by
// name; report.pdf goes to the daemon as a PDF job, and the file the queue keeps must be the guest
// book with every Czech letter on paper. A refused job reaches the error box naming the printer.
#include "tests/reports/ink_check.h"
#include "tests/reports/print_queue.h"
#include "tests/reports/report_fixture.h"

#include "widgets/color_button.h"

#include <QEventLoop>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

namespace {

// One daemon for the whole program: Qt's printing asks the print system for its printers once, so
// every suite must meet the same daemon. Started before the first test, stopped after the last.
PrintQueue* queue = nullptr;
QString* whyNot = nullptr;

class QueueEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        queue = new PrintQueue;
        whyNot = new QString(queue->start());
    }
    void TearDown() override
    {
        queue->stop();
        delete queue;
        delete whyNot;
        queue = nullptr, whyNot = nullptr;
    }
};

::testing::Environment* const kQueueEnvironment = ::testing::AddGlobalTestEnvironment(new QueueEnvironment);

class PrintQueueTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A missing daemon is a broken setup; a daemon that cannot run on this machine is a skip.
        if (!queue->installed)
            FAIL() << whyNot->toStdString();
        if (!whyNot->isEmpty())
            GTEST_SKIP() << "no print queue could run here: " << whyNot->toStdString();
        QFile::remove(queue->printedPath());
    }

    // Waits until the queue's backend has written the job's file.
    bool waitForPrintedFile()
    {
        const QDeadlineTimer deadline(60000);
        while (!QFileInfo::exists(queue->printedPath())) {
            if (deadline.hasExpired() || queue->daemon.state() != QProcess::Running)
                return false;
            QThread::msleep(50);
        }
        return true;
    }
};

// Presses "Tisk" and runs the event loop until the print system has answered (true) or a long
// while has passed (false). An answer during the click is a failure: the desk would have frozen.
bool printAndWait(TForm17& window)
{
    QEventLoop loop;
    bool answered = false;
    const QMetaObject::Connection c = QObject::connect(&window, &TForm17::printDone, &loop, [&] {
        answered = true;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    leftClick(window.TiskBut);
    // The job is sent on a thread of its own: the click returns before the print system answers.
    EXPECT_FALSE(answered) << "the click waited for the print system";
    loop.exec();
    QObject::disconnect(c);
    return answered;
}

// Chooses the queue in place of the print dialog, with the copies and page range given.
void chooseQueue(TForm17& window, const QString& name, int copies = 1, int firstPage = 0, int lastPage = 0)
{
    window.choosePrinter = [=](QPrinter& printer) {
        printer.setPrinterName(name);
        printer.setCopyCount(copies);
        if (firstPage > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(firstPage, lastPage);
        }
        return printer.printerName() == name && printer.outputFormat() == QPrinter::NativeFormat;
    };
}

TEST_F(PrintQueueTest, GuestBookGoesToTheQueueAsThePdfItselfWithCopiesAndPages)
{
    writeDataFile(QStringLiteral("Clients.dat"),
                  {QStringLiteral("[Client_2]"), QStringLiteral("FirstName=Žofie"),
                   QStringLiteral("MiddleName=Šťastný"), QStringLiteral("SurName=Dvořák")});
    writeDataFile(QStringLiteral("Rooms.dat"),
                  {QStringLiteral("[DefaultsRooms]"), QStringLiteral("Room1Name=Přízemí 1")});
    QStringList days{QStringLiteral("ClientID=2"), QStringLiteral("Days=120"), QStringLiteral("Room=1")};
    for (int d = 1; d <= 120; ++d)
        days << QStringLiteral("Day%1=%2.4.2026").arg(d).arg(1 + d % 30);
    writeReservations({days});
    window().show();
    generate();
    ASSERT_EQ(window().report()->pageCount(), 2);

    chooseQueue(window(), kQueue, 2, 2, 2);
    ASSERT_TRUE(printAndWait(window())) << "the print system did not answer" << queue->log().toStdString();
    ASSERT_TRUE(dialogs.record.shown.empty()) << dialogs.record.texts().join(u'\n').toStdString();
    ASSERT_TRUE(waitForPrintedFile()) << "the job did not reach the backend" << queue->log().toStdString();

    QFile printed(queue->printedPath());
    QFile report(reportPath());
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly) && report.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), report.readAll()) << "the queue got other bytes than report.pdf";
    QFile options(queue->printedPath() + QStringLiteral(".options"));
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    const QString jobOptions = QString::fromUtf8(options.readAll());
    EXPECT_TRUE(jobOptions.startsWith(QStringLiteral("copies=2\n"))) << jobOptions.toStdString();
    // The print system writes the range of one page as that page.
    EXPECT_TRUE(jobOptions.contains(QRegularExpression(QStringLiteral("\\bpage-ranges=2(-2)?(\\s|$)"))))
        << jobOptions.toStdString();
    EXPECT_TRUE(PdfTools::text(queue->printedPath(), 2, 2).contains(QStringLiteral("Dvořák Šťastný Žofie")));
}

// Each Czech letter is a guest's surname of its own, one list line each, and one guest has no name
// at all: the blank the letters are measured against.
TEST_F(PrintQueueTest, EveryCzechLetterIsOnPaper)
{
    const QString letters = InkCheck::czechLetters();
    QStringList clients;
    std::vector<QStringList> reservations;
    for (qsizetype i = 0; i <= letters.size(); ++i) {
        const QString id = QString::number(i + 2);
        clients << QStringLiteral("[Client_%1]").arg(id)
                << QStringLiteral("SurName=%1").arg(i < letters.size() ? QString(letters[i]) : QString())
                << QStringLiteral("MiddleName=") << QStringLiteral("FirstName=");
        reservations.push_back({QStringLiteral("ClientID=") + id, QStringLiteral("Days=1"), QStringLiteral("Room=1"),
                                QStringLiteral("Day1=5.3.2026")});
    }
    writeDataFile(QStringLiteral("Clients.dat"), clients);
    writeReservations(reservations);
    window().show();
    generate();
    ASSERT_EQ(window().report()->pageCount(), 1);

    chooseQueue(window(), kQueue);
    ASSERT_TRUE(printAndWait(window())) << "the print system did not answer" << queue->log().toStdString();
    ASSERT_TRUE(dialogs.record.shown.empty()) << dialogs.record.texts().join(u'\n').toStdString();
    ASSERT_TRUE(waitForPrintedFile()) << "the job did not reach the backend" << queue->log().toStdString();
    const QString paper = queue->printedPath();
    PdfTools::expectQpdfAccepts(paper);

    // List line i (from 0) of page 1: the left block's 45 rows, then the right block's; the name at
    // (x0 + 20, 81 + 15 * row) in Times-Roman 10.
    const auto box = [](qsizetype i) {
        const int column = i < 45 ? 0 : 1;
        const int row = int(i % 45) + 1;
        return InkCheck::letterBox(265 * column + 20, 81 + 15 * row, 10);
    };
    std::vector<InkCheck::Placed> placed;
    for (qsizetype i = 0; i < letters.size(); ++i)
        placed.push_back({letters[i], box(i)});
    for (InkCheck::Engine engine : {InkCheck::Engine::QtPdf, InkCheck::Engine::Poppler})
        InkCheck::expectLettersSeen(InkCheck::render(engine, paper, 1), placed, box(letters.size()),
                                    InkCheck::engineName(engine));
    const QString text = PdfTools::text(paper);
    for (QChar letter : letters)
        EXPECT_TRUE(text.contains(letter)) << "pdftotext lost \"" << QString(letter).toStdString() << "\"";
}

// --- refused jobs ---------------------------------------------------------------------------------

struct RefusalCase
{
    const char* name;
    const char* tool; // run on the queue before the job; nullptr: none
    const char* undo; // run afterwards to give the next test its queue back
    bool removeQueue; // the queue is removed after the printer was chosen
    const char* why;  // in the error box after the printer's name
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrintRefusalTest : public PrintQueueTest, public ::testing::WithParamInterface<RefusalCase>
{
protected:
    void TearDown() override
    {
        if (whyNot->isEmpty()) {
            if (GetParam().undo) {
                EXPECT_EQ(queue->admin(GetParam().undo, {kQueue}), QString());
            }
            if (GetParam().removeQueue) {
                EXPECT_EQ(queue->addQueue(), QString());
            }
        }
        PrintQueueTest::TearDown();
    }
};

TEST_P(PrintRefusalTest, RefusedJobReachesTheErrorBoxNamingThePrinter)
{
    window().show();
    generate();
    if (GetParam().tool) {
        ASSERT_EQ(queue->admin(GetParam().tool, {kQueue}), QString());
    }
    window().choosePrinter = [this](QPrinter& printer) {
        printer.setPrinterName(kQueue);
        // The queue disappears while the dialog is open.
        if (GetParam().removeQueue) {
            EXPECT_EQ(queue->admin("lpadmin", {QStringLiteral("-x"), kQueue}), QString());
        }
        return true;
    };
    ASSERT_TRUE(printAndWait(window())) << "the print system did not answer";
    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Error);
    EXPECT_EQ(dialogs.record.shown[0].text,
              QStringLiteral("Tisk na tiskárnu „lodgera“ se nezdařil: ") + QString::fromUtf8(GetParam().why));
    EXPECT_FALSE(QFileInfo::exists(queue->printedPath()));
}

INSTANTIATE_TEST_SUITE_P(
    Queue, PrintRefusalTest,
    ::testing::Values(RefusalCase{"QueueGone", nullptr, nullptr, true, "tiskárna neexistuje."},
                      RefusalCase{"PrinterStopped", "cupsdisable", "cupsenable", false, "tiskárna je zastavená."},
                      RefusalCase{"NotAcceptingJobs", "cupsreject", "cupsaccept", false, "tiskárna nepřijímá úlohy."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

} // namespace
