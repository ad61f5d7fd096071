// The room board end to end: the reception plan and the room window, driven through the program's
// windows on real files in a temporary data directory, with a fixed clock and recorded dialogs.
#include "tests/support/program_fixture.h"

#include "reservations/create_reservation_window.h"
#include "rooms/reception_clock.h"
#include "rooms/reception_window.h"
#include "rooms/room_window.h"
#include "settings/settings_window.h"
#include "store/ini_file.h"
#include "widgets/color_button.h"
#include "widgets/control_builders.h"
#include "widgets/led_button.h"
#include "widgets/led_meter.h"
#include "widgets/qt_color.h"
#include "widgets/screw_panel.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

namespace {

using Rooms::RoomStatus;

// The day the fixture's clock gives as now. day() turns it into the section name Rooms_5.3.2026,
// which is the section the tests write by hand.
const QDate kToday(2026, 3, 5);
// Seven days after kToday, so its section is Rooms_12.3.2026. Tests use it to tell day values
// apart from DefaultsRooms values.
const QDate kNextWeek(2026, 3, 12);
// The expected tile and panel colours. Silver means no status, lime FREE, red FULL (and the
// Odstavit button), green a guest present, grey OUTOFORDER as loaded, light blue CLEAN, light
// orange SERVICE and blue RESERVED.
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kLightBlue(0x9F, 0xCF, 0xFF);
const QColor kLightOrange(0xFF, 0xCE, 0x9D);
const QColor kBlue(0x00, 0x00, 0xFF);

// Counts the paint events of the widgets it watches.
class PaintCounter final : public QObject
{
public:
    // Records the object name of each watched widget that gets a Paint event. It returns false so
    // the event still reaches the widget and painting goes on as normal.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.insert(watched->objectName());
        return false;
    }
    // A set, so a tile painted several times counts once. Tests compare it with tile object names
    // such as p1 and p2.
    QSet<QString> painted;
};

// The program on a temporary data directory, "now" on 5.3.2026, with the plan and room windows at hand.
class RoomBoard : public ProgramTest
{
protected:
    // If makeDataDirectoryUnwritable moved the directory aside and the test stopped before
    // restoreDataDirectory, for example on a failed ASSERT, this removes the plain file and moves
    // the directory back under its own path.
    ~RoomBoard() override
    {
        if (!movedDir.isEmpty()) {
            QFile::remove(data.path());
            QDir().rename(movedDir, data.path());
        }
    }

    // Both windows come from the fixture's forms(), so every call reaches the same instance. State
    // left by one step, such as the room window's panel or its default tick, carries into the
    // next.
    TForm5& plan() { return *forms().form5; }
    TForm4& room() { return *forms().form4; }

