/*
 * Builds and runs the three-step create-reservation window. The state of each step is the font
 * colour of its krok label, set only through setFontColor, and a StepState filter on each label
 * repeats that state in its accessible name. Other windows fill in steps 1 and 3: the guest picker
 * writes stav1 and krok1Host, and the reception and room windows hand a room in through takeRoom
 * or showWithRoom. ZarezervovatButClick checks for a room conflict, the step colours and the guest
 * in one transaction, and stores the reservation only when all the checks pass.
 */
#include "reservations/create_reservation_window.h"

#include "app/forms.h"
#include "app/message_texts_window.h"
#include "desktop/dialogs.h"
#include "desktop/guarded_connect.h"
#include "desktop/show_step.h"
#include "guests/guest_card_window.h"
#include "guests/guest_file.h"
#include "guests/guest_picker_window.h"
#include "reservations/reservation_file.h"
#include "rooms/reception_window.h"
#include "rooms/room_state_file.h"
#include "store/ini_transaction.h"
#include "store/regional_settings.h"
#include "widgets/color_button.h"
#include "widgets/control_builders.h"
#include "widgets/keyboard.h"
#include "widgets/qt_color.h"
#include "widgets/screw_panel.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

const TColor kLime = clLime;
const Build::Font kStepFont{16, true};

} // namespace

// These window flags give a title bar without the usual close, minimise and maximise buttons.
TForm8::TForm8(Forms& forms, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), forms_(forms)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Vytvoření rezervace"));
    setFixedSize(560, 600);
    buildControls();
}

void TForm8::buildControls()
{
    Build::label(this, u"Nadpis", QStringLiteral("Vytvořit Novou rezervaci"), {16, 8, 528, 30}, Build::Font{20, true});

    // Step 1: the guest.
    TScrewPanel* guest = Build::panel(this, u"Krok1Panel", {8, 44, 544, 104}, clBtnFace, QStringLiteral("Výběr hosta"));
    krok1 = Build::label(guest, u"krok1", QStringLiteral("Krok 1."), {12, 42, 70, 24}, kStepFont);
    VyberHostaBut = Build::button(guest, u"VyberHostaBut", QStringLiteral("Zvolit Hosta"), {92, 40, 140, 28});
    NovyHostBut =
        Build::colorButton(guest, u"NovyHostBut", QStringLiteral("Vytvořit Hosta"), {242, 40, 140, 28}, kLime);
    stav1 = Build::label(guest, u"stav1", {}, {92, 74, 440, 22}, Build::kBold);

    // Step 2: the days.
    TScrewPanel* days =
        Build::panel(this, u"Krok2Panel", {8, 156, 544, 272}, clBtnFace, QStringLiteral("Termíny obsazení"));
    krok2 = Build::label(days, u"krok2", QStringLiteral("Krok 2."), {12, 42, 70, 24}, kStepFont);
    kalendar = Build::monthCalendar(days, u"kalendar", {92, 40, 260, 220});
    kalendar->setAccessibleName(QStringLiteral("Kalendář"));
    Build::describeCalendar(kalendar);
    terminy = Build::listBox(days, u"terminy", {362, 40, 170, 182});
    terminy->setAccessibleName(QStringLiteral("Zvolené dny"));
    OdebratBut = Build::colorButton(days, u"OdebratBut", QStringLiteral("Odebrat"), {362, 228, 82, 32}, clRed,
                                    Build::kBold, clWhite);
    VyprazdnitBut = Build::colorButton(days, u"VyprazdnitBut", QStringLiteral("Vyprázdnit"), {450, 228, 82, 32}, clGray,
                                       Build::kBold, clWhite);

    // Step 3: the room.
    TScrewPanel* room =
        Build::panel(this, u"Krok3Panel", {8, 436, 544, 104}, clBtnFace, QStringLiteral("Výběr pokoje"));
    krok3 = Build::label(room, u"krok3", QStringLiteral("Krok 3."), {12, 42, 70, 24}, kStepFont);
    VyberPokojeBut = Build::button(room, u"VyberPokojeBut", QStringLiteral("Zvolit Pokoj"), {92, 40, 140, 28});
    stav3 = Build::label(room, u"stav3", {}, {92, 74, 440, 22}, Build::kBold);
    // This button is never shown, so the user cannot click it; its handler runs from takeRoom.
    PreloznaJmenoPokoje = Build::button(room, u"PreloznaJmenoPokoje", {}, {500, 40, 20, 20});
    PreloznaJmenoPokoje->hide();

    ZarezervovatBut = Build::colorButton(this, u"ZarezervovatBut", QStringLiteral("Zarezervovat!"), {8, 550, 360, 40},
                                         kLime, Build::Font{16, true});
    ZrusitBut = Build::colorButton(this, u"ZrusitBut", QStringLiteral("Zrušit"), {376, 550, 176, 40}, clRed,
                                   Build::Font{16, true});

    Dialogs* d = forms_.dialogs;
    guardedConnect(d, VyberHostaBut, &QPushButton::clicked, this, &TForm8::VyberHostaButClick);
    guardedConnect(d, NovyHostBut, &ColorButton::clicked, this, &TForm8::NovyHostButClick);
    // QCalendarWidget emits activated on a double click or on Enter, and either one adds the
    // selected day.
    guardedConnect(d, kalendar, &QCalendarWidget::activated, this, &TForm8::kalendarDblClick);
    guardedConnect(d, OdebratBut, &ColorButton::clicked, this, &TForm8::OdebratButClick);
    guardedConnect(d, VyprazdnitBut, &ColorButton::clicked, this, &TForm8::VyprazdnitButClick);
    guardedConnect(d, VyberPokojeBut, &QPushButton::clicked, this, &TForm8::VyberPokojeButClick);
    guardedConnect(d, PreloznaJmenoPokoje, &QPushButton::clicked, this, &TForm8::PreloznaJmenoPokojeClick);
    guardedConnect(d, ZarezervovatBut, &ColorButton::clicked, this, &TForm8::ZarezervovatButClick);
    guardedConnect(d, ZrusitBut, &ColorButton::clicked, this, &TForm8::ZrusitButClick);
    Keys::setWindowButtons(this, ZarezervovatBut, ZrusitBut);
    // Each filter is parented to its label, so it is deleted together with the label.
    for (QLabel* step : {krok1, krok2, krok3})
        step->installEventFilter(new StepState(step));
}

