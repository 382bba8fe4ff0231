/*
 * Tests the wait box that FindFiles and FindDirs show when asked for a dialog. DuringTheSearch
 * runs a look at the box each time the search lets events run, which is how a test sees the box,
 * its owner and the mouse pointer mid-search, or clicks Cancel at a chosen folder. After the
 * search returns, each test checks what was left: owner enabled again, no box, the default
 * pointer, the result lines. ScriptedPresenter and WaitBoxWitness take the place of real message
 * boxes, so the cancel prompt gets a scripted answer. TearDown clears FileFaults so a denied file
 * never carries over into the next test.
 */
#include "trawlex/clsTrawlex.h"

#include "SearchTree.h"
#include "platform/files/FileFaults.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/MousePointer.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/WindowHandle.h"
#include "platform/testing/ScriptedPresenter.h"
#include "trawlex/frmMessageBox.h"
#include "trawlex/modMessageBox.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::testing::ScriptedPresenter;

namespace {

// The style the cancel prompt must be shown with, compared with the style the presenter recorded.
constexpr int kYesNoDefaultNo = 4 + 256;
const QString kCaption = u"File Search : Please wait!"_s;

// Ten folders of three files each, so that the search yields many times on its way.
class WideTree : public SearchTree {
public:
    // Thirty files in f0 to f9; allLines gives them in the order the search writes them, folder by
    // folder and 1 to 3 within each.
    WideTree()
    {
        for (int f = 0; f < 10; ++f) {
            for (int n = 1; n <= 3; ++n)
                file(QStringLiteral("f%1/%2.mp3").arg(f).arg(n));
        }
    }
    QStringList allLines() const
    {
        QStringList lines;
        for (int f = 0; f < 10; ++f) {
            for (int n = 1; n <= 3; ++n)
                lines.append(QStringLiteral("f%1/%2.mp3").arg(f).arg(n));
        }
        return lines;
    }
};

// What the test sees of the search while it runs: a timer that fires whenever the search
// lets window messages run.
class DuringTheSearch {
public:
    // The look is called only while a message box exists, so ticks before the search opens its box
    // or after it closes it do nothing.
    explicit DuringTheSearch(std::function<void(frmMessageBox&)> look)
        : look_(std::move(look))
    {
        // With a zero interval the timer fires on each pass of the event loop, that is each time
        // the search lets events run.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (frmMessageBox* box = modMessageBox::MsgBox())
                look_(*box);
        });
        timer_.start();
    }

private:
    QTimer timer_;
    std::function<void(frmMessageBox&)> look_;
};

class TrawlexWaitBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.resize(400, 300);
        owner.show();
    }
    void TearDown() override { platform::FileFaults::clear(); }

    // found starts at -99 so a search that never sets the count shows. The flags ask for
    // subfolders, a new result file, no error messages, no folder lines, no stop at the first
    // match and a dialog; parent is the owner's window handle, and 0 gives the box no owner. When
    // feedback is given, the caller's own pointer goes in, so the test can see what the search put
    // there.
    std::int32_t search(platform::Flag allowCancel, std::int32_t parent, QPointer<QObject>* feedback = nullptr)
    {
        std::int32_t found = -99;
        QPointer<QObject> control;
        clsTrawlex().FindFiles(tree.root(), u"*.mp3"_s, {}, kTrue, found, feedback ? *feedback : control,
                               tree.resultPath(), kFalse, u"Searching: "_s, kFalse, kFalse, kFalse, kTrue, allowCancel,
                               parent);
        return found;
    }
    std::int32_t ownerHandle() { return platform::windowHandle(&owner); }

    QWidget owner;
    WideTree tree;
};

// One snapshot of the search, taken the first time the label shows a search text.
struct Seen {
    bool ownerEnabled = true;
    bool boxVisible = false;
    bool boxEnabled = false;
    bool cancelEnabled = false;
    QString caption;
    int pointer = -1;
    bool aboveOwner = false;
    QObject* label = nullptr;
};

class WaitBoxCancelAllowed : public TrawlexWaitBox, public ::testing::WithParamInterface<bool> {};

