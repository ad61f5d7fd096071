// TForm17: the page control and its controls, generating report.pdf from the data files, the
// viewer reloading it, the day filter, a failed save, and printing through the printer seam.
#include "tests/reports/pdf_tools.h"
#include "tests/reports/print_check.h"
#include "tests/reports/report_fixture.h"

#include "widgets/color_button.h"
#include "widgets/screw_panel.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QPdfView>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <unistd.h>

namespace {

using PrintOutputs = ReportTest;

// The guest's name as the report prints it, surname first, from the Clients.dat entry with
// FirstName=Žofie, MiddleName=Šťastný and SurName=Dvořák; its diacritics show whether Czech text
// survives into the PDF.
const QString kCzechGuest = QStringLiteral("Dvořák Šťastný Žofie");

TEST_F(PrintOutputs, ShowOpensTheGuestBookWithTodayAndHidesTheOtherTabs)
{
    TForm17& w = window();
    // The third tab is made current before showing, so the check below proves that show switches
    // back to the guest book tab rather than keeping the previous one.
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tiskové výstupy"));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);
    EXPECT_TRUE(w.PageControl1->isTabVisible(0));
    EXPECT_FALSE(w.PageControl1->isTabVisible(1));
    EXPECT_FALSE(w.PageControl1->isTabVisible(2));
    EXPECT_EQ(w.PageControl1->tabText(0), QStringLiteral("Ubytovací kniha"));
    EXPECT_EQ(w.PageControl1->tabText(1), QStringLiteral("Úklid"));
    EXPECT_EQ(w.PageControl1->tabText(2), QStringLiteral("Správa hotelu"));
    // Each report page's own day editor, not only kal1, starts at the fixture clock's date; the
    // object name in the message tells which page failed.
    for (const TForm17::ReportPage& p : w.pages)
        EXPECT_EQ(p.day->date(), clock.date()) << p.day->objectName().toStdString();
    EXPECT_EQ(w.kal1->text(), QStringLiteral("5.3.2026"));
    EXPECT_TRUE(w.Vygen1->isEnabled());
    // Only the guest book's generate button is enabled; the buttons of the two hidden pages stay
    // disabled.
    EXPECT_FALSE(w.pages[1].generate->isEnabled());
    EXPECT_FALSE(w.pages[2].generate->isEnabled());

    // A second show of the visible window changes nothing; the next show after hiding does.
    w.PageControl1->setTabVisible(1, true);
    // The clock moves on one day, from 5.3.2026 to 6.3.2026. The show on the still-visible window
    // leaves the re-shown tab 1 alone, while the show after hide resets the tabs and picks up the
    // new date.
    clock = clock.addDays(1);
    w.show();
    EXPECT_TRUE(w.PageControl1->isTabVisible(1));
    w.hide();
    w.show();
    EXPECT_FALSE(w.PageControl1->isTabVisible(1));
    EXPECT_EQ(w.kal1->date(), QDate(2026, 3, 6));
}

TEST_F(PrintOutputs, ControlsCarryTheirNamesAndTheStepsStayHidden)
{
    TForm17& w = window();
    w.show();
    // findChild by object name returning the very members proves that each control carries the
    // name the form's code refers to it by.
    EXPECT_EQ(w.findChild<ColorButton*>(QStringLiteral("Vygen1")), w.Vygen1);
    EXPECT_EQ(w.findChild<ColorButton*>(QStringLiteral("TiskBut")), w.TiskBut);
    EXPECT_EQ(w.findChild<QDateEdit*>(QStringLiteral("kal1")), w.kal1);
    EXPECT_EQ(w.findChild<QRadioButton*>(QStringLiteral("vsechny")), w.vsechny);
    EXPECT_EQ(w.findChild<QRadioButton*>(QStringLiteral("vybrany")), w.vybrany);
    EXPECT_EQ(w.findChild<QPdfView*>(QStringLiteral("AcroPDF1")), w.AcroPDF1);
    EXPECT_EQ(w.AcroPDF1->parentWidget(), w.Panel1);
    EXPECT_EQ(w.Vygen1->caption(), QStringLiteral("Vygenerovat"));
    EXPECT_EQ(w.TiskBut->caption(), QStringLiteral("Tisk"));
    EXPECT_EQ(w.vsechny->text(), QStringLiteral("Všechny dny"));
    EXPECT_EQ(w.vybrany->text(), QStringLiteral("Vybraný den"));
    EXPECT_TRUE(w.vsechny->isChecked());
    const std::pair<QPushButton*, const char16_t*> steps[] = {{w.novy1, u"Nový"},     {w.Ram1, u"Rámečky"},
                                                              {w.Pop1, u"Popisky"},   {w.Ob1, u"Obsah"},
                                                              {w.Ulozit1, u"Uložit"}, {w.Zobr1, u"Zobrazit"}};
    // The hidden step buttons still exist with their captions; none of them may be visible.
    for (const auto& [button, caption] : steps) {
        EXPECT_EQ(button->text(), QString::fromUtf16(caption));
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    }
    // The date editor and the viewer have no visible caption of their own, so they must at least
    // carry an accessible name.
    EXPECT_FALSE(w.kal1->accessibleName().isEmpty());
    EXPECT_FALSE(w.AcroPDF1->accessibleName().isEmpty());
}

// The report is read in the viewer: it fills the guest book page below the controls, at any size.
TEST_F(PrintOutputs, ViewerFillsThePageBelowTheControls)
{
    TForm17& w = window();
    w.show();
    for (const QSize size : {QSize(900, 760), QSize(1200, 1000)}) {
        w.resize(size);
        // Layout requests posted by resize are flushed here, so the geometry read below reflects
        // the new size. The 40-pixel slack allows for margins.
        QCoreApplication::sendPostedEvents();
        const QRect sheet = w.TabSheet1->rect();
        EXPECT_GT(w.Panel1->width(), sheet.width() - 40) << size.width();
        EXPECT_GT(w.Panel1->geometry().bottom(), sheet.bottom() - 40) << size.height();
        EXPECT_GT(w.AcroPDF1->width(), w.Panel1->width() - 40);
        EXPECT_GT(w.AcroPDF1->height(), w.Panel1->height() - 40);
        // The viewer's panel starts below the bottom of the generate button, so the controls never
        // overlap the report.
        EXPECT_GT(w.Panel1->y(), w.Vygen1->geometry().bottom());
    }
}

TEST_F(PrintOutputs, OkLeavesTheWindowAndStaysInTheRowOfControlsAtEverySize)
{
    TForm17& w = window();
    w.show();
    // Down to the narrowest the window allows.
    for (const QSize size : {QSize(900, 760), QSize(w.minimumWidth(), 480), QSize(1200, 1000)}) {
        w.resize(size);
        QCoreApplication::sendPostedEvents();
        // If the window clamped the width, the checks below would test some other size, so the
        // exact width is asserted first.
        ASSERT_EQ(w.width(), size.width());
        const QRect ok = w.OKBut->geometry();
        EXPECT_TRUE(w.rect().contains(ok)) << size.width();
        EXPECT_TRUE(w.OKBut->isVisible());
        // Beside the other controls of the row, above the viewer's panel.
        const QRect row = w.vsechny->geometry().united(w.vybrany->geometry());
        // The radio buttons' rectangle is in TabSheet1's coordinates and is mapped to the
        // window's, where OK's geometry lives. OK must lie to the right of the row and end above
        // the panel.
        EXPECT_GT(ok.left(), w.TabSheet1->mapTo(&w, row.topRight()).x()) << size.width();
        EXPECT_LT(ok.bottom(), w.Panel1->mapTo(&w, QPoint(0, 0)).y()) << size.width();
    }
    EXPECT_EQ(w.OKBut->text(), QStringLiteral("OK"));
    leftClick(w.OKBut);
    EXPECT_FALSE(w.isVisible());
    // Leaving through OK raises no dialog.
    EXPECT_TRUE(dialogs.record.shown.empty());
}

// The keyboard leaves the window as the mouse does: Tab from the first control reaches "OK".
TEST_F(PrintOutputs, TabReachesOk)
{
    TForm17& w = window();
    w.show();
    QApplication::setActiveWindow(&w);
    w.Vygen1->setFocus(Qt::TabFocusReason);
    QStringList passed;
    // At most 20 Tab presses, so a focus chain that cycles without ever reaching OK fails instead
    // of looping forever. Each stop is recorded as objectName:className so the failure message
    // shows the path focus took.
    for (int i = 0; i < 20 && QApplication::focusWidget() != w.OKBut; ++i) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        passed << at->objectName() + u':' + QString::fromLatin1(at->metaObject()->className());
        pressKey(at, Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), w.OKBut) << passed.join(u", ").toStdString();
}

