#pragma once
// StartupRegistration: starting a program when the user logs in, as XDG autostart entries in
// $XDG_CONFIG_HOME/autostart (normally ~/.config/autostart). The entry "<name>.desktop" starts the
// program at every login; "<name>-runonce.desktop" starts it at the next login only, removing
// itself before the program starts. Every operation looks at the folder afresh.

#include <QString>
#include <QStringList>

#include <stdexcept>

// What an entry starts: a program, with a working folder and "NAME=value" settings of its
// environment.
struct StartupCommand
{
    QString program;
    QString folder;
    QStringList environment = {};
};

// The launcher of an installed hotel: the command "lodgera" in the bin folder beside the lib
// folder that holds the program (<prefix>/lib/lodgera/hotel, <prefix>/bin/lodgera).
inline const QString kLauncherName = QStringLiteral("lodgera");
// The launcher's variable that names the data folder.
inline const QString kDataDirVariable = QStringLiteral("LODGERA_DATA_DIR");

// How a login starts the program at programPath on the data folder, the way the menu starts it:
// an installed program through its launcher, told the folder by LODGERA_DATA_DIR; any other (a
// build tree) directly, in the folder.
StartupCommand startupCommandFor(const QString& programPath, const QString& dataDirectory);

// An entry could not be written, for want of rights to the folder. The message names the entry.
class EStartupRegistrationError final : public std::runtime_error
{
public:
    EStartupRegistrationError(const QString& entryPath, const QString& reason);
};

class StartupRegistration final
{
public:
    // The entries of this login session's autostart folder.
    StartupRegistration();
    // The entries of the given folder (tests).
    explicit StartupRegistration(const QString& folder);

    // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when the variable is unset or not absolute.
    static QString defaultFolder();

    const QString& folder() const { return folder_; }
    QString runEntryPath(const QString& name) const;
    QString runOnceEntryPath(const QString& name) const;

    // Whether an entry of that name starts the program at every login. An unreadable folder gives false.
    bool isRegistered(const QString& name) const;
    // Whether an entry of that name starts the program at the next login only.
    bool isRegisteredOnce(const QString& name) const;

    // First the run-once entry, then the every-login entry: each is written with the command when
    // its flag is set and removed otherwise. A missing folder is created. Raises
    // EStartupRegistrationError when an entry cannot be written; removing a missing entry, or one
    // the folder does not let go, does nothing.
    void set(const QString& name, const StartupCommand& command, bool run, bool runOnce) const;

private:
    QString folder_;
};
