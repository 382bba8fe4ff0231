/*
 * Builds the five database commands that runDatabaseCommand carries out. Each is a
 * LedraDatabaseCommand aggregate whose braces follow the struct's field order: procedure name,
 * first and second file request, proposed extension, checks, progress message, operation, warning
 * and warning end. The checks join the helpers below with &&, so the first refusal ends the chain
 * and skips the questions, tests and backups after it. The create commands ask first and test the
 * files afterwards; the update and transfer commands test the files first and offer a backup last.
 */
#include "ledra/LedraDatabaseCommands.h"

#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "ledra/clsFileEx.h"
#include "ledra/clsLedraDesign.h"
#include "platform/ui/MessagePresenter.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace Result = platform::MessageResult;

namespace {

// Description and pattern, split at "|", as the file dialog's filter.
const QString kDatabaseFilter = u"Database Files (*.ledra)|*.ledra"_s;
const QString kDictionaryFilter = u"Dictionary Files (*.dct)|*.dct"_s;
// Ends the warnings of the three commands whose warning text stops at "was "; compare and transfer
// carry their own ending.
const QString kCancelled = u"not completed due to pressing 'CANCEL'  !"_s;
const QString kCR = u"\r"_s;

bool exists(const QString& file) { return clsFile().IsExistingFile(file, kTrue) == kTrue; }

bool replaceable(const QString& file) { return clsFile().ReplaceExistingFile(file) == kTrue; }

// A Yes/No question, Yes the default: true for Yes.
bool continued(const QString& question)
{
    // Any answer other than Yes is false, so the command ends.
    return clsMessage().MsgYesNoCancel(question, Result::kYes, kFalse) == Result::kYes;
}

// Asks whether to back the database up first (Yes, No or Cancel, Yes the default). True to go
// on: after No, or after Yes and a backup copy made.
bool backedUpIfWanted(std::int32_t hwnd, const QString& question, const QString& database)
{
    // Cancel, or Yes followed by a save that does not return kTrue, gives false and ends the
    // command before anything is changed.
    const std::int16_t answer = clsMessage().MsgYesNoCancel(question, Result::kYes, kTrue);
    if (answer == Result::kNo)
        return true;
    return answer == Result::kYes && clsFileEx().SaveFileAs(hwnd, database, u"Database Files"_s, u"LEDRA"_s) == kTrue;
}

// The two databases of a comparison or transfer are two files.
bool twoFiles(const QString& first, const QString& second)
{
    // A plain string comparison, so the same file named by a different path or letter case passes
    // as two files.
    if (first != second)
        return true;
    clsMessage().MsgError(QString(u"Source database and Target database"_s + kCR + u"cannot be the same!"_s));
    return false;
}

} // namespace

