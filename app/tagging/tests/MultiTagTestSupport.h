#pragma once

#include "app/library/TrackListReread.h"
#include "app/library/modMP3Refresh.h"
#include "app/library/tests/RefreshTestSupport.h"
#include "app/tagging/MultiTagOps.h"
#include "dialogs/askivo/frmAskivo.h"
#include "dialogs/progress/modProgress.h"
#include "dialogs/progress/frmProgress.h"
#include "movrane/tests/MovraneTestFiles.h"
#include "mp3/clsMP3Tag.h"
#include "mp3/clsMP3TagData.h"
#include "platform/files/FileFaults.h"
#include "platform/testing/ModalDriver.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <functional>
#include <memory>

namespace multitagtest {

using namespace Qt::StringLiterals;
using platform::ListViewControl;
using platform::kFalse;
using platform::kTrue;
namespace MessageResult = platform::MessageResult;

struct Tag {
    QString track, artist, album;
};

// The tool's list over real music files of a temporary tree, each with its catalogue row, as
// the tool gets them from its caller.
class MultiTagTest : public refreshtest::RefreshFixture {
protected:
    void SetUp() override
    {
        RefreshFixture::SetUp();
        clsProfile().SetINIString(QString(), u"MP3Browser"_s, u"ProgressBarThreshold"_s, u"1000"_s);
        auto* form = makeChild(u"frmTagMulti"_s);
        lvw = trackList(form, u"lvwMP3TagMulti"_s);
        showChild(form);
    }

    void TearDown() override
    {
        platform::FileFaults::clear();
        RefreshFixture::TearDown();
    }

    // A music file with a tag of the values (an empty tag: none at all), written by the tag
    // library, so that any letters fit.
    QString tagged(const QString& relative, const Tag& tag = {})
    {
        const QString file = music(relative);
        write(file, mp3test::audio());
        if (!tag.track.isEmpty() || !tag.artist.isEmpty() || !tag.album.isEmpty()) {
            EXPECT_TRUE(platform::isSet(clsMP3Tag().SetMP3Tag(file, tag.artist, tag.track, tag.album, {}, {}, {})));
        }
        touch(file, kEpoch.addSecs(++files_));
        return file;
    }

    // The files catalogued and listed, in this order, their rows filled from the catalogue.
    void list(const QStringList& paths)
    {
        modMP3Refresh::UpdateFolder(music(), kTrue, {});
        boxes_.boxes.clear();
        for (qsizetype at = 0; at < paths.size(); ++at) {
            const auto row = static_cast<std::int32_t>(at + 1);
            platform::ListItem* item = lvw->ListItems().Add(0, TrackListColumns::CatalogueRowKey(row), QString());
            item->setTag(paths.at(at));
            item->setSubItems(TrackListColumns::kMP3ID - 1, column(paths.at(at), u"MP3ID"_s));
        }
        modMP3Browser::UpdateLVWFromDB(lvw, kTrue, kFalse);
        ASSERT_EQ(lvw->ListItems().Count(), paths.size());
        before_ = movrane::testing::checksums({music()});
    }

    MultiTagOps ops() const { return MultiTagOps(lvw, 0); }

    static Tag read(const QString& file)
    {
        clsMP3TagData tag;
        clsMP3Tag().GetMP3Tag(file, tag, kFalse, kTrue);
        return {tag.Track(), tag.Artist(), tag.Album()};
    }

    QStringList tags() const
    {
        QStringList paths;
        for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row)
            paths.append(lvw->ListItems().Item(row)->Tag());
        return paths;
    }

    // Every music file below the tree, by its path from the tree.
    QStringList files() const
    {
        QStringList found;
        QDirIterator it(music(), {u"*.mp3"_s, u"*."_s}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(it.next().mid(music().size() + 1));
        found.sort();
        return found;
    }

    // No file's bytes were lost, and the catalogue and the list follow the files.
    void expectNothingLost() const
    {
        EXPECT_TRUE(movrane::testing::lostBytes(before_, movrane::testing::checksums({music()})).isEmpty());
        expectCatalogueMatchesFiles();
    }

    // Every catalogue row names a file that is there, every file has its row, and the list
    // shows the files where they are.
    void expectCatalogueMatchesFiles() const
    {
        QStringList catalogued = rows().keys();
        for (QString& path : catalogued)
            path = path.mid(music().size() + 1);
        catalogued.sort();
        EXPECT_EQ(catalogued, files());
        for (const QString& path : tags()) {
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
            EXPECT_NE(column(path, u"MP3ID"_s), u"<no row>"_s) << path.toStdString();
        }
    }

    // Answers the separator question once (nothing: Cancel).
    static void answerSeparator(std::optional<QString> answer) { answerSeparators({std::move(answer)}); }

    // Answers the separator question with each text in turn, one for each time it is asked.
    static void answerSeparators(QList<std::optional<QString>> answers)
    {
        if (answers.isEmpty())
            return;
        platform::testing::whenModalShows<frmAskivo>([answers](frmAskivo& form) mutable {
            const std::optional<QString> answer = answers.takeFirst();
            answerSeparators(answers);
            if (!answer) {
                form.cmdCancel->click();
                return;
            }
            form.txtSingleText->setText(*answer);
            form.cmdOK->click();
        });
    }

    static void progressThreshold(int rows)
    {
        clsProfile().SetINIString(QString(), u"MP3Browser"_s, u"ProgressBarThreshold"_s, QString::number(rows));
    }

    // Presses Cancel on the progress window once it is up; true once that happened. The poll
    // lives as long as the test holds the answer: it holds itself only weakly, so that it ends
    // with the test instead of keeping itself alive.
    std::shared_ptr<bool> cancelProgressWhenUp()
    {
        struct Poll {
            bool seen = false;
            std::function<void()> next;
        };
        auto poll = std::make_shared<Poll>();
        poll->next = [weak = std::weak_ptr<Poll>(poll)] {
            const std::shared_ptr<Poll> held = weak.lock();
            if (!held)
                return;
            frmProgress* progress = modProgress::state().form.get();
            if (progress != nullptr && progress->isVisible()) {
                held->seen = true;
                progress->cmdCancel->click();
                return;
            }
            QTimer::singleShot(0, held->next);
        };
        QTimer::singleShot(0, poll->next);
        boxes_.answer(MessageResult::kYes); // the progress window's "really cancel?"
        return {poll, &poll->seen};
    }

    ListViewControl* lvw = nullptr;
    QMap<QByteArray, int> before_;
};

} // namespace multitagtest
