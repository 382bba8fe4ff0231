/*
 * Reads and writes INI settings through the platform IniFile, after resolveFileName has put in the
 * settings file for a blank name and the full path for a name that is not one. Switches are stored
 * as the flag's number and read back by a looser rule. The reference overloads give the resolved
 * path back in the caller's variable. The const overloads work on a copy and drop it.
 */
#include "common/clsProfile.h"

#include "common/clsApp.h"
#include "platform/files/AppFolder.h"
#include "platform/files/IniFile.h"
#include "platform/core/LeadingNumber.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int16_t kSettingsFileString = 200;

bool isSpaces(const QString& text)
{
    // An empty text counts as all spaces, so an empty name or value is blank too.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

// Puts the settings file in place of a blank name, and the full path in place of a name
// that is not one; false when there is still no name.
bool resolveFileName(QString& cFileName)
{
    if (isSpaces(cFileName))
        cFileName = clsApp().GetAppString(kSettingsFileString, platform::kTrue).toString();
    cFileName = platform::applicationFilePath(cFileName);
    return !cFileName.isEmpty();
}

} // namespace

void clsProfile::SetINISwitch(QString& cFileName, const QString& cSection, const QString& cKey, Flag lSwitch) const
{
    // The flag is written as its number, and a -1 reads back as on.
    SetINIString(cFileName, cSection, cKey, QString::number(lSwitch));
}

clsProfile::Flag clsProfile::GetINISwitch(QString& cFileName, const QString& cSection, const QString& cKey,
                                          std::int16_t lDefault) const
{
    const QString value = GetINIString(cFileName, cSection, cKey);
    if (isSpaces(value))
        return lDefault;
    // The value is not empty here, since a blank one has already returned, so front() has a
    // character. For example, "yes" and "on" are on, "-1" is on, and "1" is off.
    const bool on = value.front().toUpper() == u'Y' || value.toUpper() == u"ON"_s || platform::leadingNumber(value) == -1;
    return platform::toFlag(on);
}

QString clsProfile::GetINIString(QString& cFileName, const QString& cSection, const QString& cKey) const
{
    if (!resolveFileName(cFileName))
        return {};
    // A missing file, section or key reads as empty.
    return platform::IniFile(cFileName).readString(cSection, cKey);
}

void clsProfile::SetINIString(QString& cFileName, const QString& cSection, const QString& cKey,
                              const QString& cSetVal) const
{
    if (!resolveFileName(cFileName))
        return;
    // A failed write is not reported: settings are written on the way, and the program goes on.
    platform::IniFile(cFileName).writeString(cSection, cKey, cSetVal);
}

void clsProfile::SetINISwitch(const QString& cFileName, const QString& cSection, const QString& cKey,
                              Flag lSwitch) const
{
    // The copy receives the resolved path, which is then dropped.
    QString fileName = cFileName;
    SetINISwitch(fileName, cSection, cKey, lSwitch);
}

clsProfile::Flag clsProfile::GetINISwitch(const QString& cFileName, const QString& cSection, const QString& cKey,
                                          std::int16_t lDefault) const
{
    QString fileName = cFileName;
    return GetINISwitch(fileName, cSection, cKey, lDefault);
}

QString clsProfile::GetINIString(const QString& cFileName, const QString& cSection, const QString& cKey) const
{
    QString fileName = cFileName;
    return GetINIString(fileName, cSection, cKey);
}

void clsProfile::SetINIString(const QString& cFileName, const QString& cSection, const QString& cKey,
                              const QString& cSetVal) const
{
    QString fileName = cFileName;
    SetINIString(fileName, cSection, cKey, cSetVal);
}
