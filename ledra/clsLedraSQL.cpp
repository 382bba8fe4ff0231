/*
 * Builds Jet-style SQL text from bar-separated lists of field names, values, operators and
 * connectors, runs it on a Database, and returns counts, looked-up values or the rows as text.
 * FormatSQLClause turns those lists into a condition, reading each field from the table definition
 * so that FormatForSQL writes each value as a literal of that field's type. Every statement except
 * SQLCountUnique's runs inside modLedra::runWithLockRule, and a result is kept only when that call
 * reports it finished; otherwise the method returns an empty text, a null QVariant, zero or False.
 * Record sets are tested and closed through clsLedraRecordSet. AddUpdateWhere chains countRows,
 * UpdWhere and RecordAdd2 into an update that inserts the row when none matches.
 */
#include "ledra/clsLedraSQL.h"

#include "common/clsDateTime.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/SeparatedList.h"
#include "common/clsString.h"
#include "ledra/clsLedraDesign.h"
#include "ledra/clsLedraRecordSet.h"
#include "ledra/modLedra.h"
#include "platform/core/CurrentError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/JetLike.h"
#include "platform/db/JetSqlLexer.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/Limits.h"
#include "platform/core/RuntimeError.h"
#include "platform/db/TableDef.h"
#include "platform/core/VariantText.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::Recordset;
namespace DbOpen = platform::DbOpen;
namespace DbType = platform::DbType;

namespace {

// Source name handed to the list splitters, number checks and raised errors, so a failure here
// names this module.
const QString kSource = u"Ledra"_s;
// Default separator of every field, value, operator and table list, except the comma-separated
// field list of rowsAsText.
const QString kBar = u"|"_s;

// Every value that leaves this module as text passes through here, so a field read by index, by
// name or through Fields() is converted the same way.
QString valueText(const platform::Field& field) { return platform::variantText(field.Value()); }

// " [a]  ,  [b] FROM ": the returned columns of LookUpSQL2 and LookUpTop.
QString columnList(const QString& cReturnList)
{
    // Each name keeps a blank on both sides, and the text opens with a blank, so "SELECT " +
    // columns and "SELECT TOP 5" + columns both read well.
    QStringList columns;
    for (const QString& name : separatedItems(cReturnList, kBar, kSource))
        columns.append(u' ' + modLedra::bracketed(name) + u' ');
    return columns.join(u" , "_s) + u"FROM "_s;
}

// The values of a set's rows as text: fields by name, rows after cItemSep.
QString rowsAsText(Recordset& rs, const QString& cReturnFieldList, const QString& cItemSep, const QString& cFieldSep)
{
    // Split on commas, not on kBar, because the same list is also pasted as the SELECT column list
    // in SelectIntoPellmar.
    const QStringList names = separatedItems(cReturnFieldList, u","_s, kSource);
    QString text;
    while (!rs.Eof()) {
        // cItemSep goes in only once some text exists, so it separates rows. With fields "a,b",
        // rows (1,x) and (2,y), cItemSep ";" and cFieldSep "/", the result is "1/x;2/y".
        if (!text.isEmpty())
            text += cItemSep;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i > 0)
                text += cFieldSep;
            text += valueText(rs.Fields(names[i]));
        }
        // Walks from the current row to the end, so the caller must have the set on its first row;
        // it leaves the set at Eof.
        rs.MoveNext();
    }
    // Blanks at both ends go, so a result made only of blank values comes back empty.
    return modLedra::trimmedBlanks(text);
}

// The values of the current row, a separator after each text that is not empty (or before
// every field after the first, with lIncNull).
QString rowAsText(Recordset& rs, const QString& cSep, bool lIncNull)
{
    QString text;
    const platform::Fields fields = rs.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        // Without lIncNull only leading empty values are dropped: values ("", "b", "c") with "|"
        // give "b|c", and ("a", "", "c") give "a||c". With lIncNull, ("", "b", "c") gives "|b|c",
        // so positions are kept.
        if (!text.isEmpty() || (lIncNull && i > 0))
            text += cSep;
        text += valueText(fields.Item(i));
    }
    return text;
}

