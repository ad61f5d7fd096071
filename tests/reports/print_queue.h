#pragma once
// A CUPS daemon of its own for tests and benchmarks (its own configuration, spool and socket in a
// temporary folder) with one raw queue whose backend copies each job into a file, and the job's
// copies and options beside it. Starting it points this process's print system at it (CUPS_SERVER).

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

inline const QString kQueue = QStringLiteral("lodgera");

// The daemon for the whole suite: started before the first test, stopped after the last.
class PrintQueue
{
public:
    // Empty when running; otherwise why the daemon could not run.
    QString start()
    {
        if (!root.isValid())
            return QStringLiteral("no temporary folder");
        for (const char* tool : {"cupsd", "lpadmin"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool),
                                               {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
                    .isEmpty()) {
                installed = false;
                return QStringLiteral("%1 is not installed (scripts/deps.sh installs it)")
                    .arg(QString::fromLatin1(tool));
            }
        const QString r = root.path();
        for (const char* sub : {"conf", "spool/tmp", "cache", "state", "logs", "bin/backend", "out"})
            QDir().mkpath(r + u'/' + QString::fromLatin1(sub));
        // The daemon's programs are the system's, except for the one backend of the queue.
        for (const char* sub : {"filter", "daemon", "notifier", "monitor", "cgi-bin"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(sub),
                        r + QStringLiteral("/bin/") + QString::fromLatin1(sub));
        writeFile(r + QStringLiteral("/bin/backend/lodgera-file"),
                  "#!/bin/sh\n"
                  "# Copies the job into the file the device URI names.\n"
                  "[ $# -eq 0 ] && { echo 'file lodgera-file \"Unknown\" \"Lodgera test file\"'; exit 0; }\n"
                  "out=\"${DEVICE_URI#lodgera-file:}\"\n"
                  "printf 'copies=%s\\n%s\\n' \"$4\" \"$5\" > \"$out.options\"\n"
                  "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out.part\" && mv \"$out.part\" \"$out\"\n",
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket = r + QStringLiteral("/cups.sock");
        writeFile(r + QStringLiteral("/conf/cupsd.conf"),
                  QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n")
                      .arg(socket)
                      .toUtf8());
        writeFile(r + QStringLiteral("/conf/cups-files.conf"),
                  QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nAccessLog %1/logs/access_log\nErrorLog %1/logs/error_log\n"
                                 "PageLog %1/logs/page_log\nServerBin %1/bin\nDataDir /usr/share/cups\n")
                      .arg(r)
                      .toUtf8());

        daemon.setProcessChannelMode(QProcess::MergedChannels);
        daemon.start(QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")}),
                     {QStringLiteral("-f"), QStringLiteral("-c"), r + QStringLiteral("/conf/cupsd.conf"),
                      QStringLiteral("-s"), r + QStringLiteral("/conf/cups-files.conf")});
        if (!daemon.waitForStarted(10000))
            return QStringLiteral("cupsd did not start: ") + daemon.errorString();
        const QDeadlineTimer deadline(15000);
        while (!QFileInfo::exists(socket)) {
            if (daemon.state() != QProcess::Running || deadline.hasExpired())
                return QStringLiteral("cupsd did not open its socket: ") + QString::fromUtf8(daemon.readAll()) + log();
            QThread::msleep(20);
        }
        // The program talks to this daemon only; set before anything in the process asks for printers.
        qputenv("CUPS_SERVER", socket.toUtf8());
        const QString added = addQueue();
        return added.isEmpty() ? QString() : QStringLiteral("could not add the queue: ") + added;
    }

    // The queue, enabled and accepting jobs; each job's file goes to printedPath().
    QString addQueue() const
    {
        return admin("lpadmin",
                     {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                      QStringLiteral("lodgera-file:") + printedPath(), QStringLiteral("-m"), QStringLiteral("raw")});
    }

    void stop()
    {
        if (daemon.state() == QProcess::Running) {
            daemon.terminate();
            if (!daemon.waitForFinished(10000))
                daemon.kill(), daemon.waitForFinished(5000);
        }
    }

    // Runs one of the print system's administration tools (lpadmin, cupsdisable, ...) on the queue's
    // daemon; empty when it succeeded, otherwise its output.
    QString admin(const char* tool, const QStringList& arguments) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStandardPaths::findExecutable(QString::fromLatin1(tool), {QStringLiteral("/usr/sbin")}),
                QStringList{QStringLiteral("-h"), socket} + arguments);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QString::fromLatin1(tool) + QStringLiteral(": ") + QString::fromUtf8(p.readAll()) + log();
        return {};
    }

    QString printedPath() const { return root.path() + QStringLiteral("/out/printed.pdf"); }
    QString log() const
    {
        QFile f(root.path() + QStringLiteral("/logs/error_log"));
        return f.open(QIODevice::ReadOnly) ? QStringLiteral("\n") + QString::fromUtf8(f.readAll().right(3000))
                                           : QString();
    }

    QTemporaryDir root;
    QString socket;
    QProcess daemon;
    bool installed = true;

private:
    static void writeFile(const QString& path, const QByteArray& bytes,
                          QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
        f.close();
        f.setPermissions(permissions);
    }
};
