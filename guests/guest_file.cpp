/*
 * Keeps guests in an INI file: section Global holds the counter Clients, and each guest has the
 * section Client_<id>. A new guest gets its id from allocateGuestId and its fields from writeData
 * inside one IniTransaction, committed once; an existing guest's fields are rewritten the same
 * way. Reads go through an IniSnapshot (card data, listing) or a TIniFile (names). The deleted and
 * accommodated marks are written singly through TIniFile, or, for setAccommodated, inside a
 * caller's transaction.
 */
#include "guests/guest_file.h"

#include "store/ini_file.h"
#include "store/ini_transaction.h"
#include "store/record_walk.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

const QString kGlobal = QStringLiteral("Global");
const QString kClients = QStringLiteral("Clients");
// This is the counter's value when Clients is missing. Ids are handed out above it, so an empty
// file gives the first guest the id 2.
constexpr int kCounterDefault = 1;

const QString kLiving = QStringLiteral("Living");
const QString kTitul = QStringLiteral("Titul");
const QString kFirstName = QStringLiteral("FirstName");
const QString kMiddleName = QStringLiteral("MiddleName");
const QString kSurName = QStringLiteral("SurName");
const QString kTelephone = QStringLiteral("Telephone");
const QString kCellular = QStringLiteral("Cellular");
// The guest card writes and reads "Email", the guest picker reads "EMail": one key, since key
// names match without regard to case.
const QString kEmailCard = QStringLiteral("Email");
const QString kEmailPicker = QStringLiteral("EMail");
const QString kIdCardNum = QStringLiteral("IDCardNum");
const QString kIdCardType = QStringLiteral("IDCardType");
const QString kComment = QStringLiteral("Comment");
const QString kPhoto = QStringLiteral("Photo");
// Deleted and Last are only read here. writeData never touches them, so saving a card keeps them.
const QString kDeleted = QStringLiteral("Deleted");
const QString kLast = QStringLiteral("Last");

// The data keys in the order they are written, with the field each comes from.
struct DataKey
{
    const QString* key;
    QString GuestData::*field;
};
// writeData and readData both walk this table, so the card's eleven fields are written and read
// under the same keys. enumerate reads its own subset directly.
const DataKey kDataKeys[] = {
    {&kTitul, &GuestData::titul},     {&kFirstName, &GuestData::firstName}, {&kMiddleName, &GuestData::middleName},
    {&kSurName, &GuestData::surName}, {&kTelephone, &GuestData::telephone}, {&kCellular, &GuestData::cellular},
    {&kEmailCard, &GuestData::email}, {&kIdCardNum, &GuestData::idCardNum}, {&kIdCardType, &GuestData::idCardType},
    {&kComment, &GuestData::comment}, {&kPhoto, &GuestData::photo},
};

} // namespace

GuestFile::GuestFile(QString fileName) : fileName_(std::move(fileName)) {}

QString GuestFile::clientSection(int guestId)
{
    return QStringLiteral("Client_") + QString::number(guestId);
}

QString GuestFile::directory() const
{
    return QFileInfo(fileName_).absolutePath();
}

int GuestFile::allocateGuestId(IniTransaction& transaction) const
{
    const int counter = transaction.ReadInteger(fileName_, kGlobal, kClients, kCounterDefault);
    // A negative counter (edited outside the program) would hand out no valid id; it counts as
    // the default, like a counter that is not a number.
    int id = counter < 0 ? kCounterDefault : counter;
    QStringList keys;
    // Starts one above the counter and skips every id whose section already has keys. With counter
    // 5 and Client_6 present, Client_6 reads nonempty, Client_7 reads empty, and 7 is returned.
    do {
        // Checked before the increment, so ++id never overflows.
        if (id == std::numeric_limits<int>::max())
            throw std::runtime_error(
                QStringLiteral(
                    "Soubor „%1“: žádné další číslo hosta už nelze přidělit (počítadlo je na nejvyšší hodnotě).")
                    .arg(fileName_)
                    .toStdString());
        ++id;
        transaction.ReadSection(fileName_, clientSection(id), keys);
    } while (!keys.isEmpty());
    // The counter records the id just handed out, so the next allocation starts above it.
    transaction.WriteInteger(fileName_, kGlobal, kClients, id);
    // Gives the new section a key of its own, so once written it no longer reads as empty.
    transaction.WriteBool(fileName_, clientSection(id), kLiving, false);
    return id;
}

