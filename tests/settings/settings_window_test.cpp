/*
 * Checks what the settings form shows, what it writes to hotel.ini, what it pushes to the floor
 * plan, main window, camera window and shell, and how it manages start-up entries. SetUp points
 * XDG_CONFIG_HOME at a temporary folder before the program starts, so start-up entries are read
 * and written only there. TearDown puts the variable back after the program has shut down. The
 * folder picker is replaced by one whose answer each test sets. Most tests write hotel.ini,
 * advance with ticks(2), then show or click and compare widget texts, file bytes and the recorded
 * dialogs and shell calls.
 */
#include "tests/support/program_fixture.h"

#include "app/camera_window.h"
#include "desktop/folder_picker.h"
#include "desktop/startup_registration.h"
#include "rooms/reception_window.h"
#include "settings/settings_file.h"
#include "settings/settings_window.h"
#include "store/ini_file.h"
#include "store/ini_store.h"
#include "widgets/color_button.h"
#include "widgets/lcd99.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>

#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>

namespace {

// Lets int loop counters index the std::size_t containers floor, kamera and kameraZkusit. A
// negative index would wrap to a huge value, so callers pass only 0 and up; at(n - 1) for camera
// 15 gives 14.
std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

// Answers the folder browser as a test tells it.
class AnsweringFolderDialog final : public FolderDialog
{
public:
    // Ignores the parent, caption and start folder and returns whatever answer holds, so
    // std::nullopt acts as a cancelled dialog.
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&) override { return answer; }
    // Starts empty; a test sets it before clicking a find button.
    std::optional<QString> answer;
};

// The program with the settings window, its start-up entries in a folder of the test's own.
// Calls back for every event a watched object receives.
class EventWatch final : public QObject
{
public:
    EventWatch(QObject* watched, std::function<void(QEvent*)> seen) : seen_(std::move(seen))
    {
        // Qt removes the filter when this object is destroyed, so a stack instance watches only
        // within its scope.
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        seen_(event);
        // Returning false passes every event on unchanged, so watching does not alter what the
        // window does.
        return false;
    }

private:
    std::function<void(QEvent*)> seen_;
};

