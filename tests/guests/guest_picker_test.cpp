/*
 * Tests for the guest picker window, which `picker()` returns as a `TForm13`. They drive it
 * through the fixture's main window, the guest card and the reservation window `TForm8`. Most
 * tests write a register with `putClients`, then open the picker by a click on
 * `main().VyberHostaBut` or with `picker().show()`. They act on its list `klienti` through the
 * helpers `ids`, `rowTexts`, `select` and `doubleClickRow`. They then check the list, the card's
 * fields and `CisloHosta`, step 1 of the reservation, the dialogs the fixture records and the
 * bytes left in the clients file.
 */
#include "tests/guests/guest_windows_fixture.h"

#include "desktop/file_name_box.h"

#include "reservations/create_reservation_window.h"
#include "widgets/color_button.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>

#include <functional>

namespace {

// Four guests: 2 accommodated, 3 deleted, 4 only registered, 5 accommodated.
const QByteArray kRegister = "[Global]\r\nClients=5\r\n"
                             "[Client_2]\r\nLiving=1\r\nFirstName=Petr\r\nMiddleName=Karel\r\nSurName=Nov\xE1k\r\n"
                             "Telephone=222\r\nCellular=777\r\nEmail=petr@example.cz\r\nLast=3.3.2025\r\n"
                             "Photo=/nikde/foto.jpg\r\n"
                             "[Client_3]\r\nLiving=1\r\nFirstName=Smazan\xFD\r\nSurName=Host\r\nDeleted=1\r\n"
                             "[Client_4]\r\nLiving=0\r\nFirstName=Jana\r\nSurName=Mal\xE1\r\n"
                             "[Client_5]\r\nLiving=1\r\nFirstName=Ota\r\nSurName=Vesel\xFD\r\n";

// Column 0 (the ID) of each top-level row, in display order; an empty list gives an empty
// QStringList, which tests compare against directly.
QStringList ids(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

// Every column's text of one row, empty ones included, so a row with only an ID compares equal to
// "1" followed by seven empty strings.
QStringList rowTexts(const QTreeWidgetItem* item)
{
    QStringList out;
    for (int c = 0; c < item->columnCount(); ++c)
        out << item->text(c);
    return out;
}

// Makes the first row whose ID matches current; in the list's single-selection, row-selecting mode
// that also selects it. `FAIL()` returns only from this helper, so the calling test records the
// failure and carries on.
void select(QTreeWidget* list, const QString& id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == id)
            return list->setCurrentItem(list->topLevelItem(i));
    FAIL() << "no row " << id.toStdString();
}

// A double click on the row as the mouse gives it: press, release, double click, release.
void doubleClickRow(QTreeWidget* list, const QString& id)
{
    // Events go to the viewport, not the tree widget, because an item view takes its mouse input
    // there. `visualItemRect` is already in viewport coordinates, so its centre needs no mapping
    // before `mapToGlobal`.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->text(0) != id)
            continue;
        QWidget* viewport = list->viewport();
        const QPointF at = QRectF(list->visualItemRect(item)).center();
        const QPointF global = viewport->mapToGlobal(at);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            // The buttons held after the event: a release carries `NoButton` because the left
            // button is up again, while the press and the double click carry `LeftButton`.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &event);
        }
        return;
    }
    FAIL() << "no row " << id.toStdString();
}

QColor fontColour(const QLabel* label)
{
    // The colour the step is held in (the reserve button tests it), not the readable shade drawn.
    return TForm8::fontColor(label);
}

// Fixture shortcuts: `reservation()` is the window whose `stav1`/`krok1` labels show step 1, and
// `list()` is the picker's guest list.
class GuestPicker : public GuestWindowsTest
{
protected:
    TForm8& reservation() { return *forms().form8; }
    QTreeWidget* list() { return picker().klienti; }
};