    // The rooms file inside the temporary data directory. It does not exist until something writes
    // it.
    QString roomsPath() const { return dataFile(Rooms::RoomStateFile::kFileName); }
    // Writes the text in Windows-1250, as the data files are stored.
    void writeFile(const QString& name, const QByteArray& utf8)
    {
        // Truncate makes each call replace the whole file. An ASSERT failing here only returns
        // from this helper, not from the calling test.
        QFile f(dataFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringEncoder cp1250("windows-1250");
        f.write(cp1250.encode(QString::fromUtf8(utf8)));
    }
    void writeRooms(const QByteArray& content) { writeFile(Rooms::RoomStateFile::kFileName, content); }
    // Reads through the program's own INI class. A missing key yields "<absent>", which tells "not
    // written" apart from an empty value.
    QString stored(const QString& section, const QString& key) const
    {
        return TIniFile(roomsPath()).ReadString(section, key, QStringLiteral("<absent>"));
    }
    // Builds the section name without leading zeros. For example, 12 March 2026 gives
    // Rooms_12.3.2026.
    static QString day(const QDate& d) { return QStringLiteral("Rooms_") + d.toString(QStringLiteral("d.M.yyyy")); }

    // Shows the plan as from the main window and makes it the active window.
    void openPlan()
    {
        // The mode must be set before show(). In kRezimForm1 the show handler resets the date to
        // today, while kRezimRezervace keeps the chosen date.
        plan().Rezim = TForm5::kRezimForm1;
        plan().show();
        activate(&plan());
    }
    // Calls both the widget and the application, then processes events, so isActiveWindow() is up
    // to date before the next assertion. Timer1Timer reloads only while the plan is active.
    static void activate(QWidget* w)
    {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }
    // A tile click on the plan opens the room window for that room.
    void openRoom(int n)
    {
        // Hiding first makes the tile click show the room window anew, so it loads the values of
        // the clicked room for the plan's current date.
        room().hide();
        plan().pClick(n);
    }
    // A tile's colour as the plan paints it.
    QColor tileColor(int n) { return toQColor(plan().tile(n)->color()); }
    // Adds up the counter label of every status word. With all 315 rooms counted once the sum is
    // 315. A room whose status is not a known word is counted nowhere and lowers the sum.
    int counterSum()
    {
        int sum = 0;
        for (const auto& w : Rooms::statusWords())
            sum += plan().counter(w.status)->text().toInt();
        return sum;
    }

    // Makes the data directory refuse every write: read-only, or, for a user that rights do not
    // stop, a plain file in its place.
    void makeDataDirectoryUnwritable()
    {
        // First attempt: drop the owner's write permission. The probe below checks whether that
        // actually stops writes for this user.
        QFile::setPermissions(data.path(), QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(dataFile(QStringLiteral("probe")));
        // The probe cannot be created, so the permissions hold and the directory stays in place.
        if (!probe.open(QIODevice::WriteOnly))
            return;
        // The permissions did not stop the write, so the probe is removed and write permission is
        // given back before the directory is moved aside.
        probe.close();
        probe.remove();
        QFile::setPermissions(data.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Set before the rename so the destructor and restoreDataDirectory know a move took place.
        movedDir = data.path() + QStringLiteral(".moved");
        ASSERT_TRUE(QDir().rename(data.path(), movedDir));
        // A plain file now sits at the directory's path, so opening any data file beneath it
        // fails.
        QFile plain(data.path());
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    // Undoes whichever of the two ways makeDataDirectoryUnwritable used: it restores the
    // permissions, or it removes the plain file and moves the directory back.
    void restoreDataDirectory()
    {
        if (movedDir.isEmpty()) {
            QFile::setPermissions(data.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return;
        }
        QFile::remove(data.path());
        ASSERT_TRUE(QDir().rename(movedDir, data.path()));
        movedDir.clear();
    }

    // Empty unless the data directory was moved aside. It holds the path the directory was moved
    // to.
    QString movedDir;
};

// --- reception plan -------------------------------------------------------------------------

TEST_F(RoomBoard, EmptyDataDirectoryShowsTheDefaultPlan)
{
    // With no data files, every tile shows "--" in silver and all 315 rooms fall under the
    // no-status counter. Showing the plan writes no rooms file and raises no dialog.
    openPlan();
    EXPECT_EQ(plan().Datum->date(), kToday);
    // The plan takes the full 1024 by 768 area at the origin.
    EXPECT_EQ(plan().geometry(), QRect(0, 0, 1024, 768));
    for (int n = 1; n <= Rooms::kRoomCount; ++n) {
        ASSERT_EQ(plan().tile(n)->caption(), QStringLiteral("--")) << n;
        ASSERT_EQ(tileColor(n), kSilver) << n;
    }
    EXPECT_EQ(plan().nic_label->text(), QStringLiteral("315"));
    EXPECT_EQ(counterSum(), 315);
    EXPECT_EQ(plan().Floor[0]->text(), QStringLiteral("Floor 0.:"));
    EXPECT_EQ(plan().Floor[14]->text(), QStringLiteral("Floor 14.:"));
    EXPECT_FALSE(QFile::exists(roomsPath()));
    EXPECT_TRUE(dialogs.record.shown.empty());
}

TEST_F(RoomBoard, PlanShowsEffectiveNamesAndStatusesWithCounts)
{
    // Only floors 0 and 14 get names from hotel.ini. Floor 1 keeps the generated "Floor 1.:".
    writeFile(QStringLiteral("hotel.ini"), "[Floors]\r\nFloor0Name=Přízemí\r\nFloor14Name=Půda\r\n");
    // Day values override defaults key by key: room 1's FREE over OUTOFORDER, and room 2's empty
    // name over "102". Room 7's FULL belongs to 6.3 only. The 5.3 section sets no status for room
    // 2, so its FREE comes from the defaults.
    writeRooms("[DefaultsRooms]\r\nRoom1Name=101\r\nRoom1Status=OUTOFORDER\r\nRoom2Name=102\r\nRoom2Status=FREE\r\n"
               "Room3Status=CLEAN\r\nRoom4Status=SERVICE\r\nRoom5Status=RESERVED\r\n"
               "[Rooms_5.3.2026]\r\nRoom1Status=FREE\r\nRoom2Name=\r\nRoom6Status=FULL\r\n"
               "[Rooms_6.3.2026]\r\nRoom7Status=FULL\r\n");
    openPlan();

    EXPECT_EQ(plan().Floor[0]->text(), QStringLiteral("Přízemí"));
    EXPECT_EQ(plan().Floor[1]->text(), QStringLiteral("Floor 1.:"));
    EXPECT_EQ(plan().Floor[14]->text(), QStringLiteral("Půda"));

    EXPECT_EQ(plan().tile(1)->caption(), QStringLiteral("101"));
    EXPECT_EQ(plan().tile(2)->caption(), QString()); // an empty name on the day overrides the default
    EXPECT_EQ(tileColor(1), kLime);                  // the day's FREE over the default OUTOFORDER
    EXPECT_EQ(tileColor(2), kLime);
    EXPECT_EQ(tileColor(3), kLightBlue);
    EXPECT_EQ(tileColor(4), kLightOrange);
    EXPECT_EQ(tileColor(5), kBlue);
    EXPECT_EQ(tileColor(6), kRed);
    EXPECT_EQ(tileColor(7), kSilver); // FULL on another day only

    // Counts on 5.3: FREE rooms 1 and 2 give 2, and FULL, CLEAN, SERVICE and RESERVED get one room
    // each. OUTOFORDER is 0 because the day's FREE overrides it. The other 315 - 6 = 309 rooms
    // have no status.
    EXPECT_EQ(plan().volno_label->text(), QStringLiteral("2"));
    EXPECT_EQ(plan().plno_label->text(), QStringLiteral("1"));
    EXPECT_EQ(plan().uklid_label->text(), QStringLiteral("1"));
    EXPECT_EQ(plan().oprava_label->text(), QStringLiteral("1"));
    EXPECT_EQ(plan().rezervace_label->text(), QStringLiteral("1"));
    EXPECT_EQ(plan().mimo_label->text(), QStringLiteral("0"));
    EXPECT_EQ(plan().nic_label->text(), QStringLiteral("309"));

    // Another day: room 1 is out of order again, room 7 full; the plan follows on "Načíst".
    plan().Datum->setDate(QDate(2026, 3, 6));
    // The reload runs on the Načíst button, reading the date now in the date box.
    plan().NacistBut->click();
    // On 6.3 there is no day value for room 1, so the default OUTOFORDER shows again as grey and
    // counts under mimo. Room 2's name falls back to the default 102.
    EXPECT_EQ(tileColor(1), kGrey);
    EXPECT_EQ(plan().tile(2)->caption(), QStringLiteral("102"));
    EXPECT_EQ(tileColor(7), kRed);
    EXPECT_EQ(plan().mimo_label->text(), QStringLiteral("1"));
}

TEST_F(RoomBoard, UnrecognisedStatusKeepsTheTileColourAndCountsNowhere)
{
    writeRooms("[Rooms_5.3.2026]\r\nRoom8Status=FULL\r\nRoom9Status=FREE\r\n");
    openPlan();
    ASSERT_EQ(tileColor(8), kRed);

    // A cancelled reservation leaves "--"; a hand-edited file may hold "free".
    writeRooms("[Rooms_5.3.2026]\r\nRoom8Status=--\r\nRoom9Status=free\r\nRoom10Status=\r\n");
    plan().NacistStav();
    EXPECT_EQ(tileColor(8), kRed);
    EXPECT_EQ(tileColor(9), kLime);
    EXPECT_EQ(tileColor(10), kSilver);
    EXPECT_EQ(plan().plno_label->text(), QStringLiteral("0"));
    EXPECT_EQ(plan().volno_label->text(), QStringLiteral("0"));
    EXPECT_EQ(plan().nic_label->text(), QStringLiteral("312"));
    EXPECT_EQ(counterSum(), 315 - 3);
}

TEST_F(RoomBoard, TimerReloadsOnlyWhileThePlanIsTheActiveWindow)
{
    // Timer1Timer is called directly instead of waiting for the timer.
    openPlan();
    ASSERT_TRUE(plan().isActiveWindow());
    writeRooms("[DefaultsRooms]\r\nRoom5Status=FULL\r\n");
    plan().Timer1Timer();
    EXPECT_EQ(tileColor(5), kRed);

    // The room window over the plan takes the activation; the plan stops following the file.
    openRoom(1);
    // With the room window active, the tick leaves the tiles as they were even though the file
    // changed.
    activate(&room());
    ASSERT_FALSE(plan().isActiveWindow());
    writeRooms("[DefaultsRooms]\r\nRoom5Status=FREE\r\n");
    plan().Timer1Timer();
    EXPECT_EQ(tileColor(5), kRed);

    // Back in front, the next tick shows the change.
    room().hide();
    activate(&plan());
    plan().Timer1Timer();
    EXPECT_EQ(tileColor(5), kLime);
    // A tick reloads the file but keeps the date shown, which here is still kToday.
    EXPECT_EQ(plan().Datum->date(), kToday); // ticks never move the day
}

TEST_F(RoomBoard, ChangeByAnotherProgramShowsAtTheNextTick)
{
    writeRooms("[DefaultsRooms]\r\nRoom12Name=Apartmá\r\n");
    openPlan();
    ASSERT_EQ(plan().tile(12)->caption(), QStringLiteral("Apartmá"));

    // A separate shell process writes Rooms.dat in the data directory with CRLF line ends. The
    // next tick must show a file written outside this process.
    QProcess writer;
    writer.setWorkingDirectory(data.path());
    writer.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("printf '[DefaultsRooms]\\r\\nRoom12Name=A12\\r\\n[Rooms_5.3.2026]\\r\\n"
                                              "Room12Status=SERVICE\\r\\n' > Rooms.dat")});
    // Waits at most ten seconds for the writer.
    ASSERT_TRUE(writer.waitForFinished(10000));
    ASSERT_EQ(writer.exitCode(), 0);

    plan().Timer1Timer();
    EXPECT_EQ(plan().tile(12)->caption(), QStringLiteral("A12"));
    EXPECT_EQ(tileColor(12), kLightOrange);
}

TEST_F(RoomBoard, ShowingResetsTheDayExceptWhenPickingForAReservation)
{
    openPlan();
    plan().Datum->setDate(kNextWeek);
    // OK hides the plan. Reopened in kRezimForm1, the plan is back on today rather than next week.
    leftClick(plan().OKBut);
    EXPECT_FALSE(plan().isVisible());
    openPlan();
    EXPECT_EQ(plan().Datum->date(), kToday);

    plan().hide();
    // In reservation mode the date set before show() survives the show handler.
    plan().Rezim = TForm5::kRezimRezervace;
    plan().Datum->setDate(kNextWeek);
    plan().show();
    EXPECT_EQ(plan().Datum->date(), kNextWeek);

    // Dokovat moves the plan to x = 1280 on the top edge.
    leftClick(plan().DokovatBut);
    EXPECT_EQ(plan().pos(), QPoint(1280, 0));
}

TEST_F(RoomBoard, ClockShowsEveryDigitWholeInsideABlackBorder)
{
    openPlan();
    auto* clock = plan().hodinky;
    // "88:88:88" lights every segment of all six digits, so both the border test and the segment
    // test cover every digit.
    clock->setValue(QStringLiteral("88:88:88"));
    const QImage image = clock->grab().toImage();
    // A 161 by 52 grab. The checks below expect two black rows and columns on every side.
    ASSERT_EQ(image.size(), QSize(161, 52));
    const QRgb black = qRgb(0, 0, 0);
    // No segment reaches the clock's edge: the outermost rows and columns are black ...
    for (int x = 0; x < image.width(); ++x)
        for (int y : {0, 1, image.height() - 2, image.height() - 1})
            ASSERT_EQ(image.pixel(x, y), black) << x << "," << y;
    for (int y = 0; y < image.height(); ++y)
        for (int x : {0, 1, image.width() - 2, image.width() - 1})
            ASSERT_EQ(image.pixel(x, y), black) << x << "," << y;
    // ... while the top and bottom segments of the eights are drawn near them.
    const auto litInRow = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != black)
                return true;
        return false;
    };
    // The display's geometry is in the clock's own coordinates, which match the grabbed image. The
    // rows one pixel inside its top and bottom must hold lit segment pixels.
    const QRect display = clock->display()->geometry();
    EXPECT_TRUE(litInRow(display.top() + 1));
    EXPECT_TRUE(litInRow(display.bottom() - 1));
}

TEST_F(RoomBoard, FloorLabelClickOpensTheSettingsWindow)
{
    openPlan();
    ASSERT_FALSE(forms().form15->isVisible());
    // A click on any floor label, here floor 3, opens form15, the settings window.
    leftClick(plan().Floor[3]);
    EXPECT_TRUE(forms().form15->isVisible());
}

TEST_F(RoomBoard, ReloadRepaintsOnlyTilesThatChanged)
{
    writeRooms("[DefaultsRooms]\r\nRoom1Name=A\r\nRoom1Status=FREE\r\nRoom2Status=FULL\r\n");
    openPlan();
    // Lets the first show's paints finish before the filter is installed, so only paints from the
    // reloads below are recorded.
    QCoreApplication::processEvents();

    PaintCounter counter;
    for (int n = 1; n <= Rooms::kRoomCount; ++n)
        plan().tile(n)->installEventFilter(&counter);

    // Reloading an unchanged file must trigger no tile repaint at all.
    plan().NacistStav();
    QCoreApplication::processEvents();
    EXPECT_TRUE(counter.painted.isEmpty()) << counter.painted.values().join(QLatin1Char(' ')).toStdString();

    // Room 1 changes only its name, A to B. Room 2 changes only its status, FULL to CLEAN. Each
    // kind of change must repaint its own tile and no other.
    writeRooms("[DefaultsRooms]\r\nRoom1Name=B\r\nRoom1Status=FREE\r\nRoom2Status=CLEAN\r\n");
    plan().NacistStav();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.painted, (QSet<QString>{QStringLiteral("p1"), QStringLiteral("p2")}));
}

