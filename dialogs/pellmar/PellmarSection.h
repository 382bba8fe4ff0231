#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// One list kept in an INI section: key "No" holds the number of records, keys "1" to "n"
// one record each. Readers look at keys 1 to "No" only. A blank file name means the
// program's settings file, and the caller's variable then holds its path.
namespace PellmarSection {

inline const QString kCountKey = QStringLiteral("No");

// The number in "No": the number at the start of its value, halves rounded to even; a
// missing key or a value without a number counts as 0. A count past 16 bits is an Overflow.
std::int16_t count(QString& file, const QString& section);
// Record number `record` as stored, at most 5999 characters.
QString record(QString& file, const QString& section, std::int16_t record);

// Whether the record reads back exactly as written: no line break, no blanks or matching
// quotes around it, and no longer than a read returns.
bool isStorable(const QString& record);
// Writes the whole list: the records, then the count; keys above the new count up to
// `loaded` (the number of records the list held when it was read) are blanked, keys above
// that stay as they were. A record that is not storable is an Invalid procedure call and
// nothing is written; a write that fails is a Path/File access error and leaves the whole list
// as it was.
void write(QString& file, const QString& section, const QStringList& records, std::int16_t loaded);

} // namespace PellmarSection
