#include "platform/db/DbStatement.h"

#include "platform/db/DbError.h"
#include "platform/db/DbValue.h"

#include <sqlite3.h>

#include <utility>

namespace platform {

namespace {

// The UTF-8 of a text, in the room the bytes hold already where it fits: the texts of rows
// written one after another, mostly plain ASCII, then take no memory of their own.
// Every character is copied before any is judged, a loop with no way out the compiler can
// widen; a text beyond ASCII, the rarer, is then made again.
void utf8Into(QStringView text, QByteArray& bytes)
{
    bytes.resize(text.size());
    char* out = bytes.data();
    const char16_t* in = text.utf16();
    char16_t seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        seen |= in[i];
        out[i] = char(in[i]);
    }
    if (seen >= 0x80)
        bytes = text.toUtf8();
}

} // namespace

DbStatement::DbStatement(sqlite3_stmt* statement, Return giveBack, QString source)
    : statement_(statement), giveBack_(std::move(giveBack)), source_(std::move(source))
{
}

DbStatement::DbStatement(DbStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), texts_(std::move(other.texts_)),
      giveBack_(std::move(other.giveBack_)),
      source_(std::move(other.source_))
{
}

DbStatement& DbStatement::operator=(DbStatement&& other) noexcept
{
    if (this != &other) {
        release();
        statement_ = std::exchange(other.statement_, nullptr);
        texts_ = std::move(other.texts_);
        giveBack_ = std::move(other.giveBack_);
        source_ = std::move(other.source_);
    }
    return *this;
}

DbStatement::~DbStatement() { release(); }

void DbStatement::release()
{
    if (!statement_)
        return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    texts_.clear();
    if (giveBack_)
        giveBack_(statement_);
    else
        sqlite3_finalize(statement_);
    statement_ = nullptr;
}

void DbStatement::bind(int index, const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QString || index < 1) {
        bindStoredValue(statement_, index, stored);
        return;
    }
    // SQLite reads a text where it lies, without a copy of its own, until the parameter is
    // bound again or the statement goes: rows written one after another bind every text.
    if (texts_.size() < std::size_t(index))
        texts_.resize(std::size_t(index));
    QByteArray& text = texts_[std::size_t(index) - 1];
    utf8Into(*static_cast<const QString*>(stored.constData()), text);
    sqlite3_bind_text(statement_, index, text.constData(), int(text.size()), SQLITE_STATIC);
}

bool DbStatement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement is reset when it is used again or handed back.
    sqlite3* db = sqlite3_db_handle(statement_);
    raiseSqliteError(db, sqlite3_extended_errcode(db), source_);
}

void DbStatement::run()
{
    while (step()) {
    }
}

void DbStatement::reset() { sqlite3_reset(statement_); }

int DbStatement::columnCount() const { return sqlite3_column_count(statement_); }

QString DbStatement::columnName(int column) const { return QString::fromUtf8(sqlite3_column_name(statement_, column)); }

QVariant DbStatement::stored(int column) const { return readStoredValue(statement_, column); }

} // namespace platform
