/*
 * Builds a "music" folder to search inside a temporary folder, with the result file beside it
 * rather than under it, so a search never lists its own result file. Helpers make files, folders,
 * symbolic links and named pipes below the root, and read back or preset the result file. lines
 * and linesBelowRoot give the exact bytes a result file should hold for a list of paths, so tests
 * can compare them with resultBytes.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// A folder tree to search, made in a temporary folder, with the result file beside it.
class SearchTree {
public:
    SearchTree()
    {
        // Fatal assertions cannot be used in a constructor, so a failed set-up is only recorded
        // here and the steps that rely on it fail on their own.
        EXPECT_TRUE(scratch_.isValid());
        EXPECT_TRUE(QDir().mkpath(root()));
    }

    QString root() const { return scratch_.filePath(QStringLiteral("music")); }
    QString path(const QString& relative) const { return root() + u'/' + relative; }
    QString resultPath() const { return scratch_.filePath(QStringLiteral("TempMP3List.txt")); }

    void file(const QString& relative, const QByteArray& content = {}) const
    {
        const QString full = path(relative);
        // The parent folders are made first, so a nested path such as "s/deep/d.mp3" or
        // "../elsewhere/2.mp3" takes one call.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile out(full);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    void folder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }
    void link(const QString& relative, const QString& target) const
    {
        // The target is passed as given, so a relative target resolves against the folder the link
        // lies in, not against the root.
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path(relative)).constData()), 0);
    }
    void pipe(const QString& relative) const
    {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(relative)).constData(), 0600), 0);
    }

    QByteArray resultBytes() const
    {
        QFile in(resultPath());
        // A missing file reads as "<no result file>", which never equals the bytes of any list of
        // lines, the empty list included, so a search that wrote no file fails the comparison.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<no result file>");
    }
    void writeResult(const QByteArray& content) const
    {
        QFile out(resultPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // The result file's bytes for these lines: UTF-8, each ended by CR LF.
    static QByteArray lines(const QStringList& entries)
    {
        QByteArray bytes;
        for (const QString& entry : entries)
            bytes += entry.toUtf8() + "\r\n";
        return bytes;
    }
    // Lines for paths below the root ("" names the root itself, with its "/").
    QByteArray linesBelowRoot(const QStringList& relatives) const
    {
        QStringList entries;
        for (const QString& relative : relatives)
            entries.append(relative.isEmpty() ? root() + u'/' : path(relative));
        return lines(entries);
    }

private:
    QTemporaryDir scratch_;
};
