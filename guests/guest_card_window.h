#pragma once
// TForm3 ("Karta hosta"): the guest card, one guest of the guest file shown and edited. Its
// current guest id CisloHosta is the program's current guest (0: a new, unsaved guest). A tool
// window without a close box, on top of the others and centred; left through its two buttons.
// It reads the guest file when it becomes visible. Its fields always belong to one guest, the one
// they were loaded for (or, for a new guest, typed as): choosing another guest while the card is
// open goes through openForGuest, which shows that guest (after asking, when the open card has
// unsaved changes), and saving writes the fields only into the guest they belong to.

#include "desktop/file_name_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <optional>

#include "guests/guest_file.h"

struct Forms;
class ColorButton;
class QPushButton;

class TForm3 final : public QWidget
{
    Q_OBJECT
public:
    explicit TForm3(Forms& forms, QWidget* parent = nullptr);

    // The placeholder picture's file name in the data directory.
    static inline const QString kNoFoto = QStringLiteral("nofoto.jpg");

    // Opens the card for a new guest: empties the fields, CisloHosta 0, the placeholder photo of
    // the data directory loaded, then shows the card. A photo that cannot be loaded throws before
    // the card is shown.
    void openForNewGuest(const QString& dataDirectory);
    // Opens the card for an existing guest: makes guestId current and shows the card. When the card
    // is already open for another guest (or a new one) it shows the chosen guest instead; if the
    // open card has unsaved changes, it first asks whether to drop them. Returns false when the
    // receptionist keeps the open card (CisloHosta and the fields stay as they were).
    bool openForGuest(int guestId);
    // Whether the fields differ from what was loaded into them (or emptied, for a new guest).
    bool hasUnsavedChanges() const;
    // Loads the picture named by FotoPath into foto; throws EPhotoError naming the file when it
    // cannot be loaded (foto keeps its previous picture).
    void loadFoto();

    int CisloHosta = 0;

    QLineEdit* titul;
    QLineEdit* prijmeni;
    QLineEdit* jmeno;
    QLineEdit* jmeno2;
    QLineEdit* telefon;
    QLineEdit* mobil;
    QLineEdit* email;
    QLineEdit* dokladcislo;
    QLineEdit* dokladtyp;
    QPlainTextEdit* poznamka;
    FileNameBox* FotoPath;
    QLabel* foto;
    ColorButton* UlozitBut;
    ColorButton* ZrusitBut;
    QPushButton* PoslatEmailBut;
    QPushButton* OdeslanaPostaBut;

    // Handlers.
    void FormShow();
    void UlozitButClick();
    void ZrusitButClick();
    void FotoPathEnter();
    void FotoPathExit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GuestData cardData() const;
    void showData(const GuestData& data);
    QString placeholderPath() const;
    // Asks whether to drop the open card's unsaved changes; true when there are none.
    bool mayLeaveOpenCard();

    Forms& forms_;
    // The guest the fields belong to (0: a new guest) and what they held when loaded or emptied.
    int fieldsGuest_ = 0;
    std::optional<GuestData> loaded_;
};
