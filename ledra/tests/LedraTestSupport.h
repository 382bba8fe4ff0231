/*
 * Shared setup for the library's tests. Each test gets a fresh temporary folder holding a new
 * catalogue database with two tables, and a scripted presenter that records message boxes instead
 * of showing them. gtest printers for QString and QVariant make failure messages readable. Helpers
 * add tracks through a table recordset, read the first column of a query, and tell whether the
 * database is still open; TearDown needs that check because many tests close the database
 * themselves.
 */
#pragma once

#include "common/clsApp.h"
#include "common/modError.h"
#include "ledra/LedraTableDefinition.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Index.h"
#include "platform/core/RuntimeError.h"
#include "platform/db/TableDef.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// The type name is printed with the value, so QVariant(10) and QVariant("10") look different in a
// failure.
inline void PrintTo(const QVariant& value, std::ostream* os)
{
    *os << value.typeName() << '(' << value.toString().toStdString() << ')';
}
QT_END_NAMESPACE

namespace ledratest {

// The eight property lists of a table definition, in their order, for comparing definitions.
inline QStringList lists(const LedraTableDefinition& d)
{
    // The order matters: comparing two of these lists compares two definitions property by
    // property.
    return {d.cFieldNameList, d.cFieldTypeList, d.cFieldSizeList,    d.cFieldAttrList,
            d.cIndexNameList, d.cIndexFieldList, d.cIndexPrimaryList, d.cIndexUniqueList};
}

using platform::testing::errorOf;

// A catalogue in a temporary folder: table "Tracks" (a counter key, tag texts, a path that
// compares exactly, a number, a Boolean, a date) and table "Albums". Message boxes are
// scripted; errors are logged in the folder; the lock rule does not wait.
class LedraFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The wait is set to zero and the retry counter is reset for every test, so a lock never
        // delays a test.
        modError::lockRetryWaitSeconds() = 0.0;
        modError::lockRetryCounter() = 0;
        // The app path is set to the temporary folder, so files the program writes beside itself
        // go there and are removed with it.
        clsApp().LetAppPath(dir_.path());
        clsApp().SetAppString(210, QStringLiteral("errors.log"));
        // db_ stays open during the test; a test that needs the file free closes it first.
        db_ = platform::DBEngine().CreateDatabase(path(), QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
        platform::TableDef tracks(QStringLiteral("Tracks"));
        addField(tracks, "ID", platform::DbType::kLong, 0, platform::DbAttribute::kAutoIncrField);
        addField(tracks, "Artist", platform::DbType::kText, 50);
        addField(tracks, "Album", platform::DbType::kText, 50);
        addField(tracks, "Year", platform::DbType::kLong);
        addField(tracks, "Rating", platform::DbType::kDouble);
        addField(tracks, "PlayList", platform::DbType::kBoolean);
        addField(tracks, "Added", platform::DbType::kDate);
        addField(tracks, "Comment", platform::DbType::kMemo);
        // FullName is variable-length and compares exactly, so the SQL layer does not trim its
        // values.
        addField(tracks, "FullName", platform::DbType::kText, 255,
                 platform::DbAttribute::kVariableField | platform::DbAttribute::kExactCompareField);
        // A primary, unique index on ID.
        addIndex(tracks, "PrimaryKey", "+ID", true, true);
        addIndex(tracks, "FullName", "+FullName", false, false);
        db_.TableDefs().Append(tracks);
        platform::TableDef albums(QStringLiteral("Albums"));
        addField(albums, "AlbumID", platform::DbType::kLong);
        addField(albums, "Artist", platform::DbType::kText, 50);
        addField(albums, "Title", platform::DbType::kText, 50);
        db_.TableDefs().Append(albums);
    }

    void TearDown() override
    {
        // A test may close db_ itself, and a default database is Nothing, so Close is called only
        // on one that is still open.
        if (!db_.isNothing() && isOpen())
            db_.Close();
    }

    bool isOpen() const
    {
        // Any exception from Name() is taken to mean the database is no longer open.
        try {
            db_.Name();
            return true;
        } catch (...) {
            return false;
        }
    }

    // The default is the catalogue's own file; any other name gives a file beside it.
    QString path(const QString& name = QStringLiteral("test.ledra")) const { return dir_.filePath(name); }

    static void addField(platform::TableDef& table, const char* name, std::int16_t type, std::int32_t size = 0,
                         std::int32_t attributes = 0)
    {
        platform::Field field(QString::fromLatin1(name), type, size);
        // Attributes are set only when given, so other fields keep what the Field constructor set.
        if (attributes != 0)
            field.setAttributes(attributes);
        table.Fields().Append(field);
    }

    static void addIndex(platform::TableDef& table, const char* name, const char* key, bool primary, bool unique)
    {
        platform::Index index(QString::fromLatin1(name));
        index.setFields(QString::fromLatin1(key));
        index.setPrimary(primary);
        index.setUnique(unique);
        table.Indexes().Append(index);
    }

    // Adds a track: artist, album, year, rating, playlist flag, path.
    void addTrack(const QString& artist, const QString& album, int year, double rating, bool playlist,
                  const QString& fullName)
    {
        platform::Recordset rs = db_.OpenRecordset(QStringLiteral("Tracks"), platform::DbOpen::kTable);
        rs.AddNew();
        // A null QString is stored as Null, while an empty but non-null one is stored as an empty
        // text.
        rs.Fields(QStringLiteral("Artist")).setValue(artist.isNull() ? QVariant() : QVariant(artist));
        rs.Fields(QStringLiteral("Album")).setValue(album.isNull() ? QVariant() : QVariant(album));
        // Added and Comment are left unset.
        rs.Fields(QStringLiteral("Year")).setValue(year);
        rs.Fields(QStringLiteral("Rating")).setValue(rating);
        rs.Fields(QStringLiteral("PlayList")).setValue(playlist);
        rs.Fields(QStringLiteral("FullName")).setValue(fullName);
        rs.Update();
        rs.Close();
    }

    // The values of the first column of a query, as text.
    QStringList column(const QString& sql)
    {
        QStringList values;
        // Values are read from a snapshot, first row to last. A Null becomes an empty string
        // through toString.
        platform::Recordset rs = db_.OpenRecordset(sql, platform::DbOpen::kSnapshot);
        while (!rs.Eof()) {
            values.append(rs.Fields(0).Value().toString());
            rs.MoveNext();
        }
        rs.Close();
        return values;
    }

    // Members are destroyed in reverse order, so db_ goes before dir_ removes the folder; TearDown
    // has closed the database by then.
    QTemporaryDir dir_;
    platform::testing::ScriptedPresenter boxes_;
    platform::Database db_;
};

} // namespace ledratest