TEST_F(RoomBoard, TileClickOpensTheRoomWindowForThatRoom)
{
    writeRooms("[DefaultsRooms]\r\nRoom200Name=Salonek\r\n[Rooms_5.3.2026]\r\nRoom200Status=FULL\r\n");
    openPlan();
    leftClick(plan().tile(200));
    ASSERT_TRUE(room().isVisible());
    EXPECT_EQ(room().CisloPokoje, 200);
    // The room window takes the tile's caption as the room name and shows the FULL message, with
    // the panel colour matching the tile's red.
    EXPECT_EQ(room().JmenoPokoje->text(), plan().tile(200)->caption());
    EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj je obsazen"));
    EXPECT_EQ(room().statusColor(), tileColor(200));
}

TEST_F(RoomBoard, FailingShowHandlerEndsInTheErrorBoxAndThePlanStillShows)
{
    // Makes the clock throw inside the show handler. The plan must still become visible, and
    // exactly one error box must carry the exception's text.
    forms().now = []() -> QDateTime { throw std::runtime_error("Hodiny nejdou."); };
    plan().show();
    EXPECT_TRUE(plan().isVisible());
    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Error);
    EXPECT_EQ(dialogs.record.shown[0].text, QStringLiteral("Hodiny nejdou."));
}

TEST_F(RoomBoard, PlanAndRoomWindowAreVisibleToAssistiveTechnology)
{
    writeRooms("[DefaultsRooms]\r\nRoom200Name=Salonek\r\n");
    openPlan();
    // A tile's accessible name is its caption, a comma, and the status its colour shows.
    // "neexistuje" stands for a room with no status.
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(plan().tile(200));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->role(), QAccessible::Button);
    EXPECT_EQ(tile->text(QAccessible::Name), QStringLiteral("Salonek, neexistuje"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(plan().OKBut)->text(QAccessible::Name), QStringLiteral("OK"));

    // A tile pressed by assistive technology opens its room like a click.
    tile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(room().isVisible());
    EXPECT_EQ(room().CisloPokoje, 200);
    // The lock control is named but disabled. The temperature meter is exposed as a progress bar
    // with value 10.
    QAccessibleInterface* lock = QAccessible::queryAccessibleInterface(room().zamek);
    EXPECT_EQ(lock->text(QAccessible::Name), QStringLiteral("Zámek pokoje"));
    EXPECT_TRUE(lock->state().disabled);
    QAccessibleInterface* temperature = QAccessible::queryAccessibleInterface(room().LEDMeter1);
    EXPECT_EQ(temperature->role(), QAccessible::ProgressBar);
    EXPECT_EQ(temperature->text(QAccessible::Value), QStringLiteral("10"));
}