TEST_P(WaitBoxCancelAllowed, StandsOverItsDisabledOwnerAndGivesItBack)
{
    const bool allowCancel = GetParam();
    QPointer<QObject> feedback;
    std::optional<Seen> seen;
    const DuringTheSearch look([&](frmMessageBox& box) {
        // Taken once only, and only after the label has been given a "Searching" text, so a tick
        // before the search writes its folder is not recorded.
        if (seen || !box.lblMessage->text().startsWith(u"Searching"_s))
            return;
        seen = Seen{owner.isEnabled(),
                    box.isVisible(),
                    box.isEnabled(),
                    box.cmdCancel->isEnabled(),
                    box.windowTitle(),
                    platform::screenMousePointer(),
                    box.windowHandle() && box.windowHandle()->transientParent() == owner.windowHandle(),
                    feedback.data()};
    });
    EXPECT_EQ(search(platform::toFlag(allowCancel), ownerHandle(), &feedback), 30);

    ASSERT_TRUE(seen.has_value());
    EXPECT_FALSE(seen->ownerEnabled);
    EXPECT_TRUE(seen->boxVisible);
    EXPECT_TRUE(seen->boxEnabled) << "the box must stay usable while its owner is disabled";
    EXPECT_EQ(seen->cancelEnabled, allowCancel);
    EXPECT_EQ(seen->caption, kCaption);
    // The pointer stays the default while the box can be cancelled, and is the hourglass when it
    // cannot.
    EXPECT_EQ(seen->pointer, allowCancel ? platform::MousePointer::kDefault : platform::MousePointer::kHourglass);
    EXPECT_TRUE(seen->aboveOwner);
    EXPECT_NE(seen->label, nullptr) << "the caller's feedback control is the box's message label";

    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(modMessageBox::MsgBox(), nullptr);
    // The QPointer clears itself when the label is deleted, so null here means the box and its
    // label are gone.
    EXPECT_TRUE(feedback.isNull()) << "no reference to the closed box's label may remain";
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kDefault);
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot(tree.allLines()));
}

INSTANTIATE_TEST_SUITE_P(Trawlex, WaitBoxCancelAllowed, ::testing::Bool());

TEST_F(TrawlexWaitBox, LabelShowsTheFolderBeingSearched)
{
    QString text;
    const DuringTheSearch look([&](frmMessageBox& box) {
        if (text.isEmpty() && box.lblMessage->text().startsWith(u"Searching"_s))
            text = box.lblMessage->text();
    });
    search(kTrue, ownerHandle());
    // The root's text as the label first shows it: the message, the folder, CR LF, a run of blanks
    // and the pattern.
    EXPECT_EQ(text, u"Searching: "_s + tree.root() + u"\r\n"_s + QString(13, u' ') + u"for: *.mp3"_s);
}

TEST_F(TrawlexWaitBox, StandsInTheMiddleOfTheScreenWhereverItsOwnerIs)
{
    owner.move(0, 0);
    std::optional<QPoint> centre;
    const DuringTheSearch look([&](frmMessageBox& box) {
        if (!centre && box.isVisible())
            centre = box.frameGeometry().center();
    });
    search(kTrue, ownerHandle());
    ASSERT_TRUE(centre.has_value());
    // The screen's centre is taken from its size at the origin; two pixels of slack cover rounding
    // of the frame's centre.
    const QPoint screen = QRect(QPoint(0, 0), platform::screenSize()).center();
    EXPECT_LE((*centre - screen).manhattanLength(), 2)
        << centre->x() << "," << centre->y() << " against " << screen.x() << "," << screen.y();
}

TEST_F(TrawlexWaitBox, AnOwnerDisabledBeforeStaysDisabledAndNoOwnerIsNoOwner)
{
    // Owner disabled before the search: the search must leave it disabled, not enable it on the
    // way out.
    owner.setEnabled(false);
    search(kTrue, ownerHandle());
    EXPECT_FALSE(owner.isEnabled());

    owner.setEnabled(true);
    bool ownerEnabled = false;
    // Every tick overwrites the value, so it tells whether the owner was enabled throughout a
    // search given no owner (handle 0).
    const DuringTheSearch look([&](frmMessageBox&) { ownerEnabled = owner.isEnabled(); });
    search(kTrue, 0);
    EXPECT_TRUE(ownerEnabled);
}

TEST_F(TrawlexWaitBox, ConfirmedCancelStopsTheSearchAndKeepsItsLines)
{
    ScriptedPresenter presenter;
    presenter.answer(platform::MessageResult::kYes);
    // Cancel once the search has reached the fourth folder.
    bool clicked = false;
    const DuringTheSearch look([&](frmMessageBox& box) {
        const QString folder = tree.root() + u"/f"_s;
        const QString text = box.lblMessage->text();
        const qsizetype at = text.indexOf(folder);
        // Compares the one character after ".../f" with "3": with digits 0 to 9 this holds from
        // folder f3, the fourth, onwards.
        const bool reached = at >= 0 && text.mid(at + folder.size(), 1) >= u"3"_s;
        if (!clicked && reached) {
            clicked = true;
            box.cmdCancel->click();
        }
    });
    const std::int32_t found = search(kTrue, ownerHandle());

    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes[0].title, kCaption);
    EXPECT_EQ(presenter.boxes[0].text, u"Are you sure you wish to cancel?"_s);
    EXPECT_EQ(presenter.boxes[0].style, kYesNoDefaultNo);
    EXPECT_EQ(presenter.beeps, 0);

    EXPECT_EQ(clsTrawlex().GetTrawlexCancelled(), kTrue);
    // Cancel came after a folder's files were matched: those stay, nothing after is added.
    EXPECT_GE(found, 12);
    EXPECT_LT(found, 30);
    EXPECT_EQ(found % 3, 0);
    // The lines written are the first found entries of allLines, in order, with nothing after
    // them.
    EXPECT_EQ(tree.resultBytes(), tree.linesBelowRoot(tree.allLines().mid(0, found)));
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(modMessageBox::MsgBox(), nullptr);
}

