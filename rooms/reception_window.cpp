/*
 * Shows the reception floor plan: one tile per room, a name label per floor, a clock, a date box,
 * seven status counters and three buttons, all built once by the constructor. NacistStav reads
 * every room's name and status for the date in Datum from the room state file, then recolours the
 * tiles and recounts the statuses. It runs on showing, on "Načíst" and on each one-second timer
 * tick, but the tick does the work only while this window is active. A clicked tile passes its
 * room number to the room window (form4), which also reads its working day from Datum. Rezim set
 * to "REZERVACE" sends the picked room to the create-reservation window instead. Arrow keys move
 * between tiles, and Tab treats the whole tile grid as one stop.
 */
#include "rooms/reception_window.h"

#include "app/forms.h"
#include "app/main_window.h"
#include "desktop/guarded.h"
#include "desktop/guarded_connect.h"
#include "desktop/show_step.h"
#include "reservations/create_reservation_window.h"
#include "rooms/floor_plan.h"
#include "rooms/reception_clock.h"
#include "rooms/room_window.h"
#include "settings/settings_file.h"
#include "settings/settings_window.h"
#include "store/regional_settings.h"
#include "widgets/click_label.h"
#include "widgets/color_button.h"
#include "widgets/control_builders.h"
#include "widgets/keyboard.h"
#include "widgets/qt_color.h"
#include "widgets/screw_panel.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

namespace {

using Rooms::RoomStatus;

// FormShow applies this size again at the top-left corner each time the window is shown.
constexpr QSize kWindowSize(1024, 768);
// Where "Dokovat" moves the plan: to the right of a 1280-pixel screen, out of the way.
constexpr QPoint kDockedPosition(1280, 0);
// A tick reloads only while the window is active, so ticks while it is hidden or covered do
// nothing.
constexpr int kReloadIntervalMs = 1000;
// A tile's caption and colour before the first reload.
const QString kNoRoomName = QStringLiteral("--");
// Same colour as the NONE status in the status table, so a NONE room looks like an unloaded tile.
constexpr TColor kTileFace = clSilver;
const Build::Font kTileFont{13, true};
const Build::Font kCounterFont{0, true, QString(), 11};
constexpr TColor kCountersBackground = rgbColor(0x30, 0x30, 0x30);
constexpr TColor kOkFace = rgbColor(0xA8, 0xFF, 0xA8);
constexpr TColor kDockFace = rgbColor(0xFF, 0xFF, 0x80);
constexpr int kButtonBevel = 2;

// The counters below the plan: three to a row, the count right-aligned before its legend.
constexpr QRect kCountersRect(322, 664, 534, 96);
// Slot 4 sits in column 1, row 1: x = 8 + 176 = 184, y = 6 + 29 = 35.
constexpr int kCounterColumnWidth = 176;
constexpr int kCounterRowHeight = 29;

// Lays slots out three per row. The seven counters fill rows 0 to 2, and slot 6 lands at (8, 64),
// ending at y = 90 inside the 96-pixel-high frame.
QRect counterRect(int slot)
{
    return {8 + (slot % 3) * kCounterColumnWidth, 6 + (slot / 3) * kCounterRowHeight, 44, 26};
}

// The legend starts 50 pixels after its count's left edge, a 6-pixel gap after the 44-pixel count.
// Its 120-pixel width ends at 170, inside the 176-pixel column.
QRect legendRect(int slot)
{
    const QRect count = counterRect(slot);
    return {count.left() + 50, count.top(), 120, count.height()};
}

} // namespace

// The constructor builds all controls and starts the timer, then FormCreate sets Rezim to
// "SYSTEM".
TForm5::TForm5(Forms& forms, QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), forms_(forms)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Recepce"));
    resize(kWindowSize);
    buildControls();
    FormCreate();
}

