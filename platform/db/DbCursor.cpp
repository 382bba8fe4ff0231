/*
 * Gives every record set its default behaviour. A closed set first raises the closed-object error.
 * An open set then raises the read-only error for every change, and "not supported" for the
 * table-only members (index, seek, noMatch). Because of this order, a caller of a closed set sees
 * only the closed-object error.
 */
#include "platform/db/DbCursor.h"

#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"Recordset"_s;

[[noreturn]] void notSupported()
{
    raiseDbError(DbError::kNotSupported, u"Operation is not supported for this type of object."_s, kSource);
}

} // namespace

void DbCursor::requireOpen() const
{
    if (isClosed())
        raiseDbError(DbError::kObjectClosed, u"Object invalid or no longer set."_s, kSource);
}

void DbCursor::raiseNoCurrentRecord() { raiseDbError(DbError::kNoCurrentRecord, u"No current record."_s, kSource); }

void DbCursor::refuseChange() const
{
    requireOpen();
    raiseDbError(DbError::kReadOnly, u"Cannot update. Database or object is read-only."_s, kSource);
}

void DbCursor::setValue(int, const QVariant&) { refuseChange(); }

QString DbCursor::index() const
{
    requireOpen();
    notSupported();
}

void DbCursor::setIndex(const QString&)
{
    requireOpen();
    notSupported();
}

void DbCursor::seek(const QString&, const QVariantList&)
{
    requireOpen();
    notSupported();
}

bool DbCursor::noMatch() const
{
    requireOpen();
    notSupported();
}

void DbCursor::addNew() { refuseChange(); }

void DbCursor::edit() { refuseChange(); }

void DbCursor::update() { refuseChange(); }

void DbCursor::cancelUpdate() { refuseChange(); }

void DbCursor::remove() { refuseChange(); }

std::int16_t DbCursor::editMode() const
{
    requireOpen();
    // A set that refuses every change is never in the middle of an edit.
    return DbEditMode::kNone;
}

} // namespace platform
