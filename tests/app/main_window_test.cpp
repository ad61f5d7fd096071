/*
 * Drives the program's main window through the shared ProgramTest fixture and checks what comes
 * out: its state just after creation, how it fills the screen, which windows it owns, the buttons
 * that open windows or start companion programs, the web actions, the new-guest card and the line
 * limit of the state panel. Buttons that behave alike are covered by parameterized suites whose
 * rows carry a button's object name and what to expect. Each test clicks with leftClick and then
 * reads what the fixture recorded: programs handed to the shell, dialogs shown, and pages the chat
 * view navigated to.
 */
#include "tests/support/program_fixture.h"

#include "app/camera_window.h"
#include "app/message_texts_window.h"
#include "guests/guest_card_window.h"
#include "guests/guest_picker_window.h"
#include "reports/print_outputs_window.h"
#include "reservations/cancel_reservation_window.h"
#include "reservations/create_reservation_window.h"
#include "reservations/reservation_menu_window.h"
#include "reservations/reservation_overview_window.h"
#include "reservations/web_sync_window.h"
#include "rooms/reception_window.h"
#include "rooms/room_window.h"
#include "settings/settings_window.h"

#include "widgets/color_button.h"
#include "widgets/gradient_background.h"
#include "widgets/lcd99.h"

#include <QFile>
#include <QTextBlock>

#include <ostream>

