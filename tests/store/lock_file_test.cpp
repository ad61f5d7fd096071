// The folder lock between machines: the lock file made by an exclusive create, its refresh, the
// take-over of a stale one (judged on a fixed clock here) and what a holder does when it lost it.
#include "store/ini_disk.h"
#include "store/ini_file.h"
#include "store/ini_store.h"
#include "store/ini_transaction.h"
#include "store/lock_file.h"

#include "ini_test_support.h"

#include <QDir>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using ini::disk::LockFile;
using ini::testing::WriteStage;

namespace {

class LockFileTest : public IniFolderTest
{
protected:
    QByteArray folder() const { return QFile::encodeName(dir_.path()); }
    std::int64_t stale() const { return ini::disk::lockTimings().staleMs; }
    // The lock file of a desk on another machine that stopped (its process cannot be asked).
    void putForeignHolder() const
    {
        put(".lodgera-holder", "[Holder]\r\nHost=recepce2\r\nBoot=another-machine\r\nProcess=4242\r\n"
                               "Token=0123456789abcdef0123456789abcdef\r\nRefreshes=000000000007\r\n");
    }
    QStringList hiddenFiles() const
    {
        return QDir(dir_.path()).entryList(QStringList{u".*"_s}, QDir::Files | QDir::Hidden);
    }
    void TearDown() override { ini::testing::setWriteHook({}); }
};

TEST_F(LockFileTest, LiveHolderIsNeverTakenOverAndASilentOneOnlyAfterTheStaleTime)
{
    LockFile holder(folder());
    ASSERT_EQ(holder.attempt(0), 0);
    LockFile waiter(folder());
    // A holder that refreshes within the stale time keeps its lock however long it holds it.
    std::int64_t now = 0;
    for (; now <= 3 * stale(); now += stale() / 2) {
        EXPECT_EQ(waiter.attempt(now), EWOULDBLOCK) << "at " << now << " ms";
        ASSERT_EQ(holder.refresh(), 0);
    }
    EXPECT_TRUE(holder.stillHeld());
    // Silent from now on: the waiter counts from the last change it saw.
    EXPECT_EQ(waiter.attempt(now), EWOULDBLOCK);
    EXPECT_EQ(waiter.attempt(now + stale() - 1), EWOULDBLOCK);
    EXPECT_TRUE(holder.stillHeld());
    EXPECT_EQ(waiter.attempt(now + stale()), 0);
    EXPECT_TRUE(waiter.stillHeld());
    EXPECT_FALSE(holder.stillHeld());
    // The old holder gives back nothing that is not its own.
    holder.release();
    EXPECT_TRUE(waiter.stillHeld());
    waiter.release();
    EXPECT_TRUE(hiddenFiles().isEmpty()) << hiddenFiles().join(u' ').toStdString();
}

// Two waiters watch the lock file of a desk that stopped; both come to take it over.
struct TwoWaitersCase
{
    const char* name;
    // The second waiter judges the lock stale too and acts after the first took it (the race
    // the rename aside settles), instead of looking again first.
    bool judgedTogether;
};

void PrintTo(const TwoWaitersCase& c, std::ostream* out)
{
    *out << c.name;
}

class TwoWaiters : public LockFileTest, public ::testing::WithParamInterface<TwoWaitersCase>
{
};

TEST_P(TwoWaiters, ExactlyOneWins)
{
    putForeignHolder();
    LockFile first(folder());
    LockFile second(folder());
    ASSERT_EQ(first.attempt(0), EWOULDBLOCK);
    ASSERT_EQ(second.attempt(0), EWOULDBLOCK);
    ASSERT_EQ(second.attempt(stale() - 1), EWOULDBLOCK);
    std::optional<int> firstResult;
    if (GetParam().judgedTogether) {
        // The second waiter has judged the lock stale; before it moves the file aside, the first
        // one takes the lock over completely.
        ini::testing::setWriteHook([&](WriteStage stage) {
            if (stage == WriteStage::TakingOver && !firstResult) {
                firstResult = -1;
                firstResult = first.attempt(stale());
            }
            return 0;
        });
        EXPECT_EQ(second.attempt(stale()), EWOULDBLOCK);
        ini::testing::setWriteHook({});
        ASSERT_TRUE(firstResult.has_value());
        EXPECT_EQ(*firstResult, 0);
    } else {
        EXPECT_EQ(first.attempt(stale()), 0);
        EXPECT_EQ(second.attempt(stale()), EWOULDBLOCK);
    }
    EXPECT_TRUE(first.stillHeld());
    EXPECT_FALSE(second.held());
    EXPECT_EQ(hiddenFiles(), QStringList{u".lodgera-holder"_s});
    EXPECT_TRUE(bytes(".lodgera-holder").startsWith(first.content().left(40)));
    // The winner stays the holder: the loser sees its refreshes and waits on.
    for (std::int64_t now = stale(); now <= 4 * stale(); now += stale() / 3) {
        ASSERT_EQ(first.refresh(), 0);
        EXPECT_EQ(second.attempt(now), EWOULDBLOCK);
    }
    EXPECT_TRUE(first.stillHeld());
}

const TwoWaitersCase kTwoWaitersCases[] = {{"OneAfterTheOther", false}, {"JudgedStaleTogether", true}};

INSTANTIATE_TEST_SUITE_P(LockFile, TwoWaiters, ::testing::ValuesIn(kTwoWaitersCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockFileTest, HolderOfThisMachineThatEndedNeedsNoWaiting)
{
    // A desk of this machine killed while it held the lock.
    int taken[2];
    ASSERT_EQ(::pipe(taken), 0);
    const pid_t desk = spawn([&] {
        LockFile lock(folder());
        const char byte = 1;
        if (lock.attempt(0) != 0 || ::write(taken[1], &byte, 1) != 1)
            ::_exit(4);
        ::pause();
    });
    char byte = 0;
    ASSERT_EQ(::read(taken[0], &byte, 1), 1);
    LockFile waiter(folder());
    EXPECT_EQ(waiter.attempt(0), EWOULDBLOCK) << "its process still runs";
    ::kill(desk, SIGKILL);
    ASSERT_EQ(exitCodeOf(desk), -SIGKILL);
    EXPECT_EQ(waiter.attempt(1), 0);
    ::close(taken[0]);
    ::close(taken[1]);
}

TEST_F(LockFileTest, FolderWithoutExclusiveCreateRefusesWritesAndKeepsReading)
{
    put("Rooms.dat", "[S]\r\nk=1\r\n");
    for (const int error : {EOPNOTSUPP, ENOSYS, EINVAL}) {
        ini::testing::setWriteHook(
            [error](WriteStage stage) { return stage == WriteStage::LockFileCreate ? error : 0; });
        std::optional<EIniFileError> refused;
        try {
            TIniFile(path("Rooms.dat")).WriteString(u"S"_s, u"k"_s, u"2"_s);
        } catch (const EIniFileError& e) {
            refused = e;
        }
        ASSERT_TRUE(refused.has_value()) << error;
        EXPECT_EQ(refused->fileName(), path("Rooms.dat"));
        EXPECT_TRUE(refused->message().contains(u"neumí výhradně vytvořit soubor"_s)) << refused->what();
        EXPECT_THROW(IniTransaction{dir_.path()}, EIniFileError);
        EXPECT_EQ(TIniFile(path("Rooms.dat")).ReadString(u"S"_s, u"k"_s, QString()), u"1"_s);
        ini::testing::setWriteHook({});
    }
    EXPECT_EQ(bytes("Rooms.dat"), QByteArray("[S]\r\nk=1\r\n"));
    EXPECT_TRUE(hiddenFiles().isEmpty()) << hiddenFiles().join(u' ').toStdString();
}

TEST_F(LockFileTest, TransactionWhoseLockWasTakenOverCommitsNothing)
{
    put("Rooms.dat", "[S]\r\nk=1\r\n");
    IniTransaction t(dir_.path());
    t.WriteString(path("Rooms.dat"), u"S"_s, u"k"_s, u"2"_s);
    t.WriteString(path("Clients.dat"), u"Client_2"_s, u"Living"_s, u"1"_s);
    // A desk elsewhere judged this one stale, moved its lock file aside and made its own.
    ASSERT_EQ(
        ::rename(QFile::encodeName(path(".lodgera-holder")).constData(), QFile::encodeName(path(".aside")).constData()),
        0);
    putForeignHolder();
    std::optional<EIniFileError> refused;
    try {
        t.commit();
    } catch (const EIniFileError& e) {
        refused = e;
    }
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->fileName(), dir_.path());
    EXPECT_TRUE(refused->message().contains(u"převzala jiná recepce"_s)) << refused->what();
    EXPECT_EQ(bytes("Rooms.dat"), QByteArray("[S]\r\nk=1\r\n"));
    EXPECT_FALSE(exists("Clients.dat"));
    // The other desk's lock file stays.
    EXPECT_TRUE(bytes(".lodgera-holder").contains("Token=0123456789abcdef0123456789abcdef"));
}

TEST_F(LockFileTest, HolderRefreshesWhileItHolds)
{
    ini::testing::setLockTimings(20, 10000);
    {
        IniTransaction t(dir_.path());
        const QByteArray first = bytes(".lodgera-holder");
        ASSERT_TRUE(first.contains("Refreshes=000000000000"));
        // Several refresh periods: the content a waiter watches changes.
        for (int wait = 0; wait < 200 && bytes(".lodgera-holder") == first; ++wait)
            ::usleep(10000);
        EXPECT_NE(bytes(".lodgera-holder"), first);
        t.rollback();
    }
    ini::testing::setLockTimings(1000, 10000);
    EXPECT_FALSE(exists(".lodgera-holder"));
}

// Writers here wait for a lock that a desk on another machine holds (its flock is not seen here),
// and go on when it is given back or, when that desk dies, once it has been silent for the stale
// time.
struct ElsewhereCase
{
    const char* name;
    bool killed; // the desk elsewhere dies instead of giving the lock back
};

void PrintTo(const ElsewhereCase& c, std::ostream* out)
{
    *out << c.name;
}

class LockHeldElsewhere : public LockFileTest, public ::testing::WithParamInterface<ElsewhereCase>
{
};

TEST_P(LockHeldElsewhere, WritersWaitThenGoOn)
{
    ini::testing::setLockTimings(50, 600);
    int held[2];
    int release[2];
    int done[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t elsewhere = spawn([&] {
        // Only the lock file reaches the other machine; it refreshes it until told to give it back.
        ini::testing::setMachineId("another-machine");
        LockFile lock(folder());
        char byte = 1;
        if (lock.attempt(0) != 0 || ::write(held[1], &byte, 1) != 1)
            ::_exit(4);
        pollfd told{release[0], POLLIN, 0};
        while (::poll(&told, 1, 50) == 0)
            if (lock.refresh() != 0)
                ::_exit(5);
    });
    char byte = 0;
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    const pid_t writer = spawn([&] {
        TIniFile(path("Rooms.dat")).WriteInteger(u"S"_s, u"k"_s, 1);
        if (::write(done[1], &byte, 1) != 1)
            ::_exit(4);
    });
    pollfd wait{done[0], POLLIN, 0};
    EXPECT_EQ(::poll(&wait, 1, 400), 0) << "the write did not wait";
    if (GetParam().killed) {
        // The killed desk's process is not on this machine as far as the lock can tell: the
        // writer waits for the stale time.
        ::kill(elsewhere, SIGKILL);
        EXPECT_EQ(exitCodeOf(elsewhere), -SIGKILL);
    } else {
        ASSERT_EQ(::write(release[1], &byte, 1), 1);
        EXPECT_EQ(exitCodeOf(elsewhere), 0);
    }
    EXPECT_EQ(exitCodeOf(writer), 0);
    EXPECT_EQ(TIniFile(path("Rooms.dat")).ReadInteger(u"S"_s, u"k"_s, 0), 1);
    EXPECT_TRUE(hiddenFiles().isEmpty()) << hiddenFiles().join(u' ').toStdString();
    for (int* p : {held, release, done}) {
        ::close(p[0]);
        ::close(p[1]);
    }
    ini::testing::setLockTimings(1000, 10000);
}

const ElsewhereCase kElsewhereCases[] = {{"GivenBack", false}, {"HolderDied", true}};

INSTANTIATE_TEST_SUITE_P(LockFile, LockHeldElsewhere, ::testing::ValuesIn(kElsewhereCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
