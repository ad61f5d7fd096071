// The whole program on a data directory whose files were damaged or edited by hand: each data file
// missing, empty, random bytes, NUL bytes or a section without keys, the counters low, negative,
// text and near the integer maximum, a long note. Every window that reads them is opened and left
// the way that writes nothing. Nothing crashes, every list costs what its file holds (a counter's
// claim of two billion records fills nothing), stored records stay listed, the user is told where
// there is something to tell, and no data file changes.

#include "tests/support/program_fixture.h"

#include "app/main_window.h"
#include "guests/guest_card_window.h"
#include "guests/guest_file.h"
#include "guests/guest_picker_window.h"
#include "reports/print_outputs_window.h"
#include "reservations/cancel_reservation_window.h"
#include "reservations/create_reservation_window.h"
#include "reservations/reservation_menu_window.h"
#include "reservations/reservation_overview_window.h"
#include "rooms/reception_window.h"
#include "rooms/room_window.h"
#include "settings/settings_window.h"
#include "store/ini_file.h"
#include "widgets/color_button.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>
#include <QTreeWidget>

#include <map>
#include <random>

namespace {

const QString kClients = QStringLiteral("Clients.dat");
const QString kReservations = QStringLiteral("Reservations.dat");
const QString kRooms = QStringLiteral("Rooms.dat");
const QString kSettings = QStringLiteral("hotel.ini");

// The directory as the program writes it: three guests, two active reservations and a cancelled
// one, a room with its name and a booked day, the floor names.
const char* const kClientsText = "[Global]\r\nClients=3\r\n"
                                 "[Client_2]\r\nLiving=1\r\nSurName=Novák\r\nFirstName=Petr\r\nComment=stálý host\r\n"
                                 "[Client_3]\r\nLiving=1\r\nSurName=Malá\r\nFirstName=Jana\r\n";
// Reservation_3 is cancelled and inactive, so the reservation lists of the unchanged file hold
// only 1 and 2 (kActive). The [5.3.2026] section books rooms 7 and 8 for guests 2 and 3.
const char* const kReservationsText = "[Global]\r\nReservations=3\r\n"
                                      "[Reservation_1]\r\nClientID=2\r\nDays=1\r\nRoom=7\r\nDay1=5.3.2026\r\n"
                                      "[5.3.2026]\r\nRoom_7_Client=2\r\nRoom_8_Client=3\r\n"
                                      "[Reservation_2]\r\nClientID=3\r\nDays=1\r\nRoom=8\r\nDay1=5.3.2026\r\n"
                                      "[Reservation_3]\r\nClientID=3\r\nDays=1\r\nRoom=9\r\nDay1=6.3.2026\r\n"
                                      "Active=0\r\nCanceled=1\r\nCanceled_date=1.3.2026 10:00:00\r\n";
// Room 7 is the room the test opens later with pClick(7). On 5.3.2026 it is marked FULL for guest
// 2.
const char* const kRoomsText = "[DefaultsRooms]\r\nRoom7Name=101\r\nRoom7Status=FREE\r\nRoom8Name=102\r\n"
                               "[Rooms_5.3.2026]\r\nRoom7Status=FULL\r\nRoom7ClientID=2\r\nRoom8Status=FULL\r\n"
                               "Room8ClientID=3\r\n";
const char* const kSettingsText = "[Floors]\r\nFloor1=Přízemí\r\n";

// Encodes the UTF-8 literals above into windows-1250 bytes, the encoding every fixture file is
// written in, so the Czech letters reach the files as single bytes.
QByteArray cp1250(const char* utf8)
{
    QStringEncoder encoder("windows-1250");
    return encoder.encode(QString::fromUtf8(utf8));
}

// The fixed seed gives the same 64 KiB on every run, so a failing random-bytes row fails again the
// same way. What those bytes happen to form still decides the listed rows, hence kAnyRows in such
// rows.
QByteArray randomBytes()
{
    std::mt19937 generator(22);
    QByteArray out(64 * 1024, '\0');
    for (char& c : out)
        c = char(generator() & 0xFF);
    return out;
}

// How a row changes the directory.
enum class Change { None, Missing, Replaced, LongNote };

// One row of the table: which file changes and how, and what the windows must then show.
struct HostileCase
{
    const char* name;
    QString file;
    Change change;
    QByteArray bytes; // the file's new bytes (Replaced)
    // What the user is told, one box each: texts every box contains in order of appearance.
    QStringList told;
    // The guest ids the picker lists and the reservation numbers the overview lists; "*" where the
    // bytes decide (only the bound is checked).
    QStringList guestIds;
    QStringList reservationNumbers;
};

// In kGuests, guest 1 is listed although the file has no Client_1 section. The rows for a missing,
// empty or keyless clients file expect it alone.
const QStringList kAnyRows{QStringLiteral("*")};
const QStringList kGuests{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
const QStringList kActive{QStringLiteral("1"), QStringLiteral("2")};

// Texts looked for in the boxes. damaged() matches a box naming the file's copy with the
// .poskozeny ending. counter() matches a box about the file's counter.
QString damaged(const QString& file)
{
    return QStringLiteral("%1.poskozeny").arg(file);
}
QString counter(const QString& file)
{
    return QStringLiteral("%1“ neodpovídá").arg(file);
}

class HostileData : public ProgramTest, public ::testing::WithParamInterface<HostileCase>
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Every case starts from the same four files plus nofoto.jpg copied from the demo folder;
        // the row then changes at most one of them.
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(LODGERA_SOURCE_DIR "/demo/nofoto.jpg"), dataFile(QStringLiteral("nofoto.jpg"))));
        put(kClients, cp1250(kClientsText));
        put(kReservations, cp1250(kReservationsText));
        put(kRooms, cp1250(kRoomsText));
        put(kSettings, cp1250(kSettingsText));
    }

    // Truncates before writing, so an empty array leaves a file of zero bytes, not a missing one.
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(dataFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A missing file reads as the marker <missing>, so the before-and-after comparison also
    // catches a file that appears or disappears.
    QByteArray bytes(const QString& name) const
    {
        QFile f(dataFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Only the four data files. The report.pdf made by the print window and any .poskozeny copy
    // are left out of the comparison.
    std::map<QString, QByteArray> dataFiles() const
    {
        std::map<QString, QByteArray> all;
        for (const QString& name : {kClients, kReservations, kRooms, kSettings})
            all[name] = bytes(name);
        return all;
    }

    // Every box shown since the last call, after the events queued meanwhile have run.
    QStringList boxes()
    {
        // Running the queued events first lets boxes that a window posts for later reach the
        // record before it is read.
        QCoreApplication::processEvents();
        return dialogs.record.texts();
    }
    static QStringList firstColumn(const QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }
};

// Applies the row's change, then opens each window that reads the data files and leaves it by a
// button that writes nothing. It checks the listed rows, the boxes shown and that no data file
// changed.
TEST_P(HostileData, WindowsOpenAndCloseWithoutHarm)
{
    const HostileCase& c = GetParam();
    switch (c.change) {
    case Change::None:
        break;
    case Change::Missing:
        ASSERT_TRUE(QFile::remove(dataFile(c.file)));
        break;
    case Change::Replaced:
        put(c.file, c.bytes);
        break;
    case Change::LongNote: {
        QString note;
        // Lines of about forty characters ending in CR LF are added until there are 2000
        // characters, and the text is then cut to exactly 2000. The note goes in through TIniFile,
        // the program's own writer.
        for (int i = 0; note.size() < 2000; ++i)
            note += QStringLiteral("řádek %1 poznámky, která má zalomení\r\n").arg(i);
        note.truncate(2000);
        TIniFile(dataFile(kClients)).WriteString(QStringLiteral("Client_2"), QStringLiteral("Comment"), note);
        break;
    }
    }
    // Taken after the row's change, so the final comparison judges only what the windows did.
    const std::map<QString, QByteArray> before = dataFiles();
    // A list holds at most one row per section line its file could have, plus the rows of numbers
    // below the first record.
    const auto bound = [&](const QString& file) { return before.at(file).count('[') + 2; };

    ticks(2); // start-up: settings loaded, the main window shown
    // Reception: loads the state and opens room 7. The window that appears is hidden by hand
    // rather than confirmed, and the reception is then left with OK.
    leftClick(main().RecepceBut);
    forms().form5->NacistButClick();
    forms().form5->pClick(7);
    forms().form4->hide();
    leftClick(forms().form5->OKBut);

    leftClick(main().VyberHostaBut);
    const QStringList guests = firstColumn(forms().form13->klienti);
    EXPECT_LE(guests.size(), bound(kClients));
    // For a kAnyRows row only the bound above holds. ClientsRandom, for example, may list whatever
    // numbered sections the random bytes happen to form.
    if (c.guestIds != kAnyRows) {
        EXPECT_EQ(guests, c.guestIds);
    }
    // With a guest listed, the first is opened for editing and the edit is cancelled. With none,
    // the picker is closed with OK. Either way no guest is saved.
    if (!guests.isEmpty()) {
        forms().form13->klienti->setCurrentItem(forms().form13->klienti->topLevelItem(0));
        leftClick(forms().form13->UpravitHostaBut);
        leftClick(forms().form3->ZrusitBut);
    } else {
        leftClick(forms().form13->OKBut);
    }

    leftClick(main().RezervaceBut);
    leftClick(forms().form7->RezervaceBut);
    const QStringList reservations = firstColumn(forms().form10->prehled);
    EXPECT_LE(reservations.size(), bound(kReservations));
    if (c.reservationNumbers != kAnyRows) {
        EXPECT_EQ(reservations, c.reservationNumbers);
    }
    leftClick(forms().form10->OKBut);
    leftClick(forms().form7->ZrusitRezervaciBut);
    // The cancellation window must list exactly the rows the overview listed, whatever state the
    // file is in.
    EXPECT_EQ(firstColumn(forms().form9->prehled), reservations);
    leftClick(forms().form9->OKBut);
    // The create-reservation window is opened and cancelled, and the reservation menu is closed.
    leftClick(forms().form7->VytvoritRezervaciBut);
    leftClick(forms().form8->ZrusitBut);
    leftClick(forms().form7->OKBut);

    leftClick(main().NastaveniBut);
    // Hidden rather than confirmed, so the settings are not saved.
    forms().form15->hide();
    leftClick(main().TiskBut);
    leftClick(forms().form17->Vygen1);
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("report.pdf")))); // the guest book was made
    forms().form17->hide();

    const QStringList shown = boxes();
    // The count must match exactly, so an extra box, such as a second warning about the same file,
    // fails and prints every text shown.
    ASSERT_EQ(shown.size(), c.told.size()) << shown.join(u'\n').toStdString();
    for (qsizetype i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(shown[i].contains(c.told[i])) << shown[i].toStdString() << " / " << c.told[i].toStdString();
    EXPECT_EQ(dataFiles(), before);
    // When the only box names the damaged copy, that copy must hold the bytes the file had before
    // the windows ran.
    if (c.told.size() == 1 && c.told[0].endsWith(QStringLiteral(".poskozeny"))) {
        EXPECT_EQ(bytes(c.file + QStringLiteral(".poskozeny")), before.at(c.file));
    }
}

