/*
 * Tests ReservationFile against a Reservations.dat built from text in a fresh temporary directory,
 * so every test starts with no data files. Reads go straight to the file object. Stores and
 * cancels each run inside an IniTransaction that is committed, and they also write the guest file
 * and the room state file in the same directory. The parameterised suites feed edited counters and
 * sections to check how numbers are handed out, what readAll lists and when the counter is
 * reported as disagreeing. Expected bytes compare whole files, so the order of sections and keys
 * is checked as well.
 */
#include "guests/guest_file.h"
#include "reservations/reservation_file.h"
#include "rooms/room_state_file.h"
#include "store/ini_file.h"
#include "store/ini_transaction.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// A temporary data directory with a Reservations.dat written from text.
class ReservationsFile : public ::testing::Test
{
protected:
    // The UTF-8 literal is re-encoded, so the file holds windows-1250 bytes rather than UTF-8. A
    // failed ASSERT here returns only from this helper, and the test goes on.
    void write(const char* utf8)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QStringEncoder cp1250("windows-1250");
        f.write(cp1250.encode(QString::fromUtf8(utf8)));
    }
    // Writes the literal's bytes unchanged, with no re-encoding.
    void writeFile(const QString& name, const char* utf8)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(utf8);
    }
    // The "<no file>" marker tells a file that was never created apart from an empty one.
    // NewNumber relies on it to show that a refused store created no guest file.
    QByteArray bytes(const QString& name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    // The refused NewNumber cases also check that the error message contains this path.
    QString path() const { return dir.filePath(ReservationFile::kFileName); }

    // Stores or cancels in a transaction of its own, committed.
    int store(int guest, int room, const QStringList& days)
    {
        // If store throws, commit is never reached and the exception leaves the helper, so nothing
        // from the refused store is committed.
        IniTransaction tx(dir.path());
        const int n = reservations.store(tx, guest, room, days, guests, rooms);
        tx.commit();
        return n;
    }
    bool cancel(int number)
    {
        IniTransaction tx(dir.path());
        // kNow is passed through, so Canceled_date can be predicted exactly.
        const bool done = reservations.cancel(tx, number, kNow, guests, rooms);
        tx.commit();
        return done;
    }
    bool takenOnAny(int room, const QStringList& days)
    {
        // This is a query only, so the transaction is dropped without a commit.
        IniTransaction tx(dir.path());
        return reservations.roomTakenOnAnyDay(tx, room, days);
    }

    // A fixed clock makes Canceled_date read "1.4.2008 9:30:05": the hour has no leading zero,
    // while minutes and seconds keep two digits.
    const QDateTime kNow{QDate(2008, 4, 1), QTime(9, 30, 5)};

    QTemporaryDir dir;
    // These members come after dir and are initialised in declaration order, so dir already exists
    // when filePath is called.
    ReservationFile reservations{dir.filePath(ReservationFile::kFileName)};
    GuestFile guests{dir.filePath(GuestFile::kFileName)};
    Rooms::RoomStateFile rooms{dir.filePath(Rooms::RoomStateFile::kFileName)};
};

TEST_F(ReservationsFile, SectionAndKeyNames)
{
    EXPECT_EQ(ReservationFile::kFileName, QStringLiteral("Reservations.dat"));
    EXPECT_EQ(ReservationFile::reservationSection(12), QStringLiteral("Reservation_12"));
    EXPECT_EQ(ReservationFile::roomClientKey(7), QStringLiteral("Room_7_Client"));
}

