/*
 * Provides a test fixture for the single-file tag dialog. SetUp loads the genre list, opens the
 * main window with a browser-like child, shows its track list `lvw`, and swaps the shell's refresh
 * hook for one that only records each request in `refreshes`. A test calls `makeFiles` to write
 * tagged copies of one sample audio file as selected rows, then calls `run`, which registers the
 * dialog action before `EditTags` opens the dialog. Afterwards `read` and `expectAudioKept` check
 * what was written to disk.
 */
#pragma once

#include "app/shell/tests/TrackListTestSupport.h"
#include "app/tagging/frmTag.h"
#include "app/tagging/TagEditRules.h"
#include "app/tagging/modTag.h"
#include "dialogs/progress/modProgress.h"
#include "mp3/clsMP3Tag.h"
#include "mp3/clsMP3TagData.h"
#include "platform/files/FileFaults.h"
#include "platform/testing/ModalDriver.h"
#include "platform/testing/MusicFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>

namespace tagdialogtest {

using namespace Qt::StringLiterals;
using platform::ListViewControl;
using platform::testing::TestForm;
using platform::testing::whenModalShows;

// Six fields in the order `SetMP3Tag` takes them and `read` returns them; a list of `Tag` values
// maps to the made files by position.
struct Tag {
    QString artist, track, album, year, genre, comment;
};

// The main window with a browser-like child window whose track list holds real music files.
class EditTagsTest : public tracklisttest::TrackListFixture {
protected:
    void SetUp() override
    {
        TrackListFixture::SetUp();
        // Fills the genre collection from the fixture's genre file before any file is tagged or
        // read.
        clsMP3Tag().FillMP3GenreCollection(path(u"MP3Genre.txt"_s));
        openMainWindow();
        TestForm* child = makeChild(u"frmMP3Browser"_s);
        lvw = trackList(child, u"lvwMP3Files"_s, 0);
        showChild(child);
        // Recording the list and flag lets a test check which list a save asked to refresh,
        // without the shell rereading any file.
        shellHooks().RefreshLVWFromFiles = [this](ListViewControl* list, platform::Flag all) {
            refreshes.append({list, all});
        };
    }

    void TearDown() override
    {
        // Injected file faults are cleared before the base teardown so none carries into the next
        // test.
        platform::FileFaults::clear();
        TrackListFixture::TearDown();
    }

    // Real music files, each tagged as given (an empty artist: no tag at all), all selected.
    QStringList makeFiles(const QList<Tag>& tags)
    {
        QFile source(platform::testing::baseFile(u"mono-8k-8.mp3"_s));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        // Kept in `audio` so `expectAudioKept` can compare each file's leading bytes after the
        // dialog writes.
        audio = source.readAll();
        QStringList paths;
        for (qsizetype at = 0; at < tags.size(); ++at) {
            // The number is padded to two digits, e.g. index 0 gives "01 - song.mp3", so the names
            // sort in list order.
            const QString file = path(u"%1 - song.mp3"_s.arg(at + 1, 2, 10, QChar(u'0')));
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(audio);
            out.close();
            const Tag& tag = tags.at(at);
            if (!tag.artist.isEmpty()) {
                EXPECT_TRUE(platform::isSet(clsMP3Tag().SetMP3Tag(file, tag.artist, tag.track, tag.album, tag.year,
                                                                   tag.genre, tag.comment)));
            }
            // Row keys run "k1", "k2", …, and both the row text and its tag hold the full path.
            platform::ListItem* item = lvw->ListItems().Add(0, u"k"_s + QString::number(at + 1), file);
            item->setTag(file);
            item->setSelected(true);
            paths.append(file);
        }
        return paths;
    }

    static Tag read(const QString& file)
    {
        clsMP3TagData tag;
        clsMP3Tag().GetMP3Tag(file, tag, platform::kFalse, platform::kTrue);
        return {tag.Artist(), tag.Track(), tag.Album(), tag.Year(), tag.Genre(), tag.Comment()};
    }

    // The audio in front of the tag block is the bytes the file was made with.
    void expectAudioKept(const QString& file) const
    {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // Reads exactly `audio.size()` bytes, so any change to those leading bytes fails the
        // check, while the tag block after them is ignored.
        EXPECT_EQ(in.read(audio.size()), audio) << file.toStdString();
    }

    void run(std::function<void(frmTag&)> action)
    {
        // The action is registered first because `EditTags` opens the dialog modally.
        whenModalShows<frmTag>(std::move(action));
        modTag::EditTags(lvw);
    }

    ListViewControl* lvw = nullptr;
    QByteArray audio;
    QList<std::pair<ListViewControl*, platform::Flag>> refreshes;
};

} // namespace tagdialogtest
