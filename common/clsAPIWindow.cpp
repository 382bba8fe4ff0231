/*
 * Finds top-level windows by class name or title, counts them, reads titles, and sets a window's
 * topmost state, owner and show state through the platform window layer. Each title search reads a
 * fresh list from platform::topLevelWindows. IterateChildWindows keeps a match count, the last
 * matched title and a stop flag between calls. A walk over several parents therefore gives a
 * running result until bResetCountFirst clears the count and the flag.
 */
#include "common/clsAPIWindow.h"

#include "platform/core/EventLoop.h"
#include "platform/core/Limits.h"
#include "platform/system/WindowCommands.h"
#include "platform/ui/WindowHandle.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Titles longer than this read as empty, so they never match or count.
constexpr qsizetype kLongestTitle = 32000;
constexpr std::int16_t kShowDefaultStyle = -1;

bool containsIgnoringCase(const QString& text, const QString& part) { return text.contains(part, Qt::CaseInsensitive); }

// A title too long to read counts as none.
QString readableTitle(const QString& title) { return title.size() > kLongestTitle ? QString() : title; }

} // namespace

void clsAPIWindow::DragWindow(std::int32_t nHWnd) const { platform::startWindowDrag(nHWnd); }

// The title always matches as a case-insensitive part, whatever lPartTitle holds; only the first
// window found is closed.
void clsAPIWindow::KillWindow(const QString& cTitle, std::int16_t /*lPartTitle*/) const
{
    const std::int32_t handle = GetWindowHandle({}, cTitle, platform::kTrue);
    if (handle != 0)
        platform::closeWindow(handle);
}

QString clsAPIWindow::GetActiveWindowTitle(std::int32_t& nHWnd) const
{
    nHWnd = platform::activeWindowHandle();
    return platform::windowText(nHWnd);
}

std::int32_t clsAPIWindow::GetWindowHandle(const QString& cClassName, const QString& cTitle, Flag bPartTitle) const
{
    const QList<platform::WindowEntry> windows = platform::topLevelWindows();
    // A class name that is found wins over the title; one that is not found falls through to the
    // title search.
    if (!cClassName.isEmpty()) {
        for (const platform::WindowEntry& window : windows)
            if (window.className.compare(cClassName, Qt::CaseInsensitive) == 0)
                return window.handle;
    }
    if (cTitle.isEmpty())
        return 0;
    // A part is first widened to the whole title of the first top-level window that contains it,
    // then matched exactly: "invoice" finds "Invoice - Edit".
    const QString title = platform::isSet(bPartTitle) ? GetFullWindowText(0, cTitle) : cTitle;
    if (title.trimmed().isEmpty())
        return 0;
    for (const platform::WindowEntry& window : windows)
        if (window.title == title)
            return window.handle;
    return 0;
}

QString clsAPIWindow::GetFullWindowText(std::int32_t nHWnd, const QString& cAppText) const
{
    try {
        if (nHWnd != 0)
            return GetWindowTitle(nHWnd);
        for (const platform::WindowEntry& window : platform::topLevelWindows())
            if (!window.title.isEmpty() && containsIgnoringCase(window.title, cAppText))
                return window.title;
    } catch (...) {
    }
    return {};
}

platform::Flag clsAPIWindow::IsExistingWindow(std::int32_t nHWnd) const
{
    return platform::toFlag(platform::windowExists(nHWnd));
}

void clsAPIWindow::FloatTop(std::int32_t nHWnd, Flag bFloat) const
{
    platform::setWindowTopmost(nHWnd, platform::isSet(bFloat));
}

// With no cTitle every top-level window counts; a partial match ignores case, an exact one does
// not.
std::int16_t clsAPIWindow::GetWindowCount(const QString& cTitle, Flag bPartTitle) const
{
    std::int16_t count = 0;
    for (const platform::WindowEntry& window : platform::topLevelWindows()) {
        bool counts = true;
        if (!cTitle.isEmpty()) {
            const QString title = readableTitle(window.title);
            counts = !title.isEmpty()
                     && (platform::isSet(bPartTitle) ? containsIgnoringCase(title, cTitle) : title == cTitle);
        }
        if (counts)
            count = platform::checkedInt16(count + 1);
    }
    return count;
}

void clsAPIWindow::FloatParent(std::int32_t HWndChild, const QVariant& HWndParent) const
{
    platform::setWindowOwner(HWndChild, HWndParent.isValid() ? HWndParent.toInt() : 0);
}

std::int32_t clsAPIWindow::ShowWindow(std::int32_t nHWnd, std::int16_t iStyle) const
{
    // -1 means the normal show command; any other value is passed on unchanged as a show command.
    const int command = iStyle == kShowDefaultStyle ? platform::ShowCommand::kShowNormal : iStyle;
    return platform::showWindow(nHWnd, command);
}

// A non-empty match title turns lIncludeBlankTitles off, and that change is written back to the
// caller. The result is the last matched title under lQuitFirst, else the count as decimal text,
// which includes matches from earlier unreset calls.
QString clsAPIWindow::IterateChildWindows(const QString& cMatchTitle, Flag lMatchPartial, std::int32_t nHWnd,
                                          Flag& lIncludeBlankTitles, Flag lQuitFirst, Flag bResetCountFirst)
{
    if (platform::isSet(bResetCountFirst)) {
        matchCount_ = 0;
        stopped_ = false;
    }
    // After a quit-first match each call returns empty at once until a reset, which leaves
    // lastMatch_ as it was.
    if (stopped_)
        return {};
    if (!cMatchTitle.isEmpty())
        lIncludeBlankTitles = platform::kFalse;
    if (QWidget* parent = platform::widgetForHandle(nHWnd))
        walkChildren(cMatchTitle, lMatchPartial, parent, lIncludeBlankTitles, lQuitFirst);
    return platform::isSet(lQuitFirst) ? lastMatch_ : QString::number(matchCount_);
}

bool clsAPIWindow::walkChildren(const QString& cMatchTitle, Flag lMatchPartial, QWidget* parent,
                                Flag lIncludeBlankTitles, Flag lQuitFirst)
{
    // Guarded pointers, because the event loop run between siblings can delete a child; a deleted
    // one reads as null and ends the whole walk with false.
    QList<QPointer<QWidget>> children;
    for (QWidget* child : platform::childControls(parent))
        children.append(child);
    for (const QPointer<QWidget>& child : children) {
        if (child.isNull())
            return false;
        if (stopped_)
            return true;
        const QString title = GetWindowTitle(platform::windowHandle(child));
        // Blank titles are tested only when asked for, but the children under them are walked
        // either way.
        if (!title.isEmpty() || platform::isSet(lIncludeBlankTitles)) {
            const bool match = cMatchTitle.isEmpty()
                               || (platform::isSet(lMatchPartial) ? containsIgnoringCase(title, cMatchTitle)
                                                                  : title.compare(cMatchTitle, Qt::CaseInsensitive) == 0);
            if (match) {
                lastMatch_ = title;
                matchCount_ = platform::checkedInt16(matchCount_ + 1);
                if (platform::isSet(lQuitFirst))
                    stopped_ = true;
            }
        }
        // A quit-first match returns before walking into the matched child, and each level above
        // sees stopped_ and returns true too.
        if (stopped_)
            return true;
        if (!walkChildren(cMatchTitle, lMatchPartial, child, lIncludeBlankTitles, lQuitFirst))
            return false;
        platform::yieldToEventLoop();
    }
    return true;
}

QString clsAPIWindow::GetWindowTitle(std::int32_t nHWnd) const
{
    return readableTitle(platform::windowText(nHWnd));
}