void TForm5::buildControls()
{
    // Room numbers run from 1, and the tile for room N goes to p[N − 1], as tile() expects. Each
    // click lambda captures its own room number.
    for (int room = 1; room <= Rooms::kRoomCount; ++room) {
        TScrewPanel* t = Build::panel(this, QStringLiteral("p%1").arg(room), Rooms::tileRect(room), kTileFace);
        t->setCaption(kNoRoomName);
        t->setFont(kTileFont.apply(t->font()));
        t->setCursor(Qt::PointingHandCursor);
        guardedConnect(forms_.dialogs, t, &TScrewPanel::clicked, this, [this, room] { pClick(room); });
        p[static_cast<std::size_t>(room - 1)] = t;
    }

    // Floors are numbered from 0. The index is captured so that a click opens the settings box for
    // that floor.
    for (int f = 0; f < Rooms::kFloorCount; ++f) {
        ClickLabel* label =
            Build::clickLabel(this, QStringLiteral("Floor%1").arg(f), QStringLiteral("Patro %1:").arg(f),
                              Rooms::floorLabelRect(f), Build::kParentBold);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setIndent(4);
        guardedConnect(forms_.dialogs, label, &ClickLabel::clicked, this, [this, f] { FloorClick(f); });
        Floor[static_cast<std::size_t>(f)] = label;
    }

    // Below the plan: the clock and the date on the left, the counters in the middle, the buttons on the right.
    hodinky = new ReceptionClock(this);
    hodinky->setObjectName(QStringLiteral("hodinky"));
    hodinky->setGeometry(70, 666, 161, 52);

    // The date is shown in the regional short format, the same regional settings that name the day
    // sections in Rooms.dat.
    Datum = Build::dateEdit(this, u"Datum", {70, 726, 161, 30}, RegionalSettings::shortDateFormat());
    Datum->setAccessibleName(QStringLiteral("Datum"));

    NacistBut = Build::button(this, u"NacistBut", QStringLiteral("Načíst"), {238, 726, 76, 30}, Build::kParentBold);
    NacistBut->setFlat(true);

    QFrame* counters = Build::frame(this, u"counters", kCountersRect);
    counters->setAutoFillBackground(true);
    QPalette dark = counters->palette();
    dark.setColor(QPalette::Window, toQColor(kCountersBackground));
    counters->setPalette(dark);

    // Holds the addresses of the two member pointers, so that one loop can create and store both
    // labels of every status.
    struct Slot
    {
        QLabel** count;
        QLabel** legend;
        const char16_t* name;
        RoomStatus status;
    };
    // This order, not the enum order, decides each counter's slot: "volno" is at top-left, and
    // "rezervace" alone on the third row.
    const Slot rows[] = {
        {&volno_label, &volno_labelx, u"volno", RoomStatus::Free},
        {&plno_label, &plno_labelx, u"plno", RoomStatus::Full},
        {&oprava_label, &oprava_labelx, u"oprava", RoomStatus::Service},
        {&uklid_label, &uklid_labelx, u"uklid", RoomStatus::Clean},
        {&mimo_label, &mimo_labelx, u"mimo", RoomStatus::OutOfOrder},
        {&nic_label, &nic_labelx, u"nic", RoomStatus::None},
        {&rezervace_label, &rezervace_labelx, u"rezervace", RoomStatus::Reserved},
    };
    int slot = 0;
    for (const Slot& s : rows) {
        const QString name = QString::fromUtf16(s.name);
        // Count and legend both take the status colour used on the plan, so the FULL counters are
        // red.
        const TColor color = Rooms::statusWord(s.status).color;
        *s.count = Build::label(counters, name + QStringLiteral("_label"), QStringLiteral("0"), counterRect(slot),
                                kCounterFont);
        (*s.count)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *s.legend = Build::label(counters, name + QStringLiteral("_labelx"), Rooms::legendText(s.status),
                                 legendRect(slot), kCounterFont);
        Build::setTextColor(*s.count, color);
        Build::setTextColor(*s.legend, color);
        ++slot;
    }

    OKBut = Build::colorButton(this, u"OKBut", QStringLiteral("OK"), {870, 666, 120, 44}, kOkFace, Build::kParentBold,
                               clBtnText);
    OKBut->setBevelWidth(kButtonBevel);
    DokovatBut = Build::colorButton(this, u"DokovatBut", QStringLiteral("Dokovat >"), {870, 714, 120, 44}, kDockFace,
                                    Build::kParentBold, clBtnText);
    DokovatBut->setBevelWidth(kButtonBevel);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kReloadIntervalMs);

    guardedConnect(forms_.dialogs, NacistBut, &QPushButton::clicked, this, &TForm5::NacistButClick);
    guardedConnect(forms_.dialogs, OKBut, &ColorButton::clicked, this, &TForm5::OKButClick);
    guardedConnect(forms_.dialogs, DokovatBut, &ColorButton::clicked, this, &TForm5::DokovatButClick);
    Keys::setWindowButtons(this, nullptr, OKBut);

    // Tab chain: tiles, date box, "Načíst", "OK", "Dokovat >", the floor names, back to the tiles.
    QWidget::setTabOrder(DokovatBut, Floor[0]);
    // Only the links after "Dokovat >" are set here. Leaving the tiles and coming back to them is
    // handled by focusNextPrevChild.
    for (int f = 1; f < Rooms::kFloorCount; ++f)
        QWidget::setTabOrder(Floor[static_cast<std::size_t>(f - 1)], Floor[static_cast<std::size_t>(f)]);
    guardedConnect(forms_.dialogs, Timer1, &QTimer::timeout, this, &TForm5::Timer1Timer);
    // The timer starts with the window still hidden. Its ticks stay idle until the window is shown
    // and active.
    Timer1->start();
}

