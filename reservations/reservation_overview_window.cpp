/*
 * Shows the reservation overview: each active reservation with its room name, guest name, day
 * count and guest note. The list is rebuilt from the three data files each time the window is
 * shown or a radio button is clicked. ZobrazitButClick does the reading through
 * ReservationFile::readListed and raises a notice when the counter disagrees with the sections
 * found. The two edit buttons take the ID column of the selected row and read that reservation
 * again, to open the guest card or the room window. Closing only hides the window, so the same
 * instance is reused.
 */
#include "reservations/reservation_overview_window.h"

#include "app/data_notices.h"
#include "app/forms.h"
#include "desktop/guarded_connect.h"
#include "desktop/saved_radio_button.h"
#include "desktop/show_step.h"
#include "guests/guest_card_window.h"
#include "guests/guest_file.h"
#include "reservations/reservation_file.h"
#include "rooms/room_state_file.h"
#include "rooms/room_window.h"
#include "widgets/color_button.h"
#include "widgets/control_builders.h"
#include "widgets/keyboard.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

TForm10::TForm10(Forms& forms, QWidget* parent) : QWidget(parent, Qt::Window), forms_(forms)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Přehled rezervací"));
    resize(720, 480);

    Build::label(this, u"Nadpis", QStringLiteral("Přehled rezervací"), {12, 8, 400, 30}, Build::Font{20, true});

    const auto radio = [this](QStringView name, const QString& caption, const QRect& rect) {
        auto* r = new SavedRadioButton(caption, this);
        r->setObjectName(name.toString());
        r->setGeometry(rect);
        return r;
    };
    vsechny = radio(u"vsechny", QStringLiteral("Všechny"), {12, 44, 100, 22});
    dnesni = radio(u"dnesni", QStringLiteral("Dnešní"), {120, 44, 100, 22});
    budouci = radio(u"budouci", QStringLiteral("Budoucí"), {228, 44, 100, 22});
    // Only "Všechny" can be chosen: the other two are disabled, and the reload ignores which
    // button is checked.
    vsechny->setChecked(true);
    dnesni->setEnabled(false);
    budouci->setEnabled(false);
    ZobrazitBut = Build::button(this, u"ZobrazitBut", QStringLiteral("Zobrazit výběr"), {340, 40, 120, 28});
    // Hidden, so the list reloads only on showing and on the radio clicks.
    ZobrazitBut->hide();

    prehled = makeReservationList(this, {12, 74, 696, 344});

    UpravitHostaBut = Build::button(this, u"UpravitHostaBut", QStringLiteral("Upravit Hosta"), {12, 430, 140, 36});
    UpravitPokojBut = Build::button(this, u"UpravitPokojBut", QStringLiteral("Upravit Pokoj"), {160, 430, 140, 36});
    OKBut = Build::colorButton(this, u"OKBut", QStringLiteral("OK"), {568, 430, 140, 36}, clYellow);

    Dialogs* d = forms_.dialogs;
    for (SavedRadioButton* r : {vsechny, dnesni, budouci})
        guardedConnect(d, r, &QRadioButton::clicked, this, &TForm10::ZobrazitButClick);
    guardedConnect(d, ZobrazitBut, &QPushButton::clicked, this, &TForm10::ZobrazitButClick);
    guardedConnect(d, UpravitHostaBut, &QPushButton::clicked, this, &TForm10::UpravitHostaButClick);
    guardedConnect(d, UpravitPokojBut, &QPushButton::clicked, this, &TForm10::UpravitPokojButClick);
    guardedConnect(d, OKBut, &ColorButton::clicked, this, &TForm10::OKButClick);
    Keys::setWindowButtons(this, nullptr, OKBut);
}

QTreeWidget* TForm10::makeReservationList(QWidget* parent, const QRect& rect)
{
    const Qt::Alignment centred = Qt::AlignHCenter;
    QTreeWidget* list = Build::listView(parent, u"prehled", rect,
                                        {{QStringLiteral("ID"), 40},
                                         {QStringLiteral("Pokoj:"), 70, centred},
                                         {QStringLiteral("Jméno hosta:"), 160, centred},
                                         {QStringLiteral("Dní:"), 50, centred},
                                         {QStringLiteral("Poznámka u hosta:"), 200, centred}});
    list->setAccessibleName(QStringLiteral("Seznam rezervací"));
    // Grid lines between the cells, as a report view draws them.
    list->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; "
                                       "border-bottom: 1px solid #d0d0d0; }"));
    return list;
}

int TForm10::selectedReservation(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // The row's ID text is the reservation number; with no selection, or with text that is not a
    // number, the result is 0, which both callers treat as nothing selected.
    return selected.isEmpty() ? 0 : selected.first()->text(kId).toInt();
}

void TForm10::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each showing rebuilds the list through the show step, so reservations changed in other
    // windows since the last view appear.
    runShowStep(this, event, forms_.dialogs, [this] { ZobrazitButClick(); });
}

void TForm10::closeEvent(QCloseEvent* event)
{
    // The close box only hides the overview, like "OK".
    event->ignore();
    hide();
}

void TForm10::ZobrazitButClick()
{
    // Old rows are cleared first; the new ones are built in a list and added in one call.
    prehled->clear();
    const ReservationFile reservations(forms_.dataFile(ReservationFile::kFileName));
    bool counterAgrees = true;
    // The temporary GuestFile and RoomStateFile objects only supply file names; readListed opens
    // its own snapshots of them.
    const std::vector<ListedReservation> rows =
        reservations.readListed(GuestFile(forms_.dataFile(GuestFile::kFileName)),
                                Rooms::RoomStateFile(forms_.dataFile(Rooms::RoomStateFile::kFileName)), &counterAgrees);
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const ListedReservation& row : rows) {
        auto* item = new QTreeWidgetItem(QStringList{QString::number(row.number), row.roomName, row.guestName,
                                                     QString::number(row.days), row.guestComment});
        for (int c = kPokoj; c < kColumnCount; ++c)
            item->setTextAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
        items << item;
    }
    prehled->addTopLevelItems(items);
    // Name and note columns fit their contents.
    prehled->resizeColumnToContents(kJmeno);
    prehled->resizeColumnToContents(kPoznamka);
    // The list is filled even when the counter disagrees; the notice names the file and the
    // Reservations counter.
    if (!counterAgrees)
        DataNotices::counterMismatch(forms_, reservations.fileName(), QStringLiteral("Reservations"));
}

void TForm10::UpravitHostaButClick()
{
    const int number = selectedReservation(prehled);
    if (number == 0)
        return;
    const ReservationFile reservations(forms_.dataFile(ReservationFile::kFileName));
    // The reservation is read again from the file because the row holds no guest id; a reservation
    // missing from the file gives clientId 0.
    forms_.form3->openForGuest(reservations.read(number).clientId);
}

void TForm10::UpravitPokojButClick()
{
    const int number = selectedReservation(prehled);
    if (number == 0)
        return;
    const ReservationFile reservations(forms_.dataFile(ReservationFile::kFileName));
    // CisloPokoje is set before the room window is shown, so it opens on this reservation's room;
    // a missing reservation gives room 0.
    forms_.form4->CisloPokoje = reservations.read(number).room;
    forms_.form4->show();
    forms_.form4->raise();
}

void TForm10::OKButClick()
{
    hide();
}