class SettingsWindow : public ProgramTest
{
protected:
    void SetUp() override
    {
        // The temporary folder must exist before its path is exported as the configuration home.
        ASSERT_TRUE(config.isValid());
        // Both the flag and the old value are kept so TearDown can tell an unset variable from an
        // empty one and restore exactly what was there.
        hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        // This must come before ProgramTest::SetUp so that anything the program does at start
        // already reads the temporary folder.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ProgramTest::SetUp();
        // Clicks on the find button then ask folders instead of opening a real dialog.
        settings().FolderPicker1->setDialog(&folders);
    }
    void TearDown() override
    {
        // The base teardown runs first, so the program's shutdown still sees the test folder; the
        // variable is restored afterwards.
        ProgramTest::TearDown();
        if (hadConfig)
            qputenv("XDG_CONFIG_HOME", oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    TForm15& settings() { return *forms().form15; }
    TForm5& plan() { return *forms().form5; }
    // This is plain string joining, so it relies on dataDirectory() ending in a separator.
    QString iniPath() const { return dataDirectory() + Settings::SettingsFile::kFileName; }
    QString autostart() const { return config.path() + QStringLiteral("/autostart"); }
    QString runEntry() const { return autostart() + QStringLiteral("/Lodgera.desktop"); }

    void putIni(const QByteArray& content) const { put(iniPath(), content); }
    // A failed ASSERT here returns only from put, not from the calling test, which then goes on
    // with a missing or short file. Truncate makes shorter content replace longer content
    // completely.
    static void put(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }
    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        // A missing file reads as "<missing>" so that byte comparisons fail visibly instead of
        // matching empty content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList planFloors()
    {
        QStringList names;
        // Texts are collected in index order, Floor[0] first, to match numbered().
        for (const QLabel* label : plan().Floor)
            names << label->text();
        return names;
    }
    QStringList floorFields()
    {
        QStringList names;
        for (const QLineEdit* field : settings().floor)
            names << field->text();
        return names;
    }
    // "prefix0" … "prefix14" with a suffix.
    static QStringList numbered(const QString& prefix, const QString& suffix)
    {
        QStringList names;
        // For example, numbered("Floor ", ".") gives "Floor 0." first and kFloorCount names in
        // all.
        for (int f = 0; f < Settings::kFloorCount; ++f)
            names << prefix + QString::number(f) + suffix;
        return names;
    }
    std::vector<RecordingDialogs::Shown> errors() const
    {
        std::vector<RecordingDialogs::Shown> found;
        // Keeps only Error dialogs, in the order shown, so other dialog kinds do not count.
        for (const RecordingDialogs::Shown& s : dialogs.record.shown)
            if (s.kind == Dialogs::Kind::Error)
                found.push_back(s);
        return found;
    }

    // QTemporaryDir removes the folder and the entries written into it when the fixture is
    // destroyed.
    QTemporaryDir config;
    bool hadConfig = false;
    QByteArray oldConfig;
    // The fixture owns this, so the pointer passed to setDialog stays valid for the whole test.
    AnsweringFolderDialog folders;
};

TEST_F(SettingsWindow, FirstStartWithoutHotelIniShowsDefaultFloorNamesAndPushesThemToThePlan)
{
    ticks(2);
    EXPECT_EQ(floorFields(), numbered(QStringLiteral("Floor "), QStringLiteral(".")));
    EXPECT_EQ(planFloors(), numbered(QStringLiteral("Floor "), QStringLiteral(".")));
    // With no file, these are the program's own defaults; the taxi address defaults to whatever
    // the web address holds.
    EXPECT_EQ(settings().barcesta->text(), QStringLiteral("/opt/drusko"));
    EXPECT_EQ(settings().webpassword->text(), QStringLiteral("pulo"));
    EXPECT_EQ(settings().taxiurl->text(), settings().weburl->text());
    EXPECT_EQ(settings().autodownloadtime->value(), 3600);
    EXPECT_FALSE(settings().RunOnStartUp->isChecked());
    // Loading creates nothing.
    EXPECT_FALSE(QFile::exists(iniPath()));
    // The autostart folder is not created by a load either.
    EXPECT_FALSE(QFile::exists(autostart()));
    EXPECT_TRUE(dialogs.record.shown.empty());
}

TEST_F(SettingsWindow, SavedFloorNamesAreShownAndPushedAgainAtEveryShow)
{
    // Only floors 0 and 14 are saved, as escaped bytes with CRLF endings; they must come back as
    // the names expected below, while the other floors keep their defaults.
    putIni("[Floors]\r\nFloor0Name=P\xF8\xEDzem\xED\r\nFloor14Name=P\xF9"
           "da\r\n");
    ticks(2);
    // The plan captions its rows from the file, with its own defaults.
    plan().show();
    // The plan's own default caption ends in a colon, unlike the settings default, which shows
    // whether a value came from the settings window.
    ASSERT_EQ(plan().Floor[1]->text(), QStringLiteral("Floor 1.:"));
    // The stale text proves that showing the settings window overwrites the label rather than
    // leaving it alone.
    plan().Floor[0]->setText(QStringLiteral("stale"));

    settings().show();
    EXPECT_EQ(settings().floor[0]->text(), QStringLiteral("Přízemí"));
    EXPECT_EQ(settings().floor[14]->text(), QStringLiteral("Půda"));
    EXPECT_EQ(plan().Floor[0]->text(), QStringLiteral("Přízemí"));
    // Floor 1 loses its colon, so a show pushes the window's value for every floor, not only the
    // saved ones.
    EXPECT_EQ(plan().Floor[1]->text(), QStringLiteral("Floor 1."));
    EXPECT_EQ(plan().Floor[14]->text(), QStringLiteral("Půda"));
}

TEST_F(SettingsWindow, TypedFloorNameGoesStraightToThePlan)
{
    ticks(2);
    // setText fires the change signal, so the plan updates on each edit without OK; the
    // neighbouring floor must stay as it was.
    settings().floor[7]->setText(QStringLiteral("Sedmé nebe"));
    EXPECT_EQ(plan().Floor[7]->text(), QStringLiteral("Sedmé nebe"));
    EXPECT_EQ(plan().Floor[6]->text(), QStringLiteral("Floor 6."));
}

TEST_F(SettingsWindow, OkWritesEveryKeyWithTheLoadedValuesOfTheDisabledOptionsAndHides)
{
    // These options have disabled controls; OK must still write back the values that were loaded
    // for them.
    putIni("[Global]\r\nAutoCheckUpdates=1\r\nVoiceNavigation=1\r\nAutoCheckUpdatesTime=600\r\nWebChatURL=\r\n");
    ticks(2);
    settings().show();
    EXPECT_TRUE(settings().CheckUpdates->isChecked());
    EXPECT_TRUE(settings().navigace->isChecked());
    EXPECT_EQ(settings().autodownloadtime->value(), 600);

    leftClick(settings().OKBut);
    EXPECT_FALSE(settings().isVisible());
    EXPECT_TRUE(dialogs.record.shown.empty());

    QStringList global;
    // The expected list is in file order: keys already in the file keep their places, and the rest
    // are appended after them.
    TIniFile(iniPath()).ReadSection(QStringLiteral("Global"), global);
    QStringList expected{QStringLiteral("AutoCheckUpdates"),
                         QStringLiteral("VoiceNavigation"),
                         QStringLiteral("AutoCheckUpdatesTime"),
                         QStringLiteral("WebChatURL"),
                         QStringLiteral("AutoDownloadReservations"),
                         QStringLiteral("WebURL"),
                         QStringLiteral("WebPassWord"),
                         QStringLiteral("TaxiURL"),
                         QStringLiteral("MessengerURL"),
                         QStringLiteral("BarPath")};
    // Cameras are numbered from 1 to 15 in the keys, while floors are numbered from 0.
    for (int n = 1; n <= 15; ++n)
        expected << QStringLiteral("Camera%1").arg(n);
    expected << QStringLiteral("FreeHour") << QStringLiteral("FreeMin");
    EXPECT_EQ(global, expected);
    QStringList floors;
    TIniFile(iniPath()).ReadSection(QStringLiteral("Floors"), floors);
    EXPECT_EQ(floors, numbered(QStringLiteral("Floor"), QStringLiteral("Name")));

    const QByteArray saved = bytes(iniPath());
    // The raw bytes also pin the CRLF endings and AutoDownloadReservations=0 for the unchecked
    // box.
    EXPECT_TRUE(saved.startsWith("[Global]\r\nAutoCheckUpdates=1\r\nVoiceNavigation=1\r\nAutoCheckUpdatesTime=600\r\n"
                                 "WebChatURL=\r\nAutoDownloadReservations=0\r\n"))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\nFloor0Name=Floor 0.\r\n"));
}

// Whatever an edit of the window holds is what hotel.ini reads back after "OK": no edit keeps
// more than a read returns.
TEST_F(SettingsWindow, SavedTextsReadBackAsTheEditsShowThem)
{
    ticks(2);
    settings().show();
    // 3000 characters is longer than an edit keeps; the check below expects 2047.
    const QString tooLong = QString(3000, QLatin1Char('w'));
    for (QLineEdit* edit : {settings().weburl, settings().taxiurl, settings().kuryrurl, settings().barcesta,
                            settings().webchatcesta, settings().kamera[0], settings().kamera[14]})
        edit->setText(tooLong);
    leftClick(settings().OKBut);
    // ASSERT stops the test if any dialog appeared and prints every dialog text joined with '|'.
    ASSERT_TRUE(dialogs.record.shown.empty()) << dialogs.record.texts().join(u'|').toStdString();
    const TIniFile ini(iniPath());
    const auto stored = [&](const char* key) {
        return ini.ReadString(QStringLiteral("Global"), QString::fromLatin1(key), {});
    };
    // The comparison is with the edit's text rather than tooLong, because the edit has already cut
    // the text.
    EXPECT_EQ(stored("WebURL"), settings().weburl->text());
    EXPECT_EQ(stored("TaxiURL"), settings().taxiurl->text());
    EXPECT_EQ(stored("MessengerURL"), settings().kuryrurl->text());
    EXPECT_EQ(stored("BarPath"), settings().barcesta->text());
    EXPECT_EQ(stored("WebChatURL"), settings().webchatcesta->text());
    EXPECT_EQ(stored("Camera1"), settings().kamera[0]->text());
    EXPECT_EQ(stored("Camera15"), settings().kamera[14]->text());
    EXPECT_EQ(settings().weburl->text().size(), 2047);
}

TEST_F(SettingsWindow, CheckIntervalOutsideTheSpinRangeIsKeptInsideIt)
{
    // 10 is below the spin box minimum of 60, so loading clamps it to 60 and OK writes the clamped
    // value.
    putIni("[Global]\r\nAutoCheckUpdatesTime=10\r\n");
    ticks(2);
    EXPECT_EQ(settings().autodownloadtime->value(), 60);
    settings().show();
    leftClick(settings().OKBut);
    EXPECT_EQ(TIniFile(iniPath()).ReadString(QStringLiteral("Global"), QStringLiteral("AutoCheckUpdatesTime"), {}),
              QStringLiteral("60"));
}

TEST_F(SettingsWindow, FailedSaveLeavesHotelIniAsItWasAndTheWindowShownWithTheError)
{
    // The comment line must survive as well: after a failed save the file has to be
    // byte-identical.
    const QByteArray before = "[Global]\r\nBarPath=/opt/drusko\r\n; the desk's own note\r\nFreeHour=9\r\n";
    putIni(before);
    settings().show();
    settings().volnohod->setText(QStringLiteral("11"));
    settings().floor[2]->setText(QStringLiteral("Druhé"));
    // The hook is called at each write stage and returns an errno. ENOSPC only at PartWritten
    // fails the write partway through; 0 lets every other stage go on.
    ini::testing::setWriteHook(
        [](ini::testing::WriteStage at) { return at == ini::testing::WriteStage::PartWritten ? ENOSPC : 0; });
    leftClick(settings().OKBut);
    // Clearing the hook keeps later writes in the test and in teardown from failing.
    ini::testing::setWriteHook({});

    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(errors()[0].text.contains(iniPath())) << errors()[0].text.toStdString();
    EXPECT_TRUE(settings().isVisible());
    // Comparing with == keeps the failure message as readable file text through toStdString.
    EXPECT_TRUE(bytes(iniPath()) == before) << bytes(iniPath()).toStdString();
    // What was typed is still there to save again.
    EXPECT_EQ(settings().volnohod->text(), QStringLiteral("11"));
}

TEST_F(SettingsWindow, ShowOpensTheFirstPageAndLoadsOverWhatWasTyped)
{
    putIni("[Global]\r\nTaxiURL=taxi.example/objednat\r\n");
    ticks(2);
    // A later show must switch away from this page and load the file over the unsaved typed text.
    settings().PageControl1->setCurrentWidget(settings().Kamery);
    settings().taxiurl->setText(QStringLiteral("typed.example/unsaved"));
    settings().show();
    EXPECT_EQ(settings().PageControl1->currentWidget(), settings().Vseobecne);
    EXPECT_EQ(settings().taxiurl->text(), QStringLiteral("taxi.example/objednat"));
}

// Restored by the window system after every window was minimised (as "Bar a Restaurace" does):
// no new showing, so nothing typed is lost and the page stays.
TEST_F(SettingsWindow, RestoringAfterMinimisingKeepsWhatWasTypedAndThePage)
{
    // Restoring needs a window manager; on the offscreen platform the test is skipped rather than
    // failed.
    if (QGuiApplication::platformName() == u"offscreen")
        GTEST_SKIP() << "the offscreen platform has no window manager to minimise and restore a window; "
                        "ctest runs this test under openbox (settings_window_test.restore_under_window_manager)";
    putIni("[Global]\r\nTaxiURL=taxi.example/objednat\r\n");
    ticks(2);
    settings().show();
    settings().PageControl1->setCurrentWidget(settings().Kamery);
    settings().taxiurl->setText(QStringLiteral("typed.example/unsaved"));
    // Minimising is asynchronous. The loop polls at most 100 times, each with up to 20 ms of
    // events and a 10 ms sleep, for about 3 seconds in all.
    settings().showMinimized();
    for (int i = 0; i < 100 && !settings().isMinimized(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    ASSERT_TRUE(settings().isMinimized());
    int spontaneousShows = 0;
    // The watch is created after minimising, so only the restore is counted. Spontaneous Show
    // events come from the window system, not from show() calls in code.
    EventWatch watch(&settings(),
                     [&](QEvent* e) { spontaneousShows += e->type() == QEvent::Show && e->spontaneous(); });
    settings().showNormal();
    for (int i = 0; i < 100 && spontaneousShows == 0; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    ASSERT_GE(spontaneousShows, 1) << "the window system did not restore the window";
    EXPECT_EQ(settings().PageControl1->currentWidget(), settings().Kamery);
    EXPECT_EQ(settings().taxiurl->text(), QStringLiteral("typed.example/unsaved"));
}

TEST_F(SettingsWindow, ChatControlsFollowTheSavedChatAddressAtEveryLoad)
{
    // A non-empty chat address enables the main window's chat controls and loads that address in
    // the chat browser.
    putIni("[Global]\r\nWebChatURL=http://192.168.1.20/chat/\r\n");
    ticks(2);
    EXPECT_TRUE(main().chatposlat->isEnabled());
    EXPECT_EQ(chat().navigations.last(), QStringLiteral("http://192.168.1.20/chat/"));

    // The file is overwritten with an empty address and no ticks; the show alone must reload it
    // and disable the controls.
    putIni("[Global]\r\nWebChatURL=\r\n");
    settings().show();
    for (QWidget* control : std::initializer_list<QWidget*>{main().chattext, main().chatkomu, main().chatposlat})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(chat().navigations.last(), webChatExplanationPage());
}

TEST_F(SettingsWindow, BarButtonUsesTheTypedFolderUntilTheNextShowRestoresTheSavedOne)
{
    putIni("[Global]\r\nBarPath=/srv/saved-bar\r\n");
    ticks(2);
    QTemporaryDir typed;
    ASSERT_TRUE(typed.isValid());
    // A script is placed in the typed folder so the bar button has something to start there.
    put(typed.path() + QStringLiteral("/drusko.exe"), "#!/bin/sh\n");
    settings().barcesta->setText(typed.path());

    // The button takes the folder from the edit as typed, not from the saved file.
    leftClick(main().BarBut);
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].folder, typed.path());
    EXPECT_EQ(shell.started[0].parameters, QStringLiteral("HOTEL"));

    // Showing the window reloads the saved folder over the typed one.
    settings().show();
    EXPECT_EQ(settings().barcesta->text(), QStringLiteral("/srv/saved-bar"));
}

TEST_F(SettingsWindow, FindFolderPutsTheConfirmedFolderIntoTheFieldWithoutSaving)
{
    ticks(2);
    settings().show();
    // A cancelled pick leaves the default folder in the field.
    folders.answer = std::nullopt;
    leftClick(settings().barcestaNajit);
    EXPECT_EQ(settings().barcesta->text(), QStringLiteral("/opt/drusko"));

    // The answer has a trailing slash, but the field expects it without one.
    folders.answer = QStringLiteral("/srv/drusko/");
    leftClick(settings().barcestaNajit);
    EXPECT_EQ(settings().barcesta->text(), QStringLiteral("/srv/drusko"));
    // Picking a folder only fills the field; nothing is written until OK.
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// One row per test button: name becomes the test suffix, button and field pick widgets from the
// form, typed is UTF-8 text for the field, and opened is the exact address expected at the shell.
struct TestButtonCase
{
    const char* name;
    std::function<QPushButton*(TForm15&)> button;
    std::function<QLineEdit*(TForm15&)> field;
    const char* typed;
    const char* opened;
};

// gtest uses this to print a parameter in failure messages; only the row name is printed.
void PrintTo(const TestButtonCase& row, std::ostream* out)
{
    *out << row.name;
}

class TestButton : public SettingsWindow, public ::testing::WithParamInterface<TestButtonCase>
{
};

TEST_P(TestButton, OpensTheTestAddressOfTheTypedTextThroughTheShell)
{
    ticks(2);
    settings().show();
    // The password has a space, non-ASCII letters and '&'; the WebServer row expects all of them
    // unescaped.
    settings().webpassword->setText(QStringLiteral("tajné heslo&1"));
    GetParam().field(settings())->setText(QString::fromUtf8(GetParam().typed));
    leftClick(GetParam().button(settings()));
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], QString::fromUtf8(GetParam().opened));
    EXPECT_TRUE(dialogs.record.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TestButton,
    ::testing::Values(
        // The password goes as typed, in plain text, as the value of "password".
        TestButtonCase{"WebServer", [](TForm15& s) { return s.weburlZkusit; }, [](TForm15& s) { return s.weburl; },
                       "192.168.1.5/sync.php", "http://192.168.1.5/sync.php?akce=test&password=tajné heslo&1"},
        TestButtonCase{"Taxi", [](TForm15& s) { return s.taxiurlZkusit; }, [](TForm15& s) { return s.taxiurl; },
                       "taxi.example/objednat.php", "http://taxi.example/objednat.php?akce=test"},
        TestButtonCase{"Courier", [](TForm15& s) { return s.kuryrurlZkusit; }, [](TForm15& s) { return s.kuryrurl; },
                       "kuryr.example/volat", "http://kuryr.example/volat?akce=test"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsWindow, ChatTestShowsTheTypedChatAddressInTheMainWindow)
{
    // There is no ticks here; the chat test needs only the form and the hidden main window.
    settings().show();
    settings().webchatcesta->setText(QStringLiteral("http://192.168.1.20:8080/chat"));
    ASSERT_FALSE(main().isVisible());
    leftClick(settings().webchatcestaZkusit);
    // The address already has a scheme and is loaded exactly as typed, and the main window is
    // shown for it.
    EXPECT_EQ(chat().navigations.last(), QStringLiteral("http://192.168.1.20:8080/chat"));
    EXPECT_TRUE(main().isVisible());
}

TEST_F(SettingsWindow, CameraTestShowsTheCameraWindowWithoutChangingItsChoice)
{
    ticks(2);
    settings().show();
    TForm2& cameras = *forms().form2;
    // Cameras 1, 10 and 15 cover the first, a middle and the last; at(n - 1) turns the camera
    // number into an index.
    for (int n : {1, 10, 15}) {
        settings().kamera[at(n - 1)]->setText(QStringLiteral("http://10.0.0.%1/live.jpg").arg(n));
        leftClick(settings().kameraZkusit[at(n - 1)]);
        EXPECT_TRUE(cameras.isVisible());
        EXPECT_EQ(static_cast<RecordingBrowser*>(cameras.CamWeb)->navigations.last(),
                  QStringLiteral("http://10.0.0.%1/live.jpg").arg(n));
    }
    // The test buttons only drive the browser: the camera chooser keeps no selection.
    EXPECT_EQ(cameras.kamera->currentIndex(), -1);
    EXPECT_EQ(cameras.kamera->currentText(), QStringLiteral("Kamera 1."));
    // Exactly three navigations, one for each click, and none from the chooser.
    EXPECT_EQ(static_cast<RecordingBrowser*>(cameras.CamWeb)->navigations.size(), 3);
}

TEST_F(SettingsWindow, FloorLabelClickOpensTheFloorsPageAtThatFloor)
{
    ticks(2);
    plan().show();
    // Clicking floor label 3 must open the settings window on the floors page with focus in the
    // matching field.
    leftClick(plan().Floor[3]);
    EXPECT_TRUE(settings().isVisible());
    EXPECT_EQ(settings().PageControl1->currentWidget(), settings().Patra);
    EXPECT_EQ(settings().focusWidget(), settings().floor[3]);
}

TEST_F(SettingsWindow, ExistingStartEntryIsRewrittenAtStartUpWithTheCurrentPath)
{
    ASSERT_TRUE(QDir().mkpath(autostart()));
    // The stale entry points to another place; start-up must rewrite it with the current program
    // path and data folder.
    put(runEntry(), "[Desktop Entry]\nType=Application\nName=Lodgera\nExec=/old/place/hotel\nPath=/old/place/\n");
    // This second entry must be deleted at start-up.
    put(autostart() + QStringLiteral("/Lodgera-runonce.desktop"), "[Desktop Entry]\nExec=/old/place/hotel\n");
    ticks(2);
    EXPECT_TRUE(settings().RunOnStartUp->isChecked());
    const QString entry = QString::fromUtf8(bytes(runEntry()));
    EXPECT_FALSE(entry.contains(QStringLiteral("/old/place"))) << entry.toStdString();
    // Exec holds the quoted program path, so a path with spaces stays one argument.
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"") + QCoreApplication::applicationFilePath() + u'"'))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("Path=") + dataDirectory() + u'\n')) << entry.toStdString();
    EXPECT_FALSE(QFile::exists(autostart() + QStringLiteral("/Lodgera-runonce.desktop")));
    EXPECT_TRUE(dialogs.record.shown.empty());
}