// A value list of ready literals with each empty text literal '' and empty date literal ##
// written as NULL; everything else stays as written.
QString emptyLiteralsAsNull(const QString& values)
{
    // Tokenized rather than split on commas, so a comma inside a quoted text or inside a function
    // call's parentheses does not end an item.
    const QList<platform::JetToken> tokens = platform::tokenizeJetSql(values);
    QString result;
    QString item;
    QList<platform::JetToken> significant;
    int depth = 0;
    const auto endItem = [&] {
        // An item counts as empty only when its one non-blank token is a text or date literal with
        // no content, so "'a', '' , f('')" becomes "'a', NULL , f('')".
        const bool empty = significant.size() == 1 && significant[0].value.isEmpty()
                           && (significant[0].kind == platform::JetToken::Kind::String
                               || significant[0].kind == platform::JetToken::Kind::Date);
        if (empty) {
            // The item holds only blanks besides that token, so the first match is the token
            // itself and the surrounding blanks stay.
            const qsizetype start = item.indexOf(significant[0].text);
            item.replace(start, significant[0].text.size(), u"NULL"_s);
        }
        result += item;
        item.clear();
        significant.clear();
    };
    for (const platform::JetToken& token : tokens) {
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")"))
            --depth;
        // Only a comma at depth zero ends an item; the comma is copied unchanged after the item is
        // written.
        if (depth == 0 && token.isSymbol(u",")) {
            endItem();
            result += token.text;
            continue;
        }
        if (token.kind != platform::JetToken::Kind::Space)
            significant.append(token);
        item += token.text;
    }
    // The last item has no comma after it, so it is closed here.
    endItem();
    return result;
}

} // namespace

std::int32_t clsLedraSQL::SQLSum(Database& dbDB, const QString& cTable, const QString& cWhereFieldList,
                                 const QString& cWhereValueList, const QString& cField, const QString& cSep) const
{
    // The hourglass stays on until the sum is read.
    clsMouse().HourGlassOn(kTrue);
    std::int32_t sum = 0;
    const bool done = modLedra::runWithLockRule(u"SQLSum"_s, [&] {
        // Conditions are joined by AND and use "=" because no operator or connector list is
        // passed; cSep splits both the field and value lists.
        const QString sql = u"SELECT SUM("_s + cField + u") AS SumOf FROM "_s + cTable
                            + FormatSQLClause(dbDB, cTable, cWhereFieldList, cWhereValueList, QString(), cSep, kTrue,
                                              u"AND"_s);
        Recordset rs = dbDB.OpenRecordset(sql, DbOpen::kDynaset);
        // SUM over no rows gives a null, whose text is empty; the number is read from the front of
        // the text and rounded to a 32-bit integer.
        sum = platform::roundedInt32(platform::leadingNumber(valueText(rs.Fields(u"SumOf"_s))), kSource);
        rs.Close();
    });
    if (!done)
        return 0;
    clsMouse().HourGlassOff();
    return sum;
}

// Returns nullopt when the query did not finish, so AddUpdateWhere can tell a failure from a count
// of zero; SQLCount folds both into 0.
std::optional<std::int32_t> clsLedraSQL::countRows(Database& dbDB, const QString& cTable,
                                                   const QString& cWhereFieldList, const QString& cWhereValueList,
                                                   const QString& cOpList, const QString& cAndOrList,
                                                   const QString& cSep) const
{
    std::int32_t count = 0;
    const bool done = modLedra::runWithLockRule(u"SQLCount"_s, [&] {
        const QString sql = u"SELECT COUNT(*) AS CountOf FROM "_s + cTable
                            + FormatSQLClause(dbDB, cTable, cWhereFieldList, cWhereValueList, cOpList, cSep, kTrue,
                                              cAndOrList);
        Recordset rs = dbDB.OpenRecordset(sql, DbOpen::kDynaset);
        // COUNT(*) always yields one row, so the field is read without testing for an empty set.
        count = rs.Fields(u"CountOf"_s).Value().toInt();
        rs.Close();
    });
    return done ? std::optional<std::int32_t>(count) : std::nullopt;
}