void GuestFile::writeData(IniTransaction& transaction, int guestId, const GuestData& data) const
{
    const QString section = clientSection(guestId);
    // Every key is written, empty values included, so a field cleared on the card is cleared in
    // the file.
    for (const DataKey& k : kDataKeys)
        transaction.WriteString(fileName_, section, *k.key, data.*k.field);
}

int GuestFile::saveNewGuest(const GuestData& data) const
{
    // The transaction is opened on the file's folder. The counter, Living and the data go in one
    // commit.
    IniTransaction transaction(directory());
    const int id = allocateGuestId(transaction);
    writeData(transaction, id, data);
    transaction.commit();
    return id;
}

void GuestFile::saveGuest(int guestId, const GuestData& data) const
{
    IniTransaction transaction(directory());
    writeData(transaction, guestId, data);
    transaction.commit();
}

GuestData GuestFile::readData(int guestId) const
{
    const IniSnapshot ini(fileName_);
    const QString section = clientSection(guestId);
    // Missing keys read as empty, so an id without a section gives an empty GuestData.
    GuestData data;
    for (const DataKey& k : kDataKeys)
        data.*k.field = ini.ReadString(section, *k.key, QString());
    return data;
}

GuestFile::Listing GuestFile::enumerate() const
{
    const IniSnapshot ini(fileName_);
    // The counter text, the numbers of the existing Client_ sections and the defaults go to
    // walkRecords. The listing has one entry per number it returns, in that order, and passes on
    // whether the counter agrees.
    const RecordWalk walk = walkRecords(ini.ReadString(kGlobal, kClients, QString()), kCounterDefault, kCounterDefault,
                                        ini.SectionNumbers(QStringLiteral("Client_")), 1);
    Listing listing;
    listing.counterAgrees = walk.counterAgrees;
    listing.guests.reserve(walk.numbers.size());
    for (const int id : walk.numbers) {
        const QString section = clientSection(id);
        GuestListEntry g;
        g.id = id;
        g.living = ini.ReadBool(section, kLiving, false);
        g.surName = ini.ReadString(section, kSurName, QString());
        g.firstName = ini.ReadString(section, kFirstName, QString());
        g.middleName = ini.ReadString(section, kMiddleName, QString());
        g.telephone = ini.ReadString(section, kTelephone, QString());
        g.cellular = ini.ReadString(section, kCellular, QString());
        g.email = ini.ReadString(section, kEmailPicker, QString());
        g.last = ini.ReadString(section, kLast, QString());
        g.deleted = ini.ReadBool(section, kDeleted, false);
        listing.guests.push_back(std::move(g));
    }
    return listing;
}

void GuestFile::markDeleted(int guestId) const
{
    // Written straight through TIniFile, outside any transaction; the section keeps its data and
    // is only flagged.
    TIniFile(fileName_).WriteBool(clientSection(guestId), kDeleted, true);
}

void GuestFile::setAccommodated(int guestId, bool living) const
{
    TIniFile(fileName_).WriteBool(clientSection(guestId), kLiving, living);
}

void GuestFile::setAccommodated(IniTransaction& transaction, int guestId, bool living) const
{
    // This overload writes within the caller's transaction and leaves the commit to the caller.
    transaction.WriteBool(fileName_, clientSection(guestId), kLiving, living);
}

GuestName GuestFile::readName(int guestId, const QString& missingText) const
{
    const TIniFile ini(fileName_);
    const QString section = clientSection(guestId);
    GuestName name;
    // Each part missing from the section reads as missingText, so an unknown id yields missingText
    // three times.
    name.firstName = ini.ReadString(section, kFirstName, missingText);
    name.middleName = ini.ReadString(section, kMiddleName, missingText);
    name.surName = ini.ReadString(section, kSurName, missingText);
    return name;
}
