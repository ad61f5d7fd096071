/*
 * Tests StartupRegistration, which writes a per-user every-login entry and a run-once entry into
 * an autostart folder. The folder is passed in, or defaultFolder derives it from XDG_CONFIG_HOME.
 * The file also tests startupCommandFor, which picks the program, working folder and environment
 * an entry starts. Each fixture test has its own temporary home, and calls a new
 * StartupRegistration each time, so results are read back from files rather than from one object's
 * state. Launch tests start the written entry through gio, then wait for a note written by the
 * started script. This shows that awkward characters survive the entry's command line and that the
 * working folder is right. These tests are skipped without gio.
 */
#include "desktop/startup_registration.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

const QString kName = QStringLiteral("Lodgera");

class StartupRegistrationTest : public ::testing::Test
{
protected:
    // The fixture never creates this folder. Whether set creates it is part of what the tests
    // check.
    QString autostart() const { return home.path() + QStringLiteral("/autostart"); }
    // A fresh object per call, so nothing can be carried in memory between set and the checks.
    StartupRegistration registration() const { return StartupRegistration(autostart()); }
    // Hidden files are listed too, so an entry whose name starts with a dot would still count.
    QStringList entries() const { return QDir(autostart()).entryList(QDir::Files | QDir::Hidden); }

    // An executable shell script that notes its working folder beside itself.
    QString program(const QString& folder) const
    {
        // EXPECT rather than ASSERT, because ASSERT cannot return from a function that returns a
        // value.
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/hotel");
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // pwd records the working folder the launcher chose. $(dirname "$0") places the note
        // beside the script, whatever that working folder is.
        script.write("#!/bin/sh\npwd > \"$(dirname \"$0\")/started-in\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        return path;
    }

    // The entry started as a desktop session starts it: through GLib's launcher.
    static void launch(const QString& entry)
    {
        // gio launch starts a desktop entry file as the session would. A timeout or a non-zero
        // exit fails the test, with gio's error output attached.
        QProcess gio;
        gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry});
        ASSERT_TRUE(gio.waitForFinished(10000));
        ASSERT_EQ(gio.exitCode(), 0) << gio.readAllStandardError().toStdString();
    }

    // Polls every 20 ms for up to 10 s, since gio can return before the started program has
    // written its note. An empty file counts as not yet written. The result is trimmed, so the
    // trailing newline from pwd is dropped.
    static std::optional<QString> waitForFile(const QString& path)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                const QString text = QString::fromUtf8(file.readAll()).trimmed();
                if (!text.isEmpty())
                    return text;
            }
            QThread::msleep(20);
        }
        return std::nullopt;
    }

    QTemporaryDir home;
};

struct SetCase
{
    const char* name;
    // Whether the every-login entry is asked for.
    bool run;
    // Whether the run-once entry is asked for.
    bool runOnce;
};

class SetEntries : public StartupRegistrationTest, public ::testing::WithParamInterface<SetCase>
{
};

TEST_P(SetEntries, WritesTheEntriesAskedForAndRemovesTheOthers)
{
    // The folder ends in a slash.
    const StartupCommand command{QStringLiteral("/usr/bin/hotel"), QStringLiteral("/srv/hotel/")};
    // From nothing …
    registration().set(kName, command, GetParam().run, GetParam().runOnce);
    // Each entry must exist exactly when it was asked for.
    EXPECT_EQ(registration().isRegistered(kName), GetParam().run);
    EXPECT_EQ(registration().isRegisteredOnce(kName), GetParam().runOnce);
    // With neither entry asked, even the autostart folder must not be created.
    if (!GetParam().run && !GetParam().runOnce) {
        EXPECT_FALSE(QFileInfo::exists(autostart())) << "nothing to write, nothing created";
    }
    // … and from both entries present.
    registration().set(kName, command, true, true);
    // Starting from both entries, the second set must remove whichever one is no longer asked for.
    registration().set(kName, command, GetParam().run, GetParam().runOnce);
    EXPECT_EQ(registration().isRegistered(kName), GetParam().run);
    EXPECT_EQ(registration().isRegisteredOnce(kName), GetParam().runOnce);
}