namespace {

// The exact text shown when a companion program's file is not found. Dialog texts are compared
// against it for equality, so the program's message and this string must match character for
// character.
const QString kNeniFunkce = QStringLiteral("Danou funkci není možno použít, jelikož nebyl nalezen odpovídající modul.");
// The exact confirmation text expected after a web action completes.
const QString kAkceprovedena = QStringLiteral("Akce byla v pořádku provedena.");

// Finds a ColorButton by object name and returns null when none has that name. Callers use the
// result without checking, so each name passed in must match a button's object name exactly.
ColorButton* buttonNamed(TForm1& window, const char* name)
{
    return window.findChild<ColorButton*>(QString::fromUtf8(name));
}

// Creates every missing parent directory, then an empty file. ASSERT_TRUE inside a void helper
// returns only from this helper, so a failed open is reported but the calling test keeps running.
void createFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

using MainWindow = ProgramTest;

// Creation alone, with no clicks: the data directory is captured, the first and only navigation is
// the explanatory page, and the clock starts at zero.
TEST_F(MainWindow, CreationCapturesDataDirectoryAndShowsExplanatoryPage)
{
    EXPECT_EQ(forms().dataDirectory, dataDirectory());
    EXPECT_EQ(main().programVersion, QStringLiteral("1.0.0.5"));
    EXPECT_TRUE(main().windowTitle().startsWith(QStringLiteral("Lodgera 1.0")));
    ASSERT_EQ(chat().navigations, QStringList{webChatExplanationPage()});
    EXPECT_TRUE(webChatExplanationPage().startsWith(QStringLiteral("about:<b>")));
    EXPECT_EQ(main().hodinky->value(), QStringLiteral("00:00:00"));
    // These buttons and both chat fields start disabled.
    for (const char* name : {"UcetBut", "UctyBut", "TelefonyBut", "chatposlat"})
        EXPECT_FALSE(buttonNamed(main(), name)->isEnabled()) << name;
    EXPECT_FALSE(main().chattext->isEnabled());
    EXPECT_FALSE(main().chatkomu->isEnabled());
}

// show() must maximize the window. A maximized window fills the screen's available geometry rather
// than its whole area.
TEST_F(MainWindow, ShownItCoversTheScreen)
{
    main().show();
    // Maximized, so a window manager does not take it for a full-screen window raised above the rest.
    EXPECT_TRUE(main().isMaximized());
    // availableGeometry leaves out space the desktop reserves, such as panels, so it can be
    // smaller than the full screen.
    EXPECT_EQ(main().geometry(), main().screen()->availableGeometry());
    // The background follows the new size.
    EXPECT_EQ(main().findChild<GradientBackground*>()->geometry(), main().rect());
}

// Thirteen windows should be owned by the main window, should be top-level windows of their own,
// and should start hidden.
TEST_F(MainWindow, OwnsEveryOtherWindowButTheWelcomeScreen)
{
    // Owned windows stay above the main window under a window manager; the welcome screen comes first
    // and ends the program, so it belongs to nobody.
    const QList<QWidget*> owned{forms().form2,  forms().form3,  forms().form4,  forms().form5,  forms().form7,
                                forms().form8,  forms().form9,  forms().form10, forms().form11, forms().form13,
                                forms().form14, forms().form15, forms().form17};
    for (QWidget* window : owned) {
        EXPECT_EQ(window->parentWidget(), &main()) << window->objectName().toStdString();
        EXPECT_TRUE(window->isWindow()) << window->objectName().toStdString();
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    // The welcome screen, form6, has no parent; neither does the main window.
    EXPECT_EQ(forms().form6->parentWidget(), nullptr);
    EXPECT_EQ(main().parentWidget(), nullptr);
    // The windows kept on top stay so.
    EXPECT_TRUE(forms().form3->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(forms().form4->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// childAt returns the topmost child at a point. Probing each control's centre therefore shows
// whether the gradient lies above it. A composite control may answer through one of its child
// widgets, which also counts as a hit.
TEST_F(MainWindow, BackgroundStaysBehindEveryControl)
{
    // The gradient fills the designed window yet must never take a click meant for a button or a box.
    ASSERT_EQ(main().size(), QSize(1024, 768));
    // Besides these four controls, all 18 colour buttons found below are probed.
    QList<QWidget*> controls{main().hodinky, main().Kalendar, main().log, main().chattext};
    const QList<ColorButton*> buttons = main().findChildren<ColorButton*>();
    ASSERT_EQ(buttons.size(), 18);
    controls.append(QList<QWidget*>(buttons.begin(), buttons.end()));
    for (QWidget* control : controls) {
        // The centre is mapped into main-window coordinates because childAt expects them.
        const QPoint centre = control->mapTo(&main(), control->rect().center());
        QWidget* hit = main().childAt(centre);
        EXPECT_TRUE(hit == control || control->isAncestorOf(hit)) << control->objectName().toStdString();
    }
    const auto* background = main().findChild<GradientBackground*>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->geometry(), main().rect());
}

// The reception window's Rezim starts as "SYSTEM" and becomes "FORM1" once it is opened from here.
// The main window moves to the left edge but keeps its height on screen: (100, 40) becomes (0,
// 40).
TEST_F(MainWindow, RecepceOpensReceptionFromMainWindowAndMovesLeft)
{
    EXPECT_EQ(forms().form5->Rezim, QStringLiteral("SYSTEM"));
    main().move(100, 40);
    leftClick(main().RecepceBut);
    EXPECT_EQ(forms().form5->Rezim, QStringLiteral("FORM1"));
    EXPECT_TRUE(forms().form5->isVisible());
    EXPECT_EQ(main().pos(), QPoint(0, 40));
}

// One row per button that only shows a window. The window is an accessor rather than a pointer
// because rows are built before any fixture exists.
struct ShowsCase
{
    const char* button;
    std::function<QWidget*(Forms&)> window;
};

// Names the row in test output.
void PrintTo(const ShowsCase& row, std::ostream* out)
{
    *out << row.button;
}

class MainWindowShows : public ProgramTest, public ::testing::WithParamInterface<ShowsCase>
{
};

// The window must be hidden before the click and visible after it, with no dialog shown along the
// way.
TEST_P(MainWindowShows, ButtonShowsItsWindow)
{
    QWidget* window = GetParam().window(forms());
    ASSERT_FALSE(window->isVisible());
    leftClick(buttonNamed(main(), GetParam().button));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs.record.shown.empty());
}

// The last lambda names each instance after its button, for example
// Rows/MainWindowShows.ButtonShowsItsWindow/TiskBut.
INSTANTIATE_TEST_SUITE_P(Rows, MainWindowShows,
                         ::testing::Values(ShowsCase{"VyberHostaBut", [](Forms& f) { return f.form13; }},
                                           ShowsCase{"RezervaceBut", [](Forms& f) { return f.form7; }},
                                           ShowsCase{"NastaveniBut", [](Forms& f) { return f.form15; }},
                                           ShowsCase{"TiskBut", [](Forms& f) { return f.form17; }},
                                           ShowsCase{"WebCamPokojeBut", [](Forms& f) { return f.form2; }}),
                         [](const auto& info) { return std::string(info.param.button); });

// Companion programs: where each one's file is looked for, and how it is started.
enum class Place { WorkingDirectory, DataDirectory, BarFolder };

// place is where the test creates the program's file; folder is the working folder the shell is
// expected to receive.
struct CompanionCase
{
    const char* name;
    const char* button;
    Place place;
    const char* file;
    const char* parameters;
    Place folder; // WorkingDirectory: no folder given
};

// Names the row in test output.
void PrintTo(const CompanionCase& row, std::ostream* out)
{
    *out << row.name;
}

// Each CompanionCase is paired with a flag for whether its file exists, so four rows give eight
// tests.
class CompanionProgram : public ProgramTest, public ::testing::WithParamInterface<std::tuple<CompanionCase, bool>>
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(bar.isValid());
        // The settings' bar path points at a fresh temporary folder, so Place::BarFolder resolves
        // to a directory each test owns.
        forms().form15->barcesta->setText(bar.path());
    }
    // Maps a Place to a folder path. WorkingDirectory gives an empty string, which is the folder
    // expected for programs started with no folder given.
    QString folderOf(Place place) const
    {
        switch (place) {
        case Place::WorkingDirectory:
            return {};
        case Place::DataDirectory:
            return dataDirectory();
        case Place::BarFolder:
            return bar.path();
        }
        // Still returns a value if place holds something outside the enum.
        return {};
    }
    QTemporaryDir bar;
};

// When the file is present, the program starts once with the expected file, parameters and folder,
// and no dialog appears. When it is missing, nothing starts and a single plain box reports the
// missing module.
TEST_P(CompanionProgram, StartsWhenPresentOtherwiseReportsMissingModule)
{
    const auto& [c, present] = GetParam();
    const QString file = QString::fromUtf8(c.file);
    // A WorkingDirectory file is created relative to the process's current directory at the time
    // the test runs.
    if (present)
        createFile(c.place == Place::WorkingDirectory ? QDir::current().filePath(file)
                                                      : QDir(folderOf(c.place)).filePath(file));
    main().show();

    leftClick(buttonNamed(main(), c.button));

    if (present) {
        ASSERT_EQ(shell.started.size(), 1u);
        EXPECT_EQ(shell.started[0].file, file);
        EXPECT_EQ(shell.started[0].parameters, QString::fromUtf8(c.parameters));
        EXPECT_EQ(shell.started[0].folder, folderOf(c.folder));
        EXPECT_TRUE(dialogs.record.shown.empty());
    } else {
        EXPECT_TRUE(shell.started.empty());
        EXPECT_EQ(dialogs.record.texts(), QStringList{kNeniFunkce});
        EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Plain);
    }
    // Only a started bar program sends our windows to the task bar.
    EXPECT_EQ(main().isMinimized(), present && c.place == Place::BarFolder);
}