// --- the plan by keyboard -------------------------------------------------------------------

struct PlanKeyStep
{
    // The key sent to the tile that has the focus.
    Qt::Key key;
    // One step of the walk through the tiles.
    int room; // the room whose tile has the focus afterwards
};

TEST_F(RoomBoard, ArrowKeysMoveBetweenTilesByFloorAndPositionNotTheDate)
{
    openPlan();
    plan().tile(1)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(plan().tile(1)->hasFocus());
    const QDate shown = plan().Datum->date();
    // Room 1 is bottom left, room 22 above it; the edges of the plan hold the focus.
    const PlanKeyStep steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Up, 23},  {Qt::Key_Left, 22},
                                 {Qt::Key_Left, 22}, {Qt::Key_Down, 1}, {Qt::Key_Down, 1},
                                 {Qt::Key_Left, 1},  {Qt::Key_Up, 22},  {Qt::Key_Right, 23}};
    for (const PlanKeyStep& step : steps) {
        pressKey(QApplication::focusWidget(), step.key);
        ASSERT_EQ(QApplication::focusWidget(), plan().tile(step.room)) << "key " << step.key << " to " << step.room;
    }
    plan().tile(21)->setFocus(Qt::TabFocusReason);
    // Room 21 is the right end of floor 0 and room 315 the top right corner, so Right and Up keep
    // the focus there.
    pressKey(plan().tile(21), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), plan().tile(21));
    plan().tile(315)->setFocus(Qt::TabFocusReason);
    pressKey(plan().tile(315), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), plan().tile(315));
    // The arrow keys moved focus between tiles and left the date as it was.
    EXPECT_EQ(plan().Datum->date(), shown);
}