INSTANTIATE_TEST_SUITE_P(Rows, SetEntries,
                         ::testing::Values(SetCase{"Neither", false, false}, SetCase{"RunOnly", true, false},
                                           SetCase{"OnceOnly", false, true}, SetCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An unrelated entry in the same folder survives our entry being written and then removed.
// Afterwards it is the only file left.
TEST_F(StartupRegistrationTest, OtherEntriesOfTheFolderStay)
{
    ASSERT_TRUE(QDir().mkpath(autostart()));
    QFile other(autostart() + QStringLiteral("/mail.desktop"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    registration().set(kName, {QStringLiteral("/usr/bin/hotel"), {}}, true, false);
    registration().set(kName, {QStringLiteral("/usr/bin/hotel"), {}}, false, false);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("mail.desktop")});
    // A folder that does not exist reads as not registered, rather than failing.
    EXPECT_FALSE(StartupRegistration(home.path() + QStringLiteral("/missing")).isRegistered(kName));
}

TEST_F(StartupRegistrationTest, RunEntryStartsTheProgramInItsFolderWhateverThePathHolds)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
        GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";
    // Blanks, quotes, a dollar and a backslash: each has a meaning in an Exec line.
    const QString folder = home.path() + QStringLiteral("/Hotel \"U Lípy\" $HOME a\\b");
    const QString hotel = program(folder);
    // The folder is passed with a trailing slash, but pwd reports it without one. The started
    // program must therefore run in exactly that folder.
    registration().set(kName, {hotel, folder + u'/'}, true, false);

    launch(registration().runEntryPath(kName));
    const auto startedIn = waitForFile(folder + QStringLiteral("/started-in"));
    ASSERT_TRUE(startedIn.has_value());
    EXPECT_EQ(*startedIn, folder);
    // Launching the every-login entry must not remove it.
    EXPECT_TRUE(registration().isRegistered(kName)) << "an every-login entry stays";
}

TEST_F(StartupRegistrationTest, RunOnceEntryRemovesItselfAndStartsTheProgram)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
        GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";
    // A single quote in the folder name, passed this time without a trailing slash.
    const QString folder = home.path() + QStringLiteral("/data 'once'");
    const QString hotel = program(folder);
    registration().set(kName, {hotel, folder}, false, true);
    ASSERT_TRUE(registration().isRegisteredOnce(kName));

    launch(registration().runOnceEntryPath(kName));
    const auto startedIn = waitForFile(folder + QStringLiteral("/started-in"));
    ASSERT_TRUE(startedIn.has_value());
    EXPECT_EQ(*startedIn, folder);
    // Checked only after the note appeared, so the entry must be gone by the time the program has
    // run.
    EXPECT_FALSE(registration().isRegisteredOnce(kName));
}

TEST_F(StartupRegistrationTest, UnwritableFolderRaisesTheNoRightsErrorAndRemovingThereDoesNothing)
{
    // A file where the folder should be cannot take entries, whoever we are.
    QFile blocker(autostart());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Each one-entry request must raise EStartupRegistrationError. ADD_FAILURE is reached only if
    // set returned normally.
    for (const auto& [run, once] : {std::pair{true, false}, std::pair{false, true}}) {
        try {
            registration().set(kName, {QStringLiteral("/usr/bin/hotel"), {}}, run, once);
            ADD_FAILURE() << "no error for an unwritable folder";
        } catch (const EStartupRegistrationError& e) {
            const QString message = QString::fromUtf8(e.what());
            // The message must carry both the no-rights wording and the folder's path.
            EXPECT_TRUE(message.contains(QStringLiteral("nemáte práva"))) << e.what();
            EXPECT_TRUE(message.contains(autostart())) << e.what();
        }
    }
    // Asking for neither entry only removes, and removing from a path that is a file must not
    // throw.
    EXPECT_NO_THROW(registration().set(kName, {QStringLiteral("/usr/bin/hotel"), {}}, false, false));
    EXPECT_FALSE(registration().isRegistered(kName));
}

// Where the login starts a hotel: through the launcher of an installed one, else the program itself.
struct LayoutCase
{
    const char* name;
    const char* program;  // under the scratch prefix
    const char* launcher; // under the scratch prefix; nullptr: none
    // Whether the launcher stub gets execute bits.
    bool launcherExecutable;
    // The expected outcome: started through the launcher, or as the program itself.
    bool throughLauncher;
};

