/*
 * Writes and reads the dictionary text described in the header. The writer emits one line at a
 * time through a SaveFile, which replaces the named file only at close. The reader decodes the
 * whole file up front, splits it into lines and hands them out through a cursor. A reader's tables
 * must be called first, then next once for each table in the listed order, because every call
 * consumes the lines it checks.
 */
#include "ledra/LedraDictionaryFile.h"

#include "common/SeparatedList.h"
#include "common/clsString.h"
#include "ledra/modLedra.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextCodec.h"
#include "platform/core/TextLines.h"
#include "platform/files/FileSystem.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

const QString kSource = u"Ledra"_s;
const QString kTablesKey = u"Tables="_s;
const QString kTableKey = u"TableDef:"_s;

// The text after a line's first "=" up to a second one, trimmed.
QString valueOf(const QString& line) { return clsString().TextItem(line, u"="_s, 2); }

} // namespace

bool dictionaryHoldsName(const QString& name)
{
    // For example, "Order Items" passes, but " Orders" fails because items are trimmed when read,
    // and "A=B" fails because a value is cut at a second "=".
    if (name.isEmpty() || name.front() == u' ' || name.back() == u' ')
        return false;
    return std::none_of(name.cbegin(), name.cend(),
                        [](QChar c) { return c == u'|' || c == u'=' || c == u'\r' || c == u'\n'; });
}

LedraDictionaryWriter::LedraDictionaryWriter(const QString& fileName) : file_(fileName)
{
    // A file that cannot be opened raises here, before any line is written.
    platform::FileSystem::openFile(file_, QIODevice::WriteOnly).raiseIfFailed(kSource);
}

// For example, tables A and B give "Tables=A|B"; no tables give "Tables=" alone.
void LedraDictionaryWriter::writeTables(const QStringList& tables) { writeLine(kTablesKey + tables.join(u'|')); }

void LedraDictionaryWriter::writeTable(const QString& table, const LedraTableDefinition& definition)
{
    writeLine(kTableKey + table);
    const QString* const lists[] = {&definition.cFieldNameList,  &definition.cFieldTypeList,
                                    &definition.cFieldSizeList,  &definition.cFieldAttrList,
                                    &definition.cIndexNameList,  &definition.cIndexFieldList,
                                    &definition.cIndexPrimaryList, &definition.cIndexUniqueList};
    // property % 4 gives each list its 0-3 suffix: property 5 writes "IndexPropertyList1="
    // followed by the index field list.
    for (int property = 0; property < 8; ++property) {
        const QString key = property < 4 ? u"FieldPropertyList"_s : u"IndexPropertyList"_s;
        writeLine(key + QString::number(property % 4) + u'=' + *lists[property]);
    }
}

void LedraDictionaryWriter::close()
{
    // errno is cleared so that a failed commit is reported with its own error code.
    errno = 0;
    if (!file_.commit())
        platform::FileSystem::raiseWriteFailure(errno, platform::kErrDeviceIO, kSource);
}

void LedraDictionaryWriter::writeLine(const QString& line)
{
    // Every line gets CR LF and is encoded as UTF-8, as the reader expects.
    const QByteArray bytes = QString(line + u"\r\n"_s).toUtf8();
    errno = 0;
    // A short write raises at once, so no later line follows a missing one.
    if (file_.write(bytes) != bytes.size())
        platform::FileSystem::raiseWriteFailure(errno, platform::kErrDeviceIO, kSource);
}

LedraDictionaryReader::LedraDictionaryReader(const QString& fileName)
{
    QFile file(fileName);
    platform::FileSystem::openFile(file, QIODevice::ReadOnly).raiseIfFailed(kSource);
    const QByteArray bytes = file.readAll();
    // A read error raises before any line is kept, so a reader never holds half a file.
    if (file.error() != QFileDevice::NoError)
        platform::raiseError(platform::kErrPathFileAccess, kSource);
    lines_ = platform::textLines(platform::decodeTextFile(bytes));
}

QStringList LedraDictionaryReader::tables()
{
    const QString line = nextLine();
    if (line.left(kTablesKey.size()).compare(kTablesKey, Qt::CaseInsensitive) != 0)
        throw LedraDictionaryFormatError{};
    const QString list = valueOf(line);
    // No tables is no table at all, never one without a name.
    if (list.isEmpty())
        return {};
    return separatedItems(list, u"|"_s, kSource);
}

LedraTableDefinition LedraDictionaryReader::next(const QString& table, bool namedLists)
{
    // The header line is trimmed and then compared exactly, so a block for another table or in
    // another letter case is a format error.
    if (modLedra::trimmedBlanks(nextLine()) != kTableKey + table)
        throw LedraDictionaryFormatError{};
    QString values[8];
    for (QString& value : values) {
        // Running out inside a block is a format error rather than the past-end error that
        // nextLine raises.
        if (atEnd())
            throw LedraDictionaryFormatError{};
        const QString line = nextLine();
        // "propertylist" may stand anywhere in the line, in any letter case.
        if (namedLists && !line.contains(u"propertylist"_s, Qt::CaseInsensitive))
            throw LedraDictionaryFormatError{};
        value = valueOf(line);
    }
    // The values come back in the writer's list order: the four field lists, then the four index
    // lists.
    return {values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]};
}

QString LedraDictionaryReader::nextLine()
{
    if (atEnd())
        platform::raiseError(platform::kErrInputPastEndOfFile, kSource);
    return lines_[next_++];
}
