// The folder lock and one reservation's transaction in a data folder that may be a network share:
// LODGERA_BENCH_FOLDER names the folder (for example an sshfs mount); unset, a temporary folder on
// the local disk is used. The reservation is the one the reservation window stores: the counter,
// its section, two keys a day for 7 days in Reservations.dat, Living in Clients.dat and two keys a
// day in Rooms.dat (30 day sections of 315 rooms, about 0.4 MB). Wall time, every commit durable.
#include "store/ini_disk.h"
#include "store/ini_file.h"
#include "store/ini_store.h"
#include "store/ini_transaction.h"

#include "room_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDays = 7;
constexpr int kDaySections = 30;

// The benchmark's data folder: a fresh folder inside LODGERA_BENCH_FOLDER, or a temporary one.
struct BenchFolder
{
    BenchFolder()
    {
        const QByteArray given = qgetenv("LODGERA_BENCH_FOLDER");
        temp = given.isEmpty() ? std::make_unique<QTemporaryDir>()
                               : std::make_unique<QTemporaryDir>(QFile::decodeName(given) + u"/bench-XXXXXX"_s);
        if (!temp->isValid())
            std::abort();
        bench::writeRoomFile(file(u"Rooms.dat"_s), kDaySections);
        put(u"Clients.dat"_s, "[Global]\r\nClients=100\r\n");
        put(u"Reservations.dat"_s, "[Global]\r\nReservations=0\r\n");
    }
    QString path() const { return temp->path(); }
    QString file(const QString& name) const { return temp->path() + u'/' + name; }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile out(file(name));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            std::abort();
    }
    std::unique_ptr<QTemporaryDir> temp;
};

void BM_ReservationTransaction(benchmark::State& state)
{
    const BenchFolder folder;
    ini::IniStore::instance().dropCache();
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        const int room = 1 + turn % bench::kRooms;
        const int guest = 1 + turn % 100;
        IniTransaction t(folder.path());
        const QString reservations = folder.file(u"Reservations.dat"_s);
        const int number = t.ReadInteger(reservations, u"Global"_s, u"Reservations"_s, 0) + 1;
        const QString section = u"Reservation_%1"_s.arg(number);
        t.WriteInteger(reservations, u"Global"_s, u"Reservations"_s, number);
        t.WriteInteger(reservations, section, u"ClientID"_s, guest);
        t.WriteInteger(reservations, section, u"Days"_s, kDays);
        t.WriteInteger(reservations, section, u"Room"_s, room);
        for (int k = 0; k < kDays; ++k) {
            const QString day = bench::dayText(turn % (kDaySections - kDays) + k);
            t.WriteString(reservations, section, u"Day%1"_s.arg(k + 1), day);
            t.WriteInteger(reservations, day, u"Room_%1_Client"_s.arg(room), guest);
        }
        t.WriteString(folder.file(u"Clients.dat"_s), u"Client_%1"_s.arg(guest), u"Living"_s, u"1"_s);
        for (int k = 0; k < kDays; ++k) {
            const QString day = u"Rooms_"_s + bench::dayText(turn % (kDaySections - kDays) + k);
            t.WriteString(folder.file(u"Rooms.dat"_s), day, u"Room%1Status"_s.arg(room), u"FULL"_s);
            t.WriteInteger(folder.file(u"Rooms.dat"_s), day, u"Room%1ClientID"_s.arg(room), guest);
        }
        t.commit();
    }
}

// The lock alone: taken and given back, as every write and action does.
void BM_FolderLock(benchmark::State& state)
{
    const BenchFolder folder;
    const QByteArray path = QFile::encodeName(folder.path());
    for (auto _ : state)
        ini::disk::FolderLock lock(path, folder.path());
}

} // namespace

BENCHMARK(BM_ReservationTransaction)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderLock)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