std::int32_t clsLedraSQL::SQLCount(Database& dbDB, const QString& cTable, const QString& cWhereFieldList,
                                   const QString& cWhereValueList, const QString& cOpList, const QString& cAndOrList,
                                   const QString& cSep) const
{
    return countRows(dbDB, cTable, cWhereFieldList, cWhereValueList, cOpList, cAndOrList, cSep).value_or(0);
}

QString clsLedraSQL::LookUpSQL(Database& dbDB, const QString& cSQL) const
{
    QString value;
    const bool done = modLedra::runWithLockRule(u"LookUpSQL"_s, [&] {
        Recordset rs = dbDB.OpenRecordset(cSQL, DbOpen::kSnapshot);
        value.clear();
        // The first column of the first row only; an empty set and a failure both give an empty
        // text.
        if (clsLedraRecordSet().IsRSEmpty(rs) == kFalse) {
            rs.MoveFirst();
            value = valueText(rs.Fields(0));
        }
        clsLedraRecordSet().RSClose(rs);
    });
    return done ? value : QString();
}

QVariant clsLedraSQL::SelectIntoPellmarSQL(Database& dbDB, const QString& cSQL, const QString& cReturnFieldList,
                                           const QString& cItemSep, const QString& cFieldSep) const
{
    QString text;
    const bool done = modLedra::runWithLockRule(u"SelectIntoPellmarSQL"_s, [&] {
        Recordset rs = dbDB.OpenRecordset(cSQL, DbOpen::kSnapshot);
        text.clear();
        if (clsLedraRecordSet().IsRSEmpty(rs) == kFalse)
            text = rowsAsText(rs, cReturnFieldList, cItemSep, cFieldSep);
        clsLedraRecordSet().RSClose(rs);
    });
    // An empty text means either a failed query or no rows; the QVariant carries text in both
    // cases.
    return done ? text : QString();
}

QVariant clsLedraSQL::SelectIntoPellmar(Database& dbDB, const QString& cTable, const QString& cWhereFieldList,
                                        const QString& cWhereValueList, const QString& cOpList, const QString& cOrderBy,
                                        const QString& cReturnFieldList, const QString& cAndOrList,
                                        const QString& cItemSep, const QString& cFieldSep) const
{
    QString text;
    const bool done = modLedra::runWithLockRule(u"SelectIntoPellmar"_s, [&] {
        // cReturnFieldList is used twice: pasted as the column list here, and split on commas by
        // rowsAsText, so its names must be comma-separated.
        QString sql = u"SELECT "_s + cReturnFieldList + u" FROM "_s + cTable
                      + FormatSQLClause(dbDB, cTable, cWhereFieldList, cWhereValueList, cOpList, kBar, kTrue,
                                        cAndOrList);
        if (!cOrderBy.isEmpty())
            sql += u" ORDER BY "_s + cOrderBy;
        Recordset rs = dbDB.OpenRecordset(sql, DbOpen::kDynaset);
        text.clear();
        if (clsLedraRecordSet().IsRSEmpty(rs) == kFalse)
            text = rowsAsText(rs, cReturnFieldList, cItemSep, cFieldSep);
        clsLedraRecordSet().RSClose(rs);
    });
    return done ? text : QString();
}

