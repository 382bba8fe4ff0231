#pragma once

#include "app/library/catalogue/MP3FilesTable.h"
#include "common/clsApp.h"
#include "common/clsProfile.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/testing/ApplicationHome.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <utility>

// A catalogue of the program's design in a test's application folder, with the settings file
// beside it. Rows are music files of folder "/m" unless a row says otherwise.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        ASSERT_TRUE(home_.isValid());
        clsApp().LetAppPath(home_.path());
        clsApp().SetAppString(200, u"Jubilox.ini"_s);
        clsApp().SetAppString(210, u"errors.log"_s);
        const QString file = home_.filePath(u"Jubilox.ledra"_s);
        QFile::remove(file);
        db_ = platform::DBEngine().CreateDatabase(file, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        db_.TableDefs().Append(mp3FilesTableDef());
    }
    void TearDown() override
    {
        if (!db_.isNothing())
            db_.Close();
    }

    // Adds a row with the given columns; the path columns are made up when not given, the
    // others stay Null.
    void addRow(const QList<std::pair<QString, QVariant>>& values)
    {
        using namespace Qt::StringLiterals;
        platform::Recordset rs = db_.OpenRecordset(u"MP3Files"_s);
        rs.AddNew();
        const QString name = QString::number(++rows_) + u".mp3"_s;
        rs.Fields(u"FullName"_s).setValue(QString(u"/m/"_s + name));
        rs.Fields(u"Folder"_s).setValue(u"/m"_s);
        rs.Fields(u"FileName"_s).setValue(name);
        rs.Fields(u"Playlist"_s).setValue(false);
        for (const auto& [column, value] : values)
            rs.Fields(column).setValue(value);
        rs.Update();
        rs.Close();
    }

    // One column of the rows a query gives, in the order it gives them.
    QStringList columnOf(const QString& sql, const QString& column)
    {
        QStringList values;
        platform::Recordset rs = db_.OpenRecordset(sql, platform::DbOpen::kSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            values.append(rs.Fields(column).Value().toString());
        rs.Close();
        return values;
    }
    // The same, sorted, where the order is not what is tested.
    QStringList sortedColumnOf(const QString& sql, const QString& column)
    {
        QStringList values = columnOf(sql, column);
        values.sort();
        return values;
    }

    static void setSetting(const QString& section, const QString& key, const QString& value)
    {
        clsProfile().SetINIString(QString(), section, key, value);
    }

    platform::testing::ApplicationHome home_;
    platform::Database db_;
    int rows_ = 0;
};