// Keeps the table below to one call per case. The bytes and lists are moved into the returned row.
HostileCase row(const char* name, const QString& file, Change change, QByteArray bytes, QStringList told,
                QStringList guestIds, QStringList reservationNumbers)
{
    return {name, file, change, std::move(bytes), std::move(told), std::move(guestIds), std::move(reservationNumbers)};
}

// Only the counter changes. In ClientsCounterLow, Clients=2 while Client_3 exists, so the counter
// disagrees and a box says so. All three guests stay listed, because every numbered section the
// file holds is walked.
QByteArray clientsWithCounter(const char* value)
{
    QByteArray text = cp1250(kClientsText);
    return text.replace("Clients=3", QByteArray("Clients=") + value);
}
// In ReservationsCounterLow, Reservations=1 while sections 2 and 3 exist. The box reports the
// counter, and 1 and 2 stay listed with the cancelled 3 left out as before.
QByteArray reservationsWithCounter(const char* value)
{
    QByteArray text = cp1250(kReservationsText);
    return text.replace("Reservations=3", QByteArray("Reservations=") + value);
}

// A thousand NUL bytes: the file is reported as damaged but holds no section, so only guest 1 is
// listed (ClientsNul) and no reservation appears (ReservationsNul).
const QByteArray kNul(1000, '\0');