QString clsLedraSQL::LookUpBlockSQL(Database& dbDB, const QString& cSQL, const QString& cReturnFieldList,
                                    const QString& cSep) const
{
    QString text;
    const bool done = modLedra::runWithLockRule(u"LookUpBlockSQL"_s, [&] {
        Recordset rs = dbDB.OpenRecordset(cSQL, DbOpen::kDynaset);
        text.clear();
        if (clsLedraRecordSet().IsRSEmpty(rs) == kFalse) {
            // The list is wrapped in bars so that "|name|" matches whole names only: with "ab|c",
            // field "a" is skipped while "ab" and "c" are kept.
            const QString wanted = kBar + cReturnFieldList + kBar;
            const platform::Fields fields = rs.Fields();
            for (int i = 0; i < fields.Count(); ++i) {
                const platform::Field field = fields.Item(i);
                // "*" keeps every column, in the order the set returns them.
                if (cReturnFieldList != u"*"_s && !wanted.contains(kBar + modLedra::trimmedBlanks(field.Name()) + kBar))
                    continue;
                if (!text.isEmpty())
                    text += cSep;
                text += valueText(field);
            }
        }
        clsLedraRecordSet().RSClose(rs);
    });
    return done ? text : QString();
}

QVariant clsLedraSQL::LookUpLike(Database& dbDB, const QString& cTable, const QString& cField, const QString& cValue,
                                 const QString& cReturn, Flag lAnyWhere) const
{
    QString value;
    const bool done = modLedra::runWithLockRule(u"LookUpLike"_s, [&] {
        QString pattern;
        // With cValue "ab", lAnyWhere True gives "*ab*" (anywhere) and False gives "ab*" (starts
        // with); the text is escaped before the wildcards are added, so only the added ones match
        // freely. An empty cValue leaves the pattern empty.
        if (!cValue.isEmpty())
            pattern = (lAnyWhere == kTrue ? u"*"_s : QString()) + platform::JetLikePattern::escaped(cValue) + u'*';
        const QString sql = u"SELECT "_s + cReturn + u" FROM "_s + cTable + u" WHERE "_s + cField + u" LIKE "_s
                            + clsString().Quote(pattern);
        Recordset rs = dbDB.OpenRecordset(sql, DbOpen::kSnapshot);
        value.clear();
        if (clsLedraRecordSet().IsRSEmpty(rs) == kFalse)
            value = valueText(rs.Fields(cReturn));
        clsLedraRecordSet().RSClose(rs);
    });
    // A failure gives a null QVariant, while a query with no match gives an empty text.
    return done ? QVariant(value) : QVariant();
}

QVariant clsLedraSQL::LookUpSQL2(Database& dbDB, const QString& cTable, const QString& cFieldList,
                                 const QString& cValueList, const QString& cOpList, const QString& cReturnList,
                                 const QString& cSep, Flag lIncNull) const
{
    QVariant result;
    const bool done = modLedra::runWithLockRule(u"LookUpSQL2"_s, [&] {
        const QString sql = u"SELECT "_s + columnList(cReturnList) + cTable
                            + FormatSQLClause(dbDB, cTable, cFieldList, cValueList, cOpList, kBar, kTrue, u"AND"_s);
        Recordset rs = dbDB.OpenRecordset(sql, DbOpen::kSnapshot);
        result.clear();
        if (clsLedraRecordSet().IsRSEmpty(rs) == kFalse) {
            // The last row of the set is the one returned, not the first.
            rs.MoveLast();
            result = rowAsText(rs, cSep, lIncNull == kTrue);
        }
        clsLedraRecordSet().RSClose(rs);
    });
    return done ? result : QVariant();
}

QVariant clsLedraSQL::LookUpTop(Database& dbDB, const QString& cTable, const QString& cFieldList,
                                const QString& cValueList, const QString& cOpList, const QString& cOrderBy,
                                std::int16_t nTop, const QString& cReturnList, const QString& cSep) const
{
    QVariant result;
    const bool done = modLedra::runWithLockRule(u"LookUpTop"_s, [&] {
        // TOP n keeps the first n rows in cOrderBy's order, and MoveLast below takes the n-th, or
        // the last row when fewer match.
        QString sql = u"SELECT TOP "_s + QString::number(nTop) + columnList(cReturnList) + cTable
                      + FormatSQLClause(dbDB, cTable, cFieldList, cValueList, cOpList, kBar, kTrue, u"AND"_s);
        if (!cOrderBy.isEmpty())
            sql += u" ORDER BY "_s + cOrderBy;
        Recordset rs = dbDB.OpenRecordset(sql, DbOpen::kSnapshot);
        result.clear();
        if (clsLedraRecordSet().IsRSEmpty(rs) == kFalse) {
            rs.MoveLast();
            result = rowAsText(rs, cSep, false);
        }
        clsLedraRecordSet().RSClose(rs);
    });
    return done ? result : QVariant();
}

