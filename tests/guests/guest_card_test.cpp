/*
 * Tests the guest card window through the GuestWindowsTest fixture. It covers the card's layout,
 * tab order and window flags, and saving new and existing guests to the clients file. It also
 * covers length limits, cancelling, loading a photo from the path box, and a write the disk
 * refuses. The card is driven by clicks and direct field sets, then checked through the fixture's
 * readers: readKey, guests().readData and clientsBytes. dialogs.record lists every message box
 * shown. card().CisloHosta is the guest number: 0 on a new card, or set before show() to open an
 * existing guest. FailingDisk installs an ini write hook that fails partway, and always removes it
 * in TearDown.
 */
#include "tests/guests/guest_windows_fixture.h"

#include "desktop/file_name_box.h"
#include "guests/photo_loader.h"
#include "store/ini_store.h"
#include "tests/support/scripted_open_file_dialog.h"
#include "widgets/color_button.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QRegularExpression>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <cerrno>

#include <algorithm>
#include <vector>

namespace {

// The average colour of a picture's middle, to tell two shown pictures apart.
QColor middleColour(const QImage& image)
{
    // A single pixel, used only through near, so small colour shifts in a saved picture do not
    // matter.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool near(QColor a, QColor b)
{
    // Every channel must differ by less than 16. For example, (200,30,30) against (190,40,25)
    // passes, but against (180,30,30) it fails on red.
    return std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16 &&
           std::abs(a.blue() - b.blue()) < 16;
}

void focusEvent(QWidget* control, QEvent::Type type, Qt::FocusReason reason = Qt::TabFocusReason)
{
    // Only the event is delivered, with no real focus change, so the handler sees exactly the
    // chosen reason.
    QFocusEvent event(type, reason);
    QCoreApplication::sendEvent(control, &event);
}

using GuestCard = GuestWindowsTest;

TEST_F(GuestCard, FieldsStandInTheirOrderWithCaptionsToTheLeft)
{
    const std::vector<std::pair<QWidget*, QString>> rows = {
        {card().titul, QStringLiteral("Titul:")},           {card().prijmeni, QStringLiteral("Příjmení:")},
        {card().jmeno, QStringLiteral("Jméno:")},           {card().jmeno2, QStringLiteral("Prostřední jméno:")},
        {card().telefon, QStringLiteral("Telefon:")},       {card().mobil, QStringLiteral("Mobil:")},
        {card().email, QStringLiteral("E-Mail:")},          {card().dokladcislo, QStringLiteral("Číslo dokladu:")},
        {card().dokladtyp, QStringLiteral("Typ dokladu:")}, {card().poznamka, QStringLiteral("Poznámka:")},
    };
    // Starting at -1 lets the first field have any top, after which each field must sit strictly
    // lower.
    int previousTop = -1;
    for (const auto& [field, caption] : rows) {
        SCOPED_TRACE(caption.toStdString());
        // Each caption is found by its field's objectName plus "Label". It must be the field's
        // buddy, sit on the field's left, and share its top.
        const auto* label = card().findChild<QLabel*>(field->objectName() + QStringLiteral("Label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), caption);
        EXPECT_EQ(label->buddy(), field);
        EXPECT_LE(label->geometry().right(), field->geometry().left());
        EXPECT_EQ(label->geometry().top(), field->geometry().top());
        EXPECT_GT(field->geometry().top(), previousTop);
        EXPECT_FALSE(field->accessibleName().isEmpty());
        previousTop = field->geometry().top();
    }
    EXPECT_EQ(card().windowTitle(), QStringLiteral("Karta hosta"));
    EXPECT_EQ(card().UlozitBut->caption(), QStringLiteral("OK / Uložit"));
    EXPECT_EQ(card().UlozitBut->color(), clYellow);
    EXPECT_EQ(card().ZrusitBut->caption(), QStringLiteral("Zrušit"));
    EXPECT_EQ(card().ZrusitBut->color(), clRed);
    EXPECT_EQ(card().PoslatEmailBut->text(), QStringLiteral("Poslat e-mail"));
    EXPECT_EQ(card().OdeslanaPostaBut->text(), QStringLiteral("Odeslaná pošta"));
    EXPECT_FALSE(card().PoslatEmailBut->isEnabled());
    EXPECT_FALSE(card().OdeslanaPostaBut->isEnabled());
    EXPECT_EQ(card().FotoPath->browseButton()->width(), FileNameBox::kButtonWidth);
    // The note: fixed pitch, both scroll bars, line breaks its own.
    // What the user sees: a narrow and a wide letter take the same room (fontconfig's "monospace"
    // may be a font whose fixedPitch() flag reads false).
    const QFontMetrics noteMetrics(card().poznamka->font());
    EXPECT_EQ(noteMetrics.horizontalAdvance(QLatin1Char('i')), noteMetrics.horizontalAdvance(QLatin1Char('W')));
    EXPECT_EQ(noteMetrics.horizontalAdvance(QStringLiteral("iiii")),
              noteMetrics.horizontalAdvance(QStringLiteral("WWWW")));
    EXPECT_EQ(card().poznamka->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(card().poznamka->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Before anything is loaded the card shows its built-in placeholder.
    EXPECT_FALSE(card().foto->pixmap().isNull());
}

TEST_F(GuestCard, TabGoesFromTheNoteToThePhotoBoxAndThroughTheEdits)
{
    const std::vector<QWidget*> expected = {card().poznamka, card().FotoPath->editor(),
                                            card().titul,    card().prijmeni,
                                            card().jmeno,    card().jmeno2,
                                            card().telefon,  card().mobil,
                                            card().email,    card().dokladcislo,
                                            card().dokladtyp};
    // Walks the focus chain from the note, keeping only listed widgets. It stops on returning to
    // the note, or once as many as expected are found, so an unexpected order shows as a mismatch.
    std::vector<QWidget*> chain;
    QWidget* w = card().poznamka;
    do {
        if (std::find(expected.begin(), expected.end(), w) != expected.end())
            chain.push_back(w);
        w = w->nextInFocusChain();
    } while (w != card().poznamka && chain.size() < expected.size());
    EXPECT_EQ(chain, expected);
    // Tab inside the note moves focus instead of typing a tab, so the chain is reachable from the
    // keyboard.
    EXPECT_TRUE(card().poznamka->tabChangesFocus());
}

TEST_F(GuestCard, IsAToolWindowOnTopWithoutCloseBoxCentredOnTheScreen)
{
    const Qt::WindowFlags flags = card().windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    leftClick(main().NovyHostBut);
    ASSERT_TRUE(card().isVisible());
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Within one pixel, which allows for halving an odd size.
    EXPECT_LE((card().frameGeometry().center() - screenCentre).manhattanLength(), 1);
}

TEST_F(GuestCard, NewGuestInAnEmptyRegisterBecomesGuestTwo)
{
    leftClick(main().NovyHostBut);
    card().titul->setText(QStringLiteral("Mgr."));
    card().prijmeni->setText(QStringLiteral("Černá"));
    card().jmeno->setText(QStringLiteral("Eva"));
    card().jmeno2->setText(QStringLiteral("Marie"));
    card().telefon->setText(QStringLiteral("222 333 444"));
    card().mobil->setText(QStringLiteral("602 111 222"));
    card().email->setText(QStringLiteral("eva@example.cz"));
    card().dokladcislo->setText(QStringLiteral("AB123"));
    card().dokladtyp->setText(QStringLiteral("pas"));
    // The note holds a blank line and text shaped like a section and key. It must be stored as
    // part of the comment rather than as a section of its own.
    card().poznamka->setPlainText(QStringLiteral("první řádek\ndruhý řádek\n\n[Client_7]\nSurName=x"));
    leftClick(card().UlozitBut);

    EXPECT_TRUE(dialogs.record.shown.empty()) << dialogs.record.texts().join(u'|').toStdString();
    EXPECT_FALSE(card().isVisible());
    // The test expects an empty register to give guest 2 and a stored counter of 2.
    EXPECT_EQ(card().CisloHosta, 2);
    EXPECT_EQ(TIniFile(clientsPath()).ReadString(QStringLiteral("Global"), QStringLiteral("Clients"), {}),
              QStringLiteral("2"));
    EXPECT_EQ(readKey(2, "Living"), QStringLiteral("0"));
    const GuestData d = guests().readData(2);
    EXPECT_EQ(d.titul, QStringLiteral("Mgr."));
    EXPECT_EQ(d.surName, QStringLiteral("Černá"));
    EXPECT_EQ(d.firstName, QStringLiteral("Eva"));
    EXPECT_EQ(d.middleName, QStringLiteral("Marie"));
    EXPECT_EQ(d.telephone, QStringLiteral("222 333 444"));
    EXPECT_EQ(d.cellular, QStringLiteral("602 111 222"));
    EXPECT_EQ(d.email, QStringLiteral("eva@example.cz"));
    EXPECT_EQ(d.idCardNum, QStringLiteral("AB123"));
    EXPECT_EQ(d.idCardType, QStringLiteral("pas"));
    EXPECT_EQ(d.comment, QStringLiteral("první řádek\ndruhý řádek\n\n[Client_7]\nSurName=x"));
    EXPECT_EQ(d.photo, placeholder());
    // readKey reports <absent> here, which shows that the section-like text in the note made no
    // guest 7.
    EXPECT_EQ(readKey(7, "SurName"), QStringLiteral("<absent>"));

    // Shown again for the same guest, the note comes back whole.
    card().poznamka->clear();
    card().show();
    EXPECT_EQ(card().poznamka->toPlainText(), d.comment);
    EXPECT_EQ(card().prijmeni->text(), QStringLiteral("Černá"));
}

// What the card saves always reads back whole: a note up to the read limit is stored however its
// line breaks and letters grow the stored form; a longer one is refused with a message, never cut.
struct NoteCase
{
    const char* name;
    // Repeated and then cut to the length.
    QString line; // repeated to the length
    int length;   // characters of the note
    // Whether the save is expected to succeed.
    bool saved;
};

class LongNote : public GuestCard, public ::testing::WithParamInterface<NoteCase>
{
};

TEST_P(LongNote, ReadsBackWholeOrIsRefused)
{
    // The line is repeated until the note is long enough, then truncated. For example, "ab\n" is
    // appended 683 times to 2049 characters and cut to 2047, ending in "a".
    QString note;
    while (note.size() < GetParam().length)
        note += GetParam().line;
    note.truncate(GetParam().length);
    leftClick(main().NovyHostBut);
    card().prijmeni->setText(QStringLiteral("Dlouhá"));
    card().poznamka->setPlainText(note);
    // Guards against the edit changing the note before the save is even tried.
    ASSERT_EQ(card().poznamka->toPlainText(), note);
    leftClick(card().UlozitBut);
    if (GetParam().saved) {
        EXPECT_TRUE(dialogs.record.shown.empty()) << dialogs.record.texts().join(u'|').toStdString();
        EXPECT_EQ(card().CisloHosta, 2);
        EXPECT_EQ(guests().readData(2).comment, note);
        // Opened again, the card shows it whole, and saving it again changes no byte.
        const QByteArray stored = clientsBytes();
        card().show();
        EXPECT_EQ(card().poznamka->toPlainText(), note);
        leftClick(card().UlozitBut);
        // A second save of the reloaded card must produce the same bytes, so reading and writing
        // round-trip exactly.
        EXPECT_EQ(clientsBytes(), stored);
    } else {
        ASSERT_EQ(dialogs.record.shown.size(), 1u);
        EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Error);
        // Exactly one error box, which starts with the character count and names the limit of
        // 2047.
        EXPECT_TRUE(dialogs.record.shown[0].text.startsWith(
            QStringLiteral("Poznámka je příliš dlouhá: má %1 znaků").arg(GetParam().length)))
            << dialogs.record.shown[0].text.toStdString();
        EXPECT_TRUE(dialogs.record.shown[0].text.contains(QStringLiteral("2047")));
        // Nothing written, the card still open with the whole note.
        EXPECT_FALSE(QFile::exists(clientsPath()));
        EXPECT_TRUE(card().isVisible());
        EXPECT_EQ(card().CisloHosta, 0);
        EXPECT_EQ(card().poznamka->toPlainText(), note);
    }
}

// 2047 is the longest note that is saved; 2048 is the first one refused.
INSTANTIATE_TEST_SUITE_P(GuestCard, LongNote,
                         ::testing::Values(NoteCase{"ShortLinesAtTheLimit", QStringLiteral("ab\n"), 2047, true},
                                           NoteCase{"OnlyLineBreaksAtTheLimit", QStringLiteral("\n"), 2047, true},
                                           NoteCase{"TwoThousandWithLineBreaks",
                                                    QStringLiteral("alergie na ořechy, přijede pozdě\n"), 2000, true},
                                           NoteCase{"LettersWithoutCodePageAtTheLimit", QStringLiteral("日本\n"), 2047,
                                                    true},
                                           NoteCase{"OneOverTheLimit", QStringLiteral("ab\n"), 2048, false},
                                           NoteCase{"FarOverTheLimit", QStringLiteral("řádek\n"), 10000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every edit of the card stops at the read limit, so what it shows is what is saved and read back.
TEST_F(GuestCard, EditsKeepNoMoreThanReadsBackWhole)
{
    // Longer than the 2047 limit, so each edit must cut its own text.
    const QString tooLong(3000, QLatin1Char('x'));
    leftClick(main().NovyHostBut);
    QLineEdit* const edits[] = {card().titul, card().prijmeni, card().jmeno,       card().jmeno2,   card().telefon,
                                card().mobil, card().email,    card().dokladcislo, card().dokladtyp};
    for (QLineEdit* edit : edits)
        edit->setText(tooLong);
    leftClick(card().UlozitBut);
    ASSERT_TRUE(dialogs.record.shown.empty());
    const GuestData d = guests().readData(2);
    const QString stored[] = {d.titul,    d.surName, d.firstName, d.middleName, d.telephone,
                              d.cellular, d.email,   d.idCardNum, d.idCardType};
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        EXPECT_EQ(edits[i]->text().size(), 2047) << edits[i]->objectName().toStdString();
        // What is stored equals what the edit shows, not the 3000 characters that were set.
        EXPECT_EQ(stored[i], edits[i]->text()) << edits[i]->objectName().toStdString();
    }
}

TEST_F(GuestCard, CardWithEveryFieldEmptyIsStoredToo)
{
    // With the counter at 5, the new guest becomes 6 even with every field empty.
    putClients("[Global]\r\nClients=5\r\n");
    leftClick(main().NovyHostBut);
    leftClick(card().UlozitBut);
    EXPECT_EQ(card().CisloHosta, 6);
    EXPECT_EQ(guests().readData(6).surName, QString());
    EXPECT_EQ(readKey(6, "Comment"), QString());
}

TEST_F(GuestCard, CancelWritesNothingAndKeepsTheGuestId)
{
    leftClick(main().NovyHostBut);
    card().prijmeni->setText(QStringLiteral("Nikdo"));
    leftClick(card().ZrusitBut);
    EXPECT_FALSE(card().isVisible());
    EXPECT_EQ(card().CisloHosta, 0);
    EXPECT_FALSE(QFile::exists(clientsPath()));

    // The bytes are set by hand. Cancelling after an edit must leave the file byte-identical, line
    // ends included.
    putClients("[Global]\r\nClients=3\r\n[Client_3]\r\nSurName=Star\xE1\r\n");
    card().CisloHosta = 3;
    card().show();
    card().prijmeni->setText(QStringLiteral("Nová"));
    leftClick(card().ZrusitBut);
    EXPECT_EQ(card().CisloHosta, 3);
    EXPECT_EQ(clientsBytes(), QByteArray("[Global]\r\nClients=3\r\n[Client_3]\r\nSurName=Star\xE1\r\n"));
}

TEST_F(GuestCard, SavingAnExistingGuestLeavesFlagsAndCounterAlone)
{
    const QString photo = writePhoto("petr.jpg", QColor(200, 30, 30));
    // Keys the card does not show (Living, Deleted, Last), a comment holding a backslash, and a
    // counter of 9 above the guest number. All must come through the save unchanged.
    putClients("[Global]\r\nClients=9\r\n[Client_4]\r\nLiving=1\r\nTitul=Bc.\r\nFirstName=Petr\r\nSurName=Nov\xE1k\r\n"
               "Email=petr@example.cz\r\nComment=a\\b\r\nPhoto=" +
               photo.toUtf8() + "\r\nDeleted=1\r\nLast=1.1.2025\r\n");
    card().CisloHosta = 4;
    card().show();
    EXPECT_EQ(card().titul->text(), QStringLiteral("Bc."));
    EXPECT_EQ(card().jmeno->text(), QStringLiteral("Petr"));
    EXPECT_EQ(card().prijmeni->text(), QStringLiteral("Novák"));
    EXPECT_EQ(card().email->text(), QStringLiteral("petr@example.cz"));
    EXPECT_EQ(card().poznamka->toPlainText(), QStringLiteral("a\\b"));
    EXPECT_EQ(card().FotoPath->FileName(), photo);
    // The stored photo is loaded when the card opens, as the red centre shows.
    EXPECT_TRUE(near(middleColour(shownPhoto()), QColor(200, 30, 30)));

    card().mobil->setText(QStringLiteral("777 000 111"));
    leftClick(card().UlozitBut);
    EXPECT_EQ(card().CisloHosta, 4);
    EXPECT_EQ(readKey(4, "Cellular"), QStringLiteral("777 000 111"));
    EXPECT_EQ(readKey(4, "Living"), QStringLiteral("1"));
    EXPECT_EQ(readKey(4, "Deleted"), QStringLiteral("1"));
    EXPECT_EQ(readKey(4, "Last"), QStringLiteral("1.1.2025"));
    EXPECT_EQ(readKey(4, "Comment"), QStringLiteral("a\\b"));
    // Saving an existing guest neither renumbers it nor raises the counter.
    EXPECT_EQ(TIniFile(clientsPath()).ReadString(QStringLiteral("Global"), QStringLiteral("Clients"), {}),
              QStringLiteral("9"));
}

// A stored photo path without a file behind it shows the placeholder, and saving stores it.
struct StalePhotoCase
{
    const char* name;
    // Appended to the guest's section, and may be empty.
    QByteArray photoLine;
};

void PrintTo(const StalePhotoCase& row, std::ostream* out)
{
    *out << row.name;
}

class StalePhoto : public GuestWindowsTest, public ::testing::WithParamInterface<StalePhotoCase>
{
};

TEST_P(StalePhoto, ShowsAndStoresThePlaceholder)
{
    // Each row's photo line refers to no loadable file. The card must show no error box, show the
    // placeholder path, and store that path on saving.
    putClients("[Global]\r\nClients=2\r\n[Client_2]\r\nSurName=Mal\xFD\r\n" + GetParam().photoLine);
    card().CisloHosta = 2;
    card().show();
    EXPECT_TRUE(dialogs.record.shown.empty()) << dialogs.record.texts().join(u'|').toStdString();
    EXPECT_EQ(card().FotoPath->FileName(), placeholder());
    EXPECT_EQ(card().prijmeni->text(), QStringLiteral("Malý"));
    leftClick(card().UlozitBut);
    EXPECT_EQ(readKey(2, "Photo"), placeholder());
}

// A missing file, an empty value, no key at all, and a folder.
INSTANTIATE_TEST_SUITE_P(Rows, StalePhoto,
                         ::testing::Values(StalePhotoCase{"FileGone", "Photo=/nikde/neni/foto.jpg\r\n"},
                                           StalePhotoCase{"EmptyPath", "Photo=\r\n"}, StalePhotoCase{"NoKey", ""},
                                           StalePhotoCase{"PathIsAFolder", "Photo=/tmp\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuestCard, DamagedPhotoOfAGuestReportsTheFileAndStillOpensTheCard)
{
    const QString good = writePhoto("dobra.jpg", QColor(30, 200, 30));
    leftClick(main().NovyHostBut);
    card().FotoPath->setFileName(good);
    // Loads the green picture before the card is cancelled, so the picture shown afterwards has a
    // known colour.
    card().FotoPathExit();
    leftClick(card().ZrusitBut);
    const QColor before = middleColour(shownPhoto());
    ASSERT_TRUE(near(before, QColor(30, 200, 30)));

    const QString damaged = dataDirectory() + QStringLiteral("poskozena.jpg");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A few bytes that cannot be loaded as a picture, under a picture-like name.
        f.write(QByteArray("\xFF\xD8\xFF\xE0 not really a picture", 26));
    }
    putClients("[Global]\r\nClients=2\r\n[Client_2]\r\nFirstName=Ota\r\nPhoto=" + damaged.toUtf8() + "\r\n");
    card().CisloHosta = 2;
    // The card still opens with the guest's fields and the stored path. One error box names the
    // file, and the last picture stays shown.
    card().show();
    EXPECT_TRUE(card().isVisible());
    EXPECT_EQ(card().jmeno->text(), QStringLiteral("Ota"));
    EXPECT_EQ(card().FotoPath->FileName(), damaged);
    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Error);
    EXPECT_TRUE(dialogs.record.shown[0].text.contains(damaged));
    EXPECT_TRUE(near(middleColour(shownPhoto()), before));

    // Saving stores the path as it stands.
    leftClick(card().UlozitBut);
    // The path is saved as it stands, even though it could not be loaded.
    EXPECT_EQ(readKey(2, "Photo"), damaged);
}

// The photo dialog's first filter offers every picture file the card loads, and each one offered
// as a picture does load.
TEST_F(GuestCard, PhotoFilterOffersEveryPictureTheCardLoads)
{
    const QString filter = card().FotoPath->dialog.filter.section(QStringLiteral(";;"), 0, 0);
    // The text between the first filter's parentheses, split on blanks, gives the offered
    // patterns.
    const QString inside = filter.section(u'(', 1).section(u')', 0, 0);
    const QStringList patterns = inside.split(u' ', Qt::SkipEmptyParts);
    struct Picture
    {
        const char* name;
        const char* format;
    };
    // Upper-case names are included, and matching is case-sensitive, so the filter must offer
    // upper-case patterns too.
    for (const Picture& p :
         {Picture{"a.jpg", "jpeg"}, Picture{"b.jpeg", "jpeg"}, Picture{"c.jpe", "jpeg"}, Picture{"d.jfif", "jpeg"},
          Picture{"e.bmp", "bmp"}, Picture{"f.dib", "bmp"}, Picture{"G.JPG", "jpeg"}, Picture{"H.BMP", "bmp"}}) {
        const QString path = writePhoto(p.name, Qt::darkGreen, p.format);
        // Matched as the dialog matches here: with regard to letter case.
        EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(),
                                [&](const QString& pattern) {
                                    return QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive)
                                        .match(QString::fromLatin1(p.name))
                                        .hasMatch();
                                }))
            << p.name << " / " << filter.toStdString();
        // Every name the filter offers must also load at the card's photo size.
        EXPECT_NO_THROW(Photo::loadPhoto(path, QSize(90, 120))) << p.name;
    }
    EXPECT_TRUE(patterns.contains(QStringLiteral("*.ico")));
}

TEST_F(GuestCard, PhotoBoxLoadsThePictureWhenEnteredOrLeft)
{
    const QString red = writePhoto("red.bmp", QColor(220, 20, 20), "bmp");
    const QString blue = writePhoto("blue.jpg", QColor(20, 20, 220));
    leftClick(main().NovyHostBut);
    QLineEdit* edit = card().FotoPath->editor();

    // Browsing only changes the path; the picture follows when the box is left.
    auto* dialog = new ScriptedOpenFileDialog;
    // The scripted dialog returns these paths and records each request it gets.
    dialog->answer = {red};
    // The box takes ownership. The raw pointer is kept only to inspect the recorded requests while
    // the box lives.
    card().FotoPath->setOpenFileDialog(std::unique_ptr<OpenFileDialog>(dialog));
    const QColor placeholderColour = middleColour(shownPhoto());
    leftClick(card().FotoPath->browseButton());
    ASSERT_EQ(dialog->requests.size(), 1u);
    EXPECT_FALSE(dialog->requests[0].options.testFlag(OpenFileRequest::AllowMultiSelect));
    EXPECT_EQ(card().FotoPath->FileName(), red);
    // Browsing changed the path only; the placeholder is still shown.
    EXPECT_TRUE(near(middleColour(shownPhoto()), placeholderColour));
    // A focus-out with the default tab reason counts as leaving the box, so the red picture loads.
    focusEvent(edit, QEvent::FocusOut);
    EXPECT_TRUE(near(middleColour(shownPhoto()), QColor(220, 20, 20)));

    card().FotoPath->setFileName(blue);
    // Another window taking the focus is no leaving of the box.
    focusEvent(edit, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(near(middleColour(shownPhoto()), QColor(220, 20, 20)));
    // Entering the box also loads the path, now the blue one.
    focusEvent(edit, QEvent::FocusIn);
    EXPECT_TRUE(near(middleColour(shownPhoto()), QColor(20, 20, 220)));

    // A path that cannot be loaded: the error names it, the picture and the path stay.
    const QString wrong = dataDirectory() + QStringLiteral("foto.gif");
    card().FotoPath->setFileName(wrong);
    focusEvent(edit, QEvent::FocusOut);
    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_TRUE(dialogs.record.shown[0].text.contains(wrong));
    EXPECT_EQ(card().FotoPath->FileName(), wrong);
    EXPECT_TRUE(near(middleColour(shownPhoto()), QColor(20, 20, 220)));
    leftClick(card().UlozitBut);
    // Saved as it stands, under whatever number the new guest received.
    EXPECT_EQ(readKey(card().CisloHosta, "Photo"), wrong);
}

TEST_F(GuestCard, NewGuestCardEmptiesWhatTheLastGuestLeft)
{
    // Guest 2 is opened and cancelled first, so its name and note are in the fields when the next
    // card starts.
    putClients("[Global]\r\nClients=2\r\n[Client_2]\r\nFirstName=Ota\r\nComment=x\r\n");
    card().CisloHosta = 2;
    card().show();
    leftClick(card().ZrusitBut);
    leftClick(main().NovyHostBut);
    EXPECT_EQ(card().CisloHosta, 0);
    EXPECT_TRUE(card().jmeno->text().isEmpty());
    EXPECT_TRUE(card().poznamka->toPlainText().isEmpty());
    // A new card starts with number 0, empty fields and the placeholder path.
    EXPECT_EQ(card().FotoPath->FileName(), placeholder());
}

} // namespace

namespace {

// A save the disk refuses: the error box names the guest file, the card stays open with its
// fields, and neither a raised counter nor half a guest is left behind.
class FailingDisk : public GuestWindowsTest
{
protected:
    void TearDown() override
    {
        // Cleared here as well, so a test stopped early by an assertion cannot leave every later
        // write failing.
        ini::testing::setWriteHook({});
        GuestWindowsTest::TearDown();
    }
};

TEST_F(FailingDisk, SaveThatCannotBeWrittenKeepsTheCardOpenAndTheFileAsItWas)
{
    const QByteArray before = "[Global]\r\nClients=4\r\n[Client_4]\r\nSurName=Star\xE1\r\n";
    putClients(before);
    leftClick(main().NovyHostBut);
    card().prijmeni->setText(QStringLiteral("Nová"));
    ini::testing::setWriteHook(
        [](ini::testing::WriteStage at) { return at == ini::testing::WriteStage::PartWritten ? ENOSPC : 0; });
    leftClick(card().UlozitBut);
    // Cleared straight after the click, so the retry below writes normally.
    ini::testing::setWriteHook({});

    ASSERT_EQ(dialogs.record.shown.size(), 1u);
    EXPECT_EQ(dialogs.record.shown[0].kind, Dialogs::Kind::Error);
    EXPECT_TRUE(dialogs.record.shown[0].text.contains(GuestFile::kFileName))
        << dialogs.record.shown[0].text.toStdString();
    EXPECT_TRUE(card().isVisible());
    EXPECT_EQ(card().CisloHosta, 0);
    EXPECT_EQ(card().prijmeni->text(), QStringLiteral("Nová"));
    // Byte-identical to before: no raised counter and no partial guest 5.
    EXPECT_EQ(clientsBytes(), before);

    // Once the disk takes it again, the same card is saved as guest 5.
    leftClick(card().UlozitBut);
    // The counter stood at 4, so the retried card becomes guest 5.
    EXPECT_EQ(card().CisloHosta, 5);
    EXPECT_EQ(readKey(5, "SurName"), QStringLiteral("Nová"));
}

} // namespace
