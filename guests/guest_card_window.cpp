/*
 * Builds the guest card at fixed pixel positions and moves one guest between the guest file and
 * its edits. Opening goes through openForGuest or openForNewGuest, which set CisloHosta; a show,
 * or a direct call when the card is already visible, runs FormShow, which reads the guest into the
 * edits and keeps in loaded_ what they then hold. fieldsGuest_ remembers whose fields these are,
 * so saving writes there even if CisloHosta changed meanwhile. loaded_ is compared with cardData()
 * to find unsaved changes, and Cancel clears it so that the next show reloads.
 */
#include "guests/guest_card_window.h"

#include "app/forms.h"
#include "desktop/dialogs.h"
#include "desktop/file_name_box.h"
#include "desktop/guarded.h"
#include "desktop/guarded_connect.h"
#include "desktop/show_step.h"
#include "guests/guest_file.h"
#include "guests/photo_loader.h"
#include "guests/placeholder_photo.h"
#include "widgets/color_button.h"
#include "widgets/control_builders.h"
#include "widgets/keyboard.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

// The form's grid: captions right-aligned in a column left of the edits, rows 26 pixels apart;
// the photograph and its file box to the right.
constexpr int kLabelWidth = 122;
constexpr int kEditLeft = 136;
constexpr int kEditWidth = 240;
constexpr int kRowHeight = 21;
constexpr int kRowStep = 26;
constexpr int kTop = 12;
// The photo box ends at x 572, 12 pixels from the window's 584-pixel width; its bottom() is 12 +
// 240 - 1 = 251.
constexpr QRect kFoto{392, 12, 180, 240};

const QString kDropChangesQuestion = QStringLiteral("Karta hosta má neuložené změny. Opravdu je chcete zahodit?");

// A field longer than a read returns would come back cut: the card refuses to save it.
QString tooLongText(const QString& field, qsizetype length)
{
    // The three arguments, in order: the field's name, its length in characters and
    // GuestFile::kLongestValue.
    return QStringLiteral("%1 je příliš dlouhá: má %2 znaků (konec řádku se počítá jako jeden znak), uložit lze "
                          "nejvýše %3. Zkraťte ji prosím; nic nebylo uloženo.")
        .arg(field)
        .arg(length)
        .arg(GuestFile::kLongestValue);
}

// The edit rectangle of row index, for example row(3) = x 136, y 12 + 3 * 26 = 90, 240 x 21. Rows
// 0 to 8 hold the line edits, and row 9 is where the note starts.
QRect row(int index)
{
    return {kEditLeft, kTop + index * kRowStep, kEditWidth, kRowHeight};
}

} // namespace

