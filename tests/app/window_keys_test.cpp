// Each window's own keys on the whole program: Enter goes to its confirming button, Escape to its
// leaving button where leaving writes nothing; windows without one keep the key to themselves.
#include "tests/support/program_fixture.h"

#include "app/forms.h"
#include "guests/guest_card_window.h"
#include "guests/guest_picker_window.h"
#include "reports/print_outputs_window.h"
#include "reservations/cancel_reservation_window.h"
#include "reservations/create_reservation_window.h"
#include "reservations/reservation_menu_window.h"
#include "reservations/reservation_overview_window.h"
#include "reservations/web_sync_window.h"
#include "rooms/reception_window.h"
#include "rooms/room_window.h"
#include "settings/settings_window.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>

#include <functional>
#include <ostream>

namespace {

struct WindowKeyCase
{
    const char* name;
    std::function<QWidget*(Forms&)> window;
    Qt::Key key;
    bool visibleAfter;
    const char* fileWritten; // a data file the key's button writes, or null when nothing is written
};

void PrintTo(const WindowKeyCase& row, std::ostream* out)
{
    *out << row.name;
}

class WindowKeys : public ProgramTest, public ::testing::WithParamInterface<WindowKeyCase>
{
};

TEST_P(WindowKeys, KeyGoesToTheWindowsButton)
{
    const WindowKeyCase& row = GetParam();
    QWidget* window = row.window(forms());
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isVisible());
    // The key arrives where the keyboard is, and goes up to the window when nothing there takes it.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    pressKey(target, row.key);
    EXPECT_EQ(window->isVisible(), row.visibleAfter);
    for (const char* file : {"Clients.dat", "Rooms.dat", "hotel.ini", "Reservations.dat"}) {
        const bool expected = row.fileWritten && QLatin1String(row.fileWritten) == QLatin1String(file);
        EXPECT_EQ(QFile::exists(dataFile(QLatin1String(file))), expected) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WindowKeys,
    ::testing::Values(
        WindowKeyCase{"GuestCardEnterSaves", [](Forms& f) -> QWidget* { return f.form3; }, Qt::Key_Return, false,
                      "Clients.dat"},
        WindowKeyCase{"GuestCardEscapeLeaves", [](Forms& f) -> QWidget* { return f.form3; }, Qt::Key_Escape, false,
                      nullptr},
        WindowKeyCase{"RoomEnterSaves", [](Forms& f) -> QWidget* { return f.form4; }, Qt::Key_Return, false,
                      "Rooms.dat"},
        // The room window's "X" writes the status NONE: Escape does not press it.
        WindowKeyCase{"RoomEscapeWritesNothing", [](Forms& f) -> QWidget* { return f.form4; }, Qt::Key_Escape, true,
                      nullptr},
        WindowKeyCase{"PlanEscapeLeaves", [](Forms& f) -> QWidget* { return f.form5; }, Qt::Key_Escape, false, nullptr},
        WindowKeyCase{"MenuEscapeLeaves", [](Forms& f) -> QWidget* { return f.form7; }, Qt::Key_Escape, false, nullptr},
        WindowKeyCase{"CreateReservationEscapeLeaves", [](Forms& f) -> QWidget* { return f.form8; }, Qt::Key_Escape,
                      false, nullptr},
        WindowKeyCase{"CancelReservationEscapeLeaves", [](Forms& f) -> QWidget* { return f.form9; }, Qt::Key_Escape,
                      false, nullptr},
        WindowKeyCase{"OverviewEscapeLeaves", [](Forms& f) -> QWidget* { return f.form10; }, Qt::Key_Escape, false,
                      nullptr},
        WindowKeyCase{"PickerEscapeLeaves", [](Forms& f) -> QWidget* { return f.form13; }, Qt::Key_Escape, false,
                      nullptr},
        WindowKeyCase{"PrintOutputsEscapeLeaves", [](Forms& f) -> QWidget* { return f.form17; }, Qt::Key_Escape, false,
                      nullptr},
        WindowKeyCase{"WebSyncEscapeLeaves", [](Forms& f) -> QWidget* { return f.form14; }, Qt::Key_Escape, false,
                      nullptr},
        WindowKeyCase{"SettingsEnterSaves", [](Forms& f) -> QWidget* { return f.form15; }, Qt::Key_Return, false,
                      "hotel.ini"},
        WindowKeyCase{"SettingsEscapeWritesNothing", [](Forms& f) -> QWidget* { return f.form15; }, Qt::Key_Escape,
                      true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, CreateReservationEnterPressesZarezervovat)
{
    TForm8& create = *forms().form8;
    create.show();
    QApplication::setActiveWindow(&create);
    // From the day list, which has no use for Enter while it holds no day.
    pressKey(create.terminy, Qt::Key_Enter, Qt::KeypadModifier);
    // Nothing chosen yet: the reserve button refuses with its message and stores nothing.
    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("Reservations.dat"))));
}

} // namespace
