#include "app/library/FileReadAhead.h"

#include "platform/testing/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Files 0 to count-1, file i holding i bytes; every fifth path names no file.
struct Files {
    explicit Files(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString path = folder.filePath(QString::number(i) + u".mp3"_s);
            if (i % 5 != 4) {
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(QByteArray(i, 'x'));
            }
            paths.append(path);
        }
    }
    QTemporaryDir folder;
    QStringList paths;
};

// More files than the read-ahead holds at once, and paths that do not name a file: each item
// comes in its turn with what the fill would have found itself, and only the files asked for
// are open.
TEST(FileReadAhead, EachItemHoldsWhatTheFillWouldFindItself)
{
    const Files files(300);
    std::vector<bool> opens(files.paths.size());
    for (std::size_t i = 0; i < opens.size(); ++i)
        opens[i] = i % 3 != 0;
    FileReadAhead ahead(files.paths, opens);
    for (qsizetype i = 0; i < files.paths.size(); ++i) {
        const FileReadAhead::Item item = ahead.take(i);
        ASSERT_TRUE(item.ready) << i;
        EXPECT_EQ(item.modified, fileModifiedTime(files.paths[i])) << i;
        EXPECT_EQ(item.modified.isNull(), i % 5 == 4) << i;
        ASSERT_EQ(item.file != nullptr, opens[std::size_t(i)]) << i;
        if (item.file) {
            EXPECT_EQ(item.file->opened().ok(), i % 5 != 4) << i;
            EXPECT_EQ(item.file->length(), i % 5 == 4 ? 0 : i) << i;
        }
    }
}

// A fill that ends early (a cancel, an error) leaves the read-ahead at once, its files closed.
TEST(FileReadAhead, AFillThatEndsEarlyEndsItToo)
{
    const Files files(400);
    {
        FileReadAhead ahead(files.paths, std::vector<bool>(files.paths.size(), true));
        for (qsizetype i = 0; i < 3; ++i)
            EXPECT_TRUE(ahead.take(i).ready);
    }
    FileReadAhead none({}, {});
}

} // namespace
