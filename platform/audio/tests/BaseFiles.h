/*
 * Loads the expected values of the base files from a tab-separated table. The first line names the
 * columns, and every later line becomes one BaseFile. Cells are found by column name, so the
 * column order may change.
 */
#pragma once

// The base files the build makes and what a reader should find in each (bases.tsv).

#include "platform/testing/MusicFixtures.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace mpegtest {

// One row of the table, with paths resolved to the base files.
struct BaseFile {
    QString path;
    QString mpeg; // "1", "2" or "2.5"
    int channels = 0;
    int sampleRate = 0;
    int kbps = 0;
    bool vbr = false;
    qint64 frames = 0;
    qint64 lengthMs = 0;
    QString vbrHeader; // "Xing", "Info" or "-"
    qint64 audioOffset = 0;
};

using platform::testing::haveBaseFiles;

inline QList<BaseFile> baseFiles()
{
    QFile file(platform::testing::baseFile(QStringLiteral("bases.tsv")));
    // EXPECT rather than ASSERT lets a missing table produce an empty list, which the check at the
    // end reports.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // SkipEmptyParts drops the empty piece after a trailing newline, so the last line is no empty
    // row.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QHash<QString, qsizetype> column;
    const QStringList names = lines.value(0).split(u'\t');
    for (qsizetype i = 0; i < names.size(); ++i)
        column.insert(names[i], i);
    QList<BaseFile> files;
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(u'\t');
        // A column the header lacks gives index -1, an empty cell, and so 0 or an empty string in
        // the fields.
        const auto cell = [&](const char* name) { return cells.value(column.value(QString::fromUtf8(name), -1)); };
        BaseFile base;
        base.path = platform::testing::baseFile(cell("file"));
        base.mpeg = cell("mpeg");
        base.channels = cell("channels").toInt();
        base.sampleRate = cell("samplerate").toInt();
        base.kbps = cell("bitrate").toInt();
        // Only the exact text "1" counts as variable.
        base.vbr = cell("vbr") == u"1";
        base.frames = cell("frames").toLongLong();
        base.lengthMs = cell("length_ms").toLongLong();
        base.vbrHeader = cell("xing");
        base.audioOffset = cell("audio_offset").toLongLong();
        files.append(base);
    }
    EXPECT_FALSE(files.isEmpty());
    return files;
}

} // namespace mpegtest