QVariant clsLedraSQL::RecordAdd(Database& dbDB, const QString& cTable, const QString& cSetFieldList,
                                const QString& cSetValueList) const
{
    const bool done = modLedra::runWithLockRule(u"RecordAdd"_s, [&] {
        // The values are pasted as written, so they must already be SQL literals; only empty text
        // and date literals are turned into NULL.
        dbDB.Execute(u"INSERT INTO "_s + cTable + u" ( "_s + cSetFieldList + u" ) "_s + u"VALUES"_s + u" ( "_s
                     + emptyLiteralsAsNull(cSetValueList) + u" ) "_s);
    });
    // Returns whether the insert finished, as a boolean inside the QVariant.
    return done;
}

QVariant clsLedraSQL::RecordAdd2(Database& dbDB, const QString& cTable, const QString& cSetFieldList,
                                 const QString& cSetValueList) const
{
    const bool done = modLedra::runWithLockRule(u"RecordAdd2"_s, [&] {
        // Each value is written by its field's type from the table definition, so a name missing
        // from the table fails inside the lock rule and the method returns False.
        const platform::Fields fields = dbDB.TableDefs().Item(cTable).Fields();
        const QStringList names = separatedItems(cSetFieldList, kBar, kSource);
        const QStringList given = separatedItemsAsTheyStand(cSetValueList, kBar, kSource);
        QStringList columns;
        QStringList values;
        for (qsizetype i = 0; i < names.size(); ++i) {
            columns.append(modLedra::bracketed(names[i]));
            // A value list shorter than the field list gives empty values, which FormatForSQL
            // writes as NULL: fields "a|b|c" with values "1|2" insert NULL into c.
            values.append(FormatForSQL(fields.Item(names[i]), given.value(i)));
        }
        dbDB.Execute(u"INSERT INTO "_s + cTable + u" ( "_s + columns.join(u", "_s) + u" ) "_s + u"VALUES"_s + u" ( "_s
                     + values.join(u", "_s) + u" ) "_s);
    });
    return done;
}

std::int32_t clsLedraSQL::SQLCountUnique(Database& db, const QString& cField, const QString& cTable) const
{
    // Runs outside the lock rule, so a failure to open goes to the caller.
    Recordset rs = db.OpenRecordset(u"SELECT DISTINCT "_s + cField + u" FROM "_s + cTable, DbOpen::kDynaset,
                                    DbOpen::kReadOnly);
    std::int32_t count = 0;
    if (clsLedraRecordSet().IsRSEmpty(rs) == kFalse) {
        // MoveLast first, as in RSCount, so that RecordCount covers every row and not only those
        // visited.
        rs.MoveLast();
        count = rs.RecordCount();
    }
    rs.Close();
    return count;
}

void clsLedraSQL::UpdWhere(Database& dbDB, const QString& cTbList, const QString& cWhereFieldList,
                           const QString& cWhereValueList, const QString& cSetFieldList, const QString& cSetValueList,
                           const QString& cOpList, const QString& cAndOrList) const
{
    clsMouse().HourGlassOn(kTrue);
    // The assignments join with "," where a condition would join with AND.
    const QString commas = QStringList(clsString().TextCount(cSetFieldList, kBar), u", "_s).join(kBar);
    // Each table's statement is built from its own table definition, so a field may have a
    // different type in each table.
    for (const QString& table : separatedItems(cTbList, kBar, kSource)) {
        const bool done = modLedra::runWithLockRule(u"UpdWhere"_s, [&] {
            // lAddWhere False leaves out " WHERE (": the result is a bare "[a] = 1 ,  [b] = 2".
            const QString assignments = FormatSQLClause(dbDB, table, cSetFieldList, cSetValueList, QString(), kBar,
                                                        kFalse, commas);
            dbDB.Execute(u"UPDATE "_s + table + u" SET "_s + assignments
                         + FormatSQLClause(dbDB, table, cWhereFieldList, cWhereValueList, cOpList, kBar, kTrue,
                                           cAndOrList));
        });
        // The first table that fails ends the loop; tables updated before it stay updated.
        if (!done)
            return;
    }
    clsMouse().HourGlassOff();
}

