#pragma once

#include <QString>

// Lists of records kept in INI sections (see PellmarSection), and their list editor.
class clsPellmar {
public:
    // All records of the list in cINIGroup, joined by cRecSep. With cReturnFieldNoList (a
    // "|"-separated list of field numbers) only those fields are kept, in stored order, and
    // an empty kept field goes with its separator; with both field separators given, every
    // cOrigFieldSep becomes cFieldSep. A blank cFile means the program's settings file, which
    // the caller's variable then holds. A failed read or a count past 16 bits passes to the
    // caller.
    QString GetPellmar(QString& cFile, const QString& cINIGroup, const QString& cRecSep,
                       const QString& cOrigFieldSep, const QString& cFieldSep,
                       const QString& cReturnFieldNoList) const;
};
