/*
 * Shows the reservation list from the reservation overview window (TForm10) and cancels the
 * selected reservation. FormShow makes the overview list every reservation, refills it, and copies
 * its rows and two column widths into this window's list. A cancel runs under an IniTransaction
 * that is committed only when the cancel succeeds. The list is then copied again from the
 * overview, and OK only hides the window.
 */
#include "reservations/cancel_reservation_window.h"

#include "app/forms.h"
#include "app/message_texts_window.h"
#include "desktop/dialogs.h"
#include "desktop/guarded_connect.h"
#include "desktop/saved_radio_button.h"
#include "desktop/show_step.h"
#include "guests/guest_file.h"
#include "reservations/reservation_file.h"
#include "reservations/reservation_overview_window.h"
#include "rooms/room_state_file.h"
#include "store/ini_transaction.h"
#include "widgets/color_button.h"
#include "widgets/control_builders.h"
#include "widgets/keyboard.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTreeWidget>

TForm9::TForm9(Forms& forms, QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), forms_(forms)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Zrušení rezervace"));
    setFixedSize(640, 440);

    // Borderless: a raised panel is the window's edge.
    Build::panel(this, u"Ramecek", rect(), clBtnFace, QStringLiteral("Zrušení rezervace"));
    prehled = TForm10::makeReservationList(this, {12, 44, 616, 330});
    ZrusitRezervaciBut =
        Build::colorButton(this, u"ZrusitRezervaciBut", QStringLiteral("Zrušit rezervaci"), {12, 386, 180, 40}, clRed);
    OKBut = Build::colorButton(this, u"OKBut", QStringLiteral("OK"), {448, 386, 180, 40}, clYellow);

    guardedConnect(forms_.dialogs, ZrusitRezervaciBut, &ColorButton::clicked, this, &TForm9::ZrusitRezervaciButClick);
    guardedConnect(forms_.dialogs, OKBut, &ColorButton::clicked, this, &TForm9::OKButClick);
    Keys::setWindowButtons(this, nullptr, OKBut);
}

void TForm9::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    runShowStep(
        this, event, forms_.dialogs, [this] { FormShow(); }, ShowPlacement::Centred);
}

void TForm9::FormShow()
{
    // The overview's vsechny option is checked and its list refilled first, so the copied rows are
    // its full, current list.
    TForm10* overview = forms_.form10;
    overview->vsechny->setChecked(true);
    overview->ZobrazitButClick();
    prehled->clear();
    QList<QTreeWidgetItem*> rows;
    // Each row is cloned because an item can sit in only one tree; the clones belong to this
    // window's list once they are added.
    for (int i = 0; i < overview->prehled->topLevelItemCount(); ++i)
        rows << overview->prehled->topLevelItem(i)->clone();
    prehled->addTopLevelItems(rows);
    // Only these two column widths are copied; the other columns keep their own widths.
    for (int c : {int(TForm10::kJmeno), int(TForm10::kPoznamka)})
        prehled->setColumnWidth(c, overview->prehled->columnWidth(c));
}

void TForm9::ZrusitRezervaciButClick()
{
    const int number = TForm10::selectedReservation(prehled);
    // A reservation number of 0 is taken as no selected row, and nothing happens.
    if (number == 0)
        return;
    const ReservationFile reservations(forms_.dataFile(ReservationFile::kFileName));
    bool cancelled = false;
    {
        // The braces end the transaction before any message box is shown; without commit its
        // writes are not kept.
        IniTransaction transaction(forms_.dataDirectory);
        cancelled =
            reservations.cancel(transaction, number, forms_.now(), GuestFile(forms_.dataFile(GuestFile::kFileName)),
                                Rooms::RoomStateFile(forms_.dataFile(Rooms::RoomStateFile::kFileName)));
        if (cancelled)
            transaction.commit();
    }
    // One cancelled meanwhile at another desk is only dropped from the list.
    if (cancelled)
        forms_.dialogs->message(forms_.form11->text(QStringLiteral("Akceprovedena")));
    // The list is copied again whether or not the cancel succeeded, so a reservation cancelled
    // elsewhere leaves the list here too.
    FormShow();
}

void TForm9::OKButClick()
{
    hide();
}
