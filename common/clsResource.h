#pragma once

#include "common/ResStringTable.h"
#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

class QLabel;

// Strings and bitmaps of resource libraries. Each call loads its library and releases it
// before it returns. A member given an empty library name reads the process-wide resource
// file and leaves its name in the caller's variable. IDs are numbers or numeric texts.
class clsResource {
public:
    using Flag = platform::Flag;

    // Draws bitmap nResID into the picture box pic1 (a label showing it as its pixmap) and
    // sizes the box to it; True when drawn.
    Flag GetResBitmap(QString& cResFile, QLabel* pic1, const QVariant& nResID) const;
    // String nResID as the table holds it (not trimmed); empty when missing.
    QString GetResString(QString& cResFile, const QVariant& nResID) const;
    // Appends a column to aStrings for every string nResID1 to nResID2 that is not blank.
    void GetResStrings(QString& cResFile, const QVariant& nResID1, const QVariant& nResID2,
                       ResStringTable& aStrings) const;
    void SetResFile(const QString& cNewValue) const;

private:
    QString GetResFile() const;
};