// A step's colour is its state, whoever sets it: a screen reader hears the state as a word after
// the step's text ("Krok 2. hotovo").
TForm8::StepState::StepState(QLabel* step) : QObject(step)
{
    // The name is set here at once, because the filter reacts only to later palette changes.
    update(step);
}

bool TForm8::StepState::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on, so the label still handles its own palette change.
    if (event->type() == QEvent::PaletteChange)
        update(static_cast<QLabel*>(watched));
    return QObject::eventFilter(watched, event);
}

void TForm8::StepState::update(QLabel* step)
{
    const QString spoken =
        step->text() + (fontColor(step) == kStepDone ? QStringLiteral(" hotovo") : QStringLiteral(" nehotovo"));
    // The accessible name is set only when the text actually changes.
    if (step->accessibleName() != spoken)
        step->setAccessibleName(spoken);
}

void TForm8::setFontColor(QLabel* label, const QColor& color)
{
    Build::setTextColor(label, fromQColor(color));
}

QColor TForm8::fontColor(const QLabel* label)
{
    return toQColor(Build::textColor(label));
}

QString TForm8::messageText(const QString& key) const
{
    return forms_.form11->text(key);
}

void TForm8::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    runShowStep(
        this, event, forms_.dialogs, [this] { FormShow(); }, ShowPlacement::Centred);
}

void TForm8::resetStepOne()
{
    stav1->setText(messageText(QStringLiteral("Hostnevybran")));
    setFontColor(stav1, kStepUnfinished);
    setFontColor(krok1, kStepUnfinished);
    // With krok1Host at 0, ZarezervovatButClick skips the check that step 1 names the card's
    // guest.
    krok1Host = 0;
}

void TForm8::FormShow()
{
    // On each show the calendar moves to today's date as given by forms_.now().
    kalendar->setSelectedDate(forms_.now().date());
    resetStepOne();
    for (QLabel* step : {krok2, krok3})
        setFontColor(step, kStepUnfinished);
    // A room handed over by the room window's "REZERVOVAT" stays chosen; otherwise step 3 starts over.
    if (VybranyPokoj != 0) {
        // takeRoom reads the room's name again and turns step 3 green.
        takeRoom(VybranyPokoj);
    } else {
        stav3->setText(messageText(QStringLiteral("pokojnevybran")));
        setFontColor(stav3, kStepUnfinished);
    }
}

void TForm8::VyberHostaButClick()
{
    forms_.form13->show();
}

void TForm8::NovyHostButClick()
{
    // Step 1 stays as it is: the guest saved on the card becomes the card's current guest.
    forms_.form3->openForNewGuest(forms_.dataDirectory);
}

