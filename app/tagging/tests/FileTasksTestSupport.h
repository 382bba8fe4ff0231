#pragma once

#include "app/library/modMP3Refresh.h"
#include "app/library/tests/RefreshTestSupport.h"
#include "app/tagging/modFileTasks.h"
#include "dialogs/askivo/frmAskivo.h"
#include "platform/files/FileFaults.h"
#include "platform/testing/FileTreeSnapshot.h"
#include "platform/testing/ModalDriver.h"
#include "platform/testing/ScriptedFolderDialogPresenter.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/TreeViewControl.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace filetaskstest {

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::ListViewControl;
using platform::testing::snapshot;
using platform::testing::TestForm;
namespace MessageResult = platform::MessageResult;

// The main window with a browser-like child window (folder tree, playlist tree, track list and
// status bar under the browser's names), a real catalogue over a real music tree, a desktop
// trash of the test's own, and the browser refreshes recorded.
class FileTasksTest : public refreshtest::RefreshFixture {
protected:
    void SetUp() override
    {
        RefreshFixture::SetUp();
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        savedHome_ = qgetenv("HOME");
        QDir().mkpath(path(u"home/.local/share"_s));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path(u"home/.local/share"_s)));
        qputenv("HOME", QFile::encodeName(path(u"home"_s)));

        browser = makeChild(u"frmMP3Browser"_s);
        tvwDirBrowser = new platform::FolderTreeControl(browser);
        tvwDirBrowser->setObjectName(u"tvwDirBrowser"_s);
        browser->layout()->addWidget(tvwDirBrowser);
        tvwPlaylistBrowser = new platform::TreeViewControl(browser);
        tvwPlaylistBrowser->setObjectName(u"tvwPlaylistBrowser"_s);
        browser->layout()->addWidget(tvwPlaylistBrowser);
        lvw = trackList(browser, u"lvwMP3Files"_s, 1);
        statusBar(browser);
        showChild(browser);

        shellHooks().RefreshDirBrowser = [this](QWidget* frm, const QString& folder) {
            refreshes.append((frm == browser ? u"browser "_s : u"other "_s) + folder);
        };
        shellHooks().RefreshPlaylistFolder = [this](const QString& folder, platform::Flag recurse) {
            refreshes.append(u"playlists "_s + folder + (platform::isSet(recurse) ? u" and below"_s : QString()));
        };
    }

    void TearDown() override
    {
        platform::FileFaults::clear();
        qputenv("XDG_DATA_HOME", savedDataHome_);
        qputenv("HOME", savedHome_);
        RefreshFixture::TearDown();
    }

    // A music file whose bytes no other file of the test has.
    QString song(const QString& relative)
    {
        const QByteArray title = "t" + QByteArray::number(++songs_);
        return track(relative, title, "Band");
    }
    // Every file below the music folder read into the catalogue.
    void catalogue() { modMP3Refresh::UpdateFolder(music(), kTrue, QString()); }

    // The list shows these files, with rows keyed as the catalogue fills them; the marked
    // ones (by their position, from 0) selected.
    void show(const QStringList& files, const QList<int>& selected)
    {
        lvw->ListItems().Clear();
        for (qsizetype at = 0; at < files.size(); ++at) {
            platform::ListItem* item = lvw->ListItems().Add(0, u"Track"_s + column(files[at], u"MP3ID"_s),
                                                            QFileInfo(files[at]).completeBaseName());
            item->setTag(files[at]);
            item->setSubItems(TrackListColumns::kFullName - 1, files[at]);
            item->setSubItems(TrackListColumns::kPlayLength - 1, u"1:00"_s);
            item->setSelected(selected.contains(static_cast<int>(at)));
        }
    }
    QStringList listed() const
    {
        QStringList tags;
        for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row)
            tags.append(lvw->ListItems().Item(row)->Tag());
        return tags;
    }

    void select(const QString& folder)
    {
        tvwDirBrowser->setSelectedFolder(folder);
        QCoreApplication::processEvents();
    }

    // Each answer is typed once its input box is up; a null answer presses Cancel. The boxes
    // seen are kept as "caption: default".
    void typeInTurn(QStringList answers)
    {
        platform::testing::whenModalShows<frmAskivo>([this, answers](frmAskivo& frm) mutable {
            asked.append(frm.windowTitle() + u": "_s + frm.txtSingleText->text());
            QString typed = answers.takeFirst();
            // A blank answer is refused by the box itself, which stays up for the next one.
            while (!typed.isNull() && typed.trimmed().isEmpty()) {
                frm.txtSingleText->setText(typed);
                frm.cmdOK->click();
                typed = answers.takeFirst();
            }
            if (!answers.isEmpty())
                typeInTurn(answers);
            if (typed.isNull()) {
                frm.cmdCancel->click();
                return;
            }
            frm.txtSingleText->setText(typed);
            frm.cmdOK->click();
        });
    }

    // Every row of the catalogue as "FullName = Folder | FileName", and a failure for each
    // row whose parts do not add up or whose file is not there, and each file below the
    // music folder without its row: the catalogue follows the files exactly.
    static QStringList catalogueRows()
    {
        QStringList found;
        platform::Recordset rs =
            modMain::dbCatalogue.OpenRecordset(u"SELECT * FROM MP3Files"_s, platform::DbOpen::kSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            found.append(rs.Fields(u"FullName"_s).Value().toString() + u" = "_s
                         + rs.Fields(u"Folder"_s).Value().toString() + u" | "_s
                         + rs.Fields(u"FileName"_s).Value().toString());
        rs.Close();
        found.sort();
        return found;
    }
    void expectRowsMatchFiles(const QStringList& roots) const
    {
        QSet<QString> files;
        for (const QString& root : roots) {
            QDirIterator it(root, {u"*.mp3"_s, u"*.m3u"_s}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.insert(it.next());
        }
        QSet<QString> rowsSeen;
        for (const QString& row : catalogueRows()) {
            const QString fullName = row.section(u" = "_s, 0, 0);
            const QString parts = row.section(u" = "_s, 1);
            EXPECT_EQ(parts.section(u" | "_s, 0, 0) + u'/' + parts.section(u" | "_s, 1), fullName);
            EXPECT_TRUE(files.contains(fullName)) << "a row without its file: " << fullName.toStdString();
            rowsSeen.insert(fullName);
        }
        for (const QString& file : std::as_const(files))
            EXPECT_TRUE(rowsSeen.contains(file)) << "a file without its row: " << file.toStdString();
    }

    // The checksums of every file's bytes below the folders, the trash's included, as often as
    // they occur: what an operation must keep whole.
    QMap<QByteArray, int> checksums(QStringList roots) const
    {
        roots.append(path(u"home/.local/share/Trash/files"_s));
        QMap<QByteArray, int> sums;
        for (const QString& root : std::as_const(roots)) {
            const platform::testing::Tree tree = snapshot(root);
            for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
                if (it.value() != "<dir>")
                    ++sums[QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256)];
            }
        }
        return sums;
    }
    // Whether every byte that was there before is still somewhere.
    static bool nothingLost(const QMap<QByteArray, int>& before, const QMap<QByteArray, int>& after)
    {
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (after.value(it.key()) < it.value())
                return false;
        }
        return true;
    }
    QStringList trashed() const { return snapshot(path(u"home/.local/share/Trash/files"_s)).keys(); }

    QStringList boxTitles() const
    {
        QStringList titles;
        for (const platform::MessageBoxRequest& box : boxes_.boxes)
            titles.append(box.title);
        return titles;
    }

    static QString countPanel(QWidget* form)
    {
        return form->findChild<platform::PanelStatusBar*>(u"sbrStatusBar"_s)->panel(u"Count"_s)->text();
    }

    TestForm* browser = nullptr;
    platform::FolderTreeControl* tvwDirBrowser = nullptr;
    platform::TreeViewControl* tvwPlaylistBrowser = nullptr;
    ListViewControl* lvw = nullptr;
    platform::testing::ScriptedFolderDialogPresenter pickers;
    QStringList asked;
    QStringList refreshes;

private:
    QByteArray savedDataHome_;
    QByteArray savedHome_;
    int songs_ = 0;
};

} // namespace filetaskstest