TEST_F(RoomBoard, TabLeavesTheTilesForTheDateBoxAndComesBackAfterTheButtonsAndFloorNames)
{
    openPlan();
    plan().tile(40)->setFocus(Qt::TabFocusReason);
    pressKey(plan().tile(40), Qt::Key_Tab);
    // Tab from any tile, here tile 40, goes to the date box rather than to the next tile.
    EXPECT_TRUE(plan().Datum->hasFocus());
    // Tab steps through the date's day, month and year, then on to the buttons.
    for (int i = 0; i < 3 && plan().Datum->hasFocus(); ++i)
        pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), plan().NacistBut);
    pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), plan().OKBut);
    pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), plan().DokovatBut);
    pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), plan().Floor[0]);
    plan().Floor[14]->setFocus(Qt::TabFocusReason);
    // Tab from the last floor label wraps to tile 1. Backtab from tile 1 returns to the last floor
    // label.
    pressKey(plan().Floor[14], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), plan().tile(1));
    pressKey(plan().tile(1), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), plan().Floor[14]);
}

TEST_F(RoomBoard, EnterOnATileOpensItsRoomAndEscapeLeavesThePlan)
{
    writeRooms("[DefaultsRooms]\r\nRoom23Name=201\r\nRoom23Status=CLEAN\r\n");
    openPlan();
    plan().tile(23)->setFocus(Qt::TabFocusReason);
    // Return on a focused tile opens the room window for that tile's room. Escape on a tile hides
    // the plan.
    pressKey(plan().tile(23), Qt::Key_Return);
    ASSERT_TRUE(room().isVisible());
    EXPECT_EQ(room().CisloPokoje, 23);
    room().hide();
    activate(&plan());
    plan().tile(23)->setFocus(Qt::TabFocusReason);
    pressKey(plan().tile(23), Qt::Key_Escape);
    EXPECT_FALSE(plan().isVisible());
}

TEST_F(RoomBoard, TilesAreNamedByRoomAndTheStatusTheirColourShows)
{
    writeRooms("[DefaultsRooms]\r\nRoom1Name=101\r\nRoom1Status=FREE\r\nRoom2Name=102\r\nRoom2Status=FULL\r\n"
               "Room3Name=103\r\nRoom3Status=OUTOFORDER\r\nRoom4Name=104\r\nRoom4Status=free\r\n");
    openPlan();
    auto name = [this](int n) {
        return QAccessible::queryAccessibleInterface(plan().tile(n))->text(QAccessible::Name);
    };
    // Each known word maps to one status phrase: FREE to volno, FULL to obsazeno, OUTOFORDER to
    // mimo provoz. Room 5 is not in the file and reads as "--, neexistuje".
    EXPECT_EQ(name(1), QStringLiteral("101, volno"));
    EXPECT_EQ(name(2), QStringLiteral("102, obsazeno"));
    EXPECT_EQ(name(3), QStringLiteral("103, mimo provoz"));
    EXPECT_EQ(name(5), QStringLiteral("--, neexistuje"));
    // An unrecognised status keeps the colour, and the name says no status it does not show.
    EXPECT_EQ(name(4), QStringLiteral("104"));

    // After a reload the accessible name follows the new status.
    writeRooms("[DefaultsRooms]\r\nRoom1Name=101\r\nRoom1Status=FULL\r\n");
    plan().NacistStav();
    EXPECT_EQ(name(1), QStringLiteral("101, obsazeno"));
}

// --- room window ----------------------------------------------------------------------------

TEST_F(RoomBoard, RoomWithoutValuesShowsTheDefaults)
{
    openPlan();
    openRoom(17);
    EXPECT_EQ(room().JmenoPokoje->text(), QStringLiteral("--"));
    EXPECT_EQ(room().VelikostPokoje->text(), QStringLiteral("--"));
    // With no stored values the texts show "--", the price STANDARD, the guest as absent in red
    // and no client. Merely opening the room writes no file.
    EXPECT_EQ(room().Poznamka->toPlainText(), QStringLiteral("--"));
    EXPECT_EQ(room().CenaPokoje->currentText(), QStringLiteral("STANDARD"));
    EXPECT_EQ(room().HostJe->text(), QStringLiteral("Host není v pokoji"));
    EXPECT_EQ(toQColor(Build::textColor(room().HostJe)), kRed);
    // Drawn in a darker red that reads on the window.
    EXPECT_GE(contrastRatio(fromQColor(room().HostJe->palette().color(QPalette::WindowText)),
                            Build::backgroundBehind(room().HostJe)),
              kReadableContrast);
    EXPECT_EQ(room().navsteva->text(), QStringLiteral("Žádný klient"));
    EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj neexistuje"));
    EXPECT_EQ(room().statusColor(), kSilver);
    EXPECT_FALSE(room().default_->isChecked());
    EXPECT_FALSE(QFile::exists(roomsPath()));
}

