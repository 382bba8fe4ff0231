/*
 * A table-type record set over one table of the connection's main database. It keeps a current row
 * (its rowid and the stored value of each field), an optional index order, and an edit buffer.
 * Moving is done by a prepared SELECT ordered by the index key columns and then rowid. A move in
 * the same direction steps the open walk; any other move queries for the rows beyond the current
 * key. Seek, insert and update statements are kept in maps keyed by a shape string, so each SQL
 * text is prepared once per set. Changes go through the connection's row-write calls, or to its
 * row writer for added rows, and close settles that writer before committing.
 */
#include "platform/db/DbTableCursor.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbSchemaStore.h"
#include "platform/db/DbTypes.h"
#include "platform/db/DbValue.h"
#include "platform/db/JetSqlTranslator.h"

#include <QScopeGuard>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// The source named by every prepare and every error this set raises.
const QString kSource = u"Recordset"_s;

// A numbered placeholder, so that a bind index and its text agree: 3 gives "?3".
QString parameter(qsizetype number) { return u'?' + QString::number(number); }

} // namespace

// The schema store raises for an unknown table name, so no set is made for one.
DbTableCursor::DbTableCursor(std::shared_ptr<DbConnection> connection, const QString& table)
    : connection_(std::move(connection)), schema_(connection_->schema().table(table))
{
    tableSql_ = sqlIdentifier(u"main"_s) + u'.' + sqlIdentifier(schema_.name);
    for (const DbFieldDef& field : std::as_const(schema_.fields))
        quotedNames_.append(sqlIdentifier(field.name));
    // The rowid comes first, so a row's rowid is column 0 and field i is column i + 1, as loadRow
    // reads them.
    selectSql_ = u"SELECT rowid, "_s + quotedNames_.join(u", "_s) + u" FROM "_s + tableSql_;
    // A table with no rows leaves the set Empty, where both bof and eof are true.
    if (!openWalk({}, {}, true))
        place_ = Place::Empty;
    connection_->addCursor(this);
}

DbTableCursor::~DbTableCursor()
{
    // A closed set has already settled its rows and left the connection in close.
    if (closed_)
        return;
    // The writer may still be using this set's statements; a loss of its rows is then the
    // connection's to report.
    connection_->settleRows();
    connection_->removeCursor(this);
}

std::int16_t DbTableCursor::type() const { return DbOpen::kTable; }

bool DbTableCursor::isClosed() const { return closed_ || !connection_->isOpen(); }

void DbTableCursor::close()
{
    if (closed_)
        return;
    // Set before anything can raise, so a second close, or the destructor, does nothing.
    closed_ = true;
    editMode_ = DbEditMode::kNone;
    // Its rows are written and committed now; a loss of them is this set's to report.
    const auto leave = qScopeGuard([this] { connection_->removeCursor(this); });
    QString lost;
    if (DbRowWriter* writer = connection_->rowWriter()) {
        // Rows still held by the writer are written now, and any loss is taken so that it is
        // reported here, not by the connection.
        writer->settle();
        lost = writer->takeLoss();
    }
    // All statements go back before the loss is raised or the rows are committed.
    releaseStatement();
    if (!lost.isEmpty())
        raiseLostChanges(lost, kSource);
    if (connection_->isOpen())
        connection_->commitRows(this);
}

void DbTableCursor::park()
{
    // Every row written parks every cursor of the connection: one with no walk open has nothing to hand back.
    if (walk_.isValid())
        walk_ = DbStatement();
}

void DbTableCursor::releaseStatement()
{
    walk_ = DbStatement();
    seeks_.clear();
    inserts_.clear();
    changes_.clear();
}

// The SQL is built and prepared only on the first use of a key; later calls return the same
// statement.
DbStatement& DbTableCursor::kept(std::map<QString, DbStatement>& statements, const QString& key,
                                 const std::function<QString()>& sql)
{
    auto it = statements.find(key);
    if (it == statements.end())
        it = statements.emplace(key, connection_->prepare(sql(), kSource)).first;
    return it->second;
}

