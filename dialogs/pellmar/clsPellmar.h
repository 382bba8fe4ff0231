#pragma once

#include <QString>

#include <cstdint>

// Lists of records kept in INI sections (see PellmarSection), and their list editor.
class clsPellmar {
public:
    // All records of the list in cINIGroup, joined by cRecSep. With cReturnFieldNoList (a
    // "|"-separated list of field numbers) only those fields are kept, in stored order, and
    // an empty kept field goes with its separator; with both field separators given, every
    // cOrigFieldSep becomes cFieldSep. A blank cFile means the program's settings file, which
    // the caller's variable then holds. A failed read or a count past 16 bits passes to the
    // caller.
    QString GetPellmar(QString& cFile, const QString& cINIGroup, const QString& cRecSep, const QString& cOrigFieldSep,
                       const QString& cFieldSep, const QString& cReturnFieldNoList) const;

    // Shows the list editor over the list in cINIGroup and returns when it is closed; every
    // change saved in it is then in the file. cFieldList names the fields ("|"-separated);
    // the other lists give per field, "|"-separated: the width in characters (below 400),
    // the most characters that may be typed (0 for no limit), and the file and folder browse
    // flags. cCompFieldList and cCaseList hold field numbers that must not be blank, and that
    // are saved in upper case. nAdd, nModify and nDelete allow their action with -1. cSep
    // separates the stored fields; lDupOK -1 allows two records with the same first field
    // (letter case ignored). cComboList holds each field's choices ("|"-separated, ";" from
    // field to field). cColList, when not empty, is "<fields per record>|<shown field numbers,
    // ","-separated>". lEncrypt scrambles the stored records; lMove offers the move and insert
    // buttons. cFileType has no effect. A failure while the dialog is built is reported and
    // shows no dialog.
    void SetPellmar(QString& cFile, const QString& cTitle, const QString& cINIGroup, const QString& cFieldList,
                    const QString& cColWidthList, const QString& cFieldWidthList, const QString& cCompFieldList,
                    std::int16_t nAdd, std::int16_t nModify, std::int16_t nDelete, const QString& cCaseList,
                    const QString& cGetFileList, const QString& cGetDirList, const QString& cFileType,
                    const QString& cNotes, const QString& cSep, std::int16_t lDupOK, const QString& cComboList,
                    const QString& cColList, std::int16_t lEncrypt, std::int16_t lMove) const;
};
