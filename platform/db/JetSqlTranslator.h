#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// One statement of the SQL that callers write, turned into SQLite's SQL. '...' strings and
// the contents of [...] names pass unchanged; "..." strings become '...' strings, [...] names
// "..." names, & joins texts (a Null side counting as empty text), True and False become -1
// and 0, #m/d/yyyy# and #m-d-yyyy# dates (with an optional time) become
// 'yyyy-mm-dd hh:mm:ss', "SELECT TOP n" becomes a LIMIT, "DELETE * FROM" and
// "DELETE t.* FROM t INNER JOIN ..." become deletes SQLite runs. Text after the statement
// (other than one ";") is an error, so one call never runs two statements.
struct JetStatement {
    enum class Kind { Select, SelectInto, Insert, Update, Delete, Schema };

    Kind kind = Kind::Select;
    // Select, Update, Delete, Schema: the statement to run.
    QString sql;
    // Insert and SelectInto: the target table as written (without brackets), the file of
    // "IN file" (empty for this database) and the source: the VALUES or SELECT part of an
    // insert, the SELECT without its INTO part for a make-table query.
    QString target;
    QString externalFile;
    QString source;
    // Insert: the statement's own column list without its parentheses, empty when it has none.
    QString columns;
};

JetStatement translateJetSql(QStringView sql);

// A name as an SQLite identifier: in double quotes, inner double quotes doubled.
QString sqlIdentifier(QStringView name);
// A text as an SQLite text literal: in single quotes, inner single quotes doubled.
QString sqlTextLiteral(QStringView text);

} // namespace platform
