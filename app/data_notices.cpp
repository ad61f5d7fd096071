/*
 * Each function builds a key from the kind of problem and the file names, returns at once if the
 * shared set on Forms already holds it, and otherwise records the key before showing its box. A
 * box is therefore raised at most once per key in a run, however often the lists are refilled.
 */
#include "app/data_notices.h"

#include "app/forms.h"
#include "desktop/dialogs.h"

namespace DataNotices {

void counterMismatch(Forms& forms, const QString& fileName, const QString& counterKey)
{
    // The prefix keeps the kinds apart, so a counter problem and a damaged-file problem in one
    // file are each told.
    const QString key = QStringLiteral("counter:") + fileName;
    if (forms.toldDataProblems.contains(key))
        return;
    forms.toldDataProblems.insert(key);
    forms.dialogs->information(
        QStringLiteral("Počítadlo „Global / %1“ v souboru „%2“ neodpovídá uloženým záznamům (bylo upraveno mimo "
                       "program nebo je poškozené). Zobrazeny jsou všechny záznamy, které soubor obsahuje, a nově "
                       "přidělená čísla nepřepíší žádný z nich.")
            .arg(counterKey, fileName));
}

void damagedFile(Forms& forms, const QString& fileName, const QString& copyName, const QString& reason)
{
    // The copy name is part of the key, so the same file found again with another copy, or with
    // none, is told once more.
    const QString key = QStringLiteral("damaged:") + fileName + u'|' + copyName;
    if (forms.toldDataProblems.contains(key))
        return;
    forms.toldDataProblems.insert(key);
    const QString kept =
        copyName.isEmpty()
            ? QStringLiteral("Jeho kopii se nepodařilo uložit (%1); než do něj program zapíše, uschovejte si jej "
                             "prosím sami.")
                  .arg(reason)
            : QStringLiteral("Jeho původní obsah je uschován v souboru „%1“; zůstane tam i poté, co program do "
                             "souboru zapíše.")
                  .arg(copyName);
    forms.dialogs->error(QStringLiteral("Soubor „%1“ je poškozený nebo to není datový soubor programu (obsahuje "
                                        "nulové bajty nebo žádnou sekci): program z něj nic nepřečte. %2")
                             .arg(fileName, kept));
}

} // namespace DataNotices