void TForm8::kalendarDblClick()
{
    const QString day = RegionalSettings::dateText(kalendar->selectedDate());
    // Duplicates are found by comparing date texts in the regional format, not by comparing dates.
    if (dayTexts().contains(day)) {
        forms_.dialogs->message(messageText(QStringLiteral("VybranedatumJizExistuje")));
        return;
    }
    // Sorted as text, not by date: "14.3.2008" comes before "2.3.2008".
    QStringList all = dayTexts();
    all << day;
    std::stable_sort(all.begin(), all.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The whole list is rebuilt, so any selection in it is lost.
    terminy->clear();
    terminy->addItems(all);
    // Adding any day finishes step 2.
    setFontColor(krok2, kStepDone);
}

void TForm8::OdebratButClick()
{
    const QList<QListWidgetItem*> selected = terminy->selectedItems();
    if (selected.isEmpty())
        return;
    // Deleting a QListWidgetItem removes it from the list. Only the first selected day is removed.
    delete selected.first();
    // Step 2 turns red again only once the last day is gone.
    if (terminy->count() == 0)
        setFontColor(krok2, kStepUnfinished);
}

void TForm8::VyprazdnitButClick()
{
    terminy->clear();
    setFontColor(krok2, kStepUnfinished);
}

void TForm8::VyberPokojeButClick()
{
    TForm5* reception = forms_.form5;
    // The reception window opens in reservation mode on the day selected in the calendar.
    reception->Rezim = TForm5::kRezimRezervace;
    reception->Datum->setDate(kalendar->selectedDate());
    reception->show();
    reception->raise();
    reception->activateWindow();
}

void TForm8::PreloznaJmenoPokojeClick()
{
    const QString text = stav3->text();
    bool isNumber = false;
    // This works only while stav3 holds a number. After the first call stav3 shows the room's
    // name, so a second call throws, and VybranyPokoj and stav3 stay as they were.
    const int room = text.toInt(&isNumber);
    if (!isNumber)
        throw std::invalid_argument(QStringLiteral("„%1“ není platné celé číslo.").arg(text).toStdString());
    const Rooms::RoomStateFile rooms(forms_.dataFile(Rooms::RoomStateFile::kFileName));
    // A room without a stored name is shown as "--".
    const QString name = rooms.readDefault(room, Rooms::RoomStateFile::Field::Name, QStringLiteral("--"));
    // The room is taken without a range check here; allStepsDone checks the range.
    VybranyPokoj = room;
    stav3->setText(name);
}

void TForm8::takeRoom(int room)
{
    // The number goes into stav3 first because the conversion reads it from there. If the
    // conversion throws, the colours do not change.
    stav3->setText(QString::number(room));
    PreloznaJmenoPokojeClick();
    setFontColor(stav3, kStepDone);
    setFontColor(krok3, kStepDone);
}

void TForm8::showWithRoom(int room)
{
    VybranyPokoj = room;
    // When the window is hidden, the show step's FormShow calls takeRoom with VybranyPokoj.
    if (isVisible())
        takeRoom(room); // already open: the show step does not run again
    show();
    raise();
    activateWindow();
}

QStringList TForm8::dayTexts() const
{
    QStringList days;
    for (int i = 0; i < terminy->count(); ++i)
        days << terminy->item(i)->text();
    return days;
}

bool TForm8::allStepsDone() const
{
    // Room 0 (none chosen) is never a finished step 3, whatever krok3 shows: another window may have
    // reset the chosen room while this one stayed open.
    const bool roomChosen = VybranyPokoj >= 1 && VybranyPokoj <= Rooms::kRoomCount;
    const std::array<const QLabel*, 3> steps{krok1, krok2, krok3};
    return roomChosen &&
           std::all_of(steps.begin(), steps.end(), [](const QLabel* step) { return fontColor(step) == kStepDone; });
}

void TForm8::ZarezervovatButClick()
{
    const QStringList days = dayTexts();
    // The reservation goes to the guest card's current guest, not to krok1Host.
    const int guestId = forms_.form3->CisloHosta;
    const ReservationFile reservations(forms_.dataFile(ReservationFile::kFileName));

    // The conflict test and every write run under one transaction: no other desk can book the room
    // on one of these days in between, and a failure leaves none of the writes behind. Boxes are
    // shown only after it has ended, so a box left open never holds up another desk.
    QString refusal;
    bool otherGuest = false;
    {
        IniTransaction transaction(forms_.dataDirectory);
        // The conflict test comes first, so a taken room is reported even when some steps are
        // still unfinished.
        if (reservations.roomTakenOnAnyDay(transaction, VybranyPokoj, days)) {
            refusal = messageText(QStringLiteral("UzTamJe"));
        } else if (!allStepsDone()) {
            refusal = messageText(QStringLiteral("chyba_kroky"));
        } else if (guestId == 0) {
            refusal = kNoStoredGuest;
        } else if (krok1Host != 0 && krok1Host != guestId) {
            refusal = kOtherGuestThanStepOne;
            otherGuest = true;
        } else {
            reservations.store(transaction, guestId, VybranyPokoj, days,
                               GuestFile(forms_.dataFile(GuestFile::kFileName)),
                               Rooms::RoomStateFile(forms_.dataFile(Rooms::RoomStateFile::kFileName)));
            // Only this branch commits; every refusal leaves the block without a commit.
            transaction.commit();
        }
    }
    // An empty refusal means the reservation was stored.
    if (!refusal.isEmpty()) {
        // Step 1 no longer names the guest the reservation would go to: it is to be done again.
        if (otherGuest)
            resetStepOne();
        forms_.dialogs->message(refusal);
        return;
    }
    forms_.dialogs->message(messageText(QStringLiteral("RezervaceOK")));
    // VybranyPokoj keeps its value, so the next FormShow shows this room as chosen again.
    hide();
}

void TForm8::ZrusitButClick()
{
    // Nothing is stored, and the steps keep their state until the next FormShow resets steps 1 to
    // 3.
    hide();
}