void TForm5::FormCreate()
{
    // Only "REZERVACE" is checked anywhere in this file.
    Rezim = kRezimSystem;
}

void TForm5::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    runShowStep(this, event, forms_.dialogs, [this] { FormShow(); });
}

void TForm5::FormShow()
{
    // Any "Dokovat" move lasts only until the next show.
    setGeometry(QRect(QPoint(0, 0), kWindowSize));
    // While a room is being picked for a reservation, the chosen date is kept so that the plan
    // shows that day.
    if (Rezim != kRezimRezervace)
        Datum->setDateTime(forms_.now());
    NacistStav();
}

void TForm5::NacistStav()
{
    // The date is read once, so names, statuses and counts all describe the same day.
    const QDate day = Datum->date();

    // Indexes floorNames from 0 to kFloorCount − 1, so the list must hold at least that many
    // names.
    const QStringList floorNames =
        Settings::SettingsFile(forms_.dataFile(Settings::SettingsFile::kFileName)).readPlanFloorNames();
    for (int f = 0; f < Rooms::kFloorCount; ++f)
        Floor[static_cast<std::size_t>(f)]->setText(floorNames[f]);

    // A single readPlan call takes every room's values from one version of the file.
    const Rooms::PlanState plan = Rooms::RoomStateFile(forms_.dataFile(Rooms::RoomStateFile::kFileName)).readPlan(day);

    // All names before any colour; a caption is always overwritten.
    for (int room = 1; room <= Rooms::kRoomCount; ++room)
        tile(room)->setCaption(plan.names[static_cast<std::size_t>(room - 1)]);

    // An unrecognised status keeps the tile's colour and counts nowhere.
    std::array<int, Rooms::kStatusCount> counts{};
    // If rooms 1 and 2 store "FULL" and room 3 stores "free", counts[Full] becomes 2. Room 3 is
    // not counted and keeps its previous colour.
    for (int room = 1; room <= Rooms::kRoomCount; ++room) {
        const auto status = Rooms::recognizeStatus(plan.statuses[static_cast<std::size_t>(room - 1)]);
        if (!status)
            continue;
        tile(room)->setColor(Rooms::statusWord(*status).color);
        ++counts[static_cast<std::size_t>(*status)];
        // A screen reader hears the status the colour shows.
        const QString spoken = tile(room)->caption() + QStringLiteral(", ") + Rooms::tileStatusText(*status);
        // Sets the name only when it differs, so a once-a-second reload with nothing new leaves it
        // alone.
        if (tile(room)->accessibleName() != spoken)
            tile(room)->setAccessibleName(spoken);
    }

    // All seven counters are rewritten each time, so a status that no room has any more shows 0
    // rather than its old count.
    for (RoomStatus s : {RoomStatus::Free, RoomStatus::Full, RoomStatus::OutOfOrder, RoomStatus::Service,
                         RoomStatus::Clean, RoomStatus::Reserved, RoomStatus::None})
        counter(s)->setText(QString::number(counts[static_cast<std::size_t>(s)]));
}

