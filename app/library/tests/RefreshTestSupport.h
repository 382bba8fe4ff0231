#pragma once

#include "app/library/catalogue/MP3FilesTable.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/tests/TrackListTestSupport.h"
#include "common/clsForms.h"
#include "mp3/tests/MP3TestFiles.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <initializer_list>
#include <ostream>

// Rows by their paths, shown with their paths when a comparison fails.
inline void PrintTo(const QMap<QString, QString>& rows, std::ostream* os)
{
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        *os << "\n  " << row.key().toStdString() << " = " << row.value().toStdString();
}

namespace refreshtest {

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
namespace MessageResult = platform::MessageResult;

// The main window and the catalogue as the program holds them while it runs (the shipped design,
// the work files, the genre list), the settings with two file types, and a music tree of real
// files made by the test.
class RefreshFixture : public tracklisttest::TrackListFixture {
protected:
    void SetUp() override
    {
        TrackListFixture::SetUp();
        openMainWindow();
        modMain::cDBFile = path(u"Jubilox.ledra"_s);
        platform::Database db =
            platform::DBEngine().CreateDatabase(modMain::cDBFile, u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        db.TableDefs().Append(mp3FilesTableDef());
        modMain::dbCatalogue = db;
        modWorkFiles::SetWorkFileNames();
        clsMP3Tag().FillMP3GenreCollection(modWorkFiles::cGenreFile);
        ASSERT_TRUE(music_.isValid());
        list(u"FileTypes"_s, {u"mp3|Music File"_s, u"m3u|Playlist"_s});
    }

    void TearDown() override
    {
        shellHooks() = {};
        TrackListFixture::TearDown();
    }

    static void setting(const QString& section, const QString& key, const QString& value)
    {
        clsProfile().SetINIString(QString(), section, key, value);
    }
    // A list section as the list editor writes it.
    static void list(const QString& section, const QStringList& records)
    {
        setting(section, u"No"_s, QString::number(records.size()));
        for (qsizetype i = 0; i < records.size(); ++i)
            setting(section, QString::number(i + 1), records[i]);
    }
    // Music folders: each "folder|Recurse|Active" with the folder relative to the music tree.
    void folders(const QStringList& records) const
    {
        QStringList full;
        for (const QString& record : records)
            full.append(record.trimmed().startsWith(u'/') ? record : music(record));
        list(u"FolderLocations"_s, full);
    }

    QString music(const QString& relative = {}) const
    {
        return relative.isEmpty() ? music_.path() : music_.filePath(relative);
    }

    // A music file with an ID3v1 tag; its last-modified time is fixed, seconds apart per file.
    QString track(const QString& relative, const QByteArray& title, const QByteArray& artist,
                  const QByteArray& album = "Album")
    {
        const QString file = music(relative);
        write(file, mp3test::audio() + mp3test::Id3v1{title, artist, album, "2001", "", 17}.bytes());
        touch(file, kEpoch.addSecs(++files_));
        return file;
    }
    QString playlist(const QString& relative)
    {
        const QString file = music(relative);
        write(file, "/somewhere/else.mp3\r\n");
        touch(file, kEpoch.addSecs(++files_));
        return file;
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
        out.write(bytes);
    }
    static void touch(const QString& file, const QDateTime& time)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::ReadWrite)) << file.toStdString();
        ASSERT_TRUE(out.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // A row as an earlier refresh left it, for a file that need not exist.
    static void addRow(const QString& fullName, const QString& artist, bool playlist = false)
    {
        platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(u"MP3Files"_s);
        rs.AddNew();
        rs.Fields(u"FullName"_s).setValue(fullName);
        rs.Fields(u"FileName"_s).setValue(QFileInfo(fullName).fileName());
        rs.Fields(u"Folder"_s).setValue(QFileInfo(fullName).path());
        rs.Fields(u"Artist"_s).setValue(artist);
        rs.Fields(u"Playlist"_s).setValue(playlist);
        rs.Fields(u"FlagRefresh"_s).setValue(u"y"_s);
        rs.Update();
        rs.Close();
    }

    // Every row, by its path: the artist, the mark ("-" for Null) and "list" for a playlist.
    static QMap<QString, QString> rows()
    {
        QMap<QString, QString> found;
        platform::Recordset rs =
            modMain::dbCatalogue.OpenRecordset(u"SELECT * FROM MP3Files"_s, platform::DbOpen::kSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant mark = rs.Fields(u"FlagRefresh"_s).Value();
            found.insert(rs.Fields(u"FullName"_s).Value().toString(),
                         rs.Fields(u"Artist"_s).Value().toString() + u'|' + (mark.isNull() ? u"-"_s : mark.toString())
                             + (rs.Fields(u"Playlist"_s).Value().toBool() ? u"|list"_s : QString()));
        }
        rs.Close();
        return found;
    }
    static QString column(const QString& fullName, const QString& name)
    {
        platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(u"MP3Files"_s);
        rs.setIndex(u"FullName"_s);
        rs.Seek(u"="_s, {fullName});
        const QVariant value = rs.NoMatch() ? QVariant(u"<no row>"_s) : rs.Fields(name).Value();
        rs.Close();
        return value.typeId() == QMetaType::QDateTime ? dateText(value.toDateTime()) : value.toString();
    }

    static QString dateText(const QDateTime& time) { return time.toString(u"dd/MM/yyyy hh:mm:ss"_s); }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const platform::MessageBoxRequest& box : boxes_.boxes)
            texts.append(box.text);
        return texts;
    }

    static QString mainPanel(const QString& key) { return modMain::frmMDIMain->sbrStatusBar->panel(key)->text(); }

    static inline const QDateTime kEpoch = QDateTime(QDate(2020, 3, 1), QTime(12, 0, 0));

    QTemporaryDir music_;
    int files_ = 0;
};

} // namespace refreshtest
