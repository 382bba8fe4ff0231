#pragma once

#include "platform/db/DbCursor.h"
#include "platform/db/DbStatement.h"

#include <functional>
#include <map>
#include <memory>

namespace platform {

class DbConnection;
class DbRowWriter;

// A table itself as a record set. The current row is held by its key (the current index's
// fields, then the row number): a walk reads on through an open statement while nothing is
// written, and after a write finds the row after (or before) the key with one indexed lookup,
// so rows added, changed or deleted meanwhile are taken into account. Seek finds rows through
// the current index; AddNew, Edit and Update write one row each.
class DbTableCursor final : public DbCursor {
public:
    DbTableCursor(std::shared_ptr<DbConnection> connection, const QString& table);
    ~DbTableCursor() override;

    std::int16_t type() const override;
    const QList<DbFieldDef>& columns() const override { return schema_.fields; }
    bool isClosed() const override;
    void close() override;

    bool bof() const override;
    bool eof() const override;
    std::int64_t recordCount() override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    QVariant value(int column) override;

    void setValue(int column, const QVariant& value) override;
    QString index() const override;
    void setIndex(const QString& name) override;
    void seek(const QString& comparison, const QVariantList& keyValues) override;
    bool noMatch() const override;
    void addNew() override;
    void edit() override;
    void update() override;
    void cancelUpdate() override;
    void remove() override;
    std::int16_t editMode() const override;

    void park() override;
    void releaseStatement() override;

private:
    enum class Place { Row, Bof, Eof, Empty, None, Deleted };

    // The order of the current index (reversed when walking backwards), the row number last.
    QString orderBy(bool forward) const;
    // Rows beyond the key in walking order: "forward" after it, otherwise before it.
    QString beyond(const QStringList& columns, const QList<bool>& descending, const QVariantList& key, bool forward,
                   bool inclusive, QVariantList& binds) const;
    QString selectSql(const QString& condition, bool forward) const;
    // Loads the row a one-row query finds; false when it finds none.
    bool fetch(DbStatement& query, const QVariantList& binds);
    // The statement kept for this SQL, prepared when first asked for: a record set that seeks
    // and writes row after row reuses its statements rather than preparing one each time.
    DbStatement& kept(std::map<QString, DbStatement>& statements, const QString& key,
                      const std::function<QString()>& sql);
    // Loads the first row and keeps the statement open for the rows after it.
    bool openWalk(const QString& condition, const QVariantList& binds, bool forward);
    void loadRow(const DbStatement& statement);
    void goToEnd(bool first);
    void step(bool forward);
    QStringList keyColumns() const;
    QVariantList keyValues() const;
    void endEdit();
    // Write the fields that written_ lists, with the statement kept for shape_.
    DbStatement& insertStatement();
    void insertRow();
    // The same row handed to the connection's row writer, its values taken.
    void appendRow(DbRowWriter& writer);
    void changeRow();

    std::shared_ptr<DbConnection> connection_;
    DbTableSchema schema_;
    QString tableSql_;
    QStringList quotedNames_;
    QString selectSql_;
    QString indexName_;
    QList<int> keyFields_;
    QList<bool> keyDescending_;
    Place place_ = Place::Empty;
    std::int64_t rowid_ = 0;
    QList<QVariant> stored_;
    bool noMatch_ = false;
    bool closed_ = false;
    std::int16_t editMode_ = 0;
    QList<QVariant> editValues_;
    QList<bool> changed_;
    // Of the row being written: which fields it sets, "0" or "1" a field, and their numbers.
    // Kept from row to row, so that a write takes no memory of its own.
    QString shape_;
    QList<int> written_;
    DbStatement walk_;
    bool walkForward_ = true;
    std::map<QString, DbStatement> seeks_; // by comparison and which key values are Null
    std::map<QString, DbStatement> inserts_; // by the fields set, "0" or "1" a field
    std::map<QString, DbStatement> changes_; // by the fields changed, likewise
};

} // namespace platform