// Combine crosses the four programs with present/missing, giving names such as CleaningMissing or
// BarPresent.
INSTANTIATE_TEST_SUITE_P(
    Rows, CompanionProgram,
    ::testing::Combine(::testing::Values(CompanionCase{"Cleaning", "UklidBut", Place::WorkingDirectory, "vorlen.exe",
                                                       "", Place::WorkingDirectory},
                                         CompanionCase{"Maintenance", "UdrzbaBut", Place::WorkingDirectory,
                                                       "tamsik.exe", "", Place::WorkingDirectory},
                                         CompanionCase{"Update", "AktualizaceBut", Place::DataDirectory, "pelmor.exe",
                                                       "", Place::DataDirectory},
                                         CompanionCase{"Bar", "BarBut", Place::BarFolder, "drusko.exe", "HOTEL",
                                                       Place::BarFolder}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Present" : "Missing");
    });

// The cleaning program is looked for in the current directory at click time, so a copy in the data
// directory does not count once the current directory has moved. The update program is looked for
// in the data directory captured at creation, so moving the current directory does not affect it.
TEST_F(MainWindow, CleaningLooksInTheWorkingDirectoryEvenAfterItMovedAway)
{
    // vorlen.exe and pelmor.exe both lie in the data directory; a file dialog then moved the
    // working directory elsewhere.
    createFile(dataDirectory() + QStringLiteral("vorlen.exe"));
    createFile(dataDirectory() + QStringLiteral("pelmor.exe"));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // The current directory is changed for the whole process.
    QDir::setCurrent(elsewhere.path());

    leftClick(main().UklidBut);
    EXPECT_EQ(dialogs.record.texts(), QStringList{kNeniFunkce});
    EXPECT_TRUE(shell.started.empty());

    // The update program is looked for in the data directory captured at creation.
    leftClick(main().AktualizaceBut);
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].folder, dataDirectory());
}

