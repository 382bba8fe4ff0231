/*
 * Field is a handle over shared FieldData, so every copy of a Field reads and writes one data
 * object and a change made through one copy shows through all of them. Each setter goes through
 * changeable, which refuses once the data is marked fixed. Value and setValue pass straight to the
 * cursor and column held in the data, so only data that carries a cursor has a value.
 */
#include "platform/db/Field.h"

#include "platform/db/DbCursor.h"
#include "platform/db/DbError.h"
#include "platform/db/DbObjectData.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"Field"_s;

// Hands out the data for writing. It raises the invalid-operation error once fixed is set, and
// Fields::Append sets fixed when it adds the field to a database table.
FieldData& changeable(const std::shared_ptr<FieldData>& data)
{
    if (data->fixed)
        raiseDbError(DbError::kInvalidOperation, u"Invalid operation: the field belongs to a table or record set."_s,
                     kSource);
    return *data;
}

} // namespace

Field::Field() : d_(std::make_shared<FieldData>()) {}

// Delegating to the default constructor first makes d_ exist before def is assigned through it.
Field::Field(const QString& name, std::int16_t type, std::int32_t size) : Field()
{
    d_->def = DbFieldDef{name, type, size, 0};
}

// Wraps existing data as it is, so the new Field is the same field as every other holder of that
// pointer.
Field::Field(std::shared_ptr<FieldData> data) : d_(std::move(data)) {}

QString Field::Name() const { return d_->def.name; }

void Field::setName(const QString& name) { changeable(d_).def.name = name; }

std::int16_t Field::Type() const { return d_->def.type; }

void Field::setType(std::int16_t type) { changeable(d_).def.type = type; }

std::int32_t Field::Size() const { return d_->def.size; }

void Field::setSize(std::int32_t size) { changeable(d_).def.size = size; }

std::int32_t Field::Attributes() const { return d_->def.attributes; }

void Field::setAttributes(std::int32_t attributes) { changeable(d_).def.attributes = attributes; }

QVariant Field::Value() const
{
    // A detached or table-definition field has no cursor, and reading its value raises here rather
    // than giving Null.
    if (!d_->cursor)
        raiseDbError(DbError::kInvalidOperation, u"Invalid operation: only a record set's field has a value."_s,
                     kSource);
    return d_->cursor->value(d_->column);
}

void Field::setValue(const QVariant& value)
{
    if (!d_->cursor)
        raiseDbError(DbError::kInvalidOperation, u"Invalid operation: only a record set's field has a value."_s,
                     kSource);
    d_->cursor->setValue(d_->column, value);
}

} // namespace platform
