#pragma once

#include "ShellTestSupport.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/modListView.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/PanelStatusBar.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include <optional>

namespace tracklisttest {

using namespace Qt::StringLiterals;
using platform::ListViewControl;
using platform::testing::TestForm;

// The main window, without start-up, and child windows made by the test that carry track lists
// and a status bar under the names the program's windows give them.
class TrackListFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        useSettingsFile();
        writeSettings(u"[frmMP3Browser|tvwMP3Browser]\r\n"_s + flags(u"-1"_s));
        modListView::nLVWFieldCount = 0;
    }

    void TearDown() override
    {
        for (const QPointer<TestForm>& form : made_)
            delete form.data();
        ShellFixture::TearDown();
    }

    // col2 to col10 all set to one value.
    static QString flags(const QString& value)
    {
        QString text;
        for (int column = 2; column <= 10; ++column)
            text += u"col"_s + QString::number(column) + u'=' + value + u"\r\n"_s;
        return text;
    }

    void openMainWindow()
    {
        modMain::frmMDIMain = new frmMDIMain;
        modMain::frmMDIMain->resize(900, 700);
        modMain::frmMDIMain->show();
        modMain::frmMDIMain->activateWindow();
        ASSERT_TRUE(shelltest::eventually([] { return modMain::frmMDIMain->isActiveWindow(); }));
    }

    // An empty child window; the test adds its controls, then shows it with showChild.
    TestForm* makeChild(const QString& name, const QString& caption = {})
    {
        auto* form = new TestForm(name, caption);
        new QVBoxLayout(form);
        made_.append(form);
        return form;
    }

    void showChild(TestForm* form)
    {
        QMdiSubWindow* sub = modMain::frmMDIMain->mdiArea->addSubWindow(form);
        sub->resize(600, 400);
        sub->show();
        QCoreApplication::processEvents();
    }

    // A track list set up as its window's load sets it up.
    ListViewControl* trackList(QWidget* form, const QString& name, std::optional<int> index = {})
    {
        auto* lvw = new ListViewControl(form);
        lvw->setObjectName(name);
        if (index)
            platform::setControlArrayIndex(lvw, *index);
        form->layout()->addWidget(lvw);
        modListView::InitMP3LVWColumns(lvw);
        return lvw;
    }

    platform::PanelStatusBar* statusBar(QWidget* form)
    {
        auto* bar = new platform::PanelStatusBar(form);
        bar->setObjectName(u"sbrStatusBar"_s);
        bar->addPanel(u"Count"_s);
        bar->addPanel(u"TrackTime"_s, platform::PanelStatusBar::PanelStyle::kText, true);
        form->layout()->addWidget(bar);
        return bar;
    }

    // Rows as the catalogue fills them, one a play length.
    static void fill(ListViewControl* lvw, const QStringList& playLengths)
    {
        const auto count = static_cast<std::int32_t>(playLengths.size());
        for (std::int32_t row = 1; row <= count; ++row) {
            const QString path = u"/music/track "_s + QString::number(row) + u".mp3"_s;
            platform::ListItem* item =
                lvw->ListItems().Add(0, TrackListColumns::CatalogueRowKey(row), u"Track "_s + QString::number(row));
            item->setTag(path);
            item->setSubItems(TrackListColumns::kFullName - 1, path);
            item->setSubItems(TrackListColumns::kPlayLength - 1, playLengths.at(row - 1));
            item->setSubItems(TrackListColumns::kNo - 1, TrackListColumns::RunningNumber(row, count));
            item->setSubItems(TrackListColumns::kRandom - 1, u"0"_s);
        }
    }

    static void focus(QWidget* control)
    {
        control->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

private:
    QList<QPointer<TestForm>> made_;
};

} // namespace tracklisttest
