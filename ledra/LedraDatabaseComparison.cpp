/*
 * Compares the structure of two databases in two passes, both made by one Comparison. For each
 * table that both databases have, the comparison reads the fields and indexes as names with
 * property texts. It appends a report line for each difference it finds. Pass 1 compares
 * properties; pass 2 swaps the databases and looks only for missing items. Each pass header counts
 * as an entry, so close knows that a report of exactly two entries found nothing. Both passes
 * share one progress member.
 */
#include "ledra/LedraDatabaseComparison.h"

#include "dialogs/progress/clsProgress.h"
#include "ledra/clsLedraAdmin.h"
#include "ledra/modLedra.h"
#include "platform/db/DBEngine.h"
#include "platform/ui/clsTextViewer.h"

#include <QList>
#include <QStringList>

using namespace Qt::StringLiterals;
using platform::kFalse;

namespace {

// Separates report entries; kApart separates the first database's value from the second's.
const QString kCrLf = u"\r\n"_s;
const QString kApart = u"  :  "_s;

// A field or an index by name, with the properties compared in pass 1, as text.
struct Item {
    // The values follow the order of kFieldProperties or kIndexProperties, because compare pairs
    // them by position.
    QString name;
    QStringList values;
};

struct TableItems {
    QList<Item> fields;
    QList<Item> indexes;
};

// The order must match the order in which itemsOf appends the values.
const QStringList kFieldProperties{u"Type"_s, u"Size"_s, u"Attributes"_s};
const QStringList kIndexProperties{u"Fields"_s, u"Primary"_s, u"Unique"_s};

QString flagText(bool value) { return value ? u"True"_s : u"False"_s; }

TableItems itemsOf(platform::Database& db, const QString& table)
{
    const platform::TableDef tableDef = db.TableDefs().Item(table);
    TableItems items;
    const platform::Fields fields = tableDef.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const platform::Field field = fields.Item(i);
        // Numbers are kept as decimal text, so both databases are compared as text.
        items.fields.append({field.Name(),
                             {QString::number(field.Type()), QString::number(field.Size()),
                              QString::number(field.Attributes())}});
    }
    const platform::Indexes indexes = tableDef.Indexes();
    for (int i = 0; i < indexes.Count(); ++i) {
        const platform::Index index = indexes.Item(i);
        // Index flags are turned into "True"/"False" text so that they compare the same way as
        // field numbers.
        items.indexes.append({index.Name(), {index.Fields(), flagText(index.Primary()), flagText(index.Unique())}});
    }
    return items;
}

// The first item of the name, letter case counting; nullptr when there is none.
const Item* named(const QList<Item>& items, const QString& name)
{
    // Only the first item with a name is found, so a repeated name in b is never matched.
    for (const Item& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

class Comparison {
public:
    // False when the user cancelled.
    bool pass(int number, platform::Database& a, platform::Database& b);

    void close(bool cancelled)
    {
        // Each pass adds exactly one header, so 2 entries after two full passes means no
        // difference was added.
        if (cancelled)
            add(u"Database comparison incomplete!"_s);
        else if (entries_ == 2)
            add(u"Databases are the same!"_s);
    }
    const QString& report() const { return report_; }

private:
    void add(const QString& entry)
    {
        ++entries_;
        // The separator goes only between entries, so the report does not start with a line break.
        if (!report_.isEmpty())
            report_ += kCrLf;
        report_ += entry;
    }
    void compare(int pass, const QString& table, const QList<Item>& a, const QList<Item>& b, const QString& kind,
                 const QString& missing, const QStringList& properties);

    QString report_;
    int entries_ = 0;
    clsProgress progress_;
};

bool Comparison::pass(int number, platform::Database& a, platform::Database& b)
{
    // Pass 2's header starts with an extra CR LF, leaving a blank line between the passes; 100
    // dashes underline it.
    add((number == 2 ? kCrLf : QString()) + a.Name() + u" vs "_s + b.Name() + kCrLf + QString(100, u'-'));
    const QStringList tablesA = modLedra::userTables(a);
    const QStringList tablesB = modLedra::userTables(b);
    for (const QString& table : tablesA) {
        // The count is the table count of this pass's first database, so each pass fills the
        // dialog on its own.
        if (modLedra::stepCancelled(progress_, static_cast<std::int32_t>(tablesA.size())))
            return false;
        progress_.SetProgressMsg(u" Please wait, Pass "_s + QString::number(number) + u" of 2 : Comparing: "_s + table);
        // A missing table is reported once, and its fields and indexes are not compared.
        if (!tablesB.contains(table)) {
            add(u"Table: "_s + table + u" does not exist in target database"_s);
            continue;
        }
        // Reached only for tables both databases have, so itemsOf finds the table in each.
        const TableItems itemsA = itemsOf(a, table);
        const TableItems itemsB = itemsOf(b, table);
        compare(number, table, itemsA.fields, itemsB.fields, u"Field: "_s, u" does not exist in target"_s,
                kFieldProperties);
        compare(number, table, itemsA.indexes, itemsB.indexes, u"Index: "_s, u" does not exist in target table"_s,
                kIndexProperties);
    }
    return true;
}

void Comparison::compare(int pass, const QString& table, const QList<Item>& a, const QList<Item>& b,
                         const QString& kind, const QString& missing, const QStringList& properties)
{
    for (const Item& item : a) {
        const QString name = table + u'.' + item.name;
        const Item* other = named(b, item.name);
        if (other == nullptr) {
            add(kind + name + missing);
            continue;
        }
        // Pass 2 reports only items missing from the first database; each differing property was
        // already reported in pass 1.
        if (pass != 1)
            continue;
        for (qsizetype p = 0; p < properties.size(); ++p) {
            // For example, a field Customers.Name of size 50 against 100 adds "Customers.Name Size
            // 50  :  Size 100".
            if (item.values[p] != other->values[p])
                add(name + u' ' + properties[p] + u' ' + item.values[p] + kApart + properties[p] + u' '
                    + other->values[p]);
        }
    }
}

} // namespace

void compareDatabases(const QString& cDatabase1, const QString& cDatabase2)
{
    const platform::DBEngine engine;
    platform::Database first = engine.OpenDatabase(cDatabase1, true, false, QString());
    platform::Database second = engine.OpenDatabase(cDatabase2, true, false, QString());
    Comparison comparison;
    // The && skips pass 2 when pass 1 was cancelled.
    const bool complete = comparison.pass(1, first, second) && comparison.pass(2, second, first);
    const clsLedraAdmin admin;
    admin.DBClose(first, kFalse, kFalse);
    admin.DBClose(second, kFalse, kFalse);
    // close runs after both databases are closed; the report is shown whether or not the run was
    // cancelled.
    comparison.close(!complete);
    modLedra::textViewer().ShowText(0, comparison.report(), u"The following differences were found..."_s,
                                    u"Comparison Results"_s, 400, 250);
}
