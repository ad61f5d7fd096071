// One reception desk for the two-desk storm on a shared folder, and the fresh process that checks
// what the desks left.
//
//   share_desk desk <data folder> <desk number> <acknowledgement file>
//     books, cancels and registers guests through the data-file classes, each action one
//     transaction, until killed; after each commit it appends one line to the acknowledgement
//     file: "G <id> <surname>", "B <number> <guest> <room> <day,day,...>" or "C <number>".
//   share_desk check <data folder> <acknowledgement file>...
//     takes the folder's lock (which puts back a commit cut off by a kill), then checks the three
//     files against each other and against every acknowledged action; prints each fault and
//     exits 1 when there is any.
#include "guests/guest_file.h"
#include "reservations/reservation_file.h"
#include "rooms/room_state_file.h"
#include "store/ini_file.h"
#include "store/ini_store.h"
#include "store/ini_transaction.h"
#include "store/regional_settings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Rooms are numbered from 1 to kRooms. The same bound limits the closing scan of Rooms.dat for
// rooms marked full without a reservation.
constexpr int kRooms = 12;
// The first day is drawn from 1 to kDays - 2, so the last day booked is at most 26 + 2 = 28 and
// falls within the check's scan of days 1 to kDays.
constexpr int kDays = 28; // April 2026, 1 to 3 days from a day of 1 to 26

// The same text serves three purposes: a reservation's Day keys, the day section of the
// reservation file, and the suffix of a "Rooms_" section. Desk and check therefore have to format
// days alike.
QString dayText(int day)
{
    return RegionalSettings::dateText(QDate(2026, 4, day));
}

// Each path is the folder joined directly to the class's file name, so the folder argument has to
// end with a separator, as the usage line's "folder/" shows.
struct Files
{
    explicit Files(const QString& folder)
        : folder(folder), reservations(folder + ReservationFile::kFileName), guests(folder + GuestFile::kFileName),
          rooms(folder + Rooms::RoomStateFile::kFileName)
    {
    }
    QString folder;
    ReservationFile reservations;
    GuestFile guests;
    Rooms::RoomStateFile rooms;
};

// The line goes out in one write to a descriptor opened for appending. Anything short of a full
// write ends the process at once with code 4, so no later action is acknowledged after a lost or
// partial line.
void acknowledge(int fd, const QString& line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        ::_exit(4);
}

