#include "store/lock_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <atomic>
#include <cerrno>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ini {

namespace {
std::atomic<std::int64_t> refreshMs{1000};
std::atomic<std::int64_t> staleMs{10000};
} // namespace

void testing::setLockTimings(std::int64_t refresh, std::int64_t stale)
{
    refreshMs = refresh;
    staleMs = stale;
}

namespace disk {

namespace {

constexpr qsizetype kMaxLockFileBytes = 4096;

QByteArray hostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "?";
    return QByteArray(name);
}

// This running system: the kernel's boot id, new at every start and different on every machine
// (two PCs may share a host name).
QByteArray& machineId()
{
    static QByteArray id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        const QByteArray read = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
        return read.isEmpty() ? QByteArray("?") : read;
    }();
    return id;
}

QByteArray field(const QByteArray& content, const char* name)
{
    const QByteArray key = "\r\n" + QByteArray(name) + '=';
    const qsizetype at = content.indexOf(key);
    if (at < 0)
        return {};
    const qsizetype from = at + key.size();
    const qsizetype end = content.indexOf("\r\n", from);
    return end < 0 ? QByteArray() : content.mid(from, end - from);
}

// Whether the content names a process of this running system that has ended: its lock needs no
// waiting.
bool holderEndedHere(const QByteArray& content)
{
    if (field(content, "Boot") != machineId() || machineId() == "?")
        return false;
    bool ok = false;
    const qint64 process = field(content, "Process").toLongLong(&ok);
    return ok && process > 0 && ::kill(pid_t(process), 0) != 0 && errno == ESRCH;
}

} // namespace

LockTimings lockTimings()
{
    return LockTimings{refreshMs.load(), staleMs.load()};
}

std::optional<QByteArray> readFresh(const QByteArray& path)
{
    Fd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return std::nullopt;
    struct stat st
    {
    };
    if (freshStat(fd.get(), st) != 0)
        return std::nullopt;
    QByteArray bytes;
    if (!readAll(fd.get(), bytes, std::min<off_t>(st.st_size, kMaxLockFileBytes)))
        return std::nullopt;
    return bytes.left(kMaxLockFileBytes);
}

LockFile::LockFile(const QByteArray& folder)
    : path_(joined(folder, kLockFileName)),
      token_(QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0') +
             QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0'))
{
}

LockFile::~LockFile()
{
    release();
}

int LockFile::write()
{
    // A fixed length, so that a refresh overwrites the whole content in place.
    content_ = "[Holder]\r\nHost=" + hostName() + "\r\nBoot=" + machineId() +
               "\r\nProcess=" + QByteArray::number(qint64(::getpid())) + "\r\nToken=" + token_ +
               "\r\nRefreshes=" + QByteArray::number(refreshes_).rightJustified(12, '0') + "\r\n";
    qsizetype done = 0;
    while (done < content_.size()) {
        const ssize_t n = ::pwrite(fd_.get(), content_.constData() + done, size_t(content_.size() - done), done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += n;
    }
    return 0;
}

int LockFile::attempt(std::int64_t nowMs)
{
    if (held())
        return 0;
    for (;;) {
        if (const int e = runHook(testing::WriteStage::LockFileCreate))
            return e;
        fd_.reset(::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd_.valid()) {
            // Every desk's user may have to take it over.
            ::fchmod(fd_.get(), 0666);
            refreshes_ = 0;
            seen_.reset();
            if (const int e = write()) {
                ::unlink(path_.constData());
                fd_.reset();
                return e;
            }
            return 0;
        }
        const int error = errno;
        const std::optional<QByteArray> now = readFresh(path_);
        // SFTP has no code for "exists": sshfs reports a refused exclusive create as EPERM.
        if (error != EEXIST && !((error == EPERM || error == EACCES) && now))
            return error;
        if (!now) {
            // Released between the two steps: try again at once.
            seen_.reset();
            continue;
        }
        const bool ended = holderEndedHere(*now);
        if (!ended) {
            if (!seen_ || *now != *seen_) {
                // Alive (or first seen): the stale time starts again.
                seen_ = now;
                seenSince_ = nowMs;
                return EWOULDBLOCK;
            }
            if (nowMs - seenSince_ < lockTimings().staleMs)
                return EWOULDBLOCK;
        }
        if (const int e = runHook(testing::WriteStage::TakingOver))
            return e;
        // One waiter alone moves the file aside; the name ends like a backup, so a leftover of a
        // waiter that died here is removed with the other leftovers.
        const QByteArray aside = path_ + '.' + token_ + ".lodgera-old";
        const QByteArray judged = *now;
        const std::int64_t silent = ended ? 0 : nowMs - seenSince_;
        seen_.reset();
        if (::rename(path_.constData(), aside.constData()) != 0)
            return EWOULDBLOCK;
        const std::optional<QByteArray> moved = readFresh(aside);
        if (!moved || *moved != judged) {
            // Another waiter took the stale lock first and this moved its live one: put it back,
            // unless a newer one is in place already (its holder then finds its file gone).
            if (::link(aside.constData(), path_.constData()) != 0 && errno != EEXIST)
                ::rename(aside.constData(), path_.constData());
            ::unlink(aside.constData());
            return EWOULDBLOCK;
        }
        ::unlink(aside.constData());
        const QString who = QString::fromLocal8Bit(judged).simplified();
        const QString lock = QString::fromLocal8Bit(path_);
        qWarning("%s",
                 qPrintable(
                     ended
                         ? QStringLiteral("Zámek složky „%1“ byl převzat: jeho držitel už neběží (%2).").arg(lock, who)
                         : QStringLiteral("Zámek složky „%1“ byl převzat: jeho držitel se %2 s "
                                          "neozval (%3).")
                               .arg(lock, QString::number(double(silent) / 1000.0), who)));
    }
}

int LockFile::refresh()
{
    if (!held())
        return EBADF;
    ++refreshes_;
    return write();
}

bool LockFile::stillHeld() const
{
    if (!held())
        return false;
    const std::optional<QByteArray> now = readFresh(path_);
    return now && now->contains("\r\nToken=" + token_ + "\r\n");
}

void LockFile::release()
{
    if (!held())
        return;
    if (stillHeld())
        ::unlink(path_.constData());
    fd_.reset();
}

} // namespace disk

void testing::setMachineId(const QByteArray& id)
{
    disk::machineId() = id;
}

} // namespace ini
