#pragma once

#include "ledra/LedraTableDefinition.h"
#include "platform/files/SaveFile.h"

#include <QString>
#include <QStringList>

// A data dictionary file (".dct"): the tables of a database, each as the eight property lists
// of its definition. UTF-8 text, one item a line, every line ended by CR LF, no blank lines:
//   Tables=<the table names joined by "|">
// then for each table of that line, in its order, nine lines:
//   TableDef:<table>
//   FieldPropertyList0=<names>  ...  FieldPropertyList3=<attributes>
//   IndexPropertyList0=<names>  ...  IndexPropertyList3=<unique flags>
// A database without tables has the first line alone. A value is read up to a second "=",
// and items are trimmed, so a name the file is to give back whole holds no "|", no "=", no
// line break and no blank at either end (dictionaryHoldsName).

bool dictionaryHoldsName(const QString& name);

// Writes a dictionary, replacing any file of its name whole at close(): a writer that fails or
// goes before it, or a killed run, leaves the file as it was. Failures raise run-time errors.
class LedraDictionaryWriter {
public:
    explicit LedraDictionaryWriter(const QString& fileName);

    void writeTables(const QStringList& tables);
    void writeTable(const QString& table, const LedraTableDefinition& definition);
    void close();

private:
    void writeLine(const QString& line);

    platform::SaveFile file_;
};

// What the dictionary says is not in the form above.
struct LedraDictionaryFormatError {};

// Reads a dictionary, block by block. A file that cannot be read raises its run-time error;
// one that ends where a line is due raises "Input past end of file", except inside a block,
// which is a format error.
class LedraDictionaryReader {
public:
    explicit LedraDictionaryReader(const QString& fileName);

    // The tables of the first line, which must start with "tables=" in any letter case.
    QStringList tables();
    // The next block, which must be that of the table (its "TableDef:" line matches letter
    // case and all). What stands before each value's "=" is not looked at, unless every
    // one of the eight lines is asked to name a property list.
    LedraTableDefinition next(const QString& table, bool namedLists);

private:
    QString nextLine();
    bool atEnd() const { return next_ >= lines_.size(); }

    QStringList lines_;
    qsizetype next_ = 0;
};