// Checks the window as constructed, before it is shown or filled: the radio defaults, the button
// captions and colours, the hidden "Zobrazit" button and the column setup.
TEST_F(GuestPicker, ControlsAndColumns)
{
    EXPECT_EQ(picker().windowTitle(), QStringLiteral("Výběr hosta"));
    EXPECT_TRUE(picker().vsichni->isChecked());
    EXPECT_FALSE(picker().ubytovani->isChecked());
    EXPECT_EQ(picker().vsichni->text(), QStringLiteral("Všichni klienti z databáze"));
    EXPECT_EQ(picker().ubytovani->text(), QStringLiteral("Jen ubytovaní hosté"));
    EXPECT_EQ(picker().UpravitHostaBut->caption(), QStringLiteral("Upravit hosta"));
    EXPECT_EQ(picker().SmazatHostaBut->caption(), QStringLiteral("Smazat hosta"));
    EXPECT_EQ(picker().SmazatHostaBut->color(), clRed);
    EXPECT_EQ(picker().SmazatHostaBut->fontColor(), clWhite);
    EXPECT_EQ(picker().OKBut->caption(), QStringLiteral("OK"));
    EXPECT_EQ(picker().OKBut->color(), clYellow);
    EXPECT_EQ(picker().ZobrazitBut->text(), QStringLiteral("Zobrazit"));
    EXPECT_TRUE(picker().ZobrazitBut->isHidden());
    const Qt::WindowFlags flags = picker().windowFlags();
    // `WindowType_Mask` keeps only the window-type bits, so the hint flags tested next don't
    // affect this comparison.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));

    QStringList captions;
    for (int c = 0; c < list()->columnCount(); ++c)
        captions << list()->headerItem()->text(c);
    // Column order matters to the other tests: index 0 is the ID they match rows by, and index 6
    // is the e-mail they read.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("ID"), QStringLiteral("Příjmení"), QStringLiteral("Jmeno"),
                                     QStringLiteral("Jméno 2"), QStringLiteral("Telefon"), QStringLiteral("Mobil"),
                                     QStringLiteral("E-Mail"), QStringLiteral("Naposledy")}));
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// With no register written, the list still holds one row, ID 1 with all other columns empty. Under
// "only accommodated" that row is gone.
TEST_F(GuestPicker, EmptyRegisterListsGuestOneOnlyUnderAll)
{
    picker().show();
    ASSERT_EQ(ids(list()), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rowTexts(list()->topLevelItem(0)), (QStringList{QStringLiteral("1"), {}, {}, {}, {}, {}, {}, {}}));
    leftClick(picker().ubytovani);
    EXPECT_TRUE(picker().ubytovani->isChecked());
    EXPECT_EQ(ids(list()), QStringList());
    // Filling the list, under either filter, must not create the clients file.
    EXPECT_FALSE(QFile::exists(clientsPath()));
}

