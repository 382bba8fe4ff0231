#include "RefreshTestSupport.h"

#include "app/library/CatalogueRenames.h"
#include "platform/core/RuntimeError.h"
#include "platform/files/ScratchFiles.h"

#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

// What a run of renames cut short left: rows by artist, files on disk, and its note of moves.
class CatalogueRenamesSettle : public refreshtest::RefreshFixture {
protected:
    QString note() const { return platform::ScratchFiles::noteFile(modMain::cDBFile, "renames"); }

    void leave(const QByteArray& entries) const { write(note(), entries); }

    QByteArray entry(const QString& from, const QString& to) const
    {
        return QFile::encodeName(music(from)) + '\0' + QFile::encodeName(music(to)) + '\0';
    }

    // Every row as "path=artist", the path from the music tree.
    QStringList rowList() const
    {
        QStringList list;
        const QMap<QString, QString> all = rows();
        for (auto it = all.begin(); it != all.end(); ++it)
            list.append(it.key().mid(music().size() + 1) + u'=' + it.value().section(u'|', 0, 0));
        return list;
    }
};

TEST_F(CatalogueRenamesSettle, TheRowsOfMovesLeftInTheNoteFollowTheirFilesOnce)
{
    struct Case {
        const char* name;
        QStringList rows;  // "path=artist" before
        QStringList files; // on disk
        QList<std::pair<QString, QString>> moves;
        QByteArray tail; // bytes after the whole entries
        QStringList expected;
    };
    const QList<Case> cases{
        {"a move whose row was not committed", {u"a=A"_s}, {u"b"_s}, {{u"a"_s, u"b"_s}}, {}, {u"b=A"_s}},
        {"a new path that names no file", {u"a=A"_s}, {u"a"_s}, {{u"a"_s, u"b"_s}}, {}, {u"a=A"_s}},
        // The second file took the first one's old name, within one batch.
        {"a chain not committed", {u"a=A"_s, u"c=C"_s}, {u"a"_s, u"b"_s},
         {{u"a"_s, u"b"_s}, {u"c"_s, u"a"_s}}, {}, {u"a=C"_s, u"b=A"_s}},
        // The batch was committed, and the kill came before the note was emptied.
        {"a chain committed", {u"a=C"_s, u"b=A"_s}, {u"a"_s, u"b"_s},
         {{u"a"_s, u"b"_s}, {u"c"_s, u"a"_s}}, {}, {u"a=C"_s, u"b=A"_s}},
        {"an entry cut off", {u"a=A"_s, u"c=C"_s}, {u"b"_s, u"d"_s}, {{u"a"_s, u"b"_s}}, "/music/c", {u"b=A"_s, u"c=C"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modMain::dbCatalogue.Execute(u"DELETE FROM MP3Files"_s);
        QDir(music()).removeRecursively();
        for (const QString& row : c.rows)
            addRow(music(row.section(u'=', 0, 0)), row.section(u'=', 1));
        for (const QString& file : c.files)
            write(music(file), "x");
        QByteArray entries;
        for (const auto& [from, to] : c.moves)
            entries += entry(from, to);
        leave(entries + c.tail);

        CatalogueRenames::settle(modMain::dbCatalogue);

        EXPECT_EQ(rowList(), c.expected);
        EXPECT_FALSE(QFileInfo::exists(note()));
    }
}

// Only the program's own note is read and taken away: a FIFO, a link or another user's file at
// its name stays as it is, and no row follows what it holds; a batch that needs the note then
// fails rather than write into it.
TEST_F(CatalogueRenamesSettle, WhatStandsAtTheNotesNameThatIsNotTheProgramsStays)
{
    addRow(music(u"a"_s), u"A"_s);
    write(music(u"b"_s), "x");
    const QString notes = music(u"notes"_s);
    write(notes, entry(u"a"_s, u"b"_s));
    struct Case {
        const char* name;
        std::function<bool()> place;
    };
    std::vector<Case> cases{
        {"a FIFO", [this] { return ::mkfifo(QFile::encodeName(note()).constData(), 0600) == 0; }},
        {"a link to a note", [this, notes] { return QFile::link(notes, note()); }},
    };
    if (::getuid() == 0) {
        cases.push_back({"another user's note", [this] {
                             write(note(), entry(u"a"_s, u"b"_s));
                             return ::chown(QFile::encodeName(note()).constData(), 65534, 65534) == 0;
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.place());
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(note()).constData(), &before), 0);

        CatalogueRenames::settle(modMain::dbCatalogue);
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(note()).constData(), &after), 0) << "it was removed";
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(rowList(), QStringList{u"a=A"_s});

        {
            CatalogueRenames renames(modMain::dbCatalogue, CatalogueRenames::Note::kKept);
            EXPECT_THROW(renames.moved(music(u"a"_s), music(u"b"_s), u"b"_s, music()), platform::RuntimeError);
        }
        ASSERT_EQ(::lstat(QFile::encodeName(note()).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        ASSERT_TRUE(QFile::remove(note()));
    }
}

TEST_F(CatalogueRenamesSettle, WithoutANoteNothingChanges)
{
    addRow(music(u"a"_s), u"A"_s);
    CatalogueRenames::settle(modMain::dbCatalogue);
    EXPECT_EQ(rowList(), QStringList{u"a=A"_s});
    EXPECT_FALSE(QFileInfo::exists(note()));
}

} // namespace