// Example: one ascending key field walked forward gives "name ASC, rowid ASC", and backward gives
// "name DESC, rowid DESC". A descending field flips both. Rowid comes last so that equal keys
// still have one order.
QString DbTableCursor::orderBy(bool forward) const
{
    QStringList terms;
    for (int i = 0; i < keyFields_.size(); ++i) {
        const bool descending = keyDescending_[i] == forward;
        terms.append(sqlIdentifier(schema_.fields[keyFields_[i]].name) + (descending ? u" DESC"_s : u" ASC"_s));
    }
    terms.append(forward ? u"rowid ASC"_s : u"rowid DESC"_s);
    return terms.join(u", "_s);
}

// The rows that lie beyond a key in the walking order, as SQL: for each column, the rows equal
// on the columns before it and beyond on it. Null sorts before every value in an ascending
// column and after every value in a descending one.
QString DbTableCursor::beyond(const QStringList& columns, const QList<bool>& descending, const QVariantList& key,
                              bool forward, bool inclusive, QVariantList& binds) const
{
    // A Null key value (an invalid QVariant) gets no parameter and is tested with IS NULL; the
    // others are bound in order, with numbering that goes on from any binds already there.
    QStringList placeholders;
    for (const QVariant& value : key) {
        if (value.isValid()) {
            binds.append(value);
            placeholders.append(parameter(binds.size()));
        } else {
            placeholders.append(QString());
        }
    }
    const auto equal = [&](qsizetype i) -> QString {
        if (placeholders[i].isEmpty())
            return columns[i] + u" IS NULL"_s;
        return columns[i] + u" = "_s + placeholders[i];
    };
    QStringList alternatives;
    QStringList equalSoFar;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // Example: columns (name ASC, rowid ASC), key ("b", 7), forward, not inclusive. This gives
        // "((name > ?1) OR (name = ?1 AND rowid > ?2))", with "name >= ?1 AND " put in front.
        const bool upwards = descending[i] != forward; // towards larger values
        QString step;
        // Nothing lies below a Null, so a Null walked downwards adds no alternative. Everything
        // non-null lies above it.
        if (placeholders[i].isEmpty())
            step = upwards ? columns[i] + u" IS NOT NULL"_s : QString();
        else if (upwards)
            step = columns[i] + u" > "_s + placeholders[i];
        else
            step = u"("_s + columns[i] + u" < "_s + placeholders[i] + u" OR "_s + columns[i] + u" IS NULL)"_s;
        if (!step.isEmpty())
            alternatives.append(QStringList(equalSoFar + QStringList{step}).join(u" AND "_s));
        equalSoFar.append(equal(i));
    }
    // Only the >= and <= seeks ask for this: it takes in the row equal on every column.
    if (inclusive)
        alternatives.append(equalSoFar.join(u" AND "_s));
    // "0" matches no row, for example a single Null column walked downwards that is not inclusive.
    if (alternatives.isEmpty())
        return u"0"_s;
    QString condition = u"(("_s + alternatives.join(u") OR ("_s) + u"))"_s;
    // A lower bound on the first column lets SQLite start its index walk at the key.
    if (!placeholders[0].isEmpty() && descending[0] != forward)
        condition = columns[0] + u" >= "_s + placeholders[0] + u" AND "_s + condition;
    return condition;
}

QString DbTableCursor::selectSql(const QString& condition, bool forward) const
{
    return selectSql_ + (condition.isEmpty() ? QString() : u" WHERE "_s + condition) + u" ORDER BY "_s + orderBy(forward);
}

void DbTableCursor::loadRow(const DbStatement& statement)
{
    rowid_ = statement.stored(0).toLongLong();
    stored_.clear();
    for (int i = 0; i < schema_.fields.size(); ++i)
        stored_.append(statement.stored(i + 1));
    place_ = Place::Row;
}

// Drops the walk, so the next step after a seek queries beyond the found key. Returns false when
// no row matches, and then leaves stored_ and rowid_ as they were.
bool DbTableCursor::fetch(DbStatement& query, const QVariantList& binds)
{
    connection_->settleRows();
    walk_ = DbStatement();
    for (int i = 0; i < binds.size(); ++i)
        query.bind(i + 1, binds[i]);
    // Reset on every way out: a kept statement must not hold a read open while rows are written.
    const auto done = qScopeGuard([&query] { query.reset(); });
    if (!query.step())
        return false;
    loadRow(query);
    return true;
}

