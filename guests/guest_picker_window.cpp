/*
 * Lists the guests of Clients.dat so the receptionist can pick one for a new reservation, edit one
 * or mark one deleted. ZobrazitButClick is the single refresh path: it runs when the window is
 * shown, when either radio button is clicked and after a deletion, and each run reads the whole
 * file again through GuestFile::enumerate. Choosing a row, by double-click or "Upravit hosta",
 * loads that guest into the guest card (forms_.form3) and copies the card's name and number into
 * step 1 of the reservation window (forms_.form8). The picker hides itself after a choice or OK,
 * so the same window is reused for the next showing.
 */
#include "guests/guest_picker_window.h"

#include "app/data_notices.h"
#include "app/forms.h"
#include "app/message_texts_window.h"
#include "desktop/dialogs.h"
#include "desktop/guarded.h"
#include "desktop/guarded_connect.h"
#include "desktop/show_step.h"
#include "guests/guest_card_window.h"
#include "guests/guest_file.h"
#include "reservations/create_reservation_window.h"
#include "widgets/color_button.h"
#include "widgets/control_builders.h"
#include "widgets/keyboard.h"
#include "widgets/qt_color.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// The column whose text chooseSelected and SmazatHostaButClick read back as the guest id, so it
// must keep holding the plain number.
constexpr int kIdColumn = 0;
// Must match the eight columns built in the constructor; ZobrazitButClick fits columns 1 to 7 to
// their contents with it, leaving the ID column at its fixed width of 40.
constexpr int kColumns = 8;

// One row of klienti: every column but "ID" centred, without storing an alignment per cell.
class GuestRow final : public QTreeWidgetItem
{
public:
    explicit GuestRow(const QStringList& texts) : QTreeWidgetItem(texts) {}

    // The alignment is worked out on each request from the column alone, so every row aligns the
    // same way without any per-cell data; every other role goes to the stored texts.
    QVariant data(int column, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return int(column == kIdColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        return QTreeWidgetItem::data(column, role);
    }
};

// The list's grid lines: each cell's right and bottom edge.
class GridLineDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The default painting runs first so the lines sit on top of the selection highlight. Each
    // cell draws only its right and bottom edge, which together with its neighbours' edges gives a
    // full grid. save and restore keep the pen change from reaching the next cell's painting.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

TForm13::TForm13(Forms& forms, QWidget* parent)
    : QWidget(parent), vsichni(Build::radioButton(this, u"vsichni", QStringLiteral("Všichni klienti z databáze"),
                                                  {12, 14, 220, 22}, true)),
      ubytovani(Build::radioButton(this, u"ubytovani", QStringLiteral("Jen ubytovaní hosté"), {240, 14, 200, 22})),
      UpravitHostaBut(Build::colorButton(this, u"UpravitHostaBut", QStringLiteral("Upravit hosta"), {}, clBtnFace)),
      SmazatHostaBut(Build::colorButton(this, u"SmazatHostaBut", QStringLiteral("Smazat hosta"), {}, clRed,
                                        Build::kBold, clWhite)),
      ZobrazitBut(Build::button(this, u"ZobrazitBut", QStringLiteral("Zobrazit"), {0, 0, 75, 25})),
      OKBut(Build::colorButton(this, u"OKBut", QStringLiteral("OK"), {}, clYellow)),
      klienti(Build::listView(this, u"klienti", {},
                              {{QStringLiteral("ID"), 40, Qt::AlignLeft},
                               {QStringLiteral("Příjmení"), 80, Qt::AlignCenter},
                               {QStringLiteral("Jmeno"), 80, Qt::AlignCenter},
                               {QStringLiteral("Jméno 2"), 80, Qt::AlignCenter},
                               {QStringLiteral("Telefon"), 80, Qt::AlignCenter},
                               {QStringLiteral("Mobil"), 80, Qt::AlignCenter},
                               {QStringLiteral("E-Mail"), 80, Qt::AlignCenter},
                               {QStringLiteral("Naposledy"), 80, Qt::AlignCenter}})),
      forms_(forms)
{
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("Výběr hosta"));
    // With CustomizeWindowHint only the title bar is shown, without the close, minimise or
    // maximise buttons, so the window is left through OK or a choice.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(800, 500);

    // The button stays connected but hidden; the list is refreshed by the radio buttons and on
    // every showing instead.
    ZobrazitBut->hide();
    klienti->setAccessibleName(QStringLiteral("Seznam hostů"));
    // Without edit triggers a double-click never opens a cell editor and always reaches
    // itemDoubleClicked, which chooses the guest.
    klienti->setEditTriggers(QAbstractItemView::NoEditTriggers);
    klienti->setItemDelegate(new GridLineDelegate(klienti));
    // Sorting stays off so the rows keep enumerate's increasing id order.
    klienti->setSortingEnabled(false);

    guardedConnect(forms_.dialogs, vsichni, &QRadioButton::clicked, this, &TForm13::ZobrazitButClick);
    guardedConnect(forms_.dialogs, ubytovani, &QRadioButton::clicked, this, &TForm13::ZobrazitButClick);
    guardedConnect(forms_.dialogs, ZobrazitBut, &QPushButton::clicked, this, &TForm13::ZobrazitButClick);
    guardedConnect(forms_.dialogs, klienti, &QTreeWidget::itemDoubleClicked, this, &TForm13::klientiDblClick);
    guardedConnect(forms_.dialogs, UpravitHostaBut, &ColorButton::clicked, this, &TForm13::UpravitHostaButClick);
    guardedConnect(forms_.dialogs, SmazatHostaBut, &ColorButton::clicked, this, &TForm13::SmazatHostaButClick);
    guardedConnect(forms_.dialogs, OKBut, &ColorButton::clicked, this, &TForm13::OKButClick);
    Keys::setWindowButtons(this, nullptr, OKBut);
    // The three coloured buttons and the list were built with empty geometry; this gives them
    // their first positions.
    placeControls();
}

