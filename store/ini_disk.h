#pragma once
// File-system steps shared by single writes and transactions: reading a whole file, the folder
// lock, and replacing files atomically and durably. Every step that fails reports errno; the
// callers turn it into EIniFileError naming the file.

#include "store/ini_store.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include <sys/stat.h>

namespace ini::disk {

// Owns a file descriptor.
class Fd final
{
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1);

private:
    int fd_;
};

QString reasonFor(int error);

// The status of an open file as the file server has it now, not as a network client cached it
// (a cached size cuts a read of a file another machine replaced); errno, 0 on success.
int freshStat(int fd, struct stat& st);
// Whether the folder is on a network file system, where other machines change files behind this
// one's caches.
bool onNetworkShare(const QByteArray& folder);
[[noreturn]] void fail(const QString& fileName, int error);

// The test hook's answer at a stage of a write (0: go on).
int runHook(testing::WriteStage stage);

bool readAll(int fd, QByteArray& out, off_t sizeHint);
bool writeAll(int fd, const char* data, qsizetype size);

QByteArray folderOf(const QByteArray& path);
QByteArray baseOf(const QByteArray& path);
QByteArray joined(const QByteArray& folder, const QByteArray& name);

// The file a path names, a symbolic link followed to its end (also a link to a file not made
// yet); the path itself when it is no link.
QByteArray linkTarget(const QByteArray& path);

class LockFile;

// Exclusive lock on a data folder, the one every writer of the folder takes, held from
// construction to destruction. Two parts: flock on the folder, which queues the processes of one
// machine cheaply, and the lock file of lock_file.h, made with an exclusive create on the file
// server, which excludes desks on other machines (network file systems keep flock on the machine
// that takes it). One thread of the process refreshes the lock files it holds. A folder that cannot
// be locked is an error: writing unlocked could lose another desk's changes; so is a folder
// without an exclusive create. Within one process a folder held by a live transaction cannot be
// locked again (it would wait for itself): that is an error too.
class FolderLock final
{
public:
    // Opens and locks the folder, waiting for other holders; raises EIniFileError naming fileName
    // when it cannot.
    FolderLock(const QByteArray& folder, const QString& fileName);
    // Takes the lock only when it is free at once and held by no transaction of this process;
    // never raises. locked() tells.
    struct IfFree
    {
    };
    FolderLock(const QByteArray& folder, IfFree);
    bool locked() const { return locked_; }
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    const QByteArray& folder() const { return folder_; }
    // Marks the folder as held by a transaction of this process for the lock's life.
    void holdForTransaction();
    static bool heldByTransaction(const QByteArray& folder);
    // Raises EIniFileError naming fileName when a desk on another machine has taken the lock over
    // (this one gave no sign of life for the stale time): nothing may be written then.
    void checkHeld(const QString& fileName) const;

private:
    QByteArray folder_;
    Fd fd_;
    std::unique_ptr<LockFile> lockFile_;
    bool refreshing_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool registered_ = false;
    bool locked_ = false;
};

// One file to replace: where, the new bytes, and what was there.
struct Replacement
{
    QString fileName; // as the caller named it, for messages
    QByteArray target;
    QByteArray bytes;
    bool existed = false;
    QByteArray original; // the bytes in place, when it existed
    struct stat old
    {
    };
    // Filled in while replacing.
    QByteArray temp;
    QByteArray backup;
    bool renamed = false;
    struct stat written
    {
    };
};

// Replaces every file with its new bytes, each written to a temporary file in its folder and
// flushed, then renamed over it; the folders are flushed last. Either every file is replaced
// or, when a step fails, every file is put back as it was and EIniFileError names the file
// whose step failed. The caller holds the lock of every folder involved.
//
// Several files are replaced under a journal in journalFolder, written and flushed before the
// first rename and removed (and the removal flushed) once every file is in place: a process that
// dies in between leaves the journal, and the next reader or writer of the folder puts every
// file back (recoverFolder). A transaction counts as done when this returns.
void replaceFiles(std::vector<Replacement>& files, const QByteArray& journalFolder = {});

// Undoes the interrupted transaction whose journal the folder holds, if any: every file it
// replaced is put back. A damaged or cut journal was never complete, so no file was replaced
// under it: it is removed with a warning. The caller holds the folder's lock.
void recoverFolder(const QByteArray& folder);
// The same for a reader that holds no lock: only when the folder's lock is free at once (a
// holder that is alive finishes or undoes its own commit).
void recoverFolderIfFree(const QByteArray& folder);

// Removes what writers that died left in a folder: their temporary and backup files.
void removeLeftovers(const QByteArray& folder);
// The first look at a folder: when it holds the journal of a dead commit or leftovers of a dead
// writer, takes the folder's lock if it is free and undoes the commit and removes the leftovers
// (under the lock no live writer owns any). False when something was left because the lock was
// taken: the next look tries again.
bool tidyFolderIfFree(const QByteArray& folder);

} // namespace ini::disk