TEST_F(RoomBoard, RoomShowsItsValuesForThePlansDay)
{
    // On 12.3 the day section overrides the name (to empty), the comment, the client and the
    // status. Its Room5Size is never read, so the size comes only from the defaults.
    writeRooms("[DefaultsRooms]\r\nRoom5Name=Modrý\r\nRoom5Size=2+1\r\nRoom5Comment=Výhled do zahrady\r\n"
               "Room5IsHosted=1\r\nRoom5Status=OUTOFORDER\r\n"
               "[Rooms_12.3.2026]\r\nRoom5Name=\r\nRoom5Comment=Nová matrace\r\nRoom5ClientID=2\r\n"
               "Room5Status=FREE\r\nRoom5Size=ignored\r\n");
    // Client 2 has a middle name, but the room window shows only the first name and surname.
    writeFile(QStringLiteral("Clients.dat"),
              "[Global]\r\nClients=2\r\n[Client_2]\r\nFirstName=Jana\r\nMiddleName=Marie\r\nSurName=Nováková\r\n");
    openPlan();

    // On today there is no day section, so the defaults apply: IsHosted=1 shows the guest present
    // in green, and with no client id the client text stays "Žádný klient".
    openRoom(5);
    EXPECT_EQ(room().JmenoPokoje->text(), QStringLiteral("Modrý"));
    EXPECT_EQ(room().VelikostPokoje->text(), QStringLiteral("2+1"));
    EXPECT_EQ(room().Poznamka->toPlainText(), QStringLiteral("Výhled do zahrady"));
    EXPECT_EQ(room().HostJe->text(), QStringLiteral("Host je v pokoji"));
    EXPECT_EQ(toQColor(Build::textColor(room().HostJe)), kGreen);
    EXPECT_EQ(room().navsteva->text(), QStringLiteral("Žádný klient"));
    EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj je mimo provoz"));
    EXPECT_EQ(room().statusColor(), kGrey);

    plan().Datum->setDate(kNextWeek);
    openRoom(5);
    EXPECT_EQ(room().JmenoPokoje->text(), QString());
    EXPECT_EQ(room().VelikostPokoje->text(), QStringLiteral("2+1")); // the size has no day value
    EXPECT_EQ(room().Poznamka->toPlainText(), QStringLiteral("Nová matrace"));
    EXPECT_EQ(room().navsteva->text(), QStringLiteral("Jana Nováková"));
    EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj je volný"));
    EXPECT_EQ(room().statusColor(), kLime);
}

// Loading shows each status word's message text in the word's colour.
struct LoadedStatusCase
{
    const char* name;
    const char* word;
    const char16_t* text;
    // The colour of the status panel after loading.
    QColor color;
};

// The room board fixture, run once for each status word.
class RoomStatusOnLoad : public RoomBoard, public ::testing::WithParamInterface<LoadedStatusCase>
{
};

TEST_P(RoomStatusOnLoad, ShowsMessageTextAndColour)
{
    // Stores the word only in today's section for room 30, so the defaults play no part.
    writeRooms(QByteArray("[Rooms_5.3.2026]\r\nRoom30Status=") + GetParam().word + "\r\n");
    openPlan();
    openRoom(30);
    EXPECT_EQ(room().stavpokoje->text(), QString::fromUtf16(GetParam().text));
    EXPECT_EQ(room().statusColor(), GetParam().color);
}

