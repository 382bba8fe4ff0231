/*
 * Reads and writes one INI-kept list, through clsProfile for reads and platform::IniFile for the
 * write. count and record read single keys, and isStorable decides whether a record would read
 * back as written. write checks every record first, then replaces all keys in one write, blanking
 * keys left over from the list as it was read.
 */
#include "dialogs/pellmar/PellmarSection.h"

#include "common/clsProfile.h"
#include "platform/files/IniFile.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/Limits.h"
#include "platform/core/RuntimeError.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace PellmarSection {

namespace {

const QString kSource = u"Pellmar"_s;

// Space, Tab, vertical tab and form feed count as blanks; a record may not begin or end with one.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; }

} // namespace

std::int16_t count(QString& file, const QString& section)
{
    return platform::roundedInt16(platform::leadingNumber(clsProfile().GetINIString(file, section, kCountKey)),
                                  kSource);
}

QString record(QString& file, const QString& section, std::int16_t record)
{
    return clsProfile().GetINIString(file, section, QString::number(record));
}

bool isStorable(const QString& record)
{
    // The record must fit the longest value a read returns and be writable as the value of key
    // "1".
    if (record.size() > platform::IniFile::kMaxValueLength || !platform::IniFile::isWritable({}, u"1"_s, record))
        return false;
    if (record.isEmpty())
        return true;
    if (isBlank(record.front()) || isBlank(record.back()))
        return false;
    // Quoted means at least two characters with the same quote mark at both ends: "'a'" is
    // refused, while "'a\"" and a lone "\"" are not.
    const bool quoted =
        record.size() >= 2 && (record.front() == u'"' || record.front() == u'\'') && record.back() == record.front();
    return !quoted;
}

void write(QString& file, const QString& section, const QStringList& records, std::int16_t loaded)
{
    // The count is written as a number that count() must read back within 16 bits.
    if (records.size() > std::numeric_limits<std::int16_t>::max())
        platform::raiseError(platform::kErrOverflow, kSource);
    // Every record is checked before anything is written, so one bad record leaves the file
    // untouched.
    for (const QString& text : records) {
        if (!isStorable(text))
            platform::raiseError(platform::kErrInvalidCall, kSource);
    }
    // Reading the count resolves a blank file name the way every settings access does.
    clsProfile().GetINIString(file, section, kCountKey);
    QList<std::pair<QString, QString>> keyValues;
    for (qsizetype i = 0; i < records.size(); ++i)
        keyValues.append({QString::number(i + 1), records.at(i)});
    keyValues.append({kCountKey, QString::number(records.size())});
    // Example: 3 records written over a list loaded with 5 set keys 1 to 3, set "No" to 3, and
    // blank keys 4 and 5. With loaded at or below 3, no key is blanked.
    for (qsizetype key = records.size() + 1; key <= loaded; ++key)
        keyValues.append({QString::number(key), QString()});
    // One replacement of the file: a failed write leaves the whole list as it was.
    if (!platform::IniFile(file).writeStrings(section, keyValues))
        platform::raiseError(platform::kErrPathFileAccess, kSource);
}

} // namespace PellmarSection