// The desk loops until killed and returns only 2, when the acknowledgement file cannot be opened.
// A roll of 0 or 1 registers a guest, 2 to 7 books, and 8 or 9 cancels. A line is written only
// after commit() returns, so every acknowledged action was committed.
int runDesk(const QString& folder, int desk, const QString& ackFile)
{
    // Two desks on two machines, with lock timings short enough for a storm of kills.
    ini::testing::setLockTimings(250, 3000);
    // Each desk number gives its own machine id, so two desk processes present themselves to the
    // lock as different machines.
    ini::testing::setMachineId("desk-" + QByteArray::number(desk));
    // Opening for appending keeps the lines of earlier runs, so a killed desk restarted on the
    // same file adds to what it had acknowledged.
    const int ack = ::open(QFile::encodeName(ackFile).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (ack < 0)
        return 2;
    const Files files(folder);
    // Seeding from the device lets each restarted desk process follow a different sequence.
    std::mt19937 random(std::random_device{}());
    for (int made = 0;; ++made) {
        try {
            // The counter is read outside any transaction and only bounds the guest id drawn. Its
            // default of 1 means no guest exists yet.
            const int guestCount = TIniFile(files.guests.fileName()).ReadInteger(u"Global"_s, u"Clients"_s, 1);
            const unsigned roll = random() % 10;
            // A counter below 2 means no guest with id 2 exists yet, so a guest is registered
            // whatever the roll.
            if (roll < 2 || guestCount < 2) {
                // Desk number, process id and round number make the surname unique across desks
                // and restarts. It holds no space, so the "G" line splits into exactly three
                // fields.
                const QString surName = u"D%1-%2-%3"_s.arg(desk).arg(::getpid()).arg(made);
                GuestData data;
                data.firstName = u"Jiří"_s;
                data.surName = surName;
                data.comment = u"stanice %1"_s.arg(desk);
                IniTransaction t(folder);
                const int id = files.guests.allocateGuestId(t);
                files.guests.writeData(t, id, data);
                t.commit();
                acknowledge(ack, u"G %1 %2"_s.arg(id).arg(surName));
            } else if (roll < 8) {
                // This draws an id from 2 to guestCount, e.g. a guestCount of 5 gives 2 + (0..3),
                // that is 2 to 5.
                const int guest = 2 + int(random() % unsigned(guestCount - 1));
                const int room = 1 + int(random() % kRooms);
                const int first = 1 + int(random() % (kDays - 2));
                QStringList days;
                for (int d = 0, count = 1 + int(random() % 3); d < count; ++d)
                    days += dayText(first + d);
                IniTransaction t(folder);
                // The test for a taken room and the booking run in the same transaction. A taken
                // room skips the round without a commit or an acknowledgement.
                if (files.reservations.roomTakenOnAnyDay(t, room, days))
                    continue;
                const int number = files.reservations.store(t, guest, room, days, files.guests, files.rooms);
                t.commit();
                acknowledge(ack, u"B %1 %2 %3 %4"_s.arg(number).arg(guest).arg(room).arg(days.join(u',')));
            } else {
                // The active numbers are read before the transaction starts, so another desk may
                // cancel the chosen one first. cancel() returning false then skips the round
                // unacknowledged.
                QList<int> active;
                for (const StoredReservation& r : files.reservations.readAll())
                    if (r.active)
                        active += r.number;
                if (active.isEmpty())
                    continue;
                const int number = active[int(random() % unsigned(active.size()))];
                IniTransaction t(folder);
                if (!files.reservations.cancel(t, number, QDateTime::currentDateTime(), files.guests, files.rooms))
                    continue;
                t.commit();
                acknowledge(ack, u"C %1"_s.arg(number));
            }
        } catch (const EIniFileError& e) {
            // A round that throws is reported and left unacknowledged, and the desk goes on with
            // the next round.
            std::fprintf(stderr, "refused: %s\n", e.what());
        }
    }
}

// The highest n of the sections "<prefix><n>" that hold keys, looking a little past the counter.
int highestSection(const IniSnapshot& file, const QString& prefix, int counter)
{
    // Gaps do not stop the scan: every n up to counter + 200 is read, so sections written past a
    // counter that lags behind are still found.
    int highest = 0;
    for (int n = 1; n <= counter + 200; ++n) {
        QStringList keys;
        file.ReadSection(prefix + QString::number(n), keys);
        if (!keys.isEmpty())
            highest = n;
    }
    return highest;
}

// The check takes and rolls back the lock first. It then collects every acknowledged action from
// all files, reads the three data files, and compares counters, guests, reservations, the day
// sections and Rooms.dat. It prints a summary and up to 40 faults, and returns 1 if there is any
// fault.
int runCheck(const QString& folder, const QStringList& ackFiles)
{
    // The check waits for a lock with the same timings the desks use.
    ini::testing::setLockTimings(250, 3000);
    {
        // Waits for a lock a killed desk left, takes it over, and undoes its cut commit.
        IniTransaction t(folder);
        // Rolling back writes nothing of the check's own; the transaction only serves to take over
        // and release the lock.
        t.rollback();
    }
    QStringList faults;
    const auto fault = [&](const QString& text) { faults += text; };

    struct Booking
    {
        int guest = 0;
        int room = 0;
        QStringList days;
    };
    // All acknowledgement files feed the same maps, so a number handed out by both desks shows as
    // a duplicate.
    QMap<int, Booking> booked;
    QSet<int> cancelled;
    QMap<int, QString> guestsMade;
    for (const QString& name : ackFiles) {
        QFile file(name);
        // A file that cannot be opened is skipped without a fault.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            // The fields are split on single spaces, e.g. "B 7 3 5 d1,d2" gives five fields with
            // the days joined by commas.
            const QStringList f = line.split(u' ');
            if (f.size() == 3 && f[0] == u"G"_s) {
                const int id = f[1].toInt();
                if (guestsMade.contains(id))
                    fault(u"guest id %1 handed out twice (%2, %3)"_s.arg(id).arg(guestsMade[id], f[2]));
                guestsMade[id] = f[2];
            } else if (f.size() == 5 && f[0] == u"B"_s) {
                const int n = f[1].toInt();
                if (booked.contains(n))
                    fault(u"reservation number %1 handed out twice"_s.arg(n));
                // A duplicate number is reported, and the later line replaces the earlier one.
                booked[n] = Booking{f[2].toInt(), f[3].toInt(), f[4].split(u',')};
            } else if (f.size() == 2 && f[0] == u"C"_s) {
                const int n = f[1].toInt();
                if (cancelled.contains(n))
                    fault(u"reservation %1 cancelled twice"_s.arg(n));
                cancelled.insert(n);
            } else {
                fault(u"unreadable acknowledgement: %1"_s.arg(line));
            }
        }
    }

    const Files files(folder);
    const IniSnapshot reservations(files.reservations.fileName());
    const IniSnapshot guests(files.guests.fileName());
    const IniSnapshot rooms(files.rooms.fileName());

    // A missing reservation counter reads 0, while a missing guest counter reads 1, matching the
    // desks' own default.
    const int reservationCounter = reservations.ReadInteger(u"Global"_s, u"Reservations"_s, 0);
    const int highestReservation = highestSection(reservations, u"Reservation_"_s, reservationCounter);
    if (reservationCounter != highestReservation)
        fault(u"reservation counter %1, highest reservation %2"_s.arg(reservationCounter).arg(highestReservation));
    const int guestCounter = guests.ReadInteger(u"Global"_s, u"Clients"_s, 1);
    // The counter reads 1 before the first guest (whose id is 2).
    const int highestGuest = std::max(1, highestSection(guests, u"Client_"_s, guestCounter));
    if (guestCounter != highestGuest)
        fault(u"guest counter %1, highest guest %2"_s.arg(guestCounter).arg(highestGuest));

    for (auto it = guestsMade.cbegin(); it != guestsMade.cend(); ++it) {
        const QString stored = guests.ReadString(u"Client_%1"_s.arg(it.key()), u"SurName"_s, QString());
        if (stored != it.value())
            fault(u"acknowledged guest %1 (%2) stored as \"%3\""_s.arg(it.key()).arg(it.value(), stored));
    }

    // Every reservation as stored; every acknowledged one as acknowledged.
    QHash<QString, int> holderOf; // "room day" of active reservations
    int active = 0;
    // The walk goes up to the highest section found rather than the counter, so sections past a
    // stale counter are checked too.
    for (int n = 1; n <= highestReservation; ++n) {
        const QString section = u"Reservation_%1"_s.arg(n);
        const int guest = reservations.ReadInteger(section, u"ClientID"_s, 0);
        const int room = reservations.ReadInteger(section, u"Room"_s, 0);
        const int dayCount = reservations.ReadInteger(section, u"Days"_s, 0);
        // A reservation without an Active key counts as active.
        const bool isActive = reservations.ReadBool(section, u"Active"_s, true);
        QStringList days;
        for (int j = 1; j <= dayCount; ++j)
            days += reservations.ReadString(section, u"Day%1"_s.arg(j), QString());
        // Missing keys read as 0, so a section that is absent or half written shows here as
        // incomplete.
        if (guest == 0 || room == 0 || dayCount == 0)
            fault(u"reservation %1 is incomplete"_s.arg(n));
        if (booked.contains(n)) {
            const Booking& b = booked[n];
            // Days are compared as ordered lists, so the same days in another order count as a
            // different reservation.
            if (b.guest != guest || b.room != room || b.days != days)
                fault(u"acknowledged reservation %1 stored as another (guest %2, room %3, days %4)"_s.arg(n)
                          .arg(guest)
                          .arg(room)
                          .arg(days.join(u',')));
        }
        if (cancelled.contains(n) && isActive)
            fault(u"acknowledged cancellation of %1 lost"_s.arg(n));
        // Cancelled reservations hold no room day, so only active ones enter holderOf and the day
        // checks.
        if (!isActive)
            continue;
        ++active;
        for (const QString& day : days) {
            // The key joins room and day text, e.g. room 3 on April 5 gives "3 " + dayText(5).
            const QString roomDay = u"%1 %2"_s.arg(room).arg(day);
            if (holderOf.contains(roomDay))
                fault(
                    u"room %1 on %2 held by reservations %3 and %4"_s.arg(room).arg(day).arg(holderOf[roomDay]).arg(n));
            holderOf[roomDay] = n;
            // The reservation file's day section must name this reservation's guest for the room.
            if (reservations.ReadInteger(day, u"Room_%1_Client"_s.arg(room), 0) != guest)
                fault(u"reservation %1: %2 does not name its guest for room %3"_s.arg(n).arg(day).arg(room));
            const QString roomsSection = u"Rooms_"_s + day;
            if (rooms.ReadString(roomsSection, u"Room%1Status"_s.arg(room), QString()) != u"FULL"_s ||
                rooms.ReadInteger(roomsSection, u"Room%1ClientID"_s.arg(room), 0) != guest)
                fault(u"Rooms.dat does not show reservation %1 in room %2 on %3"_s.arg(n).arg(room).arg(day));
        }
    }
    // An acknowledged number at or below the highest section is already covered by the walk above.
    // Only numbers past it are reported here as lost.
    for (auto it = booked.cbegin(); it != booked.cend(); ++it)
        if (it.key() > highestReservation)
            fault(u"acknowledged reservation %1 lost"_s.arg(it.key()));
    // Rooms.dat shows no room full that no reservation holds.
    for (int room = 1; room <= kRooms; ++room)
        for (int day = 1; day <= kDays; ++day)
            if (rooms.ReadString(u"Rooms_"_s + dayText(day), u"Room%1Status"_s.arg(room), QString()) == u"FULL"_s &&
                !holderOf.contains(u"%1 %2"_s.arg(room).arg(dayText(day))))
                fault(u"Rooms.dat shows room %1 full on %2 without a reservation"_s.arg(room).arg(dayText(day)));

    // Guests are reported as highestGuest - 1 because ids start at 2.
    std::printf("reservations %d (active %d), guests %d; acknowledged: %lld bookings, %lld cancellations, %lld "
                "guests; faults %lld\n",
                highestReservation, active, highestGuest - 1, qint64(booked.size()), qint64(cancelled.size()),
                qint64(guestsMade.size()), qint64(faults.size()));
    // At most 40 faults are printed, but the summary line counts them all.
    for (const QString& f : faults.mid(0, 40))
        std::printf("FAULT: %s\n", qPrintable(f));
    return faults.isEmpty() ? 0 : 1;
}

} // namespace

// The first argument selects the mode. Any other call prints usage and returns 2, the same code a
// desk returns when it cannot open its acknowledgement file.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == u"desk"_s)
        return runDesk(args[2], args[3].toInt(), args[4]);
    if (args.size() >= 3 && args[1] == u"check"_s)
        return runCheck(args[2], args.mid(3));
    std::fprintf(stderr, "usage: share_desk desk <folder/> <desk> <ack file> | check <folder/> <ack file>...\n");
    return 2;
}
