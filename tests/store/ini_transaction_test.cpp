// IniTransaction: one action over the data files of a directory, all or nothing, leaving the
// bytes the same single writes would leave, and holding off every other writer while it runs.
#include "store/ini_file.h"
#include "store/ini_store.h"
#include "store/ini_transaction.h"

#include "ini_test_support.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <csignal>
#include <functional>
#include <map>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a QString from UTF-8 bytes, so the case tables below can hold non-ASCII names and values
// as plain C strings.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Every file of a folder with its bytes, hidden ones included.
std::map<QString, QByteArray> folderContent(const QString& folder)
{
    // Keyed by file name, so two folders compare equal only when they hold the same set of names
    // with the same bytes. Hidden files are included, so a journal, lock or temporary file left
    // behind shows up as an extra entry.
    std::map<QString, QByteArray> content;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(folder + u'/' + name);
        // A file that cannot be opened gets a marker instead of being skipped, so it still counts
        // when the two folders' sizes are compared.
        content[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return content;
}

// One step of an action: a write, or a delete when value is null.
struct Step
{
    // Names a file inside the test folder. The cases spell one file in different letter cases
    // ("Rooms.dat", "rooms.dat", "ROOMS.DAT"), and whatever TIniFile makes of that, the
    // transaction must make the same.
    const char* file;
    const char* section;
    const char* key;
    const char* value;
};

// A file put into both folders before the first step. Its content is written byte for byte, so odd
// line ends, a BOM or a missing final line end stay as given.
struct StartFile
{
    const char* name;
    const char* content;
};

// The name becomes the test's suffix through the instantiation below and is what PrintTo shows.
struct SequenceCase
{
    const char* name;
    std::vector<StartFile> files;
    std::vector<Step> steps;
};

// Lets googletest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const SequenceCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each case runs twice from the same start: once through a fresh TIniFile per step in single_,
// once through one IniTransaction in together_. The two folders must end up identical.
class SameBytesAsSingleWrites : public ::testing::TestWithParam<SequenceCase>
{
protected:
    // Fills one folder with the case's start files. An ASSERT failing here returns only from this
    // helper, so the test body goes on with a folder that may be incomplete.
    void start(const QTemporaryDir& dir)
    {
        for (const StartFile& f : GetParam().files) {
            QFile file(dir.path() + u'/' + text(f.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(f.content);
        }
    }
    QTemporaryDir single_;
    QTemporaryDir together_;
};

TEST_P(SameBytesAsSingleWrites, AndReadsSeeEarlierWrites)
{
    start(single_);
    start(together_);
    // Path of a named file inside one of the two folders, so the same step targets the matching
    // file in each.
    const auto in = [](const QTemporaryDir& dir, const char* name) { return dir.path() + u'/' + text(name); };
    // One transaction covers every step of the case and is committed only after all of them.
    IniTransaction transaction(together_.path());
    for (const Step& step : GetParam().steps) {
        const QString section = text(step.section);
        const QString key = text(step.key);
        // A new TIniFile for every step, so each single write stands alone, as it would without a
        // transaction.
        TIniFile single(in(single_, step.file));
        if (step.value) {
            single.WriteString(section, key, text(step.value));
            transaction.WriteString(in(together_, step.file), section, key, text(step.value));
        } else {
            single.DeleteKey(section, key);
            transaction.DeleteKey(in(together_, step.file), section, key);
        }
        // Before the commit, the transaction's reads see what the single writes put on disk.
        for (const char* file : {step.file, "Rooms.dat", "rooms.dat", "Clients.dat"}) {
            EXPECT_EQ(transaction.ReadString(in(together_, file), section, key, u"<none>"_s),
                      TIniFile(in(single_, file)).ReadString(section, key, u"<none>"_s))
                << file << " [" << step.section << "] " << step.key;
            // Key lists of the section are compared too, so the order of keys and duplicates must
            // match, not just the value of one key.
            QStringList together;
            QStringList single;
            transaction.ReadSection(in(together_, file), section, together);
            TIniFile(in(single_, file)).ReadSection(section, single);
            EXPECT_EQ(together, single) << file << " [" << step.section << "]";
        }
    }
    // Nothing has been compared on disk before this point; the bytes below come only from the
    // commit.
    transaction.commit();
    // Whole-folder comparison: a leftover journal or temporary file in together_ makes the sizes
    // differ even when every data file matches.
    const auto expected = folderContent(single_.path());
    const auto actual = folderContent(together_.path());
    EXPECT_EQ(actual.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        // ASSERT rather than EXPECT, because at() on the next line would throw for a missing name.
        ASSERT_TRUE(actual.count(name)) << name.toStdString();
        // Compared as std::string so a failure prints both contents readably.
        EXPECT_EQ(actual.at(name).toStdString(), bytes.toStdString()) << name.toStdString();
    }
}

// The cases mix \n, \r\n and lone \r line ends, a BOM, duplicate keys, a value with a line break
// in it, deletes from missing files and a file without a final line end. In every case the
// transaction is held only to the bytes the single writes leave, not to any fixed result.
const SequenceCase kSequenceCases[] = {
    {"NewFilesSectionsAndKeys",
     {},
     {{"Reservations.dat", "Global", "Reservations", "1"},
      {"Reservations.dat", "Reservation_1", "Room", "7"},
      {"Reservations.dat", "Reservation_1", "Day1", "5.3.2026"},
      {"Reservations.dat", "5.3.2026", "Room_7_Client", "12"},
      {"Clients.dat", "Client_12", "Living", "1"},
      {"rooms.dat", "Rooms_5.3.2026", "Room7Status", "FULL"},
      {"Rooms.dat", "Rooms_5.3.2026", "Room7ClientID", "12"},
      {"RESERVATIONS.DAT", "reservation_1", "DAY2", "6.3.2026"},
      {"Reservations.dat", "Global", "Reservations", "2"}}},
    {"UntouchedLinesAndLineEndsStay",
     {{"Clients.dat", "; guests\n[Global]\r\nClients=5\n\n[Client_2]\r\nFirstName=Jan\rjunk line\r\n[x"},
      {"Rooms.dat", "[A]\ra=1\r[B]\rb=2"}},
     {{"clients.dat", "Global", "Clients", "6"},
      {"Clients.dat", "Client_2", "LastName", "Nov\xC3\xA1k"},
      {"Clients.dat", "Client_2", "FirstName", nullptr},
      {"Clients.dat", "Client_3", "FirstName", "Eva"},
      {"Clients.dat", "x", "k", "v"},
      {"Rooms.dat", "B", "c", "3"},
      {"Rooms.dat", "A", "a", "  spaced  "},
      {"Rooms.dat", "C", "d", "4"}}},
    {"DuplicatesAndSpellings",
     {{"Rooms.dat", "[A]\r\nKey=1\r\nkey=2\r\n[B]\r\n[a]\r\nk=3\r\n"}},
     {{"Rooms.dat", "a", "KEY", "9"},
      {"ROOMS.DAT", "A", "key", nullptr},
      {"Rooms.dat", "A", "key", nullptr},
      {"Rooms.dat", "A", "key", nullptr},
      {"Rooms.dat", "A", "k", "new"},
      {"Rooms.dat", "b", "x", "1"}}},
    {"SameValueAndBackAgain",
     {{"Rooms.dat", "[A]\r\nk = v \r\nj=1\r\n"}},
     {{"Rooms.dat", "A", "K", "v"}, {"Rooms.dat", "A", "j", "2"}, {"Rooms.dat", "A", "j", "1"}}},
    {"MissingFileOnlyDeletedFrom", {}, {{"Clients.dat", "Client_1", "Living", nullptr}}},
    {"NewFileWrittenThenEmptied",
     {},
     {{"Clients.dat", "Client_1", "Living", "1"}, {"Clients.dat", "Client_1", "Living", nullptr}}},
    {"ValuesOfEveryKind",
     {{"Rooms.dat", "\xEF\xBB\xBF[A]\r\nk=P\xC5\x99\xC3\xADjezd\r\n"}},
     {{"Rooms.dat", "A", "comment", "line one\r\n[B]\r\nevil=1"},
      {"Rooms.dat", "A", "name", "\xD0\x96\xD1\x83\xD0\xBA\xD0\xBE\xD0\xB2"},
      {"Clients.dat", "Client_1", "Photo", "C:\\Fotky\\new\\1.jpg"},
      {"Clients.dat", "Client_1", "Name", "\xC5\x98\xC3\xAD\xC5\xBEov\xC3\xA1"},
      {"Clients.dat", "Client_1", "Quoted", "\"x\""}}},
    {"FirstLineRemovedNewLinesFollowTheNext",
     {{"Rooms.dat", "k=v\n[A]\r\nj=1\r\n"}},
     {{"Rooms.dat", "A", "x", "1"}, {"Rooms.dat", "", "k", nullptr}, {"Rooms.dat", "B", "y", "2"}}},
    {"FileWithoutFinalLineEnd",
     {{"Rooms.dat", "junk"}, {"Clients.dat", "[A]\r\nk=1"}},
     {{"Rooms.dat", "A", "k", "1"}, {"Clients.dat", "A", "j", "2"}, {"Clients.dat", "B", "j", "3"}}},
};

// googletest needs parameter names that are unique and made only of letters, digits and
// underscores, which every case name in the table is.
INSTANTIATE_TEST_SUITE_P(IniTransaction, SameBytesAsSingleWrites, ::testing::ValuesIn(kSequenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the folder helpers from the test support (put, path, bytes, exists, spawn, exitCodeOf) over
// the folder dir_.
class IniTransactionTest : public IniFolderTest
{
protected:
    void SetUp() override
    {
        // The two start files use different line ends, \r\n in Rooms.dat and \n in Clients.dat, so
        // a commit must keep each file's own style.
        put("Rooms.dat", "[Rooms_5.3.2026]\r\nRoom7Status=FREE\r\n");
        put("Clients.dat", "[Global]\nClients=4\n");
        // Snapshot of every file's bytes before each test; expectUnchanged compares against it.
        before_ = folderContent(dir_.path());
    }

    // A reservation-shaped action, left uncommitted.
    void reserve(IniTransaction& t)
    {
        // Touches two existing files and Reservations.dat, which does not exist yet. Leaving the
        // folder unchanged therefore also means not creating that file.
        t.WriteInteger(path("Reservations.dat"), u"Global"_s, u"Reservations"_s, 1);
        t.WriteString(path("Reservations.dat"), u"Reservation_1"_s, u"Day1"_s, u"5.3.2026"_s);
        t.WriteString(path("Clients.dat"), u"Client_4"_s, u"Living"_s, u"1"_s);
        t.WriteString(path("Rooms.dat"), u"Rooms_5.3.2026"_s, u"Room7Status"_s, u"FULL"_s);
    }

    // Checks the raw bytes and also a read through TIniFile, so a cached value of this process
    // that still said FULL would show as a failure.
    void expectUnchanged()
    {
        EXPECT_EQ(folderContent(dir_.path()), before_);
        EXPECT_EQ(TIniFile(path("Rooms.dat")).ReadString(u"Rooms_5.3.2026"_s, u"Room7Status"_s, QString()), u"FREE"_s);
    }

    std::map<QString, QByteArray> before_;
};

TEST_F(IniTransactionTest, RollbackDestructionAndExceptionLeaveEveryFileAsItWas)
{
    {
        IniTransaction t(dir_.path());
        reserve(t);
        // The transaction's own read, here through the lowercase spelling, already sees its
        // uncommitted write.
        EXPECT_EQ(t.ReadString(path("rooms.dat"), u"Rooms_5.3.2026"_s, u"Room7Status"_s, QString()), u"FULL"_s);
        t.rollback();
        // After rollback the transaction is spent: both a read and a commit throw instead of
        // acting on a dropped state.
        EXPECT_THROW(t.ReadString(path("Rooms.dat"), u"A"_s, u"k"_s, QString()), EIniFileError);
        EXPECT_THROW(t.commit(), EIniFileError);
    }
    expectUnchanged();
    {
        // Destroying a transaction without commit must act like rollback; the check after the
        // block proves no byte changed.
        IniTransaction t(dir_.path());
        reserve(t);
    }
    expectUnchanged();
    try {
        IniTransaction t(dir_.path());
        reserve(t);
        // A key containing '=' must be refused. The throw may come from this write or from the
        // commit, since both are inside the try, and either way nothing of the action may reach
        // disk.
        t.WriteString(path("Rooms.dat"), u"Rooms_5.3.2026"_s, u"bad=key"_s, u"x"_s);
        t.commit();
        ADD_FAILURE() << "a key with '=' was accepted";
    } catch (const EIniFileError& e) {
        // The error names the file the bad key was meant for.
        EXPECT_EQ(e.fileName(), path("Rooms.dat"));
    }
    expectUnchanged();
}

TEST_F(IniTransactionTest, CommitWritesEachTouchedFileAndLeavesOthers)
{
    put("hotel.ini", "[Settings]\r\nX=1\r\n");
    // Inode number of a file, or 0 when stat fails, so a missing file reads as a distinct value.
    const auto inode = [&](const char* name) {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(path(name)).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    // If the file were replaced by a new one, its inode would change; the same inode after commit
    // shows hotel.ini was left in place.
    const ino_t hotel = inode("hotel.ini");
    IniTransaction t(dir_.path());
    reserve(t);
    // Read but not changed, and changed back: left alone.
    EXPECT_EQ(t.ReadInteger(path("hotel.ini"), u"Settings"_s, u"X"_s, 0), 1);
    // Changed and then set back to the value on disk, so the file's content ends up as it was and
    // is not rewritten.
    t.WriteString(path("hotel.ini"), u"Settings"_s, u"X"_s, u"2"_s);
    t.WriteString(path("hotel.ini"), u"Settings"_s, u"X"_s, u"1"_s);
    t.commit();
    EXPECT_EQ(inode("hotel.ini"), hotel);
    EXPECT_EQ(bytes("Rooms.dat"), QByteArray("[Rooms_5.3.2026]\r\nRoom7Status=FULL\r\n"));
    // The new section is added with \n, the line end this file already uses.
    EXPECT_EQ(bytes("Clients.dat"), QByteArray("[Global]\nClients=4\n[Client_4]\nLiving=1\n"));
    // A file the transaction creates gets \r\n line ends.
    EXPECT_EQ(bytes("Reservations.dat"),
              QByteArray("[Global]\r\nReservations=1\r\n[Reservation_1]\r\nDay1=5.3.2026\r\n"));
    // The cache of this process sees the committed content, and nothing is left beside the files.
    EXPECT_EQ(TIniFile(path("Clients.dat")).ReadString(u"Client_4"_s, u"Living"_s, QString()), u"1"_s);
    // QDir's default sort is by name ignoring case, hence this order. No hidden file may remain,
    // so the commit has also given up the folder's lock file and removed its journal.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u"Clients.dat"_s, u"hotel.ini"_s, u"Reservations.dat"_s, u"Rooms.dat"_s}));
}

TEST_F(IniTransactionTest, OtherWritersWaitForTheCommit)
{
    // The child writes one byte to this pipe once its own write is done.
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    // Held in an optional so the transaction can be ended at a chosen moment with reset().
    std::optional<IniTransaction> t(std::in_place, dir_.path());
    reserve(*t);
    const pid_t child = spawn([&] {
        // Runs in another process; this single write must wait while the transaction holds the
        // folder.
        TIniFile(path("Rooms.dat")).WriteString(u"Rooms_5.3.2026"_s, u"Room8Status"_s, u"FULL"_s);
        const char byte = 1;
        if (::write(done[1], &byte, 1) != 1)
            ::_exit(4);
    });
    pollfd wait{done[0], POLLIN, 0};
    // poll returns 0 when 300 ms pass with no byte on the pipe, meaning the child is still
    // blocked.
    EXPECT_EQ(::poll(&wait, 1, 300), 0) << "a single write went through while the transaction held the folder";
    t->commit();
    // Ending the transaction lets the waiting child's write proceed, so its exit can be collected
    // next.
    t.reset();
    EXPECT_EQ(exitCodeOf(child), 0);
    ::close(done[0]);
    ::close(done[1]);
    // The waiting write came after the commit and kept its changes.
    EXPECT_EQ(bytes("Rooms.dat"), QByteArray("[Rooms_5.3.2026]\r\nRoom7Status=FULL\r\nRoom8Status=FULL\r\n"));
}

// A writer in the same process as the open transaction would wait on itself forever, so it must
// throw instead.
TEST_F(IniTransactionTest, SameProcessWriterFailsInsteadOfWaitingForItself)
{
    IniTransaction t(dir_.path());
    reserve(t);
    EXPECT_THROW(TIniFile(path("Rooms.dat")).WriteString(u"A"_s, u"k"_s, u"1"_s), EIniFileError);
    // A second transaction over the same folder in this process is refused the same way.
    EXPECT_THROW(IniTransaction second(dir_.path()), EIniFileError);
    // Reads go on and see the files as they are.
    EXPECT_EQ(TIniFile(path("Rooms.dat")).ReadString(u"Rooms_5.3.2026"_s, u"Room7Status"_s, QString()), u"FREE"_s);
    t.commit();
    // After commit the folder is free again and a single write succeeds.
    TIniFile(path("Rooms.dat")).WriteString(u"A"_s, u"k"_s, u"1"_s);
    EXPECT_EQ(TIniFile(path("Rooms.dat")).ReadString(u"A"_s, u"k"_s, QString()), u"1"_s);
}

TEST_F(IniTransactionTest, FileOutsideTheDirectoryIsRefused)
{
    QTemporaryDir other;
    IniTransaction t(dir_.path());
    // Paths outside the transaction's folder are refused at the write, and the commit afterwards
    // writes nothing there.
    EXPECT_THROW(t.WriteString(other.path() + u"/Rooms.dat"_s, u"A"_s, u"k"_s, u"1"_s), EIniFileError);
    t.commit();
    EXPECT_FALSE(QFile::exists(other.path() + u"/Rooms.dat"_s));
}

TEST_F(IniTransactionTest, TwoProcessesAllocatingIdsNeverShareOne)
{
    constexpr int kEach = 500;
    // A start gate: each child blocks reading one byte, and the parent writes two, so both desks
    // begin together and their transactions overlap.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::vector<pid_t> children;
    for (int desk = 1; desk <= 2; ++desk)
        children.push_back(spawn([&, desk] {
            char go;
            if (::read(ready[0], &go, 1) != 1)
                ::_exit(4);
            for (int i = 0; i < kEach; ++i) {
                IniTransaction t(dir_.path());
                // Read, increment and write back in one transaction. If two transactions
                // interleaved, both desks would take the same id and the final counter would fall
                // short.
                const int id = t.ReadInteger(path("Clients.dat"), u"Global"_s, u"Clients"_s, 0) + 1;
                t.WriteInteger(path("Clients.dat"), u"Global"_s, u"Clients"_s, id);
                t.WriteInteger(path("clients.dat"), u"Client_%1"_s.arg(id), u"Desk"_s, desk);
                t.commit();
            }
        }));
    const char go[2] = {};
    ASSERT_EQ(::write(ready[1], go, 2), 2);
    for (pid_t child : children)
        EXPECT_EQ(exitCodeOf(child), 0);
    ::close(ready[0]);
    ::close(ready[1]);

    TIniFile clients(path("Clients.dat"));
    // The start file holds Clients=4, so after 2 × 500 allocations the counter must be 1004.
    EXPECT_EQ(clients.ReadInteger(u"Global"_s, u"Clients"_s, 0), 4 + 2 * kEach);
    // Indexed by desk. Slot 0 counts ids whose Desk key is missing, since 0 is the read default.
    // Ids 5 to 1004 must split exactly 500 to each desk.
    int perDesk[3] = {};
    for (int id = 5; id <= 4 + 2 * kEach; ++id)
        ++perDesk[clients.ReadInteger(u"Client_%1"_s.arg(id), u"Desk"_s, 0)];
    EXPECT_EQ(perDesk[0], 0);
    EXPECT_EQ(perDesk[1], kEach);
    EXPECT_EQ(perDesk[2], kEach);
}

} // namespace

namespace {

using ini::testing::WriteStage;

// A stage of a commit and which time it is reached (counting from 1).
struct CommitPoint
{
    // Printed as the test suffix; occurrence counts only the times this stage is reached, starting
    // at 1.
    const char* name;
    WriteStage stage;
    int occurrence;
};

void PrintTo(const CommitPoint& point, std::ostream* out)
{
    *out << point.name;
}

// The hook answers `answer` at the point; every other stage goes on.
ini::testing::WriteHook at(const CommitPoint& point, std::function<int()> answer)
{
    // Kept in a shared_ptr so every copy of the returned std::function counts into one counter.
    auto seen = std::make_shared<int>(0);
    return [point, answer, seen](WriteStage stage) {
        // Only matching stages are counted. With {Renamed, 2}, the first rename passes, the second
        // gets answer() and later ones pass again because the count has gone past 2.
        if (stage == point.stage && ++*seen == point.occurrence)
            return answer();
        return 0;
    };
}

// A three-file commit over files that exist and one it makes, all in one folder: three
// temporary files, one journal, a flush of the folder before the renames, three renames, a flush
// after them and one after the journal is removed.
const CommitPoint kCommitPoints[] = {
    {"FirstTempOpened", WriteStage::TempOpened, 1},
    {"SecondTempHalfWritten", WriteStage::PartWritten, 2},
    {"ThirdTempWritten", WriteStage::TempWritten, 3},
    {"JournalWritten", WriteStage::JournalWritten, 1},
    {"FlushBeforeRenames", WriteStage::FolderSynced, 1},
    {"FirstRename", WriteStage::Renamed, 1},
    {"SecondRename", WriteStage::Renamed, 2},
    {"LastRename", WriteStage::Renamed, 3},
    {"FlushAfterRenames", WriteStage::FolderSynced, 2},
    {"FlushAfterJournalRemoved", WriteStage::FolderSynced, 3},
};

// TearDown clears the hook even when a failed ASSERT ends the test early, so no later test
// inherits it.
class CommitFailure : public IniTransactionTest, public ::testing::WithParamInterface<CommitPoint>
{
protected:
    void TearDown() override { ini::testing::setWriteHook({}); }
};

TEST_P(CommitFailure, LeavesEveryFileByteForByte)
{
    IniTransaction t(dir_.path());
    reserve(t);
    // The hook's answer is taken as the error of that stage; EIO makes the commit fail exactly at
    // the chosen point.
    ini::testing::setWriteHook(at(GetParam(), [] { return EIO; }));
    // The error is copied out so it can be inspected after the hook is cleared.
    std::optional<EIniFileError> error;
    try {
        t.commit();
    } catch (const EIniFileError& e) {
        error = e;
    }
    // Cleared before the checks so the reads below run without the injected failure.
    ini::testing::setWriteHook({});
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->fileName().isEmpty());
    // The message must name the file the failure concerns, not just carry the name as a separate
    // field.
    EXPECT_TRUE(error->message().contains(error->fileName())) << error->what();
    // The new file is not there, the others are as they were, and nothing is left beside them.
    expectUnchanged();
    // The first check may be answered from this process's cache; after dropping it, the same check
    // must hold when the files are read again from disk.
    ini::IniStore::instance().dropCache();
    expectUnchanged();
}

INSTANTIATE_TEST_SUITE_P(IniTransaction, CommitFailure, ::testing::ValuesIn(kCommitPoints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniTransactionTest, LockThatCannotBeTakenIsAnError)
{
    // Every lock attempt fails with ENOLCK, so the constructor itself must throw.
    ini::testing::setWriteHook([](WriteStage stage) { return stage == WriteStage::Locking ? ENOLCK : 0; });
    std::optional<EIniFileError> error;
    try {
        IniTransaction t(dir_.path());
    } catch (const EIniFileError& e) {
        error = e;
    }
    ini::testing::setWriteHook({});
    ASSERT_TRUE(error.has_value());
    // A lock failure names the folder, not a data file.
    EXPECT_EQ(error->fileName(), dir_.path());
    expectUnchanged();
}

// A process that dies at a point of its commit: the next reader sees all of it or none of it.
class KilledCommit : public IniTransactionTest, public ::testing::WithParamInterface<CommitPoint>
{
};

TEST_P(KilledCommit, IsUndoneOrCompleteAtTheNextRead)
{
    // Copied out because the lambda runs in the spawned process.
    const CommitPoint point = GetParam();
    const pid_t child = spawn([&] {
        IniTransaction t(dir_.path());
        reserve(t);
        // SIGKILL at the chosen stage ends the child at once, so no cleanup code of the commit
        // runs.
        ini::testing::setWriteHook(at(point, [] { return ::raise(SIGKILL); }));
        t.commit();
    });
    // The support's exit code is the negative signal number for a child killed by a signal.
    ASSERT_EQ(exitCodeOf(child), -SIGKILL);
    // Without dropping the cache, the reads below might not go to disk and would not meet the
    // killed commit's leftovers.
    ini::IniStore::instance().dropCache();
    // Only a commit that got as far as removing its journal counts.
    const bool done = point.stage == WriteStage::FolderSynced && point.occurrence == 3;
    const QString status = TIniFile(path("rooms.dat")).ReadString(u"Rooms_5.3.2026"_s, u"Room7Status"_s, QString());
    EXPECT_EQ(status, done ? u"FULL"_s : u"FREE"_s);
    EXPECT_EQ(TIniFile(path("Clients.dat")).ReadString(u"Client_4"_s, u"Living"_s, u"no"_s), done ? u"1"_s : u"no"_s);
    // Reservations.dat was to be created by the commit, so it exists exactly when the commit
    // counts.
    EXPECT_EQ(exists("Reservations.dat"), done);
    // The reader put things right: a writer finds nothing to undo, and leaves no helper files.
    EXPECT_FALSE(exists(".lodgera-journal"));
    TIniFile(path("Rooms.dat")).WriteString(u"Rooms_5.3.2026"_s, u"Room8Status"_s, u"FREE"_s);
    QStringList expected{u"Clients.dat"_s, u"Rooms.dat"_s};
    if (done)
        expected.insert(1, u"Reservations.dat"_s);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), expected);
}

INSTANTIATE_TEST_SUITE_P(IniTransaction, KilledCommit, ::testing::ValuesIn(kCommitPoints),
                         [](const auto& info) { return std::string(info.param.name); });

// Captures the warnings of the store while it lives.
class WarningLog
{
public:
    // Installs the handler and keeps the previous one, which the destructor puts back.
    WarningLog() { previous_ = qInstallMessageHandler(&WarningLog::handle); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    // A function-local static, because the handler is a plain function pointer with no object to
    // write into.
    static QStringList& messages()
    {
        static QStringList all;
        return all;
    }

private:
    // Records messages of every type, not only warnings; tests filter them by text.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) { messages().append(message); }
    QtMessageHandler previous_;
};

TEST_F(IniTransactionTest, DamagedOrCutJournalCountsAsNotCommitted)
{
    // A commit that dies with its journal half on disk; then journals damaged on disk.
    const pid_t child = spawn([&] {
        IniTransaction t(dir_.path());
        reserve(t);
        // At the moment the journal is written, its file is cut to half its length and the process
        // killed, which leaves a partly written journal on disk.
        ini::testing::setWriteHook([&](WriteStage stage) {
            if (stage == WriteStage::JournalWritten) {
                const QByteArray journal = bytes(".lodgera-journal");
                put(".lodgera-journal", journal.left(journal.size() / 2));
                ::raise(SIGKILL);
            }
            return 0;
        });
        t.commit();
    });
    ASSERT_EQ(exitCodeOf(child), -SIGKILL);
    // The cut journal is kept and used as the first damaged case, so it must not be empty.
    const QByteArray cut = bytes(".lodgera-journal");
    ASSERT_FALSE(cut.isEmpty());
    const QByteArray checksumWrong = QByteArray("LODGERA-JOURNAL 1\n0\nEND ") + QByteArray(64, '0') + '\n';
    // Each journal is tried in turn; every one must be treated as not committed and then removed.
    for (const QByteArray& journal : {cut, QByteArray(), QByteArray("\x00\xFF garbage", 10), checksumWrong}) {
        put(".lodgera-journal", journal);
        // Installed inside the loop so each round captures only its own messages, and cleared just
        // after installing.
        WarningLog log;
        WarningLog::messages().clear();
        ini::IniStore::instance().dropCache();
        EXPECT_EQ(TIniFile(path("Rooms.dat")).ReadString(u"Rooms_5.3.2026"_s, u"Room7Status"_s, QString()), u"FREE"_s);
        // The lock of the killed desk is taken over, with a warning of its own.
        const QStringList journalWarnings = WarningLog::messages().filter(u".lodgera-journal"_s);
        // Exactly one message names the journal. The take-over of the killed process's lock gives
        // its own warning, which does not name the journal.
        ASSERT_EQ(journalWarnings.size(), 1) << WarningLog::messages().join(u'\n').toStdString();
        // The warning must be the store's not-committed wording, not some other journal message.
        EXPECT_TRUE(journalWarnings.front().contains(u"nepočítá jako provedená"_s));
        EXPECT_FALSE(exists(".lodgera-journal"));
    }
    // A later single write must not bring back any helper file.
    TIniFile(path("Rooms.dat")).WriteString(u"Rooms_5.3.2026"_s, u"Room8Status"_s, u"FREE"_s);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u"Clients.dat"_s, u"Rooms.dat"_s}));
}

} // namespace

namespace {

// Reservation-shaped actions as the reservation window runs them: the counter, the reservation's
// section, two keys a day in Reservations.dat, Living in Clients.dat and two keys a day in
// Rooms.dat. Reservation n takes 1 to 3 days from day n % 20 in room n, so that each of its keys
// is its own and tells whether it was written.
class ReservationStorm : public IniFolderTest
{
protected:
    // Day k of reservation n, cycling over 20 days of the month. For n = 1, k = 0 it gives
    // "2.3.2026"; for n = 19, k = 1 it gives (20 % 20) + 1 = "1.3.2026".
    static QString dayOf(int n, int k) { return u"%1.3.2026"_s.arg(1 + (n + k) % 20); }
    // One to three days: n = 3 gives 1, n = 4 gives 2, n = 5 gives 3.
    static int daysOf(int n) { return 1 + n % 3; }

    // One whole reservation per transaction; the counter read here decides n, so reservations are
    // numbered without gaps.
    void reserveNext() const
    {
        IniTransaction t(dir_.path());
        const int n = t.ReadInteger(path("Reservations.dat"), u"Global"_s, u"Reservations"_s, 0) + 1;
        const QString section = u"Reservation_%1"_s.arg(n);
        t.WriteInteger(path("Reservations.dat"), u"Global"_s, u"Reservations"_s, n);
        t.WriteInteger(path("Reservations.dat"), section, u"Days"_s, daysOf(n));
        for (int k = 0; k < daysOf(n); ++k) {
            t.WriteString(path("Reservations.dat"), section, u"Day%1"_s.arg(k + 1), dayOf(n, k));
            t.WriteInteger(path("Reservations.dat"), dayOf(n, k), u"Room_%1_Client"_s.arg(n), n);
        }
        t.WriteString(path("Clients.dat"), u"Client_%1"_s.arg(n), u"Living"_s, u"1"_s);
        for (int k = 0; k < daysOf(n); ++k) {
            t.WriteString(path("Rooms.dat"), u"Rooms_"_s + dayOf(n, k), u"Room%1Status"_s.arg(n), u"FULL"_s);
            t.WriteInteger(path("Rooms.dat"), u"Rooms_"_s + dayOf(n, k), u"Room%1ClientID"_s.arg(n), n);
        }
        t.commit();
    }

    // How many of reservation n's keys each file holds, as a fresh process reads them.
    struct Found
    {
        // Counts of keys found holding reservation n's values, one field per file.
        int reservations = 0;
        int clients = 0;
        int rooms = 0;
        // Compared as a whole, so a failure prints all three counts through PrintTo.
        bool operator==(const Found&) const = default;
        friend void PrintTo(const Found& f, std::ostream* out)
        {
            *out << f.reservations << " in Reservations.dat, " << f.clients << " in Clients.dat, " << f.rooms
                 << " in Rooms.dat";
        }
    };
    // The Days key plus two per day in Reservations.dat, Living in Clients.dat and two per day in
    // Rooms.dat. For n = 2 (three days) this is {7, 1, 6}.
    static Found expected(int n) { return Found{1 + 2 * daysOf(n), 1, 2 * daysOf(n)}; }

    // Each comparison adds 1 when its key holds exactly what reservation n would have written. The
    // Global counter is not counted, since later reservations change it.
    Found found(int n, const IniSnapshot& reservations, const IniSnapshot& clients, const IniSnapshot& rooms) const
    {
        Found f;
        const QString section = u"Reservation_%1"_s.arg(n);
        f.reservations += reservations.ReadInteger(section, u"Days"_s, 0) == daysOf(n);
        f.clients += clients.ReadString(u"Client_%1"_s.arg(n), u"Living"_s, QString()) == u"1"_s;
        for (int k = 0; k < daysOf(n); ++k) {
            const QString day = dayOf(n, k);
            f.reservations += reservations.ReadString(section, u"Day%1"_s.arg(k + 1), QString()) == day;
            f.reservations += reservations.ReadInteger(day, u"Room_%1_Client"_s.arg(n), 0) == n;
            f.rooms += rooms.ReadString(u"Rooms_"_s + day, u"Room%1Status"_s.arg(n), QString()) == u"FULL"_s;
            f.rooms += rooms.ReadInteger(u"Rooms_"_s + day, u"Room%1ClientID"_s.arg(n), 0) == n;
        }
        return f;
    }
};

TEST_F(ReservationStorm, EveryTransactionWholeOrNotAtAllThroughKills)
{
    // Each round starts a child that reserves without end and kills it after a random wait.
    constexpr int kKills = 250;
    WarningLog log;
    WarningLog::messages().clear();
    // A fixed seed makes the order of waits and kill times repeat from run to run.
    std::mt19937 random(12);
    using Clock = std::chrono::steady_clock;
    // Estimate of how long one transaction takes, updated as a running average and used to spread
    // the kill times.
    Clock::duration perTransaction = std::chrono::milliseconds(20);
    int acknowledged = 0;
    int checkedUpTo = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = spawn([&] {
            ::close(acks[0]);
            for (;;) {
                reserveNext();
                const char ack = 1;
                if (::write(acks[1], &ack, 1) != 1)
                    ::_exit(4);
            }
        });
        ::close(acks[1]);
        // Let the child acknowledge none or one transaction, then kill it somewhere within the
        // time a transaction takes here: before, inside or after its commit.
        const auto started = Clock::now();
        char ack;
        // Half the rounds wait for one ack first, so kills also fall after at least one finished
        // reservation.
        if (random() % 2 == 1) {
            ASSERT_EQ(::read(acks[0], &ack, 1), 1);
            ++acknowledged;
            // Average of the old estimate and this round's time: 20 ms and 30 ms give 25 ms.
            perTransaction = (perTransaction + (Clock::now() - started)) / 2;
        }
        // At least one tick, so the modulo below never divides by zero.
        const auto ticks = std::max<Clock::rep>(1, perTransaction.count());
        std::this_thread::sleep_for(Clock::duration(Clock::rep(random() % std::uint64_t(ticks))));
        ::kill(child, SIGKILL);
        ASSERT_EQ(exitCodeOf(child), -SIGKILL);
        ::fcntl(acks[0], F_SETFL, O_NONBLOCK);
        while (::read(acks[0], &ack, 1) == 1)
            ++acknowledged;
        ::close(acks[0]);

        // A fresh look: nothing of this process's cache is used.
        ini::IniStore::instance().dropCache();
        const IniSnapshot reservations(path("Reservations.dat"));
        const IniSnapshot clients(path("Clients.dat"));
        const IniSnapshot rooms(path("Rooms.dat"));
        const int committed = reservations.ReadInteger(u"Global"_s, u"Reservations"_s, 0);
        // Every acknowledged reservation was committed. More may be committed, because a kill can
        // fall between a commit and its ack.
        ASSERT_GE(committed, acknowledged) << "kill " << kill;
        // The reservations committed since the last look are whole (every one, now and then);
        // the next one left nothing.
        const int from = kill % 50 == 49 ? 1 : std::max(1, checkedUpTo);
        for (int n = from; n <= committed; ++n)
            ASSERT_EQ(found(n, reservations, clients, rooms), expected(n)) << "reservation " << n << ", kill " << kill;
        // The reservation after the last committed one must have left no key at all, even if the
        // kill fell inside its commit.
        ASSERT_EQ(found(committed + 1, reservations, clients, rooms), Found{}) << "kill " << kill;
        checkedUpTo = committed;
    }
    // Some kills came between a commit's first and last rename, and the next reader undid them.
    const qsizetype undone = WarningLog::messages().filter(u"vrácena"_s).size();
    EXPECT_GT(undone, 0);
    // Written into the test's XML output, for inspection after a run.
    RecordProperty("committed", checkedUpTo);
    RecordProperty("acknowledged", acknowledged);
    RecordProperty("undone_by_reader", int(undone));
    EXPECT_FALSE(exists(".lodgera-journal"));
}

TEST_F(ReservationStorm, TwoDesksNeverBookOneRoomDayTwice)
{
    constexpr int kEach = 200;
    constexpr int kRooms = 20;
    constexpr int kDays = 30;
    int booked[2];
    ASSERT_EQ(::pipe(booked), 0);
    std::vector<pid_t> children;
    for (int desk = 1; desk <= 2; ++desk)
        children.push_back(spawn([&, desk] {
            // Each desk gets its own fixed seed, so the two pick different but repeatable
            // room-days.
            std::mt19937 random(desk);
            for (int made = 0; made < kEach;) {
                const int room = 1 + int(random() % kRooms);
                const QString day = u"Rooms_%1.4.2026"_s.arg(1 + random() % kDays);
                IniTransaction t(dir_.path());
                // The conflict test and the booking in one transaction.
                if (t.ReadString(path("Rooms.dat"), day, u"Room%1Status"_s.arg(room), u"FREE"_s) == u"FULL"_s)
                    continue;
                // Desk 1 uses ids 1000 to 1199 and desk 2 uses 2000 to 2199, so no two bookings
                // share an id.
                const int id = desk * 1000 + made;
                t.WriteString(path("Rooms.dat"), day, u"Room%1Status"_s.arg(room), u"FULL"_s);
                t.WriteInteger(path("Rooms.dat"), day, u"Room%1ClientID"_s.arg(room), id);
                t.commit();
                ++made;
                // Eight bytes per record. A pipe write of up to PIPE_BUF bytes is atomic, so
                // records from the two desks never interleave.
                const std::int32_t record[2] = {id, room};
                if (::write(booked[1], record, sizeof record) != sizeof record)
                    ::_exit(4);
            }
        }));
    ::close(booked[1]);
    std::map<int, int> roomOf;
    std::int32_t record[2];
    while (::read(booked[0], record, sizeof record) == sizeof record)
        roomOf[record[0]] = record[1];
    ::close(booked[0]);
    for (pid_t child : children)
        EXPECT_EQ(exitCodeOf(child), 0);

    // 2 × 200 distinct ids; 20 rooms × 30 days give 600 room-days, enough for all of them.
    ASSERT_EQ(roomOf.size(), std::size_t(2 * kEach));
    const IniSnapshot rooms(path("Rooms.dat"));
    // Every booking still holds its room-day: none was booked over by the other desk.
    std::set<int> holders;
    int full = 0;
    for (int d = 1; d <= kDays; ++d)
        for (int room = 1; room <= kRooms; ++room) {
            const QString day = u"Rooms_%1.4.2026"_s.arg(d);
            if (rooms.ReadString(day, u"Room%1Status"_s.arg(room), QString()) != u"FULL"_s)
                continue;
            ++full;
            const int id = rooms.ReadInteger(day, u"Room%1ClientID"_s.arg(room), 0);
            // The client stored on a room-day must be a booking that reported this very room.
            EXPECT_EQ(roomOf[id], room);
            holders.insert(id);
        }
    // Each booking made its own room-day FULL. If one desk had booked over the other, fewer than
    // 400 room-days would be FULL.
    EXPECT_EQ(full, 2 * kEach);
    // 400 distinct holders means no booking was overwritten by another.
    EXPECT_EQ(holders.size(), std::size_t(2 * kEach));
}

} // namespace