// On no row, walk_ stays empty and the place is unchanged; callers choose Empty, Eof or Bof. On a
// row, the walk stays open so that the next step in the same direction only steps it.
bool DbTableCursor::openWalk(const QString& condition, const QVariantList& binds, bool forward)
{
    walk_ = DbStatement();
    DbStatement walk = connection_->prepare(selectSql(condition, forward), kSource);
    for (int i = 0; i < binds.size(); ++i)
        walk.bind(i + 1, binds[i]);
    if (!walk.step())
        return false;
    loadRow(walk);
    walk_ = std::move(walk);
    walkForward_ = forward;
    return true;
}

// Parallel to keyValues: the quoted columns and the current row's values, in the index's column
// order.
QStringList DbTableCursor::keyColumns() const
{
    QStringList columns;
    for (const int field : keyFields_)
        columns.append(quotedNames_[field]);
    return columns;
}

QVariantList DbTableCursor::keyValues() const
{
    QVariantList values;
    for (const int field : keyFields_)
        values.append(stored_[field]);
    return values;
}

bool DbTableCursor::bof() const
{
    requireOpen();
    return place_ == Place::Bof || place_ == Place::Empty;
}

bool DbTableCursor::eof() const
{
    requireOpen();
    return place_ == Place::Eof || place_ == Place::Empty;
}

std::int64_t DbTableCursor::recordCount()
{
    requireOpen();
    // Counts the whole table with a fresh query on every call, whatever the current place.
    DbStatement count = connection_->prepare(u"SELECT count(*) FROM "_s + tableSql_, kSource);
    count.step();
    return count.stored(0).toLongLong();
}

void DbTableCursor::endEdit()
{
    editMode_ = DbEditMode::kNone;
    editValues_.clear();
    changed_.clear();
}

void DbTableCursor::goToEnd(bool first)
{
    requireOpen();
    endEdit();
    noMatch_ = false;
    // first opens a forward walk, which lands on the first row; otherwise a backward walk lands on
    // the last row. An empty table is marked Empty before the raise.
    if (!openWalk({}, {}, first)) {
        place_ = Place::Empty;
        raiseNoCurrentRecord();
    }
}

void DbTableCursor::moveFirst() { goToEnd(true); }

void DbTableCursor::moveLast() { goToEnd(false); }

void DbTableCursor::step(bool forward)
{
    requireOpen();
    const bool atFarEnd = forward ? eof() : bof();
    // A failed seek leaves the place None, and no move but a jump to an end or a seek leaves it.
    if (atFarEnd || place_ == Place::None)
        raiseNoCurrentRecord();
    endEdit();
    // Steps the open walk only if the walk goes this way and the set is on a row. After a delete
    // the place is Deleted, so the move falls through to the query below.
    if (walk_.isValid() && walkForward_ == forward && place_ == Place::Row) {
        DbStatement walk = std::move(walk_);
        if (walk.step()) {
            loadRow(walk);
            walk_ = std::move(walk);
        } else {
            // The walk was moved out, so it goes back to the connection when this block ends.
            place_ = forward ? Place::Eof : Place::Bof;
        }
        return;
    }
    // From before the first row forward, or from past the last row backward, the walk is opened
    // again from that end.
    if ((forward && place_ == Place::Bof) || (!forward && place_ == Place::Eof)) {
        if (!openWalk({}, {}, forward))
            place_ = Place::Empty;
        return;
    }
    // Otherwise this queries beyond the current key, with rowid as the last column. This covers a
    // seek, a change of direction, a park, or a deleted row whose values are still held.
    QStringList columns = keyColumns();
    columns.append(u"rowid"_s);
    QList<bool> descending = keyDescending_;
    descending.append(false);
    QVariantList key = keyValues();
    key.append(qlonglong(rowid_));
    QVariantList binds;
    const QString condition = beyond(columns, descending, key, forward, false, binds);
    if (!openWalk(condition, binds, forward))
        place_ = forward ? Place::Eof : Place::Bof;
}

