/*
 * Checks clsTextViewer::ShowText in two ways. A scripted presenter records each request, and the
 * real TextViewerWindow is reached while it is modal by a whenModalShows handler that reads its
 * widgets and clicks Close.
 */
#include "platform/ui/clsTextViewer.h"

#include "platform/testing/ModalDriver.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/ScriptedTextViewerPresenter.h"
#include "platform/ui/TextViewerWindow.h"
#include "platform/ui/WindowHandle.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(clsTextViewerTest, TheReportGoesToThePresenterWithItsOwner)
{
    platform::testing::ScriptedTextViewerPresenter viewer;
    QWidget owner;
    clsTextViewer().ShowText(platform::windowHandle(&owner), u"a\r\nb"_s, u"Heading"_s, u"Caption"_s, 400, 250);
    // A window handle of 0 gives a null owner; empty text and zero sizes still make a request.
    clsTextViewer().ShowText(0, QString(), QString(), QString(), 0, 0);
    ASSERT_EQ(viewer.requests.size(), 2);
    const platform::TextViewerRequest& request = viewer.requests[0];
    EXPECT_EQ(request.owner, &owner);
    EXPECT_EQ(request.text, u"a\r\nb"_s);
    EXPECT_EQ(request.heading, u"Heading"_s);
    EXPECT_EQ(request.caption, u"Caption"_s);
    EXPECT_EQ(request.width, 400);
    EXPECT_EQ(request.height, 250);
    EXPECT_EQ(viewer.requests[1].owner, nullptr);
}

// The window shows each line of the report as a line, whatever ends it, and ShowText
// returns once the user has closed it. It has the size asked for, wider where a line needs it
// and the screen has room.
TEST(clsTextViewerTest, TheWindowShowsTheReportLineByLineUntilClosed)
{
    QString shown;
    QString heading;
    QString caption;
    bool readOnly = false;
    QList<QSize> sizes;
    // The handler runs while ShowText is blocked on the modal window; clicking Close lets ShowText
    // return, and the captured values are checked afterwards.
    platform::testing::whenModalShows<platform::TextViewerWindow>([&](platform::TextViewerWindow& window) {
        shown = window.txtText->toPlainText();
        heading = window.lblHeading->text();
        caption = window.windowTitle();
        readOnly = window.txtText->isReadOnly();
        sizes.append(window.size());
        window.cmdClose->click();
    });
    clsTextViewer().ShowText(0, u"first\r\nsecond\rthird\nfourth\r\n"_s, u"The following differences were found..."_s,
                             u"Comparison Results"_s, 400, 250);
    // CR LF, a lone CR and a lone LF each end a line, and the final line end adds no empty line.
    EXPECT_EQ(shown, u"first\nsecond\nthird\nfourth"_s);
    EXPECT_EQ(heading, u"The following differences were found..."_s);
    EXPECT_EQ(caption, u"Comparison Results"_s);
    EXPECT_TRUE(readOnly);

    platform::testing::whenModalShows<platform::TextViewerWindow>([&](platform::TextViewerWindow& window) {
        sizes.append(window.size());
        // The width the 60-dash line needs in the viewer's font; the viewport must be wider than
        // that.
        const int longest = window.txtText->fontMetrics().horizontalAdvance(QString(60, u'-'));
        EXPECT_GT(window.txtText->viewport()->width(), longest);
        window.cmdClose->click();
    });
    clsTextViewer().ShowText(0, QString(60, u'-'), QString(), QString(), 400, 300);
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_EQ(sizes[0], QSize(400, 250));
    // The height stays as asked while the width grows past 400 to fit the line.
    EXPECT_EQ(sizes[1].height(), 300);
    EXPECT_GT(sizes[1].width(), 400);
}

} // namespace
