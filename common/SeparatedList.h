#pragma once

#include <QString>
#include <QStringList>

// Every item of a separated list at once, each trimmed as clsString::TextItem trims it: the
// separator count + 1 of them. More items than a 16-bit count holds is an Overflow raised
// in `source`.
QStringList separatedItems(const QString& list, const QString& sep, const QString& source);

// The same items as they stand, blanks kept: for values that compare exactly.
QStringList separatedItemsAsTheyStand(const QString& list, const QString& sep, const QString& source);