TEST_F(PrintOutputs, WithoutReservationsTheReportIsOnePageWithFrameAndHeading)
{
    window().show();
    generate();
    EXPECT_TRUE(dialogs.record.shown.empty());
    ASSERT_TRUE(QFileInfo::exists(reportPath()));
    PdfTools::expectQpdfAccepts(reportPath());
    EXPECT_EQ(PdfTools::pageCount(reportPath()), 1);
    const QString text = PdfTools::text(reportPath());
    for (const char16_t* part : {u"Ubytovací kniha", u"Ubytovaní hosté:", u"Datum: 5.3.2026", u"Strana: 1.",
                                 u"Výpis byl vytvoren aplikací Lodgera 1.0.0.5 5.3.2026", u"Kontrola:"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("??")));
    // The viewer shows it.
    EXPECT_EQ(window().report()->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(window().report()->pageCount(), 1);
    EXPECT_EQ(window().AcroPDF1->document(), window().report());
    // After generation the viewer holds the loaded report, while the form's PDF writer is gone.
    EXPECT_EQ(window().PDF, nullptr); // freed by the save step
}

// Each reservation's days in order; cancelled ones and those without days add nothing; missing
// guests, rooms and days read as their missing texts.
TEST_F(PrintOutputs, ListsTheDaysOfActiveReservationsWithMissingTexts)
{
    // Client 2 has all three name parts and client 3 belongs only to the cancelled reservation.
    // Room 1 has a name and room 2 is used only by the cancelled reservation.
    writeDataFile(QStringLiteral("Clients.dat"),
                  {QStringLiteral("[Client_2]"), QStringLiteral("FirstName=Žofie"),
                   QStringLiteral("MiddleName=Šťastný"), QStringLiteral("SurName=Dvořák"), QStringLiteral("[Client_3]"),
                   QStringLiteral("FirstName=Zrušený"), QStringLiteral("MiddleName=X"),
                   QStringLiteral("SurName=Host")});
    writeDataFile(QStringLiteral("Rooms.dat"),
                  {QStringLiteral("[DefaultsRooms]"), QStringLiteral("Room1Name=Přízemí 1"),
                   QStringLiteral("Room2Name=Cancelled room")});
    // Four reservations. The first has two days. The second is cancelled (Active=0, Canceled=1).
    // The third has Days=0. The fourth names client 99 and room 7, neither of which exists, and
    // declares two days while giving only Day1.
    writeReservations({
        {QStringLiteral("ClientID=2"), QStringLiteral("Days=2"), QStringLiteral("Room=1"),
         QStringLiteral("Day1=5.3.2026"), QStringLiteral("Day2=6.3.2026")},
        {QStringLiteral("ClientID=3"), QStringLiteral("Days=1"), QStringLiteral("Room=2"),
         QStringLiteral("Day1=7.3.2026"), QStringLiteral("Active=0"), QStringLiteral("Canceled=1")},
        {QStringLiteral("ClientID=2"), QStringLiteral("Days=0"), QStringLiteral("Room=1")},
        {QStringLiteral("ClientID=99"), QStringLiteral("Days=2"), QStringLiteral("Room=7"),
         QStringLiteral("Day1=8.3.2026")},
    });
    window().show();
    generate();
    ASSERT_TRUE(dialogs.record.shown.empty()) << dialogs.record.texts().join(u'\n').toStdString();
    PdfTools::expectQpdfAccepts(reportPath());

    const QString text = PdfTools::text(reportPath(), 1, 0, true);
    const QStringList expectedInOrder{kCzechGuest,
                                      QStringLiteral("5.3.2026"),
                                      QStringLiteral("Přízemí 1"),
                                      kCzechGuest,
                                      QStringLiteral("6.3.2026"),
                                      QStringLiteral("Přízemí 1"),
                                      QStringLiteral("?? ?? ??"),
                                      QStringLiteral("8.3.2026"),
                                      QStringLiteral("? (7)"),
                                      QStringLiteral("?? ?? ??"),
                                      QStringLiteral("??.??.????"),
                                      QStringLiteral("? (7)")};
    qsizetype from = 0;
    // The search resumes just past each match, so the parts must appear in exactly this order, not
    // merely somewhere in the text.
    for (const QString& part : expectedInOrder) {
        const qsizetype at = text.indexOf(part, from);
        ASSERT_GE(at, 0) << "missing after offset " << from << ": " << part.toStdString() << "\n" << text.toStdString();
        from = at + part.size();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Zrušený")));
    EXPECT_FALSE(text.contains(QStringLiteral("Cancelled room")));
    EXPECT_FALSE(text.contains(QStringLiteral("7.3.2026")));
    // Only the first reservation's two days name the guest; the Days=0 reservation adds no line.
    EXPECT_EQ(text.count(kCzechGuest), 2);
    // The viewer has the same text as the file.
    EXPECT_TRUE(viewerText().contains(kCzechGuest));
}

TEST_F(PrintOutputs, ChosenDayListsOnlyThatDaysText)
{
    // Day3 is written zero-padded as 06.03.2026. In the chosen-day mode it is not listed for 6
    // March, so days are compared in the d.M.yyyy form they are printed in.
    writeReservations(
        {{QStringLiteral("ClientID=2"), QStringLiteral("Days=3"), QStringLiteral("Room=1"),
          QStringLiteral("Day1=5.3.2026"), QStringLiteral("Day2=6.3.2026"), QStringLiteral("Day3=06.03.2026")},
         {QStringLiteral("ClientID=3"), QStringLiteral("Days=1"), QStringLiteral("Room=2"),
          QStringLiteral("Day1=6.3.2026")}});
    // The footer prints the clock's date. Moving it to 20.4.2026 keeps the footer out of the count
    // of "6.3.2026" below.
    clock = QDateTime(QDate(2026, 4, 20), QTime(9, 0)); // the footer's date is none of the listed days
    window().show();
    window().kal1->setDate(QDate(2026, 3, 6));
    leftClick(window().vybrany);
    ASSERT_TRUE(window().vybrany->isChecked());
    generate();
    const QString text = PdfTools::text(reportPath());
    EXPECT_TRUE(text.contains(QStringLiteral("Datum: 6.3.2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Strana: 1.")));
    // The count of 3 is the heading "Datum: 6.3.2026", the first reservation's Day2 and the second
    // reservation's Day1.
    EXPECT_EQ(text.count(QStringLiteral("6.3.2026")), 3); // the heading and two lines
    EXPECT_FALSE(text.contains(QStringLiteral("5.3.2026")));
    EXPECT_FALSE(text.contains(QStringLiteral("06.03.2026")));
    // Rooms.dat is not written in this test, so room 2 prints as a missing room with its number.
    EXPECT_TRUE(text.contains(QStringLiteral("? (2)")));

    // The mode stays between shows.
    window().hide();
    window().show();
    EXPECT_TRUE(window().vybrany->isChecked());
}

// 91 room-days: the 91st opens page 2 in both modes; when the chosen day is not the 91st, page 2
// carries only its frame and heading.
TEST_F(PrintOutputs, PageBreakFallsOnTheNinetyFirstRoomDay)
{
    // Ninety days on 5.3.2026 fill page 1. The 91st day, on 6.3.2026, falls on page 2.
    QStringList days{QStringLiteral("ClientID=2"), QStringLiteral("Days=91"), QStringLiteral("Room=1")};
    for (int d = 1; d <= 90; ++d)
        days << QStringLiteral("Day%1=5.3.2026").arg(d);
    days << QStringLiteral("Day91=6.3.2026");
    writeReservations({days});
    window().show();

    generate();
    EXPECT_EQ(PdfTools::pageCount(reportPath()), 2);
    EXPECT_TRUE(PdfTools::text(reportPath(), 2, 2).contains(QStringLiteral("6.3.2026")));
    EXPECT_EQ(window().report()->pageCount(), 2);

    // In the chosen-day mode kal1 still holds the clock's date, 5.3.2026. The 91st room-day, which
    // is not listed, still opens page 2, so the page break counts every room-day rather than only
    // the listed ones.
    leftClick(window().vybrany);
    generate();
    EXPECT_EQ(PdfTools::pageCount(reportPath()), 2);
    const QString second = PdfTools::text(reportPath(), 2, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Strana: 2.")));
    EXPECT_TRUE(second.contains(QStringLiteral("Datum: 5.3.2026")));
    EXPECT_FALSE(second.contains(QStringLiteral("?? ?? ??")));
    // Clients.dat is not written here, so each of the 90 listed rows names its guest as missing.
    // That makes 90 markers on page 1 and none on page 2.
    EXPECT_EQ(PdfTools::text(reportPath(), 1, 1).count(QStringLiteral("?? ?? ??")), 90);
}

// Names of open files of this process that point at path.
int openHandlesOn(const QString& path)
{
    // Each entry of /proc/self/fd is a symbolic link to an open file, and its target is compared
    // with the canonical path. A path that does not exist has an empty canonical path and counts
    // 0.
    int count = 0;
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        if (!target.isEmpty() && fd.symLinkTarget() == target)
            ++count;
    return count;
}

TEST_F(PrintOutputs, GeneratingAgainReplacesTheFileAndReloadsTheViewer)
{
    writeDataFile(QStringLiteral("Clients.dat"), {QStringLiteral("[Client_2]"), QStringLiteral("SurName=Prvni"),
                                                  QStringLiteral("[Client_3]"), QStringLiteral("SurName=Druhy")});
    writeReservations({{QStringLiteral("ClientID=2"), QStringLiteral("Days=1"), QStringLiteral("Room=1"),
                        QStringLiteral("Day1=5.3.2026")}});
    window().show();
    generate();
    ASSERT_TRUE(viewerText().contains(QStringLiteral("Prvni")));
    // The viewer must not keep report.pdf open after loading it, or the next generation could not
    // replace it.
    EXPECT_EQ(openHandlesOn(reportPath()), 0);

    QStringList second{QStringLiteral("ClientID=3"), QStringLiteral("Days=91"), QStringLiteral("Room=1")};
    for (int d = 1; d <= 91; ++d)
        second << QStringLiteral("Day%1=6.3.2026").arg(d);
    // The first reservation becomes inactive and client 3's 91 days make a two-page report. The
    // viewer must now show the new text, with "Druhy" on page 2, which getAllText indexes as 1.
    writeReservations({{QStringLiteral("ClientID=2"), QStringLiteral("Days=1"), QStringLiteral("Room=1"),
                        QStringLiteral("Day1=5.3.2026"), QStringLiteral("Active=0")},
                       second});
    generate();
    ASSERT_TRUE(dialogs.record.shown.empty()) << dialogs.record.texts().join(u'\n').toStdString();
    EXPECT_EQ(PdfTools::pageCount(reportPath()), 2);
    EXPECT_EQ(window().report()->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(window().report()->pageCount(), 2);
    EXPECT_FALSE(viewerText().contains(QStringLiteral("Prvni")));
    EXPECT_TRUE(window().report()->getAllText(1).text().contains(QStringLiteral("Druhy")));
    EXPECT_EQ(openHandlesOn(reportPath()), 0);
}

// report.pdf cannot be replaced: the save step's file error reaches the error box naming the file,
// the viewer keeps the last report and the next generation that can write works again.
TEST_F(PrintOutputs, UnwritableReportReachesTheErrorBoxAndSkipsTheShowStep)
{
    writeDataFile(QStringLiteral("Clients.dat"), {QStringLiteral("[Client_2]"), QStringLiteral("SurName=Prvni")});
    writeReservations({{QStringLiteral("ClientID=2"), QStringLiteral("Days=1"), QStringLiteral("Room=1"),
                        QStringLiteral("Day1=5.3.2026")}});
    window().show();
    generate();
    ASSERT_TRUE(viewerText().contains(QStringLiteral("Prvni")));

    // A folder in the report's place cannot be replaced by a file, not even by root.
    ASSERT_TRUE(QFile::remove(reportPath()));
    ASSERT_TRUE(QDir().mkdir(reportPath()));
    // With no reservations the new report would differ from the old one. A viewer still showing
    // "Prvni" therefore proves the reload did not happen.
    writeReservations({});
    generate();
    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Error);
    EXPECT_TRUE(dialogs.record.shown[0].text.contains(reportPath())) << dialogs.record.shown[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(reportPath()).isDir());
    EXPECT_TRUE(viewerText().contains(QStringLiteral("Prvni"))); // the show step did not run
    // A failed save must not leave a partial or temporary file whose name contains "report" in the
    // data folder.
    EXPECT_TRUE(QDir(dataDirectory()).entryList(QDir::Files).filter(QStringLiteral("report")).isEmpty())
        << "no temporary file left behind";

    // Once the directory is gone the save works again. The dialog count stays at 1, and the viewer
    // drops "Prvni" because the reservations are now empty.
    ASSERT_TRUE(QDir().rmdir(reportPath()));
    generate();
    EXPECT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_FALSE(viewerText().contains(QStringLiteral("Prvni")));
}

// An old report that cannot be replaced stays as it was. Root may write anything that is only
// read-only, so the file is made immutable; where that is not possible, a read-only folder stops an
// ordinary user.
TEST_F(PrintOutputs, OldReportStaysWhenItCannotBeReplaced)
{
    window().show();
    generate();
    // An empty result means the file could not be read, and the assertion below stops the test.
    const QByteArray old = [&] {
        QFile f(reportPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(old.isEmpty());
    writeReservations({{QStringLiteral("ClientID=2"), QStringLiteral("Days=1"), QStringLiteral("Room=1"),
                        QStringLiteral("Day1=5.3.2026")}});

    // Undoes the locking whether the test ends by success, assertion or skip, so the temporary
    // folders can be deleted afterwards. The owner's read, write and execute rights are always
    // restored on the report's folder; the immutable flag is cleared only if it was set.
    struct Unlock
    {
        QString path;
        bool immutable = false;
        ~Unlock()
        {
            if (immutable)
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
            QFile::setPermissions(QFileInfo(path).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    } unlock{reportPath()};
    if (geteuid() == 0) {
        // Folder permissions do not stop root, so the file itself is made immutable. Only a
        // successful chattr marks it for unlocking.
        unlock.immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), reportPath()}) == 0;
        if (!unlock.immutable)
            GTEST_SKIP() << "running as root and chattr +i is not supported on this file system; the folder case "
                            "(UnwritableReportReachesTheErrorBoxAndSkipsTheShowStep) covers the failure path";
    } else {
        // Without write permission on the data folder, an ordinary user can neither create a new
        // file there nor rename one over report.pdf.
        ASSERT_TRUE(QFile::setPermissions(dataDirectory(), QFile::ReadOwner | QFile::ExeOwner));
    }

    generate();
    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Error);
    EXPECT_TRUE(dialogs.record.shown[0].text.contains(reportPath())) << dialogs.record.shown[0].text.toStdString();
    QFile f(reportPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_FALSE(viewerText().contains(QStringLiteral("?? ?? ??")));
}

// --- Printing ------------------------------------------------------------------------------------

class Printing : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        ASSERT_TRUE(out.isValid());
        // The printer seam: a PDF file in place of a printer, chosen without a dialog.
        window().choosePrinter = [this](QPrinter& printer) {
            ++choices;
            pageSizeOffered = printer.pageLayout().pageSize().sizePoints();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printedPath());
            return answer;
        };
    }
    QString printedPath() const { return out.filePath(QStringLiteral("printed.pdf")); }

    void twoPageReport()
    {
        writeDataFile(QStringLiteral("Clients.dat"),
                      {QStringLiteral("[Client_2]"), QStringLiteral("FirstName=Žofie"),
                       QStringLiteral("MiddleName=Šťastný"), QStringLiteral("SurName=Dvořák")});
        QStringList days{QStringLiteral("ClientID=2"), QStringLiteral("Days=100"), QStringLiteral("Room=1")};
        for (int d = 1; d <= 100; ++d)
            days << QStringLiteral("Day%1=%2.3.2026").arg(d).arg(1 + d % 28);
        writeReservations({days});
        window().show();
        generate();
        ASSERT_EQ(window().report()->pageCount(), 2);
    }

    QTemporaryDir out;
    // The number of times the printer seam has been called.
    int choices = 0;
    // The value the seam returns: true prints and false declines.
    bool answer = true;
    // The page size of the printer passed to the seam, in points.
    QSize pageSizeOffered;
};

TEST_F(Printing, NothingLoadedNothingToPrint)
{
    window().show();
    leftClick(window().TiskBut);
    // Without a loaded report, the printer is never chosen and no dialog appears.
    EXPECT_EQ(choices, 0);
    EXPECT_FALSE(QFileInfo::exists(printedPath()));
    EXPECT_TRUE(dialogs.record.shown.empty());
}

TEST_F(Printing, PrintsEveryPageOfTheLoadedReportAt300Dpi)
{
    twoPageReport();
    leftClick(window().TiskBut);
    EXPECT_EQ(choices, 1);
    // 612 by 792 points is US Letter, the size the report pages are written in.
    EXPECT_EQ(pageSizeOffered, QSize(612, 792));
    ASSERT_TRUE(dialogs.record.shown.empty()) << dialogs.record.texts().join(u'\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(printedPath()));
    PrintCheck::expectPrintedPagesMatch(printedPath(), reportPath());
}

TEST_F(Printing, CancelledChoicePrintsNothing)
{
    twoPageReport();
    answer = false;
    leftClick(window().TiskBut);
    EXPECT_EQ(choices, 1);
    // A declined choice prints nothing, even though the printer was asked for once.
    EXPECT_FALSE(QFileInfo::exists(printedPath()));
}

TEST_F(Printing, PrinterThatCannotOpenReachesTheErrorBox)
{
    twoPageReport();
    // This replaces the fixture's seam with an output file inside folders that do not exist, so
    // opening the printer fails.
    window().choosePrinter = [this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(QStringLiteral("missing/folder/printed.pdf")));
        return true;
    };
    leftClick(window().TiskBut);
    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Error);
    EXPECT_TRUE(dialogs.record.shown[0].text.contains(QStringLiteral("missing/folder/printed.pdf")));
    // In Czech, as every other text of the program.
    EXPECT_TRUE(dialogs.record.shown[0].text.contains(QStringLiteral("nelze tisknout")))
        << dialogs.record.shown[0].text.toStdString();
}

} // namespace