// One row per web action: the button, and the settings field whose address it requests.
struct WebActionCase
{
    const char* button;
    std::function<QLineEdit*(TForm15&)> field;
};

// Names the row in test output.
void PrintTo(const WebActionCase& row, std::ostream* out)
{
    *out << row.button;
}

class WebAction : public ProgramTest, public ::testing::WithParamInterface<WebActionCase>
{
};

// The field's address is navigated to and a plain confirmation is shown; afterwards the view
// returns to the explanatory page. whileOpen runs while the box is up, so it records the
// navigations at that exact moment.
TEST_P(WebAction, NavigatesConfirmsThenReloadsSettings)
{
    const QString address = QStringLiteral("http://127.0.0.1:8080/order.php?service=1&hotel=Lodgera");
    GetParam().field(*forms().form15)->setText(address);
    QStringList seenWhileOpen;
    // Captured by reference; seenWhileOpen lives until the end of the test, after the click has
    // returned.
    dialogs.whileOpen = [&] { seenWhileOpen = chat().navigations; };

    leftClick(buttonNamed(main(), GetParam().button));

    EXPECT_EQ(dialogs.record.texts(), QStringList{kAkceprovedena});
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Plain);
    // The answer to the request is on view while the box is open; afterwards the load points the
    // view back at the explanatory page.
    EXPECT_EQ(seenWhileOpen, QStringList({webChatExplanationPage(), address}));
    EXPECT_EQ(chat().navigations, QStringList({webChatExplanationPage(), address, webChatExplanationPage()}));
}

INSTANTIATE_TEST_SUITE_P(Rows, WebAction,
                         ::testing::Values(WebActionCase{"TaxiBut", [](TForm15& s) { return s.taxiurl; }},
                                           WebActionCase{"KuryrBut", [](TForm15& s) { return s.kuryrurl; }}),
                         [](const auto& info) { return std::string(info.param.button); });

// fillCard puts stale values into every text field, the note and the guest number (7).
// expectEmptied checks that a new guest clears them all, resets the number to 0 and points the
// photo at nofoto.jpg in the data directory.
class NewGuest : public ProgramTest
{
protected:
    void fillCard()
    {
        TForm3& card = *forms().form3;
        for (QLineEdit* field : {card.titul, card.jmeno, card.jmeno2, card.prijmeni, card.telefon, card.mobil,
                                 card.email, card.dokladcislo, card.dokladtyp})
            field->setText(QStringLiteral("stará hodnota"));
        card.poznamka->setPlainText(QStringLiteral("řádek 1\nřádek 2"));
        card.CisloHosta = 7;
    }
    void expectEmptied()
    {
        TForm3& card = *forms().form3;
        for (QLineEdit* field : {card.titul, card.jmeno, card.jmeno2, card.prijmeni, card.telefon, card.mobil,
                                 card.email, card.dokladcislo, card.dokladtyp})
            EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
        EXPECT_TRUE(card.poznamka->toPlainText().isEmpty());
        EXPECT_EQ(card.CisloHosta, 0);
        EXPECT_EQ(card.FotoPath->FileName(), dataDirectory() + QStringLiteral("nofoto.jpg"));
    }
};