void DbTableCursor::moveNext() { step(true); }

void DbTableCursor::movePrevious() { step(false); }

QVariant DbTableCursor::value(int column)
{
    requireOpen();
    if (column < 0 || column >= schema_.fields.size())
        raiseDbError(DbError::kItemNotFound, u"Item not found in this collection."_s, kSource);
    // While editing, the buffer answers even with no current row, as after addNew.
    if (editMode_ != DbEditMode::kNone)
        return fieldValueFromStored(editValues_[column], schema_.fields[column].type);
    if (place_ == Place::Deleted)
        raiseDbError(DbError::kRecordDeleted, u"Record is deleted."_s, kSource);
    if (place_ != Place::Row)
        raiseNoCurrentRecord();
    return fieldValueFromStored(stored_[column], schema_.fields[column].type);
}

void DbTableCursor::setValue(int column, const QVariant& value)
{
    requireOpen();
    if (column < 0 || column >= schema_.fields.size())
        raiseDbError(DbError::kItemNotFound, u"Item not found in this collection."_s, kSource);
    if (editMode_ == DbEditMode::kNone)
        raiseDbError(DbError::kUpdateWithoutEdit, u"Update or CancelUpdate without AddNew or Edit."_s, kSource);
    const DbFieldDef& field = schema_.fields[column];
    if (field.attributes & DbAttribute::kAutoIncrField)
        raiseDbError(DbError::kFieldNotUpdatable, u"Field '"_s + field.name + u"' cannot be updated."_s, kSource);
    // Converted to the stored form now, so a value that does not fit raises here and not at
    // update.
    editValues_[column] = storedFieldValue(value, field.type, kSource);
    changed_[column] = true;
}

QString DbTableCursor::index() const
{
    requireOpen();
    return indexName_;
}

void DbTableCursor::setIndex(const QString& name)
{
    requireOpen();
    QList<int> fields;
    QList<bool> descending;
    // The name is checked and its fields resolved before any state changes, so an unknown index
    // leaves the old order in place. An empty name orders by rowid alone.
    if (!name.isEmpty()) {
        const int position = schema_.indexPosition(name);
        if (position < 0)
            raiseDbError(DbError::kNotAnIndex, u"'"_s + name + u"' is not an index in this table."_s, kSource);
        for (const DbIndexColumn& column : std::as_const(schema_.indexes[position].columns)) {
            fields.append(schema_.fieldPosition(column.field));
            descending.append(column.descending);
        }
    }
    endEdit();
    // Kept seeks are built on the old key columns, so they are dropped.
    seeks_.clear();
    indexName_ = name;
    keyFields_ = fields;
    keyDescending_ = descending;
    noMatch_ = false;
    if (!openWalk({}, {}, true))
        place_ = Place::Empty;
}

