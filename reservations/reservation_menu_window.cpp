/*
 * Builds the reservation menu, a borderless fixed-size window with five stacked colour buttons.
 * Four of the buttons bring an already-created window kept in Forms to the front; OK only hides
 * the menu, so the same instance is shown again later. Every click goes through guardedConnect
 * with the Forms' dialogs, and the show step is run with centred placement.
 */
#include "reservations/reservation_menu_window.h"

#include "app/forms.h"
#include "desktop/guarded_connect.h"
#include "desktop/show_step.h"
#include "reservations/cancel_reservation_window.h"
#include "reservations/create_reservation_window.h"
#include "reservations/reservation_overview_window.h"
#include "reservations/web_sync_window.h"
#include "widgets/color_button.h"
#include "widgets/control_builders.h"
#include "widgets/keyboard.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace {

const TColor kOrange = rgbColor(0xFF, 0x80, 0x00);

// Show, raise, then activate: showing alone can leave a window that is already open behind others
// and without keyboard focus.
void bringUp(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

TForm7::TForm7(Forms& forms, QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), forms_(forms)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Správa rezervací"));
    setFixedSize(300, 340);

    // Borderless: a raised panel is the window's edge.
    Build::panel(this, u"Ramecek", rect(), clBtnFace, QStringLiteral("Správa rezervací"));
    const QRect first{20, 48, 260, 44};
    // Rows step 52 pixels down from y=48, so row(4) starts at y=256; with 44-pixel buttons that
    // leaves 8-pixel gaps.
    const auto row = [&](int i) { return first.translated(0, i * 52); };
    RezervaceBut = Build::colorButton(this, u"RezervaceBut", QStringLiteral("Přehled rezervací"), row(0), clBtnFace);
    VytvoritRezervaciBut =
        Build::colorButton(this, u"VytvoritRezervaciBut", QStringLiteral("Vytvořit rezervaci"), row(1), clLime);
    ZrusitRezervaciBut =
        Build::colorButton(this, u"ZrusitRezervaciBut", QStringLiteral("Zrušit rezervaci"), row(2), clRed);
    RezervaceZWebuBut =
        Build::colorButton(this, u"RezervaceZWebuBut", QStringLiteral("Rezervace z webu"), row(3), kOrange);
    // Shifted 8 pixels down to y=264 while keeping its 44-pixel height, so OK ends at 308 inside
    // the 340-high window.
    OKBut = Build::colorButton(this, u"OKBut", QStringLiteral("OK"), row(4).adjusted(0, 8, 0, 8), clYellow);

    Dialogs* d = forms_.dialogs;
    guardedConnect(d, RezervaceBut, &ColorButton::clicked, this, &TForm7::RezervaceButClick);
    guardedConnect(d, VytvoritRezervaciBut, &ColorButton::clicked, this, &TForm7::VytvoritRezervaciButClick);
    guardedConnect(d, ZrusitRezervaciBut, &ColorButton::clicked, this, &TForm7::ZrusitRezervaciButClick);
    guardedConnect(d, RezervaceZWebuBut, &ColorButton::clicked, this, &TForm7::RezervaceZWebuButClick);
    guardedConnect(d, OKBut, &ColorButton::clicked, this, &TForm7::OKButClick);
    Keys::setWindowButtons(this, nullptr, OKBut);
}

void TForm7::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    runShowStep(this, event, forms_.dialogs, {}, ShowPlacement::Centred);
}

void TForm7::RezervaceButClick()
{
    bringUp(forms_.form10);
}

void TForm7::VytvoritRezervaciButClick()
{
    // Resets form8's VybranyPokoj to 0 before it is shown, so a value left over from an earlier
    // opening does not carry over.
    forms_.form8->VybranyPokoj = 0;
    bringUp(forms_.form8);
}

void TForm7::ZrusitRezervaciButClick()
{
    bringUp(forms_.form9);
}

void TForm7::RezervaceZWebuButClick()
{
    bringUp(forms_.form14);
}

void TForm7::OKButClick()
{
    hide();
}
