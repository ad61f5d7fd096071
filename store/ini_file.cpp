/*
 * Maps the TIniFile and IniSnapshot calls onto the process-wide IniStore and its value helpers. A
 * TIniFile passes its file name on every call, so each read finds the file's current content and
 * each write goes through the store. An IniSnapshot fetches one version when constructed and
 * answers every read from it. Missing files, sections and keys, and numbers that do not parse, all
 * end in the caller's default.
 */
#include "store/ini_file.h"

#include "store/ini_document.h"
#include "store/ini_store.h"
#include "store/ini_values.h"
#include "store/regional_settings.h"

namespace {

QString errorMessage(const QString& fileName, const QString& reason)
{
    // The file name and the reason go into one message, which EIniFileError hands to EFileError
    // along with the name.
    return QStringLiteral("Soubor „%1“ nelze zapsat: %2.").arg(fileName, reason);
}

} // namespace

EIniFileError::EIniFileError(const QString& fileName, const QString& reason)
    : EFileError(fileName, errorMessage(fileName, reason))
{
}

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) {}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (auto value = ini::IniStore::instance().readValue(fileName_, section, key))
        return *value;
    // A missing value gives the default as defaultForm returns it, not the caller's text as
    // passed.
    return ini::defaultForm(defaultValue);
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    ini::IniStore::instance().writeValue(fileName_, section, key, value);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const auto text = ini::IniStore::instance().readValue(fileName_, section, key);
    if (!text)
        return defaultValue;
    // Both a missing key and a value that parseInteger rejects give the default.
    return ini::parseInteger(*text).value_or(defaultValue);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any nonzero number is true: "2" reads true and "0" false, and a value that is not a number
    // gives the default through its 1 or 0.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    // Stored as "1" or "0" so that both ReadBool and ReadInteger read it back.
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteDateTime(const QString& section, const QString& key, const QDateTime& value)
{
    WriteString(section, key, RegionalSettings::dateTimeText(value));
}

void TIniFile::ReadSection(const QString& section, QStringList& keys) const
{
    keys = ini::IniStore::instance().keyNames(fileName_, section);
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    ini::IniStore::instance().deleteKey(fileName_, section, key);
}

// The version is taken here, under the store's lock. It is null when no file exists, and every
// later read then gives its default.
IniSnapshot::IniSnapshot(const QString& fileName)
    : fileName_(fileName), version_(ini::IniStore::instance().currentVersion(fileName))
{
}

IniSnapshot::~IniSnapshot() = default;

QString IniSnapshot::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    // Reads still take the store's lock, since the version's key indexes are built on first use.
    if (auto value = ini::IniStore::instance().readValue(version_, section, key))
        return *value;
    return ini::defaultForm(defaultValue);
}

int IniSnapshot::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const auto text = ini::IniStore::instance().readValue(version_, section, key);
    if (!text)
        return defaultValue;
    return ini::parseInteger(*text).value_or(defaultValue);
}

bool IniSnapshot::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniSnapshot::ReadSection(const QString& section, QStringList& keys) const
{
    keys = ini::IniStore::instance().keyNames(version_, section);
}

std::vector<int> IniSnapshot::SectionNumbers(const QString& prefix) const
{
    if (!version_)
        return {};
    // Section names compare as bytes, hence toLatin1. For prefix "Room" with sections Room2,
    // room10, Room02 and Room2 again, the result is 2, 10.
    return ini::sectionNumbersIn(version_->sectionNames(), prefix.toLatin1());
}

bool IniSnapshot::LooksDamaged() const
{
    // A missing file does not count as damaged.
    return version_ && ini::looksDamaged(*version_);
}