void DbTableCursor::seek(const QString& comparison, const QVariantList& keyValues)
{
    requireOpen();
    if (keyFields_.isEmpty())
        raiseDbError(DbError::kNoIndexSet, u"Operation invalid without a current index."_s, kSource);
    // Values match a leading part of the key: two values on a three-field index compare the first
    // two fields.
    if (keyValues.isEmpty() || keyValues.size() > keyFields_.size())
        raiseDbError(DbError::kInvalidOperation, u"Seek takes one value for each of the leading key fields."_s,
                     kSource);
    const QString op = comparison.trimmed();
    // =, >= and > walk forward, and <= and < walk backward, so LIMIT 1 gives the nearest row on
    // the asked side.
    const bool forward = op == u"="_s || op == u">="_s || op == u">"_s;
    if (!forward && op != u"<="_s && op != u"<"_s)
        raiseDbError(DbError::kInvalidOperation, u"Seek compares with =, >=, >, <= or <."_s, kSource);
    QVariantList key;
    QVariantList binds;
    QString shape = op;
    for (qsizetype i = 0; i < keyValues.size(); ++i) {
        key.append(storedFieldValue(keyValues[i], schema_.fields[keyFields_[i]].type, kSource));
        if (key.back().isValid())
            binds.append(key.back());
        // Example: ">=" with values ("b", Null) gives the shape ">=vn". binds holds only "b", in
        // the same order in which the statement numbers its parameters.
        shape += key.back().isValid() ? u'v' : u'n';
    }
    // A seek's statement depends only on the comparison and on which key values are Null.
    DbStatement& query = kept(seeks_, shape, [&]() -> QString {
        const QStringList columns = keyColumns().mid(0, keyValues.size());
        QVariantList numbered;
        QString condition;
        if (op == u"="_s) {
            QStringList equal;
            for (qsizetype i = 0; i < key.size(); ++i) {
                if (key[i].isValid()) {
                    numbered.append(key[i]);
                    equal.append(columns[i] + u" = "_s + parameter(numbered.size()));
                } else {
                    equal.append(columns[i] + u" IS NULL"_s);
                }
            }
            condition = equal.join(u" AND "_s);
        } else {
            // op.size() == 2 makes >= and <= inclusive.
            condition = beyond(columns, keyDescending_.mid(0, keyValues.size()), key, forward, op.size() == 2, numbered);
        }
        return selectSql(condition, forward) + u" LIMIT 1"_s;
    });
    endEdit();
    // After no match, value, edit and remove raise no current record.
    noMatch_ = !fetch(query, binds);
    if (noMatch_)
        place_ = Place::None;
}

bool DbTableCursor::noMatch() const
{
    requireOpen();
    return noMatch_;
}

void DbTableCursor::addNew()
{
    requireOpen();
    endEdit();
    for (const DbFieldDef& field : std::as_const(schema_.fields))
        editValues_.append(field.type == DbType::kBoolean ? QVariant(qlonglong(0)) : QVariant());
    changed_.fill(false, schema_.fields.size());
    editMode_ = DbEditMode::kAdd;
}

void DbTableCursor::edit()
{
    requireOpen();
    if (place_ == Place::Deleted)
        raiseDbError(DbError::kRecordDeleted, u"Record is deleted."_s, kSource);
    if (place_ != Place::Row)
        raiseNoCurrentRecord();
    endEdit();
    // A copy of the current row; only fields later set are written.
    editValues_ = stored_;
    changed_.fill(false, schema_.fields.size());
    editMode_ = DbEditMode::kInProgress;
}

void DbTableCursor::update()
{
    requireOpen();
    if (editMode_ == DbEditMode::kNone)
        raiseDbError(DbError::kUpdateWithoutEdit, u"Update or CancelUpdate without AddNew or Edit."_s, kSource);
    // Which fields the row sets: the key of the statement that writes it.
    shape_.fill(u'0', schema_.fields.size());
    written_.clear();
    for (int i = 0; i < schema_.fields.size(); ++i) {
        if (!changed_[i])
            continue;
        const DbFieldDef& field = schema_.fields[i];
        const QVariant& value = editValues_[i];
        if ((field.type == DbType::kText || field.type == DbType::kBinary) && value.isValid()) {
            // Measured where the value lies; a copy of a text costs more than its measure.
            const qsizetype length =
                value.typeId() == QMetaType::QString      ? static_cast<const QString*>(value.constData())->size()
                : value.typeId() == QMetaType::QByteArray ? static_cast<const QByteArray*>(value.constData())->size()
                                                          : value.toString().size();
            // Checked for every set field before anything is written, so a too-long value writes
            // nothing.
            if (length > field.size)
                raiseDbError(DbError::kFieldTooSmall,
                             u"The field is too small to accept the amount of data you attempted to add."_s, kSource);
        }
        shape_[i] = u'1';
        written_.append(i);
    }
    if (editMode_ == DbEditMode::kAdd) {
        // If the connection has a row writer, an added row is handed to it, not written now.
        if (DbRowWriter* writer = connection_->rowWriter()) {
            appendRow(*writer);
            endEdit();
            return;
        }
    }
    connection_->beginRowWrite(this);
    try {
        if (editMode_ == DbEditMode::kAdd)
            insertRow();
        else if (!written_.isEmpty())
            changeRow();
    } catch (...) {
        connection_->afterFailedRowWrite(this);
        throw;
    }
    connection_->endRowWrite(this);
    endEdit();
}