// Returns nullptr only for a value outside the seven enumerators.
QLabel* TForm5::counter(RoomStatus status) const
{
    switch (status) {
    case RoomStatus::None:
        return nic_label;
    case RoomStatus::Free:
        return volno_label;
    case RoomStatus::Full:
        return plno_label;
    case RoomStatus::Clean:
        return uklid_label;
    case RoomStatus::OutOfOrder:
        return mimo_label;
    case RoomStatus::Service:
        return oprava_label;
    case RoomStatus::Reserved:
        return rezervace_label;
    }
    return nullptr;
}

// Scans all tiles. 0 means no tile has the focus, since room numbers start at 1.
int TForm5::focusedRoom() const
{
    QWidget* focused = focusWidget();
    for (int room = 1; room <= Rooms::kRoomCount; ++room)
        if (tile(room) == focused)
            return room;
    return 0;
}

void TForm5::keyPressEvent(QKeyEvent* event)
{
    const int room = focusedRoom();
    // The keypad flag is ignored so that the keypad arrows work too. Any other modifier, or focus
    // outside the tiles, gets default handling.
    if (room == 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    int floor = Rooms::floorOfRoom(room);
    int position = Rooms::positionOfRoom(room);
    switch (event->key()) {
    case Qt::Key_Left:
        position = std::max(position - 1, 0);
        break;
    case Qt::Key_Right:
        position = std::min(position + 1, Rooms::kRoomsPerFloor - 1);
        break;
    // Limits are enforced here: Up from floor 14 stays on floor 14, Right at position 20 stays at
    // 20.
    case Qt::Key_Up: // floor 0 is the bottom row
        floor = std::min(floor + 1, Rooms::kFloorCount - 1);
        break;
    case Qt::Key_Down:
        floor = std::max(floor - 1, 0);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The key is consumed even at an edge, where the focus stays on the same tile.
    event->accept();
    // Floor 1, position 3 is room 1·21 + 3 + 1 = 25.
    tile(floor * Rooms::kRoomsPerFloor + position + 1)->setFocus(Qt::OtherFocusReason);
}

bool TForm5::focusNextPrevChild(bool next)
{
    if (focusedRoom() == 0)
        return QWidget::focusNextPrevChild(next);
    // Tab goes forward to the date box, and Shift+Tab back to the last floor label, Floor[14].
    QWidget* target = next ? static_cast<QWidget*>(Datum) : Floor[static_cast<std::size_t>(Rooms::kFloorCount - 1)];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TForm5::NacistButClick()
{
    NacistStav();
}

void TForm5::Timer1Timer()
{
    // Another window over the plan (the room window, a message box, another program) pauses reloading.
    if (isActiveWindow())
        NacistStav();
}

void TForm5::pClick(int room)
{
    // The number is set before showing, so the room window's FormShow loads this room.
    forms_.form4->CisloPokoje = room;
    if (Rezim != kRezimRezervace) {
        // Activating the room window makes this one inactive, which pauses the timed reloads until
        // the plan is active again.
        forms_.form4->show();
        forms_.form4->raise();
        forms_.form4->activateWindow();
        return;
    }
    // A room picked for a new reservation: the room window loads the room unseen, the plan goes,
    // and the create-reservation window takes the room (stav3 and krok3 green).
    forms_.form4->show();
    forms_.form4->hide();
    hide();
    // The plan is already hidden when the room is handed over.
    forms_.form8->takeRoom(room);
}

void TForm5::FloorClick(int floor)
{
    // The settings window opens on its first page and loads; then its floor names page comes
    // forward with this floor's name box ready for typing.
    TForm15* settings = forms_.form15;
    settings->show();
    settings->PageControl1->setCurrentWidget(settings->Patra);
    // The floor index selects the matching name box, 0 to 14.
    settings->floor[static_cast<std::size_t>(floor)]->setFocus();
}

void TForm5::OKButClick()
{
    // Hiding does not stop the timer, but its ticks do nothing while the window is not active.
    hide();
}

void TForm5::DokovatButClick()
{
    // Only moves the window; the next show puts it back at (0, 0).
    move(kDockedPosition);
}