QString clsLedraSQL::CreateSelectSQL(Database& dbDB, const QString& cTable, const QString& cSelectFieldList,
                                     const QString& cWhereFieldList, const QString& cWhereValueList,
                                     const QString& cOpList, const QString& cAndOrList) const
{
    QString sql;
    const bool done = modLedra::runWithLockRule(u"CreateSelectSQL"_s, [&] {
        sql = u"SELECT "_s + separatedItems(cSelectFieldList, kBar, kSource).join(u", "_s) + u" FROM "_s + cTable
              + FormatSQLClause(dbDB, cTable, cWhereFieldList, cWhereValueList, cOpList, kBar, kTrue, cAndOrList);
    });
    return done ? sql : QString();
}

void clsLedraSQL::CascadeUpdate(Database& db, QString& cKeyFieldList, const QString& cOldValueList,
                                const QString& cNewValueList) const
{
    clsMouse().HourGlassOn(kTrue);
    // GetTableList gives the tables holding the key fields, as a bar-separated list that UpdWhere
    // splits again.
    const QString tables = clsLedraDesign().GetTableList(db, cKeyFieldList, kBar, kFalse).toString();
    // The key fields serve as both condition and assignment: rows with the old values get the new
    // ones in each listed table.
    UpdWhere(db, tables, cKeyFieldList, cOldValueList, cKeyFieldList, cNewValueList, QString(), QString());
    clsMouse().HourGlassOff();
}

void clsLedraSQL::AddUpdateWhere(Database& dbDB, const QString& cTable, const QString& cWhereFieldList,
                                 const QString& cWhereValueList, const QString& cSetFieldList,
                                 const QString& cSetValueList) const
{
    try {
        const clsString text;
        const QStringList whereFields = cWhereFieldList.isEmpty() ? QStringList() : separatedItems(cWhereFieldList, kBar, kSource);
        // A value that is empty is written NULL, which "=" never finds: such a term asks IS NULL.
        QStringList operators;
        for (qsizetype i = 0; i < whereFields.size(); ++i) {
            // TextItem counts from 1, hence i + 1. A blank value is written NULL, so the term
            // becomes "[f] IS NULL".
            const bool blank = text.TextItem(cWhereValueList, kBar, static_cast<std::int16_t>(i + 1)).isEmpty();
            operators.append(blank ? u"IS"_s : u"="_s);
        }
        const QString opList = operators.join(kBar);
        // Counted with the same operators that the update uses, so the count and the update see
        // the same rows.
        const std::optional<std::int32_t> count =
            countRows(dbDB, cTable, cWhereFieldList, cWhereValueList, opList, QString(), kBar);
        // A count that did not finish stops here without writing anything.
        if (!count)
            return;
        if (*count > 0) {
            UpdWhere(dbDB, cTable, cWhereFieldList, cWhereValueList, cSetFieldList, cSetValueList, opList, QString());
            return;
        }
        // The new row carries the condition's values, so that the same condition finds it.
        // Values as they stand: RecordAdd2 trims those of fields that do not compare exactly.
        QStringList fields = cSetFieldList.isEmpty() ? QStringList() : separatedItems(cSetFieldList, kBar, kSource);
        // Values are taken by position, so a missing value becomes empty and is inserted as NULL.
        const QStringList setValues = separatedItemsAsTheyStand(cSetValueList, kBar, kSource);
        const QStringList whereValues = separatedItemsAsTheyStand(cWhereValueList, kBar, kSource);
        QStringList values;
        for (qsizetype i = 0; i < fields.size(); ++i)
            values.append(setValues.value(i));
        for (qsizetype i = 0; i < whereFields.size(); ++i) {
            // A condition field that is already set, compared without case, keeps its set value:
            // set "b|c" = "2|3" with condition "a|b" = "1|9" inserts b=2, c=3, a=1.
            const bool set = std::any_of(fields.cbegin(), fields.cend(), [&](const QString& field) {
                return field.compare(whereFields[i], Qt::CaseInsensitive) == 0;
            });
            if (!set) {
                fields.append(whereFields[i]);
                values.append(whereValues.value(i));
            }
        }
        RecordAdd2(dbDB, cTable, fields.join(kBar), values.join(kBar));
    } catch (...) {
        // Any exception is recorded as the current error with this module's name before the system
        // error message is shown, and nothing is returned.
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"AddUpdateWhere"_s);
    }
}