TEST_F(ReservationsFile, MissingFileReadsAsNoReservations)
{
    EXPECT_EQ(reservations.readCount(), 0);
    // With no file, readCount returns whatever default it is given: 0 with none, 1 here.
    EXPECT_EQ(reservations.readCount(1), 1); // the guest book's default
    EXPECT_FALSE(reservations.roomTaken(7, QStringLiteral("5.3.2026")));
    EXPECT_TRUE(reservations.readAll().empty());

    // A reservation that is not stored still keeps the number asked for, reads as active with zero
    // fields and no days, and reading it creates no file.
    const StoredReservation r = reservations.read(3, QStringLiteral("??.??.????"));
    EXPECT_EQ(r.number, 3);
    EXPECT_EQ(r.clientId, 0);
    EXPECT_EQ(r.days, 0);
    EXPECT_EQ(r.room, 0);
    EXPECT_TRUE(r.active);
    EXPECT_TRUE(r.dayTexts.isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(ReservationsFile, ReadsReservationAndReservedDays)
{
    // The [2.3.2008] section uses the lower-case key room_7_client on purpose, and Reservation_2
    // is cancelled.
    write("[Global]\r\nReservations=2\r\n"
          "[Reservation_1]\r\nClientID=4\r\nDays=2\r\nRoom=7\r\nDay1=14.3.2008\r\nDay2=2.3.2008\r\n"
          "[14.3.2008]\r\nRoom_7_Client=4\r\nRoom_12_Client=9\r\n[2.3.2008]\r\nroom_7_client=4\r\n"
          "[Reservation_2]\r\nClientID=9\r\nDays=1\r\nRoom=12\r\nDay1=14.3.2008\r\n"
          "Active=0\r\nCanceled=1\r\nCanceled_date=1.4.2008 10:00:00\r\n");
    EXPECT_EQ(reservations.readCount(), 2);

    const StoredReservation r = reservations.read(1);
    EXPECT_EQ(r.clientId, 4);
    EXPECT_EQ(r.days, 2);
    EXPECT_EQ(r.room, 7);
    EXPECT_TRUE(r.active);
    EXPECT_EQ(r.dayTexts, (QStringList{QStringLiteral("14.3.2008"), QStringLiteral("2.3.2008")}));

    // One reserved-day section holds several rooms; key names match without regard to case.
    EXPECT_TRUE(reservations.roomTaken(7, QStringLiteral("14.3.2008")));
    EXPECT_TRUE(reservations.roomTaken(12, QStringLiteral("14.3.2008")));
    EXPECT_TRUE(reservations.roomTaken(7, QStringLiteral("2.3.2008")));
    EXPECT_FALSE(reservations.roomTaken(12, QStringLiteral("2.3.2008")));
    EXPECT_FALSE(reservations.roomTaken(7, QStringLiteral("14.03.2008"))); // dates compare as texts

    const std::vector<StoredReservation> all = reservations.readAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].number, 1);
    EXPECT_TRUE(all[0].active);
    EXPECT_EQ(all[1].number, 2);
    EXPECT_FALSE(all[1].active);
    EXPECT_EQ(all[1].room, 12);
}

TEST_F(ReservationsFile, MissingDaysReadAsTheCallersText)
{
    // Day2 is missing; Days far beyond the section's keys is an edited file and is not walked to the end.
    write("[Global]\r\nReservations=2\r\n"
          "[Reservation_1]\r\nClientID=4\r\nDays=3\r\nRoom=7\r\nDay1=1.3.2008\r\nDay3=3.3.2008\r\n"
          "[Reservation_2]\r\nClientID=4\r\nDays=2000000000\r\nRoom=7\r\nDay1=1.3.2008\r\n");
    const QString unknown = QStringLiteral("??.??.????");
    // The missing Day2 is filled with the caller's text and keeps its place between Day1 and Day3.
    EXPECT_EQ(reservations.read(1, unknown).dayTexts,
              (QStringList{QStringLiteral("1.3.2008"), unknown, QStringLiteral("3.3.2008")}));
    const StoredReservation edited = reservations.read(2, unknown);
    EXPECT_EQ(edited.days, 2000000000);
    ASSERT_FALSE(edited.dayTexts.isEmpty());
    EXPECT_EQ(edited.dayTexts.first(), QStringLiteral("1.3.2008"));
    // The bound only shows that the walk stopped near the keys that exist instead of going on to
    // two billion; it does not check an exact count.
    EXPECT_LE(edited.dayTexts.size(), 4);
}

