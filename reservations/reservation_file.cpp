/*
 * Reads the reservation file, from one reservation up to the whole list, and checks whether a room
 * is reserved on a day; every call opens the file anew. readReservation reads its keys through any
 * reader offering ReadInteger, ReadBool, ReadString and ReadSection. read() gives it a fresh
 * TIniFile, while readAll and readListed go through readReservations on a single IniSnapshot,
 * which takes its numbers from walkRecords over the counter text and the section numbers found.
 * readListed then joins each active reservation with its room's name from Rooms.dat and its
 * guest's names and comment from Clients.dat.
 */
#include "reservations/reservation_file.h"

#include "guests/guest_file.h"
#include "reservations/reservation_keys.h"
#include "rooms/room_state_file.h"
#include "store/ini_file.h"
#include "store/record_walk.h"

#include <algorithm>
#include <utility>

using namespace ReservationKeys;

namespace {

// The keys of one reservation section from any reader (a TIniFile or an IniSnapshot); the day
// texts only when asked for.
template <class Reader>
StoredReservation readReservation(const Reader& ini, int number, bool withDays, const QString& missingDay)
{
    StoredReservation r;
    r.number = number;
    const QString section = ReservationFile::reservationSection(number);
    r.clientId = ini.ReadInteger(section, clientId(), 0);
    r.days = ini.ReadInteger(section, days(), 0);
    r.room = ini.ReadInteger(section, room(), 0);
    // An absent Active key counts as active; only Active=0, as cancel writes it, hides a
    // reservation from the list.
    r.active = ini.ReadBool(section, active(), true);
    if (withDays && r.days > 0) {
        QStringList keys;
        ini.ReadSection(section, keys);
        // Caps the day loop at the section's key count: Days=50 in an edited section holding 7
        // keys reads and reserves at most 7 day texts, so a huge Days cannot make the loop run
        // that far.
        const int readable = std::min<qsizetype>(r.days, keys.size());
        r.dayTexts.reserve(readable);
        // Day keys are 1-based, so Day1 lands in dayTexts[0]; an absent Day<j> becomes missingDay
        // rather than being skipped, so each text keeps its position.
        for (int j = 1; j <= readable; ++j)
            r.dayTexts << ini.ReadString(section, day(j), missingDay);
    }
    return r;
}

std::vector<StoredReservation> readReservations(const IniSnapshot& ini, int countDefault, bool withDays,
                                                const QString& missingDay, bool* counterAgrees)
{
    // The counter goes in as raw text with countDefault beside it, together with the numbers of
    // every section under the prefix; the walk's numbers alone decide which sections are read
    // below.
    const RecordWalk walk = walkRecords(ini.ReadString(global(), counter(), QString()), countDefault, 0,
                                        ini.SectionNumbers(ReservationFile::kSectionPrefix), 0);
    // counterAgrees is optional: a null pointer skips the report.
    if (counterAgrees)
        *counterAgrees = walk.counterAgrees;
    std::vector<StoredReservation> all;
    all.reserve(walk.numbers.size());
    for (const int n : walk.numbers)
        all.push_back(readReservation(ini, n, withDays, missingDay));
    return all;
}

} // namespace

ReservationFile::ReservationFile(QString fileName) : fileName_(std::move(fileName)) {}

QString ReservationFile::reservationSection(int number)
{
    return QStringLiteral("Reservation_") + QString::number(number);
}

QString ReservationFile::roomClientKey(int room)
{
    return QStringLiteral("Room_") + QString::number(room) + QStringLiteral("_Client");
}

int ReservationFile::readCount(int defaultValue) const
{
    return TIniFile(fileName_).ReadInteger(global(), counter(), defaultValue);
}

bool ReservationFile::roomTaken(int room, const QString& dayText) const
{
    // A missing Room_<N>_Client key reads 0 and so counts as free, as does a stored guest id of 0.
    return TIniFile(fileName_).ReadInteger(dayText, roomClientKey(room), 0) != 0;
}

StoredReservation ReservationFile::read(int number, const QString& missingDay) const
{
    return readReservation(TIniFile(fileName_), number, true, missingDay);
}

std::vector<StoredReservation> ReservationFile::readAll(int countDefault, const QString& missingDay,
                                                        bool* counterAgrees) const
{
    // One version of the file for the whole list: looked at once, never half of a write made meanwhile.
    return readReservations(IniSnapshot(fileName_), countDefault, true, missingDay, counterAgrees);
}

std::vector<ListedReservation> ReservationFile::readListed(const GuestFile& guests, const Rooms::RoomStateFile& rooms,
                                                           bool* counterAgrees) const
{
    // The list shows no days: only the keys of each section's head are read.
    const std::vector<StoredReservation> all = readReservations(IniSnapshot(fileName_), 0, false, {}, counterAgrees);
    // Both other files are read as one snapshot each before the loop, not once per row.
    const IniSnapshot guestIni(guests.fileName());
    const IniSnapshot roomIni(rooms.fileName());
    const QString space(QLatin1Char(' '));
    std::vector<ListedReservation> listed;
    for (const StoredReservation& r : all) {
        // Cancelled reservations are walked but not listed.
        if (!r.active)
            continue;
        const QString guest = GuestFile::clientSection(r.clientId);
        ListedReservation row;
        row.number = r.number;
        // A room with no Name key in the defaults section shows "--".
        row.roomName = roomIni.ReadString(Rooms::RoomStateFile::defaultsSection(),
                                          Rooms::RoomStateFile::keyName(r.room, Rooms::RoomStateFile::Field::Name),
                                          QStringLiteral("--"));
        // Missing name parts read empty, but both spaces stay: a guest with only a surname shows
        // it followed by two spaces.
        row.guestName = guestIni.ReadString(guest, surName(), {}) + space +
                        guestIni.ReadString(guest, middleName(), {}) + space +
                        guestIni.ReadString(guest, firstName(), {});
        row.days = r.days;
        row.guestComment = guestIni.ReadString(guest, comment(), {});
        listed.push_back(std::move(row));
    }
    return listed;
}
