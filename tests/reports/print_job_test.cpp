// A print job where no print system answers: the job is refused with a Czech message that names
// the printer, and nothing waits for a daemon that is not there.
#include "reports/print_job.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

TEST(PrintJob, WithoutAPrintSystemTheJobIsRefusedNamingThePrinter)
{
    // A socket path where no daemon listens: this process's print system for the whole test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("CUPS_SERVER", dir.filePath(QStringLiteral("no-daemon.sock")).toUtf8());

    PrintJob::Request request;
    request.printer = QStringLiteral("Recepce-HP");
    request.title = QStringLiteral("report.pdf");
    request.pdf = QByteArrayLiteral("%PDF-1.4\r\n%%EOF\r\n");
    QElapsedTimer clock;
    clock.start();
    const PrintJob::Outcome outcome = PrintJob::submit(request);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.jobId, 0);
    EXPECT_EQ(outcome.message.toStdString(),
              "Tisk na tiskárnu „Recepce-HP“ se nezdařil: tiskový systém (CUPS) neodpovídá.");
}

} // namespace