TEST_F(ReservationsFile, StoreThenCancelLeaveTheirMarksInTheThreeFiles)
{
    writeFile(QStringLiteral("Rooms.dat"), "[DefaultsRooms]\r\nRoom7Status=FREE\r\n");
    const QStringList days{QStringLiteral("14.3.2008"), QStringLiteral("2.3.2008")};
    EXPECT_EQ(store(4, 7, days), 1);
    EXPECT_EQ(store(9, 12, {QStringLiteral("14.3.2008")}), 2);
    // Sections appear in the order they were first written. The second store adds Room_12_Client
    // to the existing [14.3.2008] section instead of opening a new one, and Reservation_2 goes to
    // the end of the file.
    EXPECT_EQ(bytes(ReservationFile::kFileName),
              QByteArray("[Global]\r\nReservations=2\r\n"
                         "[Reservation_1]\r\nClientID=4\r\nDays=2\r\nRoom=7\r\nDay1=14.3.2008\r\nDay2=2.3.2008\r\n"
                         "[14.3.2008]\r\nRoom_7_Client=4\r\nRoom_12_Client=9\r\n[2.3.2008]\r\nRoom_7_Client=4\r\n"
                         "[Reservation_2]\r\nClientID=9\r\nDays=1\r\nRoom=12\r\nDay1=14.3.2008\r\n"));
    EXPECT_EQ(bytes(GuestFile::kFileName), QByteArray("[Client_4]\r\nLiving=1\r\n[Client_9]\r\nLiving=1\r\n"));
    // [DefaultsRooms] is left as written, and each reserved day gets a Rooms_ section holding FULL
    // and the guest.
    EXPECT_EQ(bytes(Rooms::RoomStateFile::kFileName),
              QByteArray("[DefaultsRooms]\r\nRoom7Status=FREE\r\n"
                         "[Rooms_14.3.2008]\r\nRoom7Status=FULL\r\nRoom7ClientID=4\r\n"
                         "Room12Status=FULL\r\nRoom12ClientID=9\r\n"
                         "[Rooms_2.3.2008]\r\nRoom7Status=FULL\r\nRoom7ClientID=4\r\n"));
    // Room 7 is taken on 2.3.2008 but not on 1.3.2008: one taken day in the list is enough for
    // true.
    EXPECT_TRUE(takenOnAny(7, {QStringLiteral("1.3.2008"), QStringLiteral("2.3.2008")}));
    EXPECT_FALSE(takenOnAny(12, {QStringLiteral("1.3.2008"), QStringLiteral("2.3.2008")}));
    EXPECT_FALSE(takenOnAny(0, days)); // no room chosen is never taken

    ASSERT_TRUE(cancel(1));
    // Cancelling keeps the reservation's section and day keys and only appends the three cancel
    // keys. Its Room_7_Client keys go, which leaves [2.3.2008] empty but still present.
    EXPECT_EQ(bytes(ReservationFile::kFileName),
              QByteArray("[Global]\r\nReservations=2\r\n"
                         "[Reservation_1]\r\nClientID=4\r\nDays=2\r\nRoom=7\r\nDay1=14.3.2008\r\nDay2=2.3.2008\r\n"
                         "Active=0\r\nCanceled=1\r\nCanceled_date=1.4.2008 9:30:05\r\n"
                         "[14.3.2008]\r\nRoom_12_Client=9\r\n[2.3.2008]\r\n"
                         "[Reservation_2]\r\nClientID=9\r\nDays=1\r\nRoom=12\r\nDay1=14.3.2008\r\n"));
    EXPECT_EQ(bytes(GuestFile::kFileName), QByteArray("[Client_4]\r\nLiving=0\r\n[Client_9]\r\nLiving=1\r\n"));
    // Status reads FREE, the value under [DefaultsRooms], while ClientID on 2.3.2008 still reads
    // 4: the status returns to the default, but the booked guest stays recorded.
    EXPECT_EQ(rooms.readEffective(7, Rooms::RoomStateFile::Field::Status, QDate(2008, 3, 14), {}),
              QStringLiteral("FREE"));
    EXPECT_EQ(rooms.readEffective(7, Rooms::RoomStateFile::Field::ClientID, QDate(2008, 3, 2), {}),
              QStringLiteral("4"));
    EXPECT_FALSE(takenOnAny(7, days));

    // A second cancellation of the same reservation changes nothing.
    const QByteArray before =
        bytes(ReservationFile::kFileName) + bytes(GuestFile::kFileName) + bytes(Rooms::RoomStateFile::kFileName);
    // The second call returns false, and the combined bytes of all three files are compared with
    // the bytes taken before it.
    EXPECT_FALSE(cancel(1));
    EXPECT_EQ(bytes(ReservationFile::kFileName) + bytes(GuestFile::kFileName) + bytes(Rooms::RoomStateFile::kFileName),
              before);
}