clsLedraSQL::Flag clsLedraSQL::DelSubWhere(Database& dbDB, const QString& cMasterKey, const QString& cMasterKeyValue,
                                           const QString& cPTableName, const QString& cPKey,
                                           const QString& cSubTableName, const QString& cSubKey) const
{
    const bool done = modLedra::runWithLockRule(u"DeleteSubWhere"_s, [&] {
        // The key value is formatted by the parent table's master key field, so it gets that
        // field's literal form.
        const QString value =
            FormatForSQL(dbDB.TableDefs().Item(cPTableName).Fields().Item(cMasterKey), cMasterKeyValue);
        const QString& s = cSubTableName;
        const QString& p = cPTableName;
        // Deletes the sub-table rows whose sub key matches the parent key of a parent row whose
        // master key has the given value.
        dbDB.Execute(u"DELETE "_s + s + u".* ,"_s + p + u'.' + cMasterKey + u" FROM "_s + s + u" INNER JOIN "_s + p
                     + u" ON "_s + p + u'.' + cPKey + u" = "_s + s + u'.' + cSubKey + u" WHERE "_s + p + u'.'
                     + cMasterKey + u" = "_s + value);
    });
    // False only when the lock rule reports the delete did not finish; a delete that removes no
    // rows still gives True.
    return platform::toFlag(done);
}

clsLedraSQL::Flag clsLedraSQL::DelWhere(Database& dbDB, const QString& cTbList, const QString& cFieldNameList,
                                        const QString& cFieldValueList, const QString& cOpList,
                                        const QString& cAndOrList) const
{
    const QStringList tables = separatedItems(cTbList, kBar, kSource);
    QString clause;
    if (!modLedra::runWithLockRule(u"DelWhere"_s, [&] {
            // The condition is built once from the first table's definition and reused for every
            // table, so the condition fields must exist, with the same literal form, in each of
            // them.
            clause = FormatSQLClause(dbDB, tables.first(), cFieldNameList, cFieldValueList, cOpList, kBar, kTrue,
                                     cAndOrList);
        }))
        return kFalse;
    for (const QString& table : tables) {
        // Each table is deleted in its own lock-rule call; a failure stops the loop and returns
        // False, while tables already emptied stay so.
        if (!modLedra::runWithLockRule(u"DelWhere"_s, [&] { dbDB.Execute(u"DELETE FROM "_s + table + clause); }))
            return kFalse;
    }
    return kTrue;
}

