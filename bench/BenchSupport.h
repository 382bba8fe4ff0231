#pragma once

// What the read benchmarks share: the generated collection they read, and the floor they are
// measured against.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace benchsupport {

// Makes `count` files with make-corpus in `folder` unless the folder is there already; says why
// on the error output and gives false when it cannot.
inline bool makeCorpus(const QString& folder, int count)
{
    using namespace Qt::StringLiterals;
    if (QDir(folder).exists())
        return true;
    const QString script = QString::fromUtf8(JX_MAKE_CORPUS);
    const int exitCode = QProcess::execute(
        script, {u"--out"_s, folder, u"--count"_s, QString::number(count), u"--seed"_s, u"1"_s});
    if (exitCode != 0)
        std::fprintf(stderr, "make-corpus failed with %d\n", exitCode);
    return exitCode == 0;
}

// The folder of the collection of `count` files: in the folder JUBILOX_CORPUS_DIR names, where
// collections made once are kept between runs, else in `scratch`.
inline QString corpusFolder(const QString& scratch, int count)
{
    const QString kept = qEnvironmentVariable("JUBILOX_CORPUS_DIR");
    return (kept.isEmpty() ? scratch : kept) + u'/' + QString::number(count);
}

// The music files of the collection JUBILOX_MP3_CORPUS names, else of one of `count` files made
// in `scratch`; none when neither can be had.
inline QStringList corpusMusicFiles(QTemporaryDir& scratch, int count)
{
    using namespace Qt::StringLiterals;
    QString folder = qEnvironmentVariable("JUBILOX_MP3_CORPUS");
    if (folder.isEmpty()) {
        folder = scratch.filePath(u"collection"_s);
        if (!makeCorpus(folder, count))
            return {};
    }
    QStringList files;
    QDirIterator it(folder, {u"*.mp3"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// The floor: what any reader of a file's head and tail must do.
inline bool readHeadAndTail(const char* path)
{
    constexpr long kBlock = 4096;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::array<char, kBlock> head{}, tail{};
    struct stat status {};
    const bool read = ::fstat(fd, &status) == 0 && ::pread(fd, head.data(), head.size(), 0) > 0
                      && ::pread(fd, tail.data(), tail.size(), std::max<long>(0, status.st_size - kBlock)) > 0;
    benchmark::DoNotOptimize(head);
    benchmark::DoNotOptimize(tail);
    ::close(fd);
    return read;
}

} // namespace benchsupport