TEST_F(ReservationsFile, CancellingAnEditedReservationTouchesOnlyTheDaysItNames)
{
    // Days far beyond its keys and a missing Day2: only Day1 and Day3 name days.
    write("[Global]\r\nReservations=1\r\n"
          "[Reservation_1]\r\nClientID=4\r\nDays=2000000000\r\nRoom=7\r\nDay1=1.3.2008\r\nDay3=3.3.2008\r\n"
          "[1.3.2008]\r\nRoom_7_Client=4\r\n[3.3.2008]\r\nRoom_7_Client=4\r\n");
    ASSERT_TRUE(cancel(1));
    // With no default status, each day the reservation names gets "--". Only 1.3.2008 and 3.3.2008
    // get a section, because Day2 is absent and the huge Days count adds nothing.
    EXPECT_EQ(bytes(Rooms::RoomStateFile::kFileName),
              QByteArray("[Rooms_1.3.2008]\r\nRoom7Status=--\r\n[Rooms_3.3.2008]\r\nRoom7Status=--\r\n"));
    EXPECT_FALSE(reservations.roomTaken(7, QStringLiteral("1.3.2008")));
    EXPECT_FALSE(reservations.roomTaken(7, QStringLiteral("3.3.2008")));
}

// A counter edited outside the program never makes a new reservation overwrite a stored one.
struct NumberCase
{
    const char* name;
    const char* file;
    // A value of 0 means store must throw instead of returning a number.
    int expected; // the number handed out, 0: refused
};

class NewNumber : public ReservationsFile, public ::testing::WithParamInterface<NumberCase>
{
};

TEST_P(NewNumber, SkipsEveryStoredReservation)
{
    write(GetParam().file);
    const std::vector<StoredReservation> before = reservations.readAll();
    const QByteArray bytesBefore = bytes(ReservationFile::kFileName);
    const QStringList days{QStringLiteral("9.9.2009")};
    // For a refusal, the runtime_error must name the file in Czech, Reservations.dat must keep its
    // bytes, and the guest file must never appear.
    if (GetParam().expected == 0) {
        try {
            store(5, 8, days);
            ADD_FAILURE() << "a number was handed out beyond the maximum";
        } catch (const std::runtime_error& e) {
            // Told in Czech, naming the file.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("číslo rezervace"))) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path())) << e.what();
        }
        EXPECT_EQ(bytes(ReservationFile::kFileName), bytesBefore);
        EXPECT_EQ(bytes(GuestFile::kFileName), QByteArray("<no file>"));
        return;
    }
    // readCount afterwards equals the new number. In CounterLowered, for example, the counter
    // reads 1 while sections 1 to 3 exist, so 4 is handed out and the counter becomes 4.
    EXPECT_EQ(store(5, 8, days), GetParam().expected);
    EXPECT_EQ(reservations.readCount(), GetParam().expected);
    const StoredReservation made = reservations.read(GetParam().expected);
    EXPECT_EQ(made.clientId, 5);
    EXPECT_EQ(made.room, 8);
    EXPECT_EQ(made.dayTexts, days);
    // Every reservation stored before reads as it did (an empty section held none).
    for (const StoredReservation& old : before) {
        // If a number listed before is the one just handed out, that entry now holds the new
        // reservation and cannot be compared with its old state.
        if (old.number == GetParam().expected)
            continue;
        const StoredReservation now = reservations.read(old.number);
        EXPECT_EQ(now.clientId, old.clientId) << old.number;
        EXPECT_EQ(now.room, old.room) << old.number;
        EXPECT_EQ(now.active, old.active) << old.number;
        EXPECT_EQ(now.dayTexts, old.dayTexts) << old.number;
    }
    // And the new one is listed: it can be found and cancelled.
    const std::vector<StoredReservation> after = reservations.readAll();
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const auto& r) { return r.clientId == 5 && r.active; }));
}