TForm3::TForm3(Forms& forms, QWidget* parent)
    : QWidget(parent), titul(Build::labelledEdit(this, u"titul", QStringLiteral("Titul:"), row(0), kLabelWidth)),
      prijmeni(Build::labelledEdit(this, u"prijmeni", QStringLiteral("Příjmení:"), row(1), kLabelWidth)),
      jmeno(Build::labelledEdit(this, u"jmeno", QStringLiteral("Jméno:"), row(2), kLabelWidth)),
      jmeno2(Build::labelledEdit(this, u"jmeno2", QStringLiteral("Prostřední jméno:"), row(3), kLabelWidth)),
      telefon(Build::labelledEdit(this, u"telefon", QStringLiteral("Telefon:"), row(4), kLabelWidth)),
      mobil(Build::labelledEdit(this, u"mobil", QStringLiteral("Mobil:"), row(5), kLabelWidth)),
      email(Build::labelledEdit(this, u"email", QStringLiteral("E-Mail:"), row(6), kLabelWidth)),
      dokladcislo(Build::labelledEdit(this, u"dokladcislo", QStringLiteral("Číslo dokladu:"), row(7), kLabelWidth)),
      dokladtyp(Build::labelledEdit(this, u"dokladtyp", QStringLiteral("Typ dokladu:"), row(8), kLabelWidth)),
      poznamka(Build::memo(this, u"poznamka", {kEditLeft, kTop + 9 * kRowStep, kEditWidth, 112})),
      FotoPath(new FileNameBox(this)), foto(Build::label(this, u"foto", {}, kFoto)),
      UlozitBut(Build::colorButton(this, u"UlozitBut", QStringLiteral("OK / Uložit"), {392, 364, 112, 36}, clYellow)),
      ZrusitBut(Build::colorButton(this, u"ZrusitBut", QStringLiteral("Zrušit"), {508, 364, 64, 36}, clRed)),
      PoslatEmailBut(Build::button(this, u"PoslatEmailBut", QStringLiteral("Poslat e-mail"), {392, 294, 180, 26})),
      OdeslanaPostaBut(Build::button(this, u"OdeslanaPostaBut", QStringLiteral("Odeslaná pošta"), {392, 324, 180, 26})),
      forms_(forms)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Karta hosta"));
    // A tool window with a title but no close box, above the other windows.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The buttons end at 364 + 36 = 400, which leaves a 12-pixel bottom margin in the 412-pixel
    // height.
    setFixedSize(584, 412);

    // The caption ends 6 pixels left of the edits: 136 - 122 - 6 = 8 is its left edge, level with
    // row 9 at y 246.
    QLabel* noteLabel = Build::label(this, u"poznamkaLabel", QStringLiteral("Poznámka:"),
                                     {kEditLeft - kLabelWidth - 6, kTop + 9 * kRowStep, kLabelWidth, kRowHeight});
    noteLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    noteLabel->setBuddy(poznamka);
    poznamka->setAccessibleName(QStringLiteral("Poznámka:"));
    poznamka->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    poznamka->setLineWrapMode(QPlainTextEdit::NoWrap);
    poznamka->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    poznamka->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus instead of inserting a tab character, so the note can sit first in the
    // tab order below.
    poznamka->setTabChangesFocus(true);

    FotoPath->setObjectName(QStringLiteral("FotoPath"));
    // Placed 9 pixels under the photo: 251 + 9 puts the file box at y 260.
    FotoPath->setGeometry(kFoto.left(), kFoto.bottom() + 9, kFoto.width(), kRowHeight);
    FotoPath->editor()->setAccessibleName(QStringLiteral("Fotografie"));
    FotoPath->dialog.title = QStringLiteral("Fotografie hosta");
    // Every extension the loader reads, in both cases: the dialog matches names by letter case here,
    // and cameras write ".JPG".
    FotoPath->dialog.filter = QStringLiteral(
        "Obrázky (*.jpg *.jpeg *.jpe *.jfif *.bmp *.dib *.ico *.JPG *.JPEG *.JPE *.JFIF *.BMP *.DIB *.ICO)"
        ";;Všechny soubory (*)");
    FotoPath->dialog.options = OpenFileRequest::HideReadOnly | OpenFileRequest::EnableSizing;

    foto->setScaledContents(true);
    foto->setFrameShape(QFrame::Box);
    foto->setAccessibleName(QStringLiteral("Fotografie hosta"));
    // Until loadFoto runs, the label shows a placeholder drawn at its own size rather than one
    // read from a file.
    foto->setPixmap(QPixmap::fromImage(drawPlaceholderPhoto(foto->size())));

    // A stored value reads back whole only up to the read limit: the edits stop there, and a longer
    // note or photo path is refused on saving (a chosen path is never cut).
    for (QLineEdit* field : {titul, prijmeni, jmeno, jmeno2, telefon, mobil, email, dokladcislo, dokladtyp})
        field->setMaxLength(int(GuestFile::kLongestValue));

    PoslatEmailBut->setEnabled(false);
    OdeslanaPostaBut->setEnabled(false);

    // The note first, then the photo box, then the edits from top to bottom.
    QWidget* order[] = {poznamka, FotoPath, titul, prijmeni,    jmeno,    jmeno2,
                        telefon,  mobil,    email, dokladcislo, dokladtyp};
    // Each control is chained to the one before it, so the eleven controls take ten setTabOrder
    // calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    guardedConnect(forms_.dialogs, UlozitBut, &ColorButton::clicked, this, &TForm3::UlozitButClick);
    guardedConnect(forms_.dialogs, ZrusitBut, &ColorButton::clicked, this, &TForm3::ZrusitButClick);
    Keys::setWindowButtons(this, UlozitBut, ZrusitBut);
    // Entering and leaving the file box both reload the photograph from the path the box then
    // holds.
    guardedConnect(forms_.dialogs, FotoPath, &FileNameBox::entered, this, &TForm3::FotoPathEnter);
    guardedConnect(forms_.dialogs, FotoPath, &FileNameBox::left, this, &TForm3::FotoPathExit);
}

QString TForm3::placeholderPath() const
{
    return forms_.dataFile(kNoFoto);
}

bool TForm3::hasUnsavedChanges() const
{
    // With no baseline (after Cancel) there is nothing to lose, so this reports no changes.
    // Otherwise every field, the note and the photo path take part in the comparison.
    return loaded_ && cardData() != *loaded_;
}

bool TForm3::mayLeaveOpenCard()
{
    // A hidden card's leftover edits are dropped without asking.
    if (!isVisible() || !hasUnsavedChanges())
        return true;
    return forms_.dialogs->confirm(kDropChangesQuestion);
}

bool TForm3::openForGuest(int guestId)
{
    // Both ids must match: CisloHosta is public and can name another guest than the one the fields
    // were loaded for.
    if (isVisible() && guestId == fieldsGuest_ && guestId == CisloHosta) {
        raise();
        return true;
    }
    if (!mayLeaveOpenCard())
        return false;
    CisloHosta = guestId;
    // show() on a visible window sends no show event, so FormShow is called here directly. A
    // hidden card reloads through showEvent instead.
    if (isVisible())
        FormShow(); // the card is open: it shows the chosen guest at once
    else
        show();
    raise();
    return true;
}

