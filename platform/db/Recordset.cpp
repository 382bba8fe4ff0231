/*
 * Wraps a DbCursor as a Recordset. The constructor builds one fixed Field per cursor column, each
 * pointing back to the cursor and its column index, all in a Fields collection marked read-only.
 * Moves, edits, seeks and reads forward to the cursor. The shared RecordsetData lets copies of one
 * Recordset act on the same cursor and the same Fields. cursor() is where a Nothing reference
 * raises "object not set".
 */
#include "platform/db/Recordset.h"

#include "platform/db/DbCursor.h"
#include "platform/db/DbError.h"
#include "platform/db/DbObjectData.h"
#include "platform/core/Limits.h"
#include "platform/core/RuntimeError.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {
const QString kSource = u"Recordset"_s;
}

Recordset::Recordset(std::shared_ptr<DbCursor> cursor) : d_(std::make_shared<RecordsetData>())
{
    d_->fields = std::make_shared<FieldsData>();
    d_->fields->readOnly = true;
    const QList<DbFieldDef>& columns = cursor->columns();
    for (int i = 0; i < columns.size(); ++i) {
        auto field = std::make_shared<FieldData>();
        field->def = columns[i];
        field->fixed = true;
        field->cursor = cursor;
        field->column = i;
        d_->fields->items.append(Field(field));
    }
    // Names are rebuilt once all fields are in, so lookups by name find every column.
    d_->fields->rebuildNames();
    // The cursor is moved in only after the loop, because the loop copies it into each field.
    d_->cursor = std::move(cursor);
}

DbCursor& Recordset::cursor() const
{
    if (!d_)
        raiseError(kErrObjectNotSet, kSource);
    return *d_->cursor;
}

std::int16_t Recordset::Type() const
{
    const DbCursor& set = cursor();
    return set.type();
}

bool Recordset::Eof() const { return cursor().eof(); }

bool Recordset::Bof() const { return cursor().bof(); }

// The cursor's count is narrowed to 32 bits through checkedInt32.
std::int32_t Recordset::RecordCount() const { return checkedInt32(cursor().recordCount(), kSource); }

platform::Fields Recordset::Fields() const
{
    // Called only for its check: a Nothing reference raises before d_ is read.
    cursor();
    return platform::Fields(d_->fields);
}

Field Recordset::Fields(const QString& name) const { return Fields().Item(name); }

Field Recordset::Fields(int position) const { return Fields().Item(position); }

void Recordset::MoveFirst() { cursor().moveFirst(); }

void Recordset::MoveLast() { cursor().moveLast(); }

void Recordset::MoveNext() { cursor().moveNext(); }

void Recordset::MovePrevious() { cursor().movePrevious(); }

QString Recordset::Index() const { return cursor().index(); }

void Recordset::setIndex(const QString& name) { cursor().setIndex(name); }

void Recordset::Seek(const QString& comparison, const QVariantList& keyValues) { cursor().seek(comparison, keyValues); }

bool Recordset::NoMatch() const { return cursor().noMatch(); }

void Recordset::AddNew() { cursor().addNew(); }

void Recordset::Edit() { cursor().edit(); }

void Recordset::Update() { cursor().update(); }

void Recordset::CancelUpdate() { cursor().cancelUpdate(); }

void Recordset::Delete() { cursor().remove(); }

std::int16_t Recordset::EditMode() const { return cursor().editMode(); }

void Recordset::Close()
{
    DbCursor& set = cursor();
    // A second Close raises "Object invalid" instead of closing the cursor again.
    if (set.isClosed())
        raiseDbError(DbError::kObjectClosed, u"Object invalid or no longer set."_s, kSource);
    set.close();
}

} // namespace platform