TEST_F(SettingsWindow, CheckBoxRegistersAndRemovesTheStartEntry)
{
    ticks(2);
    settings().show();
    // The click itself writes the entry; isRegistered confirms it before any OK.
    settings().RunOnStartUp->click();
    ASSERT_TRUE(settings().RunOnStartUp->isChecked());
    EXPECT_TRUE(StartupRegistration(autostart()).isRegistered(TForm15::kRunName));
    // Nothing to save: the entry is there before "OK", and the next load keeps the box checked.
    settings().hide();
    settings().show();
    EXPECT_TRUE(settings().RunOnStartUp->isChecked());

    // A second click removes the entry file straight away.
    settings().RunOnStartUp->click();
    EXPECT_FALSE(QFile::exists(runEntry()));
    EXPECT_TRUE(dialogs.record.shown.empty());
}

TEST_F(SettingsWindow, StartEntryWithoutRightsReportsTheErrorAndTheBoxKeepsTheUsersState)
{
    // A plain file sits where the autostart folder should be, so creating the entry fails.
    put(autostart(), "not a folder");
    ticks(2);
    settings().show();
    settings().RunOnStartUp->click();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(errors()[0].text.contains(QStringLiteral("nemáte práva"))) << errors()[0].text.toStdString();
    // The box keeps the user's click even though registration failed, and the error is reported
    // once.
    EXPECT_TRUE(settings().RunOnStartUp->isChecked());
}