// The last folder's files are matched before the search looks for a cancel again: a cancel
// confirmed then still cancels the search, for the caller that reads the flag.
TEST_F(TrawlexWaitBox, ACancelConfirmedWhileTheLastFolderIsSearchedStillCounts)
{
    ScriptedPresenter presenter;
    presenter.answer(platform::MessageResult::kYes);
    bool clicked = false;
    const DuringTheSearch look([&](frmMessageBox& box) {
        if (!clicked && box.lblMessage->text().contains(tree.root() + u"/f9"_s)) {
            clicked = true;
            box.cmdCancel->click();
        }
    });
    // Cancel is clicked while f9 is named, yet all thirty files are found, since no check comes
    // after the last folder; the flag must still read true.
    EXPECT_EQ(search(kTrue, ownerHandle()), 30);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(clsTrawlex().GetTrawlexCancelled(), kTrue);

    std::int32_t folders = 0;
    clicked = false;
    // The same look clicks Cancel again once FindDirs' label names f9, and a second Yes is queued
    // for its prompt.
    presenter.answer(platform::MessageResult::kYes);
    clsTrawlex().FindDirs(tree.root(), kTrue, folders, nullptr, tree.resultPath(), kFalse, {}, kFalse, kFalse, kTrue,
                          kTrue, ownerHandle());
    EXPECT_TRUE(clicked);
    EXPECT_EQ(clsTrawlex().GetTrawlexCancelled(), kTrue);
}

TEST_F(TrawlexWaitBox, CancelAnsweredNoShowsTheBoxAgainAndTheSearchGoesOn)
{
    ScriptedPresenter presenter;
    presenter.answer(platform::MessageResult::kNo);
    std::optional<bool> visibleAfterNo;
    const DuringTheSearch look([&](frmMessageBox& box) {
        if (!visibleAfterNo) {
            // Clicked on the first tick; the scripted No is given inside click, so visibility is
            // read after the prompt was answered.
            box.cmdCancel->click();
            visibleAfterNo = box.isVisible();
        }
    });
    EXPECT_EQ(search(kTrue, ownerHandle()), 30);
    EXPECT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(visibleAfterNo, std::optional<bool>(true));
    EXPECT_EQ(clsTrawlex().GetTrawlexCancelled(), kFalse);
}

TEST_F(TrawlexWaitBox, AFailingSearchClosesTheBoxAndGivesBackTheOwnerFirst)
{
    // Denying the result file makes the search throw; the owner, the box and the pointer must all
    // be put back even on that way out.
    platform::FileFaults::deny(tree.resultPath(), platform::FileOperation::OpenForWrite);
    EXPECT_THROW(search(kFalse, ownerHandle()), platform::RuntimeError);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(modMessageBox::MsgBox(), nullptr);
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kDefault);
}

// Notes for every box shown whether the wait box still stood over a disabled owner.
class WaitBoxWitness final : public platform::MessagePresenter {
public:
    // Installs itself as the presenter and keeps the one before, which the destructor puts back;
    // copying is deleted so that happens once.
    explicit WaitBoxWitness(const QWidget& owner)
        : owner_(owner)
        , previous_(platform::setMessagePresenter(this))
    {
    }
    ~WaitBoxWitness() override { platform::setMessagePresenter(previous_); }
    WaitBoxWitness(const WaitBoxWitness&) = delete;
    WaitBoxWitness& operator=(const WaitBoxWitness&) = delete;

    int show(const platform::MessageBoxRequest& request) override
    {
        titles.append(request.title);
        // A box counts as under the wait box if the wait box still exists or the owner is still
        // disabled.
        underWaitBox.append(modMessageBox::MsgBox() != nullptr || !owner_.isEnabled());
        // Answers with the request's own default, so the search goes on as if the user had
        // accepted it.
        return request.defaultResult();
    }
    void beep() override {}