// Guest 3 carries `Deleted=1`, so it is absent under both filters. Guest 4 has `Living=0`, so it
// is listed only under "all".
TEST_F(GuestPicker, ListsGuestsNotDeletedAllOrAccommodated)
{
    putClients(kRegister);
    picker().show();
    EXPECT_EQ(ids(list()),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")}));
    // Email as the card writes it is the picker's "E-Mail"; Last fills "Naposledy".
    EXPECT_EQ(rowTexts(list()->topLevelItem(1)),
              (QStringList{QStringLiteral("2"), QStringLiteral("Novák"), QStringLiteral("Petr"),
                           QStringLiteral("Karel"), QStringLiteral("222"), QStringLiteral("777"),
                           QStringLiteral("petr@example.cz"), QStringLiteral("3.3.2025")}));
    const QTreeWidgetItem* row = list()->topLevelItem(1);
    // Only the ID column is left uncentred; columns 1 to 7 are centred.
    EXPECT_FALSE(row->textAlignment(0) & Qt::AlignHCenter);
    for (int c = 1; c < 8; ++c)
        EXPECT_TRUE(row->textAlignment(c) & Qt::AlignHCenter) << c;
    EXPECT_EQ(list()->columnWidth(0), 40);
    // Sized to the contents: the e-mail column is wider than its caption needs.
    EXPECT_GE(list()->columnWidth(6), list()->fontMetrics().horizontalAdvance(QStringLiteral("petr@example.cz")));

    leftClick(picker().ubytovani);
    EXPECT_EQ(ids(list()), (QStringList{QStringLiteral("2"), QStringLiteral("5")}));
    leftClick(picker().vsichni);
    EXPECT_EQ(ids(list()).size(), 4);
}

// The picker is placed from the primary screen's size. For example, 1920x1080 gives `QRect(20, 20,
// 1900, 1030)`, and the list must end inside that height.
TEST_F(GuestPicker, ShownItIsPlacedOverTheScreenAndKeepsItsRadioButton)
{
    leftClick(main().VyberHostaBut);
    ASSERT_TRUE(picker().isVisible());
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(picker().geometry(), QRect(20, 20, screen.width() - 20, screen.height() - 50));
    EXPECT_TRUE(list()->geometry().bottom() < picker().height());

    leftClick(picker().ubytovani);
    leftClick(picker().OKBut);
    EXPECT_FALSE(picker().isVisible());
    // The register is written only after the picker closed, so seeing guests 2 and 5 on reopening
    // shows the list is reread at each opening with the kept "accommodated" filter.
    putClients(kRegister);
    leftClick(main().VyberHostaBut);
    EXPECT_TRUE(picker().ubytovani->isChecked());
    EXPECT_EQ(ids(list()), (QStringList{QStringLiteral("2"), QStringLiteral("5")}));
}

// `click()` fires the button's signal even though it is hidden. The count goes from 1 to 4 only if
// the register is reread.
TEST_F(GuestPicker, HiddenShowButtonRefillsTheList)
{
    picker().show();
    ASSERT_EQ(ids(list()).size(), 1);
    putClients(kRegister);
    picker().ZobrazitBut->click();
    EXPECT_EQ(ids(list()).size(), 4);
}

// Choosing a guest: by a double click on its row or with "Upravit hosta".
struct ChooseCase
{
    // Used as the test-name suffix and by `PrintTo`.
    const char* name;
    // Acts on the picker so that the guest with this ID is chosen.
    std::function<void(TForm13&, const QString& id)> choose;
};

// Lets GoogleTest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const ChooseCase& row, std::ostream* out)
{
    *out << row.name;
}

class ChooseGuest : public GuestPicker, public ::testing::WithParamInterface<ChooseCase>
{
};

// Guest 2 is stored with a photo path that does not exist, which is why the card shows the
// placeholder.
TEST_P(ChooseGuest, OpensTheCardAndMarksReservationStepOne)
{
    putClients(kRegister);
    leftClick(main().VyberHostaBut);
    GetParam().choose(picker(), QStringLiteral("2"));

    EXPECT_FALSE(picker().isVisible());
    EXPECT_TRUE(card().isVisible());
    EXPECT_EQ(card().CisloHosta, 2);
    EXPECT_EQ(card().prijmeni->text(), QStringLiteral("Novák"));
    EXPECT_EQ(card().email->text(), QStringLiteral("petr@example.cz"));
    EXPECT_EQ(card().FotoPath->FileName(), placeholder()); // its stored photo is gone
    // Surname first, one space, first name; no middle name.
    EXPECT_EQ(reservation().stav1->text(), QStringLiteral("Novák Petr"));
    // Both the step's text label and its number label take the done colour.
    EXPECT_EQ(fontColour(reservation().stav1), TForm8::kStepDone);
    EXPECT_EQ(fontColour(reservation().krok1), TForm8::kStepDone);
    // No dialog may appear; on failure the recorded texts are printed joined by '|'.
    EXPECT_TRUE(dialogs.record.shown.empty()) << dialogs.record.texts().join(u'|').toStdString();
}

// The generator names each case after its `name` field, for example
// `Rows/ChooseGuest.DoubleClick/UpravitHostaBut` style suffixes.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChooseGuest,
    ::testing::Values(ChooseCase{"DoubleClick", [](TForm13& p, const QString& id) { doubleClickRow(p.klienti, id); }},
                      ChooseCase{"UpravitHostaBut",
                                 [](TForm13& p, const QString& id) {
                                     select(p.klienti, id);
                                     leftClick(p.UpravitHostaBut);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// With the selection cleared, "Upravit hosta" does nothing: the picker stays open, the card stays
// hidden with `CisloHosta` 0, and step 1 stays empty.
TEST_F(GuestPicker, ChoosingWithoutASelectedRowDoesNothing)
{
    putClients(kRegister);
    leftClick(main().VyberHostaBut);
    list()->clearSelection();
    leftClick(picker().UpravitHostaBut);
    EXPECT_TRUE(picker().isVisible());
    EXPECT_FALSE(card().isVisible());
    EXPECT_EQ(card().CisloHosta, 0);
    EXPECT_TRUE(reservation().stav1->text().isEmpty());
}

// The card open for one guest (or a new one) while another guest is chosen in the picker: the
// card's fields, CisloHosta and step 1 always name one guest, and saving writes only that guest.
struct SwitchCase
{
    const char* name;
    bool newGuest;       // the card was opened by "Nový host", else for guest 4 (Malá Jana)
    bool edit;           // a surname typed before the choice
    bool dropChanges;    // the answer to the unsaved-changes question
    bool asked;          // whether the question comes
    bool switched;       // whether the card then shows guest 5
    const char* written; // what "OK / Uložit" leaves in Clients.dat ("%PHOTO%": the placeholder's path)
};

class CardWhilePicking : public GuestPicker, public ::testing::WithParamInterface<SwitchCase>
{
};

// Across the rows below, the question comes exactly when the surname was edited. The card switches
// to guest 5 when there was no question or the answer was to drop the changes.
TEST_P(CardWhilePicking, CardAndStepOneFollowTheGuestAndSaveOnlyIntoIt)
{
    const SwitchCase& c = GetParam();
    putClients(kRegister);
    if (c.newGuest) {
        leftClick(main().NovyHostBut);
    } else {
        leftClick(main().VyberHostaBut);
        select(list(), QStringLiteral("4"));
        leftClick(picker().UpravitHostaBut);
        ASSERT_EQ(card().prijmeni->text(), QStringLiteral("Malá"));
    }
    ASSERT_TRUE(card().isVisible());
    // For the "Nový host" rows this is whatever number a new card holds. It is only compared when
    // the card does not switch.
    const int before = card().CisloHosta;
    const QString stepBefore = reservation().stav1->text();
    if (c.edit)
        card().prijmeni->setText(QStringLiteral("Upraveno"));

    // Set before the choice, so it is the answer to any unsaved-changes confirmation raised by
    // choosing guest 5.
    dialogs.record.confirmAnswer = c.dropChanges;
    leftClick(main().VyberHostaBut);
    select(list(), QStringLiteral("5"));
    leftClick(picker().UpravitHostaBut);

    // `ASSERT` stops the test on a wrong count, so `shown[0]` below is only read when it exists.
    ASSERT_EQ(dialogs.record.shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Confirmation);
        EXPECT_EQ(dialogs.record.shown[0].text,
                  QStringLiteral("Karta hosta má neuložené změny. Opravdu je chcete zahodit?"));
    }
    EXPECT_TRUE(card().isVisible());
    if (c.switched) {
        EXPECT_EQ(card().CisloHosta, 5);
        EXPECT_EQ(card().prijmeni->text(), QStringLiteral("Veselý"));
        EXPECT_EQ(card().jmeno->text(), QStringLiteral("Ota"));
        EXPECT_EQ(reservation().stav1->text(), QStringLiteral("Veselý Ota"));
        EXPECT_EQ(reservation().krok1Host, 5);
        EXPECT_FALSE(picker().isVisible());
    } else {
        // A kept edit leaves everything as it was: same guest number, the typed surname, step 1
        // unchanged, and the picker still open.
        EXPECT_EQ(card().CisloHosta, before);
        EXPECT_EQ(card().prijmeni->text(), QStringLiteral("Upraveno"));
        EXPECT_EQ(reservation().stav1->text(), stepBefore);
        EXPECT_TRUE(picker().isVisible());
    }

    // Saving now shows which guest the card's fields were bound to. The whole file is compared
    // byte for byte after `%PHOTO%` is replaced by the placeholder's path in local 8-bit encoding.
    leftClick(card().UlozitBut);
    QByteArray expected(c.written);
    expected.replace("%PHOTO%", placeholder().toLocal8Bit());
    EXPECT_EQ(clientsBytes().toStdString(), expected.toStdString());
}

// Clients.dat after the save, in pieces the rows share: guests 2 and 3 untouched, guest 4 as stored,
// guest 5 with the card's eleven keys added ("%PHOTO%": the placeholder's path).
#define GUESTS_2_AND_3                                                                                                 \
    "[Client_2]\r\nLiving=1\r\nFirstName=Petr\r\nMiddleName=Karel\r\nSurName=Nov\xE1k\r\n"                             \
    "Telephone=222\r\nCellular=777\r\nEmail=petr@example.cz\r\nLast=3.3.2025\r\n"                                      \
    "Photo=/nikde/foto.jpg\r\n"                                                                                        \
    "[Client_3]\r\nLiving=1\r\nFirstName=Smazan\xFD\r\nSurName=Host\r\nDeleted=1\r\n"
// Guest 4 byte for byte as in `kRegister`, meaning the card never wrote it.
#define GUEST_4_AS_STORED "[Client_4]\r\nLiving=0\r\nFirstName=Jana\r\nSurName=Mal\xE1\r\n"
// Guest 5's stored keys keep their place and values. The card's other keys follow with empty
// values, and the photo is the placeholder.
#define GUEST_5_SAVED_AS_SHOWN                                                                                         \
    "[Client_5]\r\nLiving=1\r\nFirstName=Ota\r\nSurName=Vesel\xFD\r\n"                                                 \
    "Titul=\r\nMiddleName=\r\nTelephone=\r\nCellular=\r\nEmail=\r\nIDCardNum=\r\nIDCardType=\r\nComment=\r\n"          \
    "Photo=%PHOTO%\r\n"

// In the kept-edit row for guest 4, `SurName` is replaced in place and the card's remaining keys
// are appended, while guest 5 stays as stored. In the kept new-guest row, `Clients` rises from 5
// to 6 and a new `Client_6` section is written with `Living=0`.
INSTANTIATE_TEST_SUITE_P(
    GuestPicker, CardWhilePicking,
    ::testing::Values(
        SwitchCase{"UneditedCardShowsTheChosenGuest", false, false, true, false, true,
                   "[Global]\r\nClients=5\r\n" GUESTS_2_AND_3 GUEST_4_AS_STORED GUEST_5_SAVED_AS_SHOWN},
        SwitchCase{"EditedCardDroppedShowsTheChosenGuest", false, true, true, true, true,
                   "[Global]\r\nClients=5\r\n" GUESTS_2_AND_3 GUEST_4_AS_STORED GUEST_5_SAVED_AS_SHOWN},
        SwitchCase{"EditedCardKeptSavesIntoItsOwnGuest", false, true, false, true, false,
                   "[Global]\r\nClients=5\r\n" GUESTS_2_AND_3
                   "[Client_4]\r\nLiving=0\r\nFirstName=Jana\r\nSurName=Upraveno\r\n"
                   "Titul=\r\nMiddleName=\r\nTelephone=\r\nCellular=\r\nEmail=\r\nIDCardNum=\r\n"
                   "IDCardType=\r\nComment=\r\nPhoto=%PHOTO%\r\n"
                   "[Client_5]\r\nLiving=1\r\nFirstName=Ota\r\nSurName=Vesel\xFD\r\n"},
        SwitchCase{"UntouchedNewCardShowsTheChosenGuest", true, false, true, false, true,
                   "[Global]\r\nClients=5\r\n" GUESTS_2_AND_3 GUEST_4_AS_STORED GUEST_5_SAVED_AS_SHOWN},
        SwitchCase{"TypedNewGuestKeptIsSavedAsANewGuest", true, true, false, true, false,
                   "[Global]\r\nClients=6\r\n" GUESTS_2_AND_3 GUEST_4_AS_STORED
                   "[Client_5]\r\nLiving=1\r\nFirstName=Ota\r\nSurName=Vesel\xFD\r\n"
                   "[Client_6]\r\nLiving=0\r\nTitul=\r\nFirstName=\r\nMiddleName=\r\nSurName=Upraveno\r\n"
                   "Telephone=\r\nCellular=\r\nEmail=\r\nIDCardNum=\r\nIDCardType=\r\nComment=\r\nPhoto=%PHOTO%\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef GUESTS_2_AND_3
#undef GUEST_4_AS_STORED
#undef GUEST_5_SAVED_AS_SHOWN

// Guest 5 is accommodated, so it remains listed under "accommodated" until the deletion.
TEST_F(GuestPicker, DeletingAsksMarksTheGuestAndRefills)
{
    putClients(kRegister);
    leftClick(main().VyberHostaBut);
    select(list(), QStringLiteral("5"));
    dialogs.record.confirmAnswer = true;
    std::vector<QStringList> listedWhileBoxOpen;
    // Runs each time a dialog is shown and records the list at that moment. Two entries prove the
    // list was refilled between the confirmation and the information box.
    dialogs.whileOpen = [&] { listedWhileBoxOpen.push_back(ids(list())); };
    leftClick(picker().SmazatHostaBut);

    ASSERT_EQ(dialogs.record.shown.size(), 2u);
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Confirmation);
    EXPECT_EQ(dialogs.record.shown[0].text, QStringLiteral("Opravdu si přejete smazat záznam?"));
    EXPECT_EQ(dialogs.record.shown[1].kind, Dialogs::Kind::Information);
    EXPECT_EQ(dialogs.record.shown[1].text, QStringLiteral("Záznam byl odstraněn."));
    // Refilled before the information box.
    ASSERT_EQ(listedWhileBoxOpen.size(), 2u);
    EXPECT_FALSE(listedWhileBoxOpen[1].contains(QStringLiteral("5")));
    // Deletion only adds the `Deleted=1` mark; the guest's other keys, including `Living`, are
    // left as stored.
    EXPECT_EQ(readKey(5, "Deleted"), QStringLiteral("1"));
    EXPECT_EQ(readKey(5, "SurName"), QStringLiteral("Veselý"));
    EXPECT_EQ(readKey(5, "Living"), QStringLiteral("1"));
    leftClick(picker().ubytovani);
    EXPECT_EQ(ids(list()), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(picker().isVisible());
}

// Without a selection, "Smazat hosta" shows no dialog at all. With guest 2 selected and the answer
// "no", the file keeps `kRegister`'s exact bytes and all four rows stay listed.
TEST_F(GuestPicker, DeletingAnsweredNoOrWithoutSelectionChangesNothing)
{
    putClients(kRegister);
    leftClick(main().VyberHostaBut);
    list()->clearSelection();
    leftClick(picker().SmazatHostaBut);
    EXPECT_TRUE(dialogs.record.shown.empty());

    select(list(), QStringLiteral("2"));
    dialogs.record.confirmAnswer = false;
    leftClick(picker().SmazatHostaBut);
    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Confirmation);
    EXPECT_EQ(clientsBytes(), kRegister);
    EXPECT_EQ(ids(list()).size(), 4);
}

// OK only closes the picker, even with a row selected: no card, no guest number, no step 1, and no
// write to the register.
TEST_F(GuestPicker, OkClosesWithoutHandingAnythingOn)
{
    putClients(kRegister);
    leftClick(main().VyberHostaBut);
    select(list(), QStringLiteral("2"));
    leftClick(picker().OKBut);
    EXPECT_FALSE(picker().isVisible());
    EXPECT_FALSE(card().isVisible());
    EXPECT_EQ(card().CisloHosta, 0);
    EXPECT_TRUE(reservation().stav1->text().isEmpty());
    EXPECT_EQ(clientsBytes(), kRegister);
}

// A guest made on the card is found in the picker and chosen back.
TEST_F(GuestPicker, GuestSavedOnTheCardIsListedAndChosen)
{
    // With no register, the list already holds ID 1, so the first guest saved from the card is
    // expected to get number 2.
    leftClick(main().NovyHostBut);
    card().prijmeni->setText(QStringLiteral("Horák"));
    card().jmeno->setText(QStringLiteral("Jiří"));
    card().email->setText(QStringLiteral("jiri@example.cz"));
    leftClick(card().UlozitBut);
    ASSERT_EQ(card().CisloHosta, 2);

    leftClick(main().VyberHostaBut);
    ASSERT_EQ(ids(list()), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Column 6 is "E-Mail", so the address typed on the card is shown in the list after the save.
    EXPECT_EQ(list()->topLevelItem(1)->text(6), QStringLiteral("jiri@example.cz"));
    doubleClickRow(list(), QStringLiteral("2"));
    EXPECT_EQ(reservation().stav1->text(), QStringLiteral("Horák Jiří"));
    EXPECT_TRUE(card().isVisible());
}

} // namespace