void TForm3::openForNewGuest(const QString& dataDirectory)
{
    if (!mayLeaveOpenCard())
        return;
    for (QLineEdit* field : {titul, prijmeni, jmeno, jmeno2, telefon, mobil, email, dokladcislo, dokladtyp})
        field->clear();
    poznamka->clear();
    CisloHosta = 0;
    fieldsGuest_ = 0;
    // The placeholder's name is appended to dataDirectory as given; no separator is added.
    FotoPath->setFileName(dataDirectory + kNoFoto);
    // The emptied fields become the baseline before the photo loads, so a new card counts as
    // unchanged until something is typed. If loadFoto throws, show() is not reached and the card
    // stays hidden.
    loaded_ = cardData();
    loadFoto();
    show();
}

void TForm3::loadFoto()
{
    // The picture is asked for in device pixels. A 180 x 240 label at ratio 2 requests 360 x 480,
    // so a high-density screen gets the detail it can show.
    const QSize box = foto->size() * foto->devicePixelRatio();
    foto->setPixmap(QPixmap::fromImage(Photo::loadPhoto(FotoPath->FileName(), box)));
}

void TForm3::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // After the base handler, FormShow is handed to runShowStep together with the dialogs and
    // centred placement.
    runShowStep(
        this, event, forms_.dialogs, [this] { FormShow(); }, ShowPlacement::Centred);
}

void TForm3::FormShow()
{
    if (CisloHosta == 0) {
        // The fields stay as the opener left them: a new guest's, whatever they hold.
        fieldsGuest_ = 0;
        // The baseline is set only when it is absent. After Cancel, the fields the opener left
        // become the baseline; one already set by openForNewGuest is kept.
        if (!loaded_)
            loaded_ = cardData();
        return;
    }
    // The guest is read afresh from the guest file on each show. Keys missing from the guest's
    // section give empty fields.
    GuestData data = GuestFile(forms_.dataFile(GuestFile::kFileName)).readData(CisloHosta);
    // A stored path that is not an existing file is replaced by the data folder's placeholder. The
    // replacement also enters the baseline, so it does not count as a change, though saving writes
    // it.
    if (!QFileInfo(data.photo).isFile())
        data.photo = placeholderPath();
    showData(data);
    fieldsGuest_ = CisloHosta;
    // The baseline is taken from the edits, not from data: setText cuts a line edit's text to its
    // maximum length. The baseline must equal what cardData() returns while nothing has been
    // typed.
    loaded_ = cardData();
    loadFoto();
}

GuestData TForm3::cardData() const
{
    GuestData d;
    d.titul = titul->text();
    d.firstName = jmeno->text();
    d.middleName = jmeno2->text();
    d.surName = prijmeni->text();
    d.telephone = telefon->text();
    d.cellular = mobil->text();
    d.email = email->text();
    d.idCardNum = dokladcislo->text();
    d.idCardType = dokladtyp->text();
    d.comment = poznamka->toPlainText();
    d.photo = FotoPath->FileName();
    return d;
}

void TForm3::showData(const GuestData& d)
{
    titul->setText(d.titul);
    jmeno->setText(d.firstName);
    jmeno2->setText(d.middleName);
    prijmeni->setText(d.surName);
    telefon->setText(d.telephone);
    mobil->setText(d.cellular);
    email->setText(d.email);
    dokladcislo->setText(d.idCardNum);
    dokladtyp->setText(d.idCardType);
    poznamka->setPlainText(d.comment);
    FotoPath->setFileName(d.photo);
}

void TForm3::UlozitButClick()
{
    const GuestFile guests(forms_.dataFile(GuestFile::kFileName));
    const GuestData data = cardData();
    // Only the note and the photo path can go over the limit, since the line edits stop at
    // kLongestValue. Each check returns before anything is written and puts the focus on that
    // field.
    if (data.comment.size() > GuestFile::kLongestValue) {
        forms_.dialogs->error(tooLongText(QStringLiteral("Poznámka"), data.comment.size()));
        poznamka->setFocus();
        return;
    }
    if (data.photo.size() > GuestFile::kLongestValue) {
        forms_.dialogs->error(tooLongText(QStringLiteral("Cesta k fotografii"), data.photo.size()));
        FotoPath->editor()->setFocus();
        return;
    }
    // The fields go to the guest they belong to, whatever CisloHosta was set to meanwhile.
    int id = fieldsGuest_;
    // fieldsGuest_ 0 means the fields were typed for a new guest. A fresh id is allocated, and it
    // becomes both the current guest and the fields' owner.
    if (id == 0)
        id = guests.saveNewGuest(data);
    else
        guests.saveGuest(id, data);
    CisloHosta = id;
    fieldsGuest_ = id;
    // The saved data becomes the baseline, so reopening the same guest finds no unsaved changes.
    loaded_ = data;
    hide();
}

void TForm3::ZrusitButClick()
{
    // The typed changes are dropped: the next opening loads the guest again.
    loaded_.reset();
    hide();
}

void TForm3::FotoPathEnter()
{
    loadFoto();
}

void TForm3::FotoPathExit()
{
    loadFoto();
}