// With the placeholder photo copied into the data directory, the emptied card opens with that
// photo loaded.
TEST_F(NewGuest, EmptiesTheCardAndShowsItWithThePlaceholderPhoto)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(LODGERA_SOURCE_DIR "/demo/nofoto.jpg"),
                            dataDirectory() + QStringLiteral("nofoto.jpg")));
    fillCard();
    leftClick(main().NovyHostBut);
    expectEmptied();
    EXPECT_FALSE(forms().form3->foto->pixmap().isNull());
    EXPECT_TRUE(forms().form3->isVisible());
    EXPECT_TRUE(dialogs.record.shown.empty());
}

// Without the placeholder, the card is still emptied but stays closed, and a single error box
// names the photo's full path.
TEST_F(NewGuest, MissingPlaceholderReportsTheFileAndKeepsTheCardClosed)
{
    fillCard();
    leftClick(main().NovyHostBut);
    expectEmptied();
    EXPECT_FALSE(forms().form3->isVisible());
    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Error);
    EXPECT_TRUE(dialogs.record.shown[0].text.contains(dataDirectory() + QStringLiteral("nofoto.jpg")));
}

// The state panel drops its first line whenever it would hold 100 lines.
struct LogCase
{
    // fill pushes the line count after each change it makes; first and last are the expected first
    // and last kept lines.
    const char* name;
    std::function<void(QPlainTextEdit&, std::vector<int>& linesAfterEachChange)> fill;
    const char* first;
    const char* last;
};

// Names the row in test output.
void PrintTo(const LogCase& row, std::ostream* out)
{
    *out << row.name;
}

class StatePanel : public ProgramTest, public ::testing::WithParamInterface<LogCase>
{
};

// Counts lines; a trailing line break starts no new line. For example, "a\nb\n" splits into three
// parts, minus one gives 2, and empty text gives 0.
int lines(const QPlainTextEdit& log)
{
    const QString text = log.toPlainText();
    return text.isEmpty() ? 0 : int(text.split(u'\n').size()) - (text.endsWith(u'\n') ? 1 : 0);
}

TEST_P(StatePanel, NeverHoldsAHundredLines)
{
    std::vector<int> counts;
    GetParam().fill(*main().log, counts);
    for (int count : counts)
        EXPECT_LE(count, 99);
    const QPlainTextEdit& log = *main().log;
    EXPECT_EQ(lines(log), 99);
    EXPECT_EQ(log.document()->firstBlock().text(), QString::fromUtf8(GetParam().first));
    EXPECT_EQ(log.toPlainText().trimmed().split(u'\n').last(), QString::fromUtf8(GetParam().last));
}

// Builds lines "řádek 1" up to "řádek n", starting at 1, so a line's number equals its position.
QStringList numbered(int n)
{
    QStringList all;
    for (int i = 1; i <= n; ++i)
        all << QStringLiteral("řádek %1").arg(i);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Rows, StatePanel,
                         ::testing::Values(LogCase{"OneLineAtATime",
                                                   [](QPlainTextEdit& log, std::vector<int>& counts) {
                                                       // The count is recorded after every single append,
                                                       // so the limit is checked at each step and not just
                                                       // at the end.
                                                       for (const QString& line : numbered(150)) {
                                                           log.appendPlainText(line);
                                                           counts.push_back(lines(log));
                                                       }
                                                   },
                                                   "řádek 52", "řádek 150"},
                                           LogCase{"ManyLinesAtOnce",
                                                   [](QPlainTextEdit& log, std::vector<int>& counts) {
                                                       log.setPlainText(numbered(250).join(u'\n'));
                                                       counts.push_back(lines(log));
                                                   },
                                                   "řádek 152", "řádek 250"},
                                           // A final line break starts no further line: 99 lines of text are kept.
                                           LogCase{"FinalLineBreak",
                                                   [](QPlainTextEdit& log, std::vector<int>& counts) {
                                                       log.setPlainText(numbered(120).join(u'\n') + u'\n');
                                                       counts.push_back(lines(log));
                                                   },
                                                   "řádek 22", "řádek 120"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, StatePanelKeepsNinetyNineLinesUntouched)
{
    main().log->setPlainText(numbered(99).join(u'\n'));
    EXPECT_EQ(lines(*main().log), 99);
    EXPECT_EQ(main().log->document()->firstBlock().text(), QStringLiteral("řádek 1"));
}

} // namespace