void TForm13::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    runShowStep(this, event, forms_.dialogs, [this] { FormShow(); });
}

void TForm13::FormShow()
{
    // The list is rebuilt before the window is resized, so every showing reflects the file as it
    // is now.
    ZobrazitButClick();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->geometry().size();
        // A 1920 x 1080 screen gives a window at 20, 20 of 1900 x 1030. The resize goes through
        // resizeEvent, which places the controls again.
        setGeometry(20, 20, s.width() - 20, s.height() - 50);
    }
}

void TForm13::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void TForm13::placeControls()
{
    // Radio buttons at the top left, the buttons at the top right, the list below filling the rest.
    const int right = width() - 12;
    // For an 800 pixel wide window right is 788: OK spans 698 to 788, "Smazat hosta" 560 to 690
    // and "Upravit hosta" 422 to 552, each 8 pixels apart.
    OKBut->setGeometry(right - 90, 8, 90, 34);
    SmazatHostaBut->setGeometry(right - 90 - 8 - 130, 8, 130, 34);
    UpravitHostaBut->setGeometry(right - 90 - 8 - 130 - 8 - 130, 8, 130, 34);
    // At 800 x 500 the list is 784 x 442 from 8, 50. std::max keeps the size from going negative
    // when the window is smaller than the margins.
    klienti->setGeometry(8, 50, std::max(0, width() - 16), std::max(0, height() - 58));
}

void TForm13::ZobrazitButClick()
{
    const QString fileName = forms_.dataFile(GuestFile::kFileName);
    const GuestFile::Listing listing = GuestFile(fileName).enumerate();
    const std::vector<GuestListEntry>& guests = listing.guests;
    const bool all = vsichni->isChecked();
    const bool accommodated = ubytovani->isChecked();

    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(guests.size()));
    for (const GuestListEntry& g : guests) {
        // Deleted guests never appear. With "all" checked every other guest is listed; with
        // "accommodated" checked only those whose Living flag is set; with neither checked the
        // list stays empty.
        if (g.deleted || !((all) || (accommodated && g.living)))
            continue;
        rows.append(new GuestRow(
            {QString::number(g.id), g.surName, g.firstName, g.middleName, g.telephone, g.cellular, g.email, g.last}));
    }
    // Painting is paused while the old rows are cleared and the new ones added, so the view
    // repaints once rather than per row; addTopLevelItems makes klienti the owner of the new rows
    // and clear deletes the previous ones.
    klienti->setUpdatesEnabled(false);
    klienti->clear();
    klienti->addTopLevelItems(rows);
    for (int c = kIdColumn + 1; c < kColumns; ++c)
        klienti->resizeColumnToContents(c);
    klienti->setUpdatesEnabled(true);
    // The counter notice comes after the list is filled, so the receptionist sees the rows the
    // file does hold behind it.
    if (!listing.counterAgrees)
        DataNotices::counterMismatch(forms_, fileName, QStringLiteral("Clients"));
}

void TForm13::chooseSelected()
{
    const QList<QTreeWidgetItem*> selected = klienti->selectedItems();
    // Without a selected row the button or double-click does nothing and the picker stays open.
    if (selected.isEmpty())
        return;
    TForm3& card = *forms_.form3;
    // The card shows the chosen guest, also when it is already open; when the receptionist keeps
    // the open card's unsaved changes, nothing is chosen and the picker stays.
    if (!card.openForGuest(selected.front()->text(kIdColumn).toInt()))
        return;
    TForm8& reservation = *forms_.form8;
    // The name is taken from the card's fields after openForGuest has loaded them, surname first.
    reservation.stav1->setText(card.prijmeni->text() + u' ' + card.jmeno->text());
    // krok1Host takes the card's CisloHosta, the guest number the card holds after loading, not
    // the number parsed from the row.
    reservation.krok1Host = card.CisloHosta;
    Build::setTextColor(reservation.stav1, fromQColor(TForm8::kStepDone));
    Build::setTextColor(reservation.krok1, fromQColor(TForm8::kStepDone));
    hide();
}

void TForm13::klientiDblClick()
{
    chooseSelected();
}

void TForm13::UpravitHostaButClick()
{
    chooseSelected();
}

void TForm13::SmazatHostaButClick()
{
    const QList<QTreeWidgetItem*> selected = klienti->selectedItems();
    if (selected.isEmpty())
        return;
    // Nothing is written unless the receptionist confirms the text stored under "OpravduSmazat".
    if (!forms_.dialogs->confirm(forms_.form11->text(QStringLiteral("OpravduSmazat"))))
        return;
    const int id = selected.front()->text(kIdColumn).toInt();
    // Only a nonzero id is marked. The rebuild that follows then leaves the row out, because the
    // filter skips deleted guests.
    if (id != 0)
        GuestFile(forms_.dataFile(GuestFile::kFileName)).markDeleted(id);
    ZobrazitButClick();
    forms_.dialogs->information(forms_.form11->text(QStringLiteral("Smazano")));
}

void TForm13::OKButClick()
{
    // OK only hides the window; the list is built anew on the next showing.
    hide();
}
