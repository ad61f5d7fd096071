/*
 * Turns the reservations, guests and rooms of one data directory into the room-day lines of the
 * guest book. readRoomDays walks the reservations ReservationFile::readAll returns and looks up
 * each guest's name and each room's name, reading every one of them from its file only once per
 * call.
 */
#include "reports/guest_book_source.h"

#include "guests/guest_file.h"
#include "reservations/reservation_file.h"
#include "rooms/room_state_file.h"

#include <QHash>

namespace GuestBook {

QString missingRoomName(int room)
{
    // Room 7 gives "? (7)", so a room without a name still shows its number.
    return QStringLiteral("? (") + QString::number(room) + u')';
}

std::vector<RoomDay> readRoomDays(const QString& dataDirectory, bool* counterAgrees)
{
    const ReservationFile reservations(dataDirectory + ReservationFile::kFileName);
    const GuestFile guests(dataDirectory + GuestFile::kFileName);
    const Rooms::RoomStateFile rooms(dataDirectory + Rooms::RoomStateFile::kFileName);

    // A missing counter still scans Reservation_1, as the guest book always has.
    const std::vector<StoredReservation> all = reservations.readAll(1, kMissingDay, counterAgrees);

    // A guest or room usually appears in many reservations; each is read once per generation.
    QHash<int, QString> guestNames;
    QHash<int, QString> roomNames;
    std::vector<RoomDay> days;
    for (const StoredReservation& r : all) {
        // Inactive reservations and those without any day texts produce no lines.
        if (!r.active || r.dayTexts.isEmpty())
            continue;
        auto guest = guestNames.constFind(r.clientId);
        if (guest == guestNames.cend()) {
            const GuestName n = guests.readName(r.clientId, kMissingName);
            // insert hands back an iterator to the new entry, so the name is used directly without
            // a second lookup.
            guest = guestNames.insert(r.clientId, n.surName + u' ' + n.middleName + u' ' + n.firstName);
        }
        auto room = roomNames.constFind(r.room);
        if (room == roomNames.cend())
            room = roomNames.insert(
                r.room, rooms.readDefault(r.room, Rooms::RoomStateFile::Field::Name, missingRoomName(r.room)));
        // One line per reserved day, each repeating the same guest and room names.
        for (const QString& day : r.dayTexts)
            days.push_back({*guest, day, *room});
    }
    return days;
}

} // namespace GuestBook
