/*
 * Index is a handle over shared IndexData, the same way Field is: copies share one definition, and
 * the setters go through changeable, which refuses once Indexes::Append has marked the data fixed.
 * The key text converts to and from the stored column list with parseIndexKeyText and
 * indexKeyText.
 */
#include "platform/db/Index.h"

#include "platform/db/DbError.h"
#include "platform/db/DbObjectData.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

IndexData& changeable(const std::shared_ptr<IndexData>& data)
{
    if (data->fixed)
        raiseDbError(DbError::kInvalidOperation, u"Invalid operation: the index belongs to a table."_s, u"Index"_s);
    return *data;
}

} // namespace

Index::Index() : d_(std::make_shared<IndexData>()) {}

Index::Index(const QString& name) : Index() { d_->def.name = name; }

Index::Index(std::shared_ptr<IndexData> data) : d_(std::move(data)) {}

QString Index::Name() const { return d_->def.name; }

void Index::setName(const QString& name) { changeable(d_).def.name = name; }

// The text is rebuilt from def.columns on every read, so it comes back in the form indexKeyText
// writes, not as it was passed to setFields.
QString Index::Fields() const { return indexKeyText(d_->def.columns); }

void Index::setFields(const QString& keyText) { changeable(d_).def.columns = parseIndexKeyText(keyText); }

bool Index::Primary() const { return d_->def.primary; }

void Index::setPrimary(bool primary) { changeable(d_).def.primary = primary; }

bool Index::Unique() const { return d_->def.unique; }

void Index::setUnique(bool unique) { changeable(d_).def.unique = unique; }

} // namespace platform