// Worked cases: a counter of -4 with Reservation_1 stored hands out 2, and so does the text
// counter "abc". A counter of 2147483646 hands out 2147483647, the largest int. At that value the
// store is refused, and it is also refused when a section with that number already exists, even
// though the counter is one lower.
INSTANTIATE_TEST_SUITE_P(
    ReservationsFile, NewNumber,
    ::testing::Values(
        NumberCase{"NoFile", "", 1},
        NumberCase{"CounterAsWritten",
                   "[Global]\r\nReservations=2\r\n[Reservation_1]\r\nClientID=1\r\n"
                   "[Reservation_2]\r\nClientID=2\r\n",
                   3},
        NumberCase{"CounterLowered",
                   "[Global]\r\nReservations=1\r\n[Reservation_1]\r\nClientID=1\r\nRoom=1\r\n"
                   "[Reservation_2]\r\nClientID=2\r\nRoom=2\r\nDays=1\r\nDay1=1.1.2009\r\n"
                   "[Reservation_3]\r\nClientID=3\r\nRoom=3\r\n",
                   4},
        NumberCase{"CounterOnACancelledOne",
                   "[Global]\r\nReservations=0\r\n[Reservation_1]\r\nClientID=1\r\nRoom=4\r\nActive=0\r\n"
                   "Canceled=1\r\n",
                   2},
        NumberCase{"NegativeCounter", "[Global]\r\nReservations=-4\r\n", 1},
        NumberCase{"NegativeCounterOverStored", "[Global]\r\nReservations=-4\r\n[Reservation_1]\r\nClientID=1\r\n", 2},
        NumberCase{"TextCounter", "[Global]\r\nReservations=abc\r\n[Reservation_1]\r\nClientID=1\r\n", 2},
        NumberCase{"SectionWithoutKeysIsFree", "[Global]\r\nReservations=0\r\n[Reservation_1]\r\n", 1},
        NumberCase{"JustBelowTheMaximum", "[Global]\r\nReservations=2147483646\r\n", 2147483647},
        NumberCase{"AtTheMaximum", "[Global]\r\nReservations=2147483647\r\n", 0},
        NumberCase{"MaximumTaken", "[Global]\r\nReservations=2147483646\r\n[Reservation_2147483647]\r\nClientID=1\r\n",
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReservationsFile, CancellingUnderAHugeCounterCountsOnlyStoredReservations)
{
    // The guest holds two reservations; the counter claims two billion. Cancelling one keeps the
    // guest accommodated and finishes at once.
    write("[Global]\r\nReservations=2000000000\r\n"
          "[Reservation_1]\r\nClientID=4\r\nDays=1\r\nRoom=7\r\nDay1=1.3.2008\r\n"
          "[Reservation_2]\r\nClientID=4\r\nDays=1\r\nRoom=8\r\nDay1=2.3.2008\r\n");
    // The guest keeps a second reservation (number 2), so cancelling number 1 leaves Living at 1.
    ASSERT_TRUE(cancel(1));
    EXPECT_EQ(TIniFile(dir.filePath(GuestFile::kFileName))
                  .ReadString(QStringLiteral("Client_4"), QStringLiteral("Living"), {}),
              QStringLiteral("1"));
    ASSERT_TRUE(cancel(2));
    EXPECT_EQ(TIniFile(dir.filePath(GuestFile::kFileName))
                  .ReadString(QStringLiteral("Client_4"), QStringLiteral("Living"), {}),
              QStringLiteral("1")); // two on record, cancelled ones counted
}

// The counter and the Active flag follow the store's number rules; the list walks what the file
// holds, whatever the counter claims, and tells when the counter disagrees.
struct CountCase
{
    const char* name;
    const char* file;
    // This is passed to readAll as the counter's default, the way readCount takes one.
    int countDefault;
    // This counts every entry readAll returns, active or not.
    std::size_t listed; // reservations readAll returns
    std::size_t active;
    bool counterAgrees;
};

class CountAndActive : public ReservationsFile, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(CountAndActive, ListsTheNumbersUpToTheCounterAndEveryStoredReservation)
{
    write(GetParam().file);
    // agrees starts as the opposite of the expected value, so the final check can pass only if
    // readAll wrote the flag.
    bool agrees = !GetParam().counterAgrees;
    const std::vector<StoredReservation> all = reservations.readAll(GetParam().countDefault, {}, &agrees);
    EXPECT_EQ(all.size(), GetParam().listed);
    EXPECT_EQ(std::size_t(std::count_if(all.begin(), all.end(), [](const auto& r) { return r.active; })),
              GetParam().active);
    // Entries must come back in ascending number order, whether they were found through the
    // counter or through sections.
    EXPECT_TRUE(
        std::is_sorted(all.begin(), all.end(), [](const auto& x, const auto& y) { return x.number < y.number; }));
    EXPECT_EQ(agrees, GetParam().counterAgrees);
}

// In MissingSectionInTheMiddleIsListedActive the counter of 2 lists number 1, which has no section
// and reads active, next to the cancelled number 2. HexCounter reads "0x2" as 2, and the
// lower-case section name still matches. Section names such as 01, +2, 3x, 0 or a number beyond
// int are not taken as reservations.
INSTANTIATE_TEST_SUITE_P(
    ReservationsFile, CountAndActive,
    ::testing::Values(
        CountCase{"EmptyFile", "", 0, 0, 0, true},
        CountCase{"NoCounterStillListsTheStoredOne", "[Reservation_1]\r\nRoom=1\r\n", 0, 1, 1, false},
        CountCase{"NoCounterGuestBookDefault", "[Reservation_1]\r\nRoom=1\r\n", 1, 1, 1, false},
        CountCase{"NegativeCounter", "[Global]\r\nReservations=-3\r\n", 0, 0, 0, false},
        CountCase{"NegativeCounterHidesNothing",
                  "[Global]\r\nReservations=-5\r\n[Reservation_1]\r\nRoom=1\r\n[Reservation_2]\r\nRoom=2\r\n", 0, 2, 2,
                  false},
        CountCase{"TextCounterHidesNothing",
                  "[Global]\r\nReservations=abc\r\n[Reservation_1]\r\nRoom=1\r\n[Reservation_2]\r\nRoom=2\r\n", 0, 2, 2,
                  false},
        CountCase{"LoweredCounterHidesNothing",
                  "[Global]\r\nReservations=1\r\n[Reservation_1]\r\nRoom=1\r\n[Reservation_2]\r\nRoom=2\r\n"
                  "[Reservation_3]\r\nActive=0\r\n",
                  0, 3, 2, false},
        CountCase{"HugeCounterCostsWhatTheFileHolds",
                  "[Global]\r\nReservations=2000000000\r\n[Reservation_1]\r\nRoom=1\r\n[Reservation_2]\r\nRoom=2\r\n",
                  0, 2, 2, false},
        CountCase{"MaximumNumberSection",
                  "[Global]\r\nReservations=2147483647\r\n[Reservation_2147483647]\r\nRoom=1\r\n", 0, 2, 2, true},
        CountCase{"CounterWithoutSectionsListsNothing", "[Global]\r\nReservations=3\r\n", 0, 0, 0, false},
        CountCase{"MissingSectionInTheMiddleIsListedActive",
                  "[Global]\r\nReservations=2\r\n[Reservation_2]\r\nActive=0\r\n", 0, 2, 1, true},
        CountCase{"ActiveWordReadsDefault", "[Global]\r\nReservations=1\r\n[Reservation_1]\r\nActive=no\r\n", 0, 1, 1,
                  true},
        CountCase{"HexCounter", "[Global]\r\nReservations=0x2\r\n[reservation_1]\r\n[Reservation_2]\r\n", 0, 2, 2,
                  true},
        CountCase{"NamesOtherThanPlainNumbersAreNoReservations",
                  "[Reservation_01]\r\nRoom=1\r\n[Reservation_+2]\r\nRoom=1\r\n[Reservation_3x]\r\nRoom=1\r\n"
                  "[Reservation_0]\r\nRoom=1\r\n[Reservation_99999999999]\r\nRoom=1\r\n",
                  0, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