class StartupCommandLayout : public ::testing::TestWithParam<LayoutCase>
{
protected:
    // Writes a shell stub at the relative path under the prefix, creating its parent folders.
    // Execute bits for owner, group and others are added only when asked.
    QString make(const char* relative, bool executable) const
    {
        const QString path = prefix.path() + u'/' + QString::fromUtf8(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        return path;
    }

    QTemporaryDir prefix;
};

// In every row the folder stays the data folder unchanged. The launcher is used only when the
// program lies at usr/lib/lodgera/hotel and an executable usr/bin/lodgera exists under the same
// prefix. In that case the data folder travels in the environment.
TEST_P(StartupCommandLayout, InstalledProgramStartsThroughItsLauncherOnTheSameDataFolder)
{
    const LayoutCase& c = GetParam();
    const QString hotel = make(c.program, true);
    if (c.launcher)
        make(c.launcher, c.launcherExecutable);
    // The data folder has a blank and a trailing slash. The environment entry must carry it
    // verbatim.
    const QString data = QStringLiteral("/srv/hotel data/");
    const StartupCommand command = startupCommandFor(hotel, data);
    EXPECT_EQ(command.folder, data);
    if (c.throughLauncher) {
        EXPECT_EQ(command.program, prefix.path() + QStringLiteral("/usr/bin/lodgera"));
        EXPECT_EQ(command.environment, QStringList{QStringLiteral("LODGERA_DATA_DIR=/srv/hotel data/")});
    } else {
        EXPECT_EQ(command.program, hotel);
        EXPECT_TRUE(command.environment.isEmpty());
    }
}

// BuildTree has no launcher at all. LauncherNotExecutable and AnotherProgramFolder each break one
// condition of the installed layout.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartupCommandLayout,
    ::testing::Values(LayoutCase{"Installed", "usr/lib/lodgera/hotel", "usr/bin/lodgera", true, true},
                      LayoutCase{"BuildTree", "build/dev/app/hotel", nullptr, false, false},
                      LayoutCase{"LauncherNotExecutable", "usr/lib/lodgera/hotel", "usr/bin/lodgera", false, false},
                      LayoutCase{"AnotherProgramFolder", "usr/lib/other/hotel", "usr/bin/lodgera", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The entries of an installed hotel start its launcher with the data folder, whatever it holds.
class LauncherEntry : public StartupRegistrationTest, public ::testing::WithParamInterface<bool>
{
};

// The parameter is true for the run-once entry and false for the every-login entry.
TEST_P(LauncherEntry, StartsTheLauncherWithTheDataFolderInItsEnvironment)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
        GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";
    const bool once = GetParam();
    // The launcher notes the folder it was told and where it started.
    const QString prefix = home.path() + QStringLiteral("/usr");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/lib/lodgera")));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    const QString note = home.path() + QStringLiteral("/started");
    QFile launcher(prefix + QStringLiteral("/bin/lodgera"));
    ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    // The stub writes the LODGERA_DATA_DIR it received, a bar, and its working folder into the
    // note file, whose path fills the %1 placeholder.
    launcher.write(
        QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$LODGERA_DATA_DIR\" \"$(pwd)\" > '%1'\n").arg(note).toUtf8());
    launcher.close();
    launcher.setPermissions(launcher.permissions() | QFile::ExeOwner);
    // An empty file with an execute bit. It exists only so startupCommandFor sees the installed
    // layout, and it is never run.
    QFile hotel(prefix + QStringLiteral("/lib/lodgera/hotel"));
    ASSERT_TRUE(hotel.open(QIODevice::WriteOnly));
    hotel.close();
    hotel.setPermissions(hotel.permissions() | QFile::ExeOwner);

    // Besides blanks, quotes, a dollar and a backslash, a percent sign, which also has a meaning
    // in an entry's command line.
    const QString data = home.path() + QStringLiteral("/Hotel \"U Lípy\" $HOME a\\b 100%");
    ASSERT_TRUE(QDir().mkpath(data));
    // Exactly one of the two entries is written, chosen by the parameter.
    registration().set(kName, startupCommandFor(hotel.fileName(), data + u'/'), !once, once);

    launch(once ? registration().runOnceEntryPath(kName) : registration().runEntryPath(kName));
    const auto started = waitForFile(note);
    ASSERT_TRUE(started.has_value());
    // The variable keeps the trailing slash passed in; the working folder has none. For example,
    // home/X gives "home/X/|home/X".
    EXPECT_EQ(*started, data + QStringLiteral("/|") + data);
    // No run-once entry remains in either row: in one it removed itself, in the other it was never
    // written.
    EXPECT_EQ(registration().isRegisteredOnce(kName), false);
    EXPECT_EQ(registration().isRegistered(kName), !once);
}

INSTANTIATE_TEST_SUITE_P(Rows, LauncherEntry, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "RunOnce" : "EveryLogin"); });

// Puts an environment variable back when the test ends.
class ScopedEnv
{
public:
    // Records whether the variable was set and its old value. A null value unsets the variable for
    // the scope.
    ScopedEnv(const char* name, const char* value) : name_(name), had_(qEnvironmentVariableIsSet(name))
    {
        old_ = qgetenv(name);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // Puts back the old value, or unsets a variable that was absent before.
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; here it is always a string
    // literal.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// An absolute XDG_CONFIG_HOME gives that folder plus /autostart. A relative or unset one falls
// back to ~/.config/autostart. A default-constructed StartupRegistration uses defaultFolder.
TEST(StartupRegistrationFolder, FollowsXdgConfigHomeElseTheHomeConfigFolder)
{
    const QString fallback = QDir::homePath() + QStringLiteral("/.config/autostart");
    {
        ScopedEnv env("XDG_CONFIG_HOME", "/srv/desk/config");
        EXPECT_EQ(StartupRegistration::defaultFolder(), QStringLiteral("/srv/desk/config/autostart"));
        EXPECT_EQ(StartupRegistration().folder(), QStringLiteral("/srv/desk/config/autostart"));
    }
    {
        ScopedEnv env("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(StartupRegistration::defaultFolder(), fallback);
    }
    {
        ScopedEnv env("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(StartupRegistration::defaultFolder(), fallback);
    }
}

} // namespace