DbStatement& DbTableCursor::insertStatement()
{
    // Parameters ?1, ?2 and so on follow written_, so the binds in insertRow match.
    return kept(inserts_, shape_, [&]() -> QString {
        QStringList names;
        QStringList placeholders;
        for (qsizetype i = 0; i < written_.size(); ++i) {
            names.append(quotedNames_[written_[i]]);
            placeholders.append(parameter(i + 1));
        }
        return names.isEmpty() ? QString(u"INSERT INTO "_s + tableSql_ + u" DEFAULT VALUES"_s)
                               : QString(u"INSERT INTO "_s + tableSql_ + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
                                         + placeholders.join(u", "_s) + u')');
    });
}

void DbTableCursor::insertRow()
{
    DbStatement& insert = insertStatement();
    // Reset on every way out, so the kept insert holds nothing open.
    const auto done = qScopeGuard([&insert] { insert.reset(); });
    for (qsizetype i = 0; i < written_.size(); ++i)
        insert.bind(int(i + 1), editValues_[written_[i]]);
    insert.run();
}

void DbTableCursor::appendRow(DbRowWriter& writer)
{
    // The first row handed over since the writer settled: rows that set wrote otherwise go
    // first, and no walk is left open under the rows.
    if (!writer.hasRows())
        connection_->beforeWrite();
    DbStatement& insert = insertStatement();
    QList<QVariant> values;
    values.reserve(written_.size());
    for (const int field : std::as_const(written_))
        values.append(std::move(editValues_[field]));
    // The added row does not become the current row.
    writer.write(insert.handle(), std::move(values));
}

void DbTableCursor::changeRow()
{
    DbStatement& change = kept(changes_, shape_, [&]() -> QString {
        QStringList assignments;
        for (qsizetype i = 0; i < written_.size(); ++i)
            assignments.append(quotedNames_[written_[i]] + u" = "_s + parameter(i + 1));
        // The rowid is the last parameter, after one parameter for each written field.
        return u"UPDATE "_s + tableSql_ + u" SET "_s + assignments.join(u", "_s) + u" WHERE rowid = "_s
               + parameter(written_.size() + 1);
    });
    {
        const auto done = qScopeGuard([&change] { change.reset(); });
        for (qsizetype i = 0; i < written_.size(); ++i)
            change.bind(int(i + 1), editValues_[written_[i]]);
        change.bind(int(written_.size() + 1), qlonglong(rowid_));
        change.run();
    }
    // No row changed means that no row has this rowid any more.
    if (sqlite3_changes(connection_->handle()) == 0)
        raiseDbError(DbError::kRecordDeleted, u"Record is deleted."_s, kSource);
    // Only after success, so that value reads the new values while the set stays on this row.
    stored_ = editValues_;
}

void DbTableCursor::cancelUpdate()
{
    requireOpen();
    if (editMode_ == DbEditMode::kNone)
        raiseDbError(DbError::kUpdateWithoutEdit, u"Update or CancelUpdate without AddNew or Edit."_s, kSource);
    endEdit();
}

void DbTableCursor::remove()
{
    requireOpen();
    if (place_ != Place::Row)
        raiseNoCurrentRecord();
    endEdit();
    connection_->beginRowWrite(this);
    try {
        // Prepared on each call, not kept.
        DbStatement erase = connection_->prepare(u"DELETE FROM "_s + tableSql_ + u" WHERE rowid = ?1"_s, kSource);
        erase.bind(1, qlonglong(rowid_));
        erase.run();
    } catch (...) {
        connection_->afterFailedRowWrite(this);
        throw;
    }
    connection_->endRowWrite(this);
    // stored_ and rowid_ still hold the deleted row, so a following step moves beyond it; value
    // and edit raise record deleted.
    place_ = Place::Deleted;
}

std::int16_t DbTableCursor::editMode() const
{
    requireOpen();
    return editMode_;
}

} // namespace platform