    QStringList titles;
    QList<bool> underWaitBox;

private:
    const QWidget& owner_;
    platform::MessagePresenter* previous_;
};

TEST_F(TrawlexWaitBox, ANameLeftOutIsReportedOnceTheBoxHasGone)
{
    // One extra file whose name holds a line break: with error messages on, it is left out (thirty
    // found) and the single Warning! box must come once the wait box is gone and the owner
    // enabled.
    tree.file(u"f0/line\nbreak.mp3"_s);
    const WaitBoxWitness witness(owner);
    std::int32_t found = 0;
    QPointer<QObject> feedback;
    clsTrawlex().FindFiles(tree.root(), u"*.mp3"_s, {}, kTrue, found, feedback, tree.resultPath(), kFalse, {}, kTrue,
                           kFalse, kFalse, kTrue, kTrue, ownerHandle());
    EXPECT_EQ(found, 30);
    EXPECT_EQ(witness.titles, QStringList{u"Warning!"_s});
    EXPECT_EQ(witness.underWaitBox, QList<bool>{false});
}

TEST_F(TrawlexWaitBox, FindDirsShowsTheBoxToo)
{
    bool shown = false;
    const DuringTheSearch look([&](frmMessageBox& box) { shown = shown || box.isVisible(); });
    std::int32_t folders = 0;
    clsTrawlex().FindDirs(tree.root(), kTrue, folders, nullptr, tree.resultPath(), kFalse, {}, kFalse, kFalse, kTrue,
                          kTrue, ownerHandle());
    EXPECT_TRUE(shown);
    EXPECT_EQ(folders, 10);
    EXPECT_TRUE(owner.isEnabled());
}

// Painting the folder's name costs far more than searching the folder: the label takes every
// name, but paints at most every tenth of a second; a caller's own control paints freely again
// once the search is over.
class PaintCounter final : public QObject {
public:
    // Counts paint events of the watched object; returning false lets every paint go through.
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

TEST_F(TrawlexWaitBox, TheLabelTakesEveryFolderButPaintsAtMostEveryTenthOfASecond)
{
    // Three hundred more one-file folders, g0 to g299, making 330 files and many folder names in a
    // short time.
    for (int f = 0; f < 300; ++f)
        tree.file(QStringLiteral("g%1/1.mp3").arg(f));
    PaintCounter counter;
    QStringList texts;
    const DuringTheSearch look([&](frmMessageBox& box) {
        // The filter goes on at the first tick only, so each paint is counted once.
        if (texts.isEmpty())
            box.lblMessage->installEventFilter(&counter);
        // Keeps each distinct text the label shows across ticks; more than 300 means nearly every
        // folder's name reached it.
        if (texts.isEmpty() || texts.last() != box.lblMessage->text())
            texts.append(box.lblMessage->text());
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(search(kTrue, ownerHandle()), 330);
    const qint64 elapsed = clock.elapsed();
    EXPECT_GT(texts.size(), 300) << "every folder's name reaches the label";
    // At most one paint per 100 ms of the search, plus two for the first and last.
    EXPECT_LE(counter.paints, 2 + elapsed / 100) << elapsed << " ms";

    QLabel own;
    own.show();
    QPointer<QObject> feedback = &own;
    std::int32_t found = 0;
    // No dialog and the caller's own label: afterwards its updates must be on and its text the
    // last folder the search named, one of the g folders.
    clsTrawlex().FindFiles(tree.root(), u"*.mp3"_s, {}, kTrue, found, feedback, tree.resultPath(), kFalse,
                           u"Searching: "_s, kFalse, kFalse, kFalse, kFalse, kFalse, 0);
    EXPECT_TRUE(own.updatesEnabled());
    EXPECT_TRUE(own.text().startsWith(u"Searching: "_s + tree.root() + u"/g"_s)) << own.text().toStdString();
}

struct IconCase {
    std::int16_t number;
    bool shown;
};

TEST(TrawlexWaitBoxIcons, TheFourSystemIconsAndNoneForAnyOtherNumber)
{
    // 16, 32, 48 and 64 must show an icon; 0 and 49 must show none. Each box is closed before the
    // next is opened.
    for (const IconCase c : {IconCase{16, true}, IconCase{32, true}, IconCase{48, true}, IconCase{64, true},
                             IconCase{0, false}, IconCase{49, false}}) {
        modMessageBox::ShowMsgBox(0, u"Icons"_s, u"message"_s, kFalse, kFalse, c.number, kTrue);
        EXPECT_EQ(!modMessageBox::MsgBox()->picIcon->pixmap().isNull(), c.shown) << c.number;
        modMessageBox::CloseMsgBox();
    }
}

} // namespace
