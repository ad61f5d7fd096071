/*
 * Registers a program to start at login by writing desktop entries into an autostart folder.
 * "<name>.desktop" starts it at every login; "<name>-runonce.desktop" deletes itself before
 * running the program. set writes or removes each entry independently. The text comes from
 * desktopEntry, which builds its Exec line through commandLine and execArgument, and is written
 * through QSaveFile so a failed write leaves the previous file in place. Write failures throw
 * EStartupRegistrationError, while removals ignore failure. startupCommandFor chooses what to
 * register, preferring an installed launcher over the program itself.
 */
#include "desktop/startup_registration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A value of type string in a desktop entry: backslashes and control characters escaped.
QString escapeValue(const QString& value)
{
    // The reserved size is a lower bound; each escape only lengthens the result.
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}

// One argument of an Exec line: always quoted, with the characters the quoting reserves escaped,
// and "%" doubled so that it is no field code.
QString execArgument(const QString& argument)
{
    // Worked example: the argument a"b%c becomes "a\"b%%c", with the quotes included.
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        if (c == u'%')
            out += u'%';
        out += c;
    }
    return out + u'"';
}

// Arguments are joined by single spaces. Because every argument is quoted, an empty one survives
// as "".
QString execLine(const QStringList& arguments)
{
    QStringList quoted;
    for (const QString& a : arguments)
        quoted << execArgument(a);
    return quoted.join(u' ');
}

// The command line of an entry: the program, behind "env" when its environment is set.
QStringList commandLine(const StartupCommand& command)
{
    // With environment {"X=1"} and program /p the command is: env X=1 /p.
    if (command.environment.isEmpty())
        return {command.program};
    return QStringList{QStringLiteral("env")} + command.environment + QStringList{command.program};
}

QString desktopEntry(const QString& name, const QStringList& exec, const QString& folder)
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + escapeValue(name) + u'\n';
    // The Exec line is escaped twice: first the argument quoting, then the string-value escaping.
    // A single backslash in a path therefore becomes four backslashes in the file.
    text += QStringLiteral("Exec=") + escapeValue(execLine(exec)) + u'\n';
    if (!folder.isEmpty())
        text += QStringLiteral("Path=") + escapeValue(folder) + u'\n';
    text += QStringLiteral("Terminal=false\nX-GNOME-Autostart-enabled=true\n");
    return text;
}

void writeEntry(const QString& folder, const QString& path, const QString& content)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw EStartupRegistrationError(path, QStringLiteral("složku nelze vytvořit"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EStartupRegistrationError(path, file.errorString());
    // QSaveFile remembers a failed write and then fails the commit, so the error surfaces below
    // and the old entry stays.
    file.write(content.toUtf8());
    if (!file.commit())
        throw EStartupRegistrationError(path, file.errorString());
}

void removeEntry(const QString& path)
{
    // Nothing to remove, or a folder that keeps it: nothing happens.
    QFile::remove(path);
}

} // namespace

// The message names the entry path and the reason, which comes from the folder creation or from
// the file's error string.
EStartupRegistrationError::EStartupRegistrationError(const QString& entryPath, const QString& reason)
    : std::runtime_error(QStringLiteral("Spuštění při startu nelze nastavit: nemáte práva k zápisu položky „%1“ (%2).")
                             .arg(entryPath, reason)
                             .toStdString())
{
}

StartupRegistration::StartupRegistration() : StartupRegistration(defaultFolder()) {}

StartupRegistration::StartupRegistration(const QString& folder) : folder_(folder) {}

QString StartupRegistration::defaultFolder()
{
    // An empty or relative XDG_CONFIG_HOME is ignored. With it unset the folder is
    // <home>/.config/autostart.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString StartupRegistration::runEntryPath(const QString& name) const
{
    return folder_ + u'/' + name + QStringLiteral(".desktop");
}

QString StartupRegistration::runOnceEntryPath(const QString& name) const
{
    return folder_ + u'/' + name + QStringLiteral("-runonce.desktop");
}

bool StartupRegistration::isRegistered(const QString& name) const
{
    // Only a regular file counts; a folder with the entry's name does not.
    return QFileInfo(runEntryPath(name)).isFile();
}

bool StartupRegistration::isRegisteredOnce(const QString& name) const
{
    return QFileInfo(runOnceEntryPath(name)).isFile();
}

void StartupRegistration::set(const QString& name, const StartupCommand& command, bool run, bool runOnce) const
{
    const QString once = runOnceEntryPath(name);
    // The run-once entry is handled first. A throw there leaves the every-login entry untouched.
    if (runOnce) {
        // The shell removes the entry, then becomes the program: it starts once, whatever becomes of it.
        const QStringList exec = QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                             QStringLiteral("rm -f -- \"$0\"; exec \"$@\""), once} +
                                 commandLine(command);
        writeEntry(folder_, once, desktopEntry(name, exec, command.folder));
    } else {
        removeEntry(once);
    }

    const QString every = runEntryPath(name);
    if (run)
        writeEntry(folder_, every, desktopEntry(name, commandLine(command), command.folder));
    else
        removeEntry(every);
}

StartupCommand startupCommandFor(const QString& programPath, const QString& dataDirectory)
{
    const QFileInfo program(programPath);
    // The launcher is looked for at <program folder>/../../bin/<kLauncherName>.
    const QFileInfo launcher(program.absolutePath() + QStringLiteral("/../../bin/") + kLauncherName);
    // For example, program /opt/x/lib/L/prog with kLauncherName L counts as installed only if
    // /opt/x/bin/L is an executable file.
    const bool installed =
        program.absoluteDir().dirName() == kLauncherName && launcher.isFile() && launcher.isExecutable();
    if (!installed)
        return {programPath, dataDirectory, {}};
    // The launcher receives the data folder as a kDataDirVariable=<folder> assignment, so its
    // entry runs behind env. An uninstalled program runs directly with no environment.
    return {QDir::cleanPath(launcher.absoluteFilePath()), dataDirectory, {kDataDirVariable + u'=' + dataDirectory}};
}
