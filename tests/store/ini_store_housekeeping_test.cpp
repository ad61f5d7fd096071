// What the store does on its own at the first look at a data folder and a data file: it removes
// what writers that died left behind, and keeps a copy of a file that holds no readable data
// before anything can write over it.

#include "store/ini_file.h"
#include "store/ini_store.h"
#include "store/ini_transaction.h"
#include "tests/store/ini_test_support.h"

#include <QDir>

#include <random>
#include <vector>

namespace {

class Housekeeping : public IniFolderTest
{
protected:
    void TearDown() override { ini::IniStore::instance().setDamagedFileListener(nullptr); }

    QString read(const char* file) const
    {
        return TIniFile(path(file))
            .ReadString(QStringLiteral("Global"), QStringLiteral("Clients"), QStringLiteral("<default>"));
    }
    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

// Leftovers of a desk killed while writing: hidden temporary and backup files named after a data
// file. Nothing else in the folder is touched.
struct LeftoverCase
{
    const char* name;
    const char* file;
    bool removed;
};

class Leftovers : public Housekeeping, public ::testing::WithParamInterface<LeftoverCase>
{
};

TEST_P(Leftovers, FirstReadOfTheFolderRemovesWhatNoLiveWriterOwns)
{
    const QByteArray data = "[Global]\r\nClients=4\r\n";
    put("Clients.dat", data);
    put(GetParam().file, QByteArray(data.size(), 'x'));
    EXPECT_EQ(read("Clients.dat"), QStringLiteral("4"));
    EXPECT_EQ(exists(GetParam().file), !GetParam().removed);
    EXPECT_EQ(bytes("Clients.dat"), data);
}

INSTANTIATE_TEST_SUITE_P(
    Housekeeping, Leftovers,
    ::testing::Values(LeftoverCase{"TemporaryOfTheFileRead", ".Clients.dat.4242.0.lodgera-tmp", true},
                      LeftoverCase{"TemporaryOfAnotherFile", ".Rooms.dat.4242.7.lodgera-tmp", true},
                      LeftoverCase{"BackupOfACommit", ".Reservations.dat.99.1.lodgera-old", true},
                      LeftoverCase{"NotHidden", "Clients.dat.4242.0.lodgera-tmp", false},
                      LeftoverCase{"OtherSuffix", ".Clients.dat.4242.0.tmp", false},
                      LeftoverCase{"OrdinaryFile", "poznamky.txt", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Housekeeping, LeftoverStaysWhileTheFolderIsLockedAndGoesAtTheNextLook)
{
    put("Clients.dat", "[Global]\r\nClients=4\r\n");
    {
        // A writer is at work in the folder: the temporary file may be its own.
        IniTransaction busy(dir_.path());
        put(".Clients.dat.4242.0.lodgera-tmp", "[Global]\r\nClients=5\r\n");
        EXPECT_EQ(read("Clients.dat"), QStringLiteral("4"));
        EXPECT_TRUE(exists(".Clients.dat.4242.0.lodgera-tmp"));
    }
    put("Clients.dat", "[Global]\r\nClients=6\r\n"); // changed: the next read goes to the disk
    EXPECT_EQ(read("Clients.dat"), QStringLiteral("6"));
    EXPECT_FALSE(exists(".Clients.dat.4242.0.lodgera-tmp"));
}

// Bytes of a data file as found: whether they hold no readable data, so a copy is kept.
struct DamageCase
{
    const char* name;
    QByteArray bytes;
    bool damaged;
};

QByteArray randomBytes(qsizetype size)
{
    std::mt19937 generator(20261213);
    QByteArray out(size, '\0');
    for (char& c : out)
        c = char(generator() & 0xFF);
    return out;
}

class DamagedFile : public Housekeeping, public ::testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedFile, IsCopiedBesideItBeforeAnyWriteAndToldOnce)
{
    std::vector<ini::IniStore::DamagedFile> told;
    ini::IniStore::instance().setDamagedFileListener([&](const ini::IniStore::DamagedFile& f) { told.push_back(f); });
    put("Rooms.dat", GetParam().bytes);
    TIniFile(path("Rooms.dat")).ReadString(QStringLiteral("DefaultsRooms"), QStringLiteral("Room1Name"), {});
    ini::IniStore::instance().dropCache();
    TIniFile(path("Rooms.dat")).ReadString(QStringLiteral("DefaultsRooms"), QStringLiteral("Room1Name"), {});

    if (!GetParam().damaged) {
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(entries(), QStringList{QStringLiteral("Rooms.dat")});
        return;
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].fileName, path("Rooms.dat"));
    EXPECT_EQ(told[0].copyName, path("Rooms.dat.poskozeny"));
    EXPECT_TRUE(told[0].reason.isEmpty());
    EXPECT_EQ(bytes("Rooms.dat.poskozeny"), GetParam().bytes);

    // The first write changes the file; the copy keeps what was there.
    TIniFile(path("Rooms.dat"))
        .WriteString(QStringLiteral("DefaultsRooms"), QStringLiteral("Room1Name"), QStringLiteral("101"));
    EXPECT_NE(bytes("Rooms.dat"), GetParam().bytes);
    EXPECT_EQ(bytes("Rooms.dat.poskozeny"), GetParam().bytes);

    // Damaged again with other bytes: a second copy, the first one stays.
    put("Rooms.dat", QByteArray("\0\0\0", 3));
    TIniFile(path("Rooms.dat")).ReadString(QStringLiteral("DefaultsRooms"), QStringLiteral("Room1Name"), {});
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].copyName, path("Rooms.dat.poskozeny-2"));
    EXPECT_EQ(bytes("Rooms.dat.poskozeny-2"), QByteArray("\0\0\0", 3));
    EXPECT_EQ(bytes("Rooms.dat.poskozeny"), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Housekeeping, DamagedFile,
    ::testing::Values(DamageCase{"RandomBytes", randomBytes(64 * 1024), true},
                      DamageCase{"NulBytesInADataFile", QByteArray("[DefaultsRooms]\r\nRoom1Name=A\0B\r\n", 30), true},
                      DamageCase{"OnlyNulBytes", QByteArray(4096, '\0'), true},
                      DamageCase{"TextWithoutSection", "Room1Name=101\r\nRoom2Name=102\r\n", true},
                      DamageCase{"EmptyFile", "", false}, DamageCase{"OnlyBlankLines", "\r\n  \r\n\t\r\n", false},
                      DamageCase{"SectionWithoutKeys", "[DefaultsRooms]\r\n", false},
                      DamageCase{"DataFile", "[DefaultsRooms]\r\nRoom1Name=101\r\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