QString clsLedraSQL::FormatSQLClause(Database& dbDB, const QString& cTable, const QString& cFieldList,
                                     const QString& cValueList, const QString& cOpList, const QString& cSep,
                                     Flag lAddWhere, const QString& cAndOrList) const
{
    // An empty field list gives no clause at all, so the caller's statement then acts on every row
    // of the table.
    if (cFieldList.isEmpty())
        return {};
    const clsString text;
    const platform::Fields fields = dbDB.TableDefs().Item(cTable).Fields();
    // TextCount counts separators, so the number of fields is one more: "a|b|c" gives 3. It is
    // checked to fit the 16-bit index.
    const std::int16_t count = platform::checkedInt16(text.TextCount(cFieldList, cSep) + 1, kSource);
    // Values as they stand: FormatForSQL trims those of fields that do not compare exactly.
    const QStringList values = separatedItemsAsTheyStand(cValueList, cSep, kSource);
    QString clause;
    for (std::int16_t i = 1; i <= count; ++i) {
        const QString name = text.TextItem(cFieldList, cSep, i);
        // A field name missing from the table fails here, and a missing value becomes empty and is
        // written NULL.
        const QString value = FormatForSQL(fields.Item(name), values.value(i - 1));
        QString op = text.TextItem(cOpList, cSep, i);
        if (op.isEmpty())
            op = u"="_s;
        if (!clause.isEmpty()) {
            // Field i takes connector i-1, the one written between it and the field before it.
            QString connector = text.TextItem(cAndOrList, cSep, static_cast<std::int16_t>(i - 1)).toUpper();
            // AND closes and reopens the parenthesis while any other connector is written bare, so
            // terms joined by OR stay grouped: fields "a|b|c", connectors "OR|AND" give " WHERE
            // ([a] = 1 OR [b] = 2 ) AND ( [c] = 3)".
            if (connector.isEmpty() || connector == u"AND"_s)
                connector = u") AND ("_s;
            clause += u' ' + connector + u' ';
        }
        clause += modLedra::bracketed(name) + u' ' + op + u' ' + value;
    }
    // Any nonzero flag adds the WHERE and the outer parentheses that pair with those of ") AND (".
    if (lAddWhere != 0)
        return u" WHERE ("_s + clause + u')';
    return clause;
}

QString clsLedraSQL::FormatForSQL(const platform::Field& fField, const QString& cFieldValue) const
{
    // A path compares exactly, so blanks at its ends are part of it; other values lose them.
    const bool exact = (fField.Attributes() & platform::DbAttribute::kExactCompareField) != 0;
    const QString value = exact ? cFieldValue : modLedra::trimmedBlanks(cFieldValue);
    // Empty text is NULL for every type, which is why a comparison with an empty value needs IS
    // rather than "=".
    if (value.isEmpty())
        return u"NULL"_s;
    switch (fField.Type()) {
    case DbType::kDate:
        // An invalid date becomes NULL instead of raising an error; a valid one is written as the
        // literal clsString::Hash makes.
        if (clsDateTime().IsValidDate(value, kFalse, kFalse) == kTrue)
            return clsString().Hash(value);
        return u"NULL"_s;
    case DbType::kText:
    case DbType::kMemo:
    case DbType::kGuid: return clsString().Quote(value);
    case DbType::kBoolean: {
        // front() is safe because empty text has already returned. "yes", "True" and "1" give
        // TRUE; "0" gives FALSE.
        const bool yes = value.front() == u'Y' || value.front() == u'y' || value.compare(u"true"_s, Qt::CaseInsensitive) == 0
                         || platform::roundedInt32(platform::leadingNumber(value), kSource) != 0;
        return yes ? u"TRUE"_s : u"FALSE"_s;
    }
    case DbType::kInteger:
    case DbType::kLong:
    case DbType::kCurrency:
    case DbType::kSingle:
    // The number read from the front of the text is written bare, unquoted, as its variant text.
    case DbType::kDouble: return platform::variantText(platform::leadingNumber(value));
    case DbType::kByte: {
        // Nothing but the number goes into the statement, and text that is no number is no value.
        const std::optional<double> number = platform::wholeNumber(value);
        if (!number)
            platform::raiseError(platform::kErrTypeMismatch, kSource,
                                 u"Type mismatch: the Byte field '"_s + fField.Name() + u"' takes a number, not '"_s
                                     + value + u"'."_s);
        return platform::variantText(*number);
    }
    default:
        // Binary data has no literal in SQL text; a value left unquoted would be read as SQL.
        platform::raiseError(platform::kErrTypeMismatch, kSource,
                             u"Type mismatch: no value for the field '"_s + fField.Name()
                                 + u"' can be written in SQL text."_s);
    }
}