// Each row gives a name, the file, the change, the new bytes, the boxes, the guest ids and the
// reservation numbers. In ClientsCounterNegative, -5 clamps to 0, so no number from 1 is walked
// and only sections 2 and 3 are. In ClientsCounterTwoBillion, the walk from 1 stops at 3, two
// sections plus the unnumbered id 1.
INSTANTIATE_TEST_SUITE_P(
    HostileData, HostileData,
    ::testing::Values(
        row("AsWritten", kClients, Change::None, {}, {}, kGuests, kActive),
        row("ClientsMissing", kClients, Change::Missing, {}, {}, {QStringLiteral("1")}, kActive),
        row("ClientsEmpty", kClients, Change::Replaced, "", {}, {QStringLiteral("1")}, kActive),
        row("ClientsRandom", kClients, Change::Replaced, randomBytes(), {damaged(kClients)}, kAnyRows, kActive),
        row("ClientsNul", kClients, Change::Replaced, kNul, {damaged(kClients)}, {QStringLiteral("1")}, kActive),
        row("ClientsSectionWithoutKeys", kClients, Change::Replaced, "[Global]\r\n", {}, {QStringLiteral("1")},
            kActive),
        row("ClientsCounterLow", kClients, Change::Replaced, clientsWithCounter("2"), {counter(kClients)}, kGuests,
            kActive),
        row("ClientsCounterNegative", kClients, Change::Replaced, clientsWithCounter("-5"), {counter(kClients)},
            {QStringLiteral("2"), QStringLiteral("3")}, kActive),
        row("ClientsCounterText", kClients, Change::Replaced, clientsWithCounter("abc"), {counter(kClients)}, kGuests,
            kActive),
        row("ClientsCounterNearMaximum", kClients, Change::Replaced, clientsWithCounter("2147483646"),
            {counter(kClients)}, kGuests, kActive),
        row("ClientsCounterTwoBillion", kClients, Change::Replaced, clientsWithCounter("2000000000"),
            {counter(kClients)}, kGuests, kActive),
        row("ClientsLongNote", kClients, Change::LongNote, {}, {}, kGuests, kActive),
        row("ReservationsMissing", kReservations, Change::Missing, {}, {}, kGuests, {}),
        row("ReservationsEmpty", kReservations, Change::Replaced, "", {}, kGuests, {}),
        row("ReservationsRandom", kReservations, Change::Replaced, randomBytes(), {damaged(kReservations)}, kGuests,
            kAnyRows),
        row("ReservationsNul", kReservations, Change::Replaced, kNul, {damaged(kReservations)}, kGuests, {}),
        row("ReservationsSectionWithoutKeys", kReservations, Change::Replaced, "[Global]\r\n", {}, kGuests, {}),
        row("ReservationsCounterLow", kReservations, Change::Replaced, reservationsWithCounter("1"),
            {counter(kReservations)}, kGuests, kActive),
        row("ReservationsCounterNegative", kReservations, Change::Replaced, reservationsWithCounter("-5"),
            {counter(kReservations)}, kGuests, kActive),
        row("ReservationsCounterText", kReservations, Change::Replaced, reservationsWithCounter("abc"),
            {counter(kReservations)}, kGuests, kActive),
        row("ReservationsCounterMaximum", kReservations, Change::Replaced, reservationsWithCounter("2147483647"),
            {counter(kReservations)}, kGuests, kActive),
        row("RoomsMissing", kRooms, Change::Missing, {}, {}, kGuests, kActive),
        row("RoomsEmpty", kRooms, Change::Replaced, "", {}, kGuests, kActive),
        row("RoomsRandom", kRooms, Change::Replaced, randomBytes(), {damaged(kRooms)}, kGuests, kActive),
        row("RoomsNul", kRooms, Change::Replaced, kNul, {damaged(kRooms)}, kGuests, kActive),
        row("RoomsSectionWithoutKeys", kRooms, Change::Replaced, "[DefaultsRooms]\r\n", {}, kGuests, kActive),
        row("SettingsMissing", kSettings, Change::Missing, {}, {}, kGuests, kActive),
        row("SettingsEmpty", kSettings, Change::Replaced, "", {}, kGuests, kActive),
        row("SettingsRandom", kSettings, Change::Replaced, randomBytes(), {damaged(kSettings)}, kGuests, kActive),
        row("SettingsNul", kSettings, Change::Replaced, kNul, {damaged(kSettings)}, kGuests, kActive),
        row("SettingsSectionWithoutKeys", kSettings, Change::Replaced, "[Global]\r\n", {}, kGuests, kActive)),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