TEST_F(SettingsWindow, PagesAndControlsAsTheDeskSeesThem)
{
    TForm15& s = settings();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Nastavení systému"));
    QStringList tabs;
    for (int i = 0; i < s.PageControl1->count(); ++i)
        tabs << s.PageControl1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Všeobecné nastavení"), QStringLiteral("Patra"),
                                 QStringLiteral("Ceníky"), QStringLiteral("Cesty"), QStringLiteral("Kamery")}));

    // Only the start-up box is usable among the general options; the other four are disabled.
    EXPECT_TRUE(s.RunOnStartUp->isEnabled());
    for (QWidget* disabled :
         std::initializer_list<QWidget*>{s.CheckUpdates, s.AutoDownloadReservations, s.autodownloadtime, s.navigace})
        EXPECT_FALSE(disabled->isEnabled()) << disabled->objectName().toStdString();
    EXPECT_EQ(s.autodownloadtime->minimum(), 60);
    EXPECT_EQ(s.autodownloadtime->maximum(), 32767);
    // Edit1 must be a child of the spin box itself.
    EXPECT_EQ(s.Edit1->parent(), s.autodownloadtime);
    // Hours and minutes take at most two characters each.
    EXPECT_EQ(s.volnohod->maxLength(), 2);
    EXPECT_EQ(s.volnomin->maxLength(), 2);

    // The price list page is there to see, and nothing on it can be used.
    const QList<QWidget*> prices = s.Ceniky->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_GE(prices.size(), 11);
    for (QWidget* control : prices)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(s.CenaPokoje->currentText(), QStringLiteral("STANDARD"));
    EXPECT_EQ(s.castkadisplej->digitNum(), 8);
    EXPECT_EQ(s.castkadisplej->value(), QStringLiteral("0"));

    EXPECT_TRUE(s.tip->text().startsWith(QStringLiteral("TIP: Zde si můžete pojmenovat jednotlivá patra.")));
    EXPECT_TRUE(s.tip->text().endsWith(QStringLiteral("Počítejte s přízemím a půdou - je-li.")));
    // floor14 at the top down to floor0 at the bottom.
    for (int f = 1; f < Settings::kFloorCount; ++f)
        EXPECT_LT(s.floor[at(f)]->y(), s.floor[at(f - 1)]->y()) << f;

    EXPECT_EQ(s.webpassword->echoMode(), QLineEdit::Password);
    const auto* bar = s.Cesty->findChild<QLabel*>(QStringLiteral("barcestaLabel"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QStringLiteral("Cesta pro spojení se systémem Bar & Restaurace:"));
    // Without a buddy the label shows the & literally.
    EXPECT_EQ(bar->buddy(), nullptr) << "with a buddy the & would become a mnemonic";
    for (const char* field : {"weburl", "taxiurl", "kuryrurl", "webchatcesta"}) {
        const auto* http = s.Cesty->findChild<QLabel*>(QString::fromUtf8(field) + QStringLiteral("Http"));
        ASSERT_NE(http, nullptr) << field;
        EXPECT_EQ(http->text(), QStringLiteral("http://"));
    }

    const auto cameraLabel = [&](int n) {
        const auto* l = s.Kamery->findChild<QLabel*>(QStringLiteral("kamera%1Label").arg(n));
        return l ? l->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(cameraLabel(1), QStringLiteral("Kamera 1.:"));
    EXPECT_EQ(cameraLabel(9), QStringLiteral("Kamera 9.:"));
    // Camera 10's label has no dot, unlike the others, and is asserted as it stands.
    EXPECT_EQ(cameraLabel(10), QStringLiteral("Kamera 10:"));
    EXPECT_EQ(cameraLabel(11), QStringLiteral("Kamera 11.:"));
    for (QPushButton* test : s.kameraZkusit)
        EXPECT_EQ(test->text(), QStringLiteral("Zkusit..."));

    EXPECT_EQ(s.OKBut->caption(), QStringLiteral("OK"));
    // The form is shown first, because a child of a hidden window is never visible and the check
    // below would pass for the wrong reason.
    s.show();
    EXPECT_FALSE(s.NacistNastaveni->isVisible());
    EXPECT_EQ(s.NacistNastaveni->text(), QStringLiteral("načíst"));
    // Every enabled line edit needs an accessible name; disabled ones are exempt.
    for (QLineEdit* edit : s.findChildren<QLineEdit*>()) {
        if (edit->isEnabled()) {
            EXPECT_FALSE(edit->accessibleName().isEmpty()) << edit->objectName().toStdString();
        }
    }
}

} // namespace