namespace LedraDatabaseCommands {

LedraDatabaseCommand createDD()
{
    // The first file is the existing database and the second the dictionary to write, proposed as
    // the database's name with ".dct".
    return {u"CreateDDControl"_s,
            {u"o"_s, kDatabaseFilter, u"Select database file"_s},
            {u"s"_s, kDictionaryFilter, u"Enter name of Data Dictionary file"_s},
            u".dct"_s,
            [](std::int32_t, const QString& database, const QString& dictionary) {
                // Nothing is looked at before the question; after Yes, a missing database or a
                // refused replace of the dictionary ends the command.
                return continued(u"Creating data dictionary: "_s + dictionary + kCR + u"From database: "_s + database
                                 + kCR + kCR + u"Do you wish to continue?"_s)
                       && exists(database) && replaceable(dictionary);
            },
            u"Creating Data Dictionary : Please wait!"_s,
            [](const QString& database, const QString& dictionary) {
                // The design call takes the database before the dictionary, the same order as the
                // command's files.
                clsLedraDesign().CreateDDFromDB(database, dictionary, kTrue);
            },
            u"WARNING : Creation of the data dictionary was "_s,
            kCancelled};
}

LedraDatabaseCommand createDB()
{
    // The first file is the dictionary and the second the new database, proposed with ".ledra".
    return {u"CreateDBControl"_s,
            {u"o"_s, kDictionaryFilter, u"Select Data Dictionary file"_s},
            {u"s"_s, kDatabaseFilter, u"Enter name of database to create"_s},
            u".ledra"_s,
            [](std::int32_t, const QString& dictionary, const QString& database) {
                return continued(u"Creating database: "_s + database + kCR + u"From data dictionary: "_s + dictionary
                                 + kCR + kCR + u"Do you wish to continue?"_s)
                       && exists(dictionary) && replaceable(database);
            },
            u"Creating Database : Please wait!"_s,
            [](const QString& dictionary, const QString& database) {
                // The design call takes the database first, so the lambda passes its two files in
                // reverse order.
                clsLedraDesign().CreateDBFromDD(database, dictionary, kTrue);
            },
            u"WARNING : Creation of the database was "_s,
            kCancelled};
}

LedraDatabaseCommand updateDB()
{
    // Both requests use mode "o", since the database to update must already exist.
    return {u"UpdateDBControl"_s,
            {u"o"_s, kDictionaryFilter, u"Select the Data Dictionary file"_s},
            {u"o"_s, kDatabaseFilter, u"Enter name of database to update"_s},
            u".ledra"_s,
            [](std::int32_t hwnd, const QString& dictionary, const QString& database) {
                // Both files are tested before the backup question, so a backup is offered only
                // for files that exist.
                return exists(dictionary) && exists(database)
                       && backedUpIfWanted(hwnd,
                                           u"Updating database: "_s + database + kCR + u"From data dictionary: "_s
                                               + dictionary + kCR + kCR
                                               + u"Do you wish to backup the database first?"_s,
                                           database);
            },
            u"Updating Database : Please wait!"_s,
            [](const QString& dictionary, const QString& database) {
                // As in createDB, the database goes to the design call first.
                clsLedraDesign().UpdateDBFromDD(database, dictionary);
            },
            u"WARNING : Update of the database was "_s,
            kCancelled};
}

LedraDatabaseCommand compareDB()
{
    // With no proposed extension, the target dialog opens in the source's folder with no name.
    return {u"CompareDBControl"_s,
            {u"o"_s, kDatabaseFilter, u"Select The Source Database File"_s},
            {u"o"_s, kDatabaseFilter, u"Select The Target Database File"_s},
            QString(),
            [](std::int32_t, const QString& first, const QString& second) {
                // Comparing changes neither file, so no backup is offered.
                return twoFiles(first, second) && exists(first) && exists(second);
            },
            u"Comparing Databases: Please wait!"_s,
            [](const QString& first, const QString& second) { clsLedraDesign().CompareDBDB(first, second); },
            u"WARNING : Comparison was not completed"_s,
            u"due to pressing 'CANCEL'  !"_s};
}

LedraDatabaseCommand transfer()
{
    // The backup is offered for the target, the file that receives rows.
    return {u"TransferDataControl"_s,
            {u"o"_s, kDatabaseFilter, u"Select source database file"_s},
            {u"o"_s, kDatabaseFilter, u"Select target database file"_s},
            QString(),
            [](std::int32_t hwnd, const QString& source, const QString& target) {
                return twoFiles(source, target) && exists(source) && exists(target)
                       && backedUpIfWanted(hwnd,
                                           u"Transfering data from: "_s + source + kCR + u"Transfering data to: "_s
                                               + target + kCR + kCR
                                               + u"Do you wish to backup the target database first?"_s,
                                           target);
            },
            u"Transfering Data: Please wait!"_s,
            [](const QString& source, const QString& target) { clsLedraDesign().TransferData(source, target, kFalse); },
            u"WARNING : transfer of data was not completed"_s,
            u"due to pressing 'CANCEL'  !"_s};
}

} // namespace LedraDatabaseCommands
