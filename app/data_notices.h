#pragma once
// Problems found in the data files, told to the user in Czech, each once per run: the lists are
// refilled whenever their windows are shown, and a damaged file must not raise a box every time.

#include <QString>

struct Forms;

namespace DataNotices {

// The file's counter (Global/<counterKey>) disagrees with the numbered sections the file holds.
void counterMismatch(Forms& forms, const QString& fileName, const QString& counterKey);

// A data file holds no data the program can read (NUL bytes, or text without any section); its
// bytes were copied to copyName beside it (empty: the copy failed for reason).
void damagedFile(Forms& forms, const QString& fileName, const QString& copyName, const QString& reason);

} // namespace DataNotices