// Each case's name becomes the test name's suffix. On load, CLEAN shows "pokoj je v úklidu" in
// lower case.
INSTANTIATE_TEST_SUITE_P(RoomWindow, RoomStatusOnLoad,
                         ::testing::Values(LoadedStatusCase{"None", "NONE", u"Pokoj neexistuje", kSilver},
                                           LoadedStatusCase{"Free", "FREE", u"Pokoj je volný", kLime},
                                           LoadedStatusCase{"Full", "FULL", u"Pokoj je obsazen", kRed},
                                           LoadedStatusCase{"Clean", "CLEAN", u"pokoj je v úklidu", kLightBlue},
                                           LoadedStatusCase{"OutOfOrder", "OUTOFORDER", u"Pokoj je mimo provoz", kGrey},
                                           LoadedStatusCase{"Service", "SERVICE", u"Pokoj je v opravě", kLightOrange},
                                           LoadedStatusCase{"Reserved", "RESERVED", u"Pokoj je rezervován", kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomBoard, UnrecognisedStatusLeavesThePanelAsThePreviousRoomLeftIt)
{
    // Room 7's "--" is not a known word. Because the room window is reused, its panel keeps room
    // 3's FULL text and red from the room opened just before.
    writeRooms("[Rooms_5.3.2026]\r\nRoom3Status=FULL\r\nRoom7Status=--\r\n");
    openPlan();
    openRoom(3);
    openRoom(7);
    EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj je obsazen"));
    EXPECT_EQ(room().statusColor(), kRed);
}

// Each status button: the panel first, then the day's status, and the default when ticked.
struct StatusButtonCase
{
    const char* name;
    // A pointer to member, so each case chooses which of the room window's buttons is clicked.
    ColorButton* TForm4::*button;
    const char* word;
    // The text the button puts on the panel, which differs from the load message for some words.
    const char16_t* caption; // nullptr: the panel stays as it was
    QColor color;
    // Whether a ticked default also writes the word into DefaultsRooms.
    bool intoDefaults;
};

class StatusButton : public RoomBoard, public ::testing::WithParamInterface<StatusButtonCase>
{
};

TEST_P(StatusButton, WritesTheDayAndTheDefaultWhenTicked)
{
    const StatusButtonCase& c = GetParam();
    // Room 40 starts as FULL in the defaults, so any change written there shows as a word other
    // than FULL.
    writeRooms("[DefaultsRooms]\r\nRoom40Status=FULL\r\n");
    openPlan();
    openRoom(40);
    ASSERT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj je obsazen"));

    // Unticked: the day only.
    leftClick(room().*c.button);
    EXPECT_EQ(stored(day(kToday), QStringLiteral("Room40Status")), QLatin1String(c.word));
    EXPECT_EQ(stored(QStringLiteral("DefaultsRooms"), QStringLiteral("Room40Status")), QStringLiteral("FULL"));
    if (c.caption) {
        EXPECT_EQ(room().stavpokoje->text(), QString::fromUtf16(c.caption));
        EXPECT_EQ(room().statusColor(), c.color);
    } else {
        EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj je obsazen"));
        EXPECT_EQ(room().statusColor(), kRed);
    }
    EXPECT_TRUE(room().isVisible());

    // Ticked, on another day: the default as well, except for a reservation; the tick stays.
    plan().Datum->setDate(kNextWeek);
    room().default_->setChecked(true);
    leftClick(room().*c.button);
    // With the tick, the day always gets the word. The default gets it only when intoDefaults is
    // set, and every case raises no dialog.
    EXPECT_EQ(stored(day(kNextWeek), QStringLiteral("Room40Status")), QLatin1String(c.word));
    EXPECT_EQ(stored(QStringLiteral("DefaultsRooms"), QStringLiteral("Room40Status")),
              c.intoDefaults ? QLatin1String(c.word) : QLatin1String("FULL"));
    EXPECT_TRUE(room().default_->isChecked());
    EXPECT_TRUE(dialogs.record.shown.empty());
}

// Uklidit and Spravit show their own texts. Odstavit shows red here but grey when loaded as
// OUTOFORDER. Zrusit writes NONE and leaves the panel unchanged.
INSTANTIATE_TEST_SUITE_P(
    RoomWindow, StatusButton,
    ::testing::Values(
        StatusButtonCase{"Rezervovat", &TForm4::RezervovatBut, "RESERVED", u"Pokoj je rezervován", kBlue, false},
        StatusButtonCase{"Uvolnit", &TForm4::UvioolnitBut, "FREE", u"Pokoj je volný", kLime, true},
        StatusButtonCase{"Uklidit", &TForm4::UkliditBut, "CLEAN", u"Pokoj se uklízí", kLightBlue, true},
        StatusButtonCase{"Spravit", &TForm4::SpravitBut, "SERVICE", u"Pokoj se spravuje", kLightOrange, true},
        StatusButtonCase{"Odstavit", &TForm4::OdstavitBut, "OUTOFORDER", u"Pokoj je odstaven", kRed, true},
        StatusButtonCase{"Zrusit", &TForm4::ZrusitBut, "NONE", nullptr, QColor(), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomBoard, OutOfServiceIsRedOnTheButtonAndGreyWhenShownAgainAndOnThePlan)
{
    openPlan();
    openRoom(9);
    // The button paints the panel red, but the stored word is OUTOFORDER. Reopening and the plan
    // both show it as grey, and it counts under mimo.
    leftClick(room().OdstavitBut);
    EXPECT_EQ(room().statusColor(), kRed);
    EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj je odstaven"));

    openRoom(9);
    EXPECT_EQ(room().statusColor(), kGrey);
    EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj je mimo provoz"));

    room().hide();
    activate(&plan());
    plan().Timer1Timer();
    EXPECT_EQ(tileColor(9), kGrey);
    EXPECT_EQ(plan().mimo_label->text(), QStringLiteral("1"));
}

TEST_F(RoomBoard, CleaningShowsItsButtonTextThenTheMessageTextOnReload)
{
    openPlan();
    openRoom(11);
    // The button text "se uklízí" shows right after the click. The reload after reopening shows
    // the load message instead.
    leftClick(room().UkliditBut);
    EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj se uklízí"));
    openRoom(11);
    EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("pokoj je v úklidu"));
}

TEST_F(RoomBoard, ArrivalAndDepartureHoldForEveryDay)
{
    openPlan();
    plan().Datum->setDate(kNextWeek);
    openRoom(3);
    // With the tick on, arrival writes Room3IsHosted=1 to DefaultsRooms and nothing to the day.
    // The guest state therefore shows on every day.
    room().default_->setChecked(true);
    leftClick(room().PrichodBut);
    EXPECT_EQ(room().HostJe->text(), QStringLiteral("Host je v pokoji"));
    EXPECT_EQ(toQColor(Build::textColor(room().HostJe)), kGreen);
    EXPECT_EQ(stored(QStringLiteral("DefaultsRooms"), QStringLiteral("Room3IsHosted")), QStringLiteral("1"));
    EXPECT_EQ(stored(day(kNextWeek), QStringLiteral("Room3IsHosted")), QStringLiteral("<absent>"));

    plan().Datum->setDate(kToday);
    openRoom(3);
    EXPECT_EQ(room().HostJe->text(), QStringLiteral("Host je v pokoji"));

    // Departure is written the same way, so next week also shows the guest as gone.
    leftClick(room().OdchodBut);
    EXPECT_EQ(room().HostJe->text(), QStringLiteral("Host není v pokoji"));
    EXPECT_EQ(toQColor(Build::textColor(room().HostJe)), kRed);
    plan().Datum->setDate(kNextWeek);
    openRoom(3);
    EXPECT_EQ(room().HostJe->text(), QStringLiteral("Host není v pokoji"));
}

TEST_F(RoomBoard, OkSavesNameAndSizeAsDefaultsAndPriceAndCommentForTheDay)
{
    openPlan();
    openRoom(4);
    // With the tick, name and size go to DefaultsRooms while comment and price go to the day. The
    // unchanged "--" texts are written as they are, no status is written, and OK clears the tick
    // and closes the window.
    room().default_->setChecked(true);
    leftClick(room().OKBut);
    // A room shown with the default texts stores them as they are.
    EXPECT_EQ(stored(QStringLiteral("DefaultsRooms"), QStringLiteral("Room4Name")), QStringLiteral("--"));
    EXPECT_EQ(stored(QStringLiteral("DefaultsRooms"), QStringLiteral("Room4Size")), QStringLiteral("--"));
    EXPECT_EQ(stored(day(kToday), QStringLiteral("Room4Comment")), QStringLiteral("--"));
    EXPECT_EQ(stored(day(kToday), QStringLiteral("Room4Price")), QStringLiteral("STANDARD"));
    EXPECT_EQ(stored(day(kToday), QStringLiteral("Room4Status")), QStringLiteral("<absent>"));
    EXPECT_FALSE(room().default_->isChecked());
    EXPECT_FALSE(room().isVisible());

    openRoom(4);
    room().JmenoPokoje->setText(QStringLiteral("Zelený"));
    room().VelikostPokoje->setText(QStringLiteral("3 lůžka"));
    room().CenaPokoje->setEditText(QStringLiteral("1200 Kč"));
    room().Poznamka->setPlainText(QStringLiteral("Rozbitá lampa\nvyměnit žárovku"));
    // The tick was cleared by the previous OK, yet the name still lands in DefaultsRooms.
    leftClick(room().OKBut);
    EXPECT_EQ(stored(QStringLiteral("DefaultsRooms"), QStringLiteral("Room4Name")), QStringLiteral("Zelený"));
    EXPECT_EQ(stored(day(kToday), QStringLiteral("Room4Price")), QStringLiteral("1200 Kč"));

    // The comment comes back whole, line break included; the plan shows the new name.
    openRoom(4);
    // The comment's line break survives the round trip through the file. A reload shows the new
    // name on tile 4.
    EXPECT_EQ(room().Poznamka->toPlainText(), QStringLiteral("Rozbitá lampa\nvyměnit žárovku"));
    EXPECT_EQ(room().VelikostPokoje->text(), QStringLiteral("3 lůžka"));
    room().hide();
    plan().NacistStav();
    EXPECT_EQ(plan().tile(4)->caption(), QStringLiteral("Zelený"));

    // The price is not loaded: room 9 shows, and saves, the price typed for room 4.
    openRoom(9);
    // The price box is not reloaded per room, so room 9 shows the price typed for room 4. OK then
    // stores that price under room 9.
    EXPECT_EQ(room().CenaPokoje->currentText(), QStringLiteral("1200 Kč"));
    leftClick(room().OKBut);
    EXPECT_EQ(stored(day(kToday), QStringLiteral("Room9Price")), QStringLiteral("1200 Kč"));
}

TEST_F(RoomBoard, UnwritableFileReportsTheFileAndTheWindowKeepsWorking)
{
    writeRooms("[Rooms_5.3.2026]\r\nRoom6Status=FULL\r\n");
    openPlan();
    openRoom(6);
    // Room 6 is loaded as FULL before writes are blocked, so the panel has a value on disk to fall
    // back to.
    makeDataDirectoryUnwritable();

    leftClick(room().UvioolnitBut);
    // The refused status write raises one error box whose text names the rooms file, matched
    // regardless of case.
    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Error);
    EXPECT_TRUE(dialogs.record.shown[0].text.contains(QStringLiteral("rooms.dat"), Qt::CaseInsensitive))
        << dialogs.record.shown[0].text.toStdString();
    // The panel shows what is on disk, not the status that was not stored.
    EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj je obsazen"));
    EXPECT_EQ(room().statusColor(), kRed);
    EXPECT_TRUE(room().isVisible());
    // So does it after every other refused status button.
    for (ColorButton* button : {room().UkliditBut, room().SpravitBut, room().OdstavitBut, room().ZrusitBut}) {
        leftClick(button);
        EXPECT_EQ(room().stavpokoje->text(), QStringLiteral("Pokoj je obsazen")) << button->caption().toStdString();
    }
    ASSERT_EQ(dialogs.record.shown.size(), 5u);
    dialogs.record.shown.resize(1);

    // A failed OK adds one more error box and leaves the window open.
    leftClick(room().OKBut);
    EXPECT_EQ(dialogs.record.shown.size(), 2u);
    EXPECT_TRUE(room().isVisible()); // a failed save does not close the window

    restoreDataDirectory();
    // Nothing was written while blocked. Once the directory is back, the same button stores FREE
    // without a further dialog.
    EXPECT_EQ(stored(day(kToday), QStringLiteral("Room6Status")), QStringLiteral("FULL"));
    leftClick(room().UvioolnitBut);
    EXPECT_EQ(stored(day(kToday), QStringLiteral("Room6Status")), QStringLiteral("FREE"));
    EXPECT_EQ(dialogs.record.shown.size(), 2u);
}

TEST_F(RoomBoard, ReserveHandsTheRoomToTheCreateReservationWindow)
{
    openPlan();
    openRoom(12);
    // Rezervovat also opens form8, the create reservation window.
    leftClick(room().RezervovatBut);
    EXPECT_TRUE(forms().form8->isVisible());
}

TEST_F(RoomBoard, StatusSetInTheRoomWindowShowsOnThePlan)
{
    openPlan();
    openRoom(21);
    // Spravit writes SERVICE and OK saves the rest. Once the plan is active again, a tick shows
    // the tile light orange under the oprava counter, and the counters still sum to 315.
    leftClick(room().SpravitBut);
    leftClick(room().OKBut);
    activate(&plan());
    plan().Timer1Timer();
    EXPECT_EQ(tileColor(21), kLightOrange);
    EXPECT_EQ(plan().oprava_label->text(), QStringLiteral("1"));
    EXPECT_EQ(counterSum(), 315);
}

} // namespace
