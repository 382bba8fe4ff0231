/*
 * Fills a QToolBar with actions read from a resource library's string table and pictures from an
 * image list, styles it, and places it in a cool bar band. InitTBar checks that the library file
 * exists, builds the buttons through BuildButtons, then styles the bar through StyleToolBar. The
 * first StyleToolBar call records the bar's original style in baseStyle_, so later calls add their
 * flags to that base. InitCBarBand adds a band, moves the toolbar into band nBand and sets the
 * band's minimum width from the buttons' widths in twips.
 */
#include "common/clsToolBar.h"

#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "common/clsResource.h"
#include "common/clsString.h"
#include "platform/ui/CoolBar.h"
#include "platform/core/CurrentError.h"
#include "platform/ui/ImageList.h"
#include "platform/core/Limits.h"
#include "platform/files/ResourceLibrary.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/ToolBarStyle.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QToolBar>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString kSource = u"Common"_s;
// Room beside the buttons of a band, in twips.
constexpr int kBandSlack = 60;

// Gives the toolbar as a reference, raising object-not-set for a null pointer so that callers fail
// through their error path.
QToolBar& toolBar(QToolBar* tlbToolbar)
{
    if (!tlbToolbar)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    return *tlbToolbar;
}

// The string of button n of group g of toolbar t, in 16-bit arithmetic as the table's
// identifiers are.
std::int16_t stringId(std::int16_t t, int g, int n)
{
    // Each partial sum goes through checkedInt16, so a value past the 16-bit range fails. For
    // example, t 2, g 3, n 4 gives 20000 + 300 + 4 = 20304, while t 4 already gives 40000, which
    // does not fit.
    const std::int16_t toolBarBase = platform::checkedInt16(t * 10000, kSource);
    const std::int16_t groupBase = platform::checkedInt16(g * 100, kSource);
    return platform::checkedInt16(platform::checkedInt16(toolBarBase + groupBase, kSource) + n, kSource);
}

void removeButtons(QToolBar& bar)
{
    // The action list is copied before clear() so the actions can still be reached afterwards.
    // Only actions whose parent is the bar are deleted; actions owned elsewhere are left to their
    // owners.
    const QList<QAction*> actions = bar.actions();
    bar.clear();
    for (QAction* action : actions) {
        if (action->parent() == &bar)
            delete action;
    }
}

} // namespace

void clsToolBar::InitTBar(const QString& cGlyphonFile, std::int16_t nToolBarNo, QToolBar* tlbToolbar,
                          platform::ImageList* ilsToolbar, QWidget* /*picTemp*/, Flag bFlat, Flag bIncText,
                          Flag bListType)
{
    // The library a name stands for: "Glyphon.dll" is Glyphon.rcc.
    const QString library = platform::ResourceLibrary::filePath(cGlyphonFile);
    // A missing library only shows a message, and the bar is styled either way.
    if (clsFile().IsExistingFile(library, platform::kFalse) == platform::kFalse)
        clsMessage().MsgError(QString(u"Toolbar resource file: "_s + cGlyphonFile + u" not found!"_s));
    else
        BuildButtons(cGlyphonFile, nToolBarNo, tlbToolbar, ilsToolbar, bIncText);
    StyleToolBar(tlbToolbar, bFlat, bListType);
}

void clsToolBar::BuildButtons(const QString& cGlyphonFile, std::int16_t nToolBarNo, QToolBar* tlbToolbar,
                              platform::ImageList* ilsToolbar, Flag bIncText) const
{
    // A failure after the hide, including a null image list, is made the current error and
    // reported as InitTBarBtns, and the bar stays hidden.
    try {
        QToolBar& bar = toolBar(tlbToolbar);
        bar.hide();
        if (!ilsToolbar)
            platform::raiseError(platform::kErrObjectNotSet, kSource);
        // The number of pictures decides when the group loop stops.
        const int images = ilsToolbar->count();
        removeButtons(bar);

        const clsResource resources;
        const clsString strings;
        QString library = cGlyphonFile;
        std::int16_t buttons = 0;
        // Groups and buttons count from 1, and a group ends at its first entry whose text (part 1,
        // before "|") is empty. After each group the loop stops once the buttons built so far
        // equal the pictures; otherwise a separator follows. With 5 pictures and groups of 3 and 2
        // buttons, a separator is added after 3, and the loop stops at 5.
        for (int group = 1;; ++group) {
            for (int n = 1;; ++n) {
                const QString entry = resources.GetResString(library, stringId(nToolBarNo, group, n));
                const QString text = strings.TextItem(entry, u"|"_s, 1);
                if (text.isEmpty())
                    break;
                buttons = platform::checkedInt16(buttons + 1, kSource);
                // The picture index is the running count across groups, so the first button gets
                // picture 1.
                const QPixmap& image = ilsToolbar->image(buttons);
                auto* button = new QAction(&bar);
                button->setObjectName(u"B"_s + QString::number(buttons));
                // Text is shown only when bIncText is set, but the tool tip (part 2) is always
                // set.
                if (platform::isSet(bIncText))
                    button->setText(text);
                button->setToolTip(strings.TextItem(entry, u"|"_s, 2));
                button->setIcon(image);
                bar.addAction(button);
            }
            // The table describes exactly as many buttons as there are pictures.
            if (buttons == images)
                break;
            bar.addSeparator();
        }
        bar.show();
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"InitTBarBtns"_s);
    }
}

void clsToolBar::StyleToolBar(QToolBar* tlbToolbar, Flag bFlat, Flag bListType)
{
    QToolBar& bar = toolBar(tlbToolbar);
    // Recorded once per object, so flat or list flags added by an earlier call do not carry into
    // later ones.
    if (!baseStyle_)
        baseStyle_ = platform::toolBarStyle(bar);
    int style = *baseStyle_ | platform::ToolBarStyle::kNoDivider;
    if (platform::isSet(bFlat))
        style |= platform::ToolBarStyle::kFlat | platform::ToolBarStyle::kTransparent;
    // bListType must equal kTrue exactly, while bFlat is tested with isSet.
    if (bListType == platform::kTrue)
        style |= platform::ToolBarStyle::kList;
    platform::setToolBarStyle(bar, style);
}

void clsToolBar::InitCBarBand(platform::CoolBar* clbCoolBar, QToolBar* tlbToolbar, std::int16_t nBand,
                              Flag bNewRow) const
{
    QToolBar& bar = toolBar(tlbToolbar);
    try {
        if (!clbCoolBar)
            platform::raiseError(platform::kErrObjectNotSet, kSource);
        // Band 1 starts the cool bar over, so existing bands are cleared before the new one is
        // added.
        if (nBand == 1)
            clbCoolBar->clearBands();
        clbCoolBar->addBand();
        // The new band is the last one, at index bandCount.
        platform::CoolBar::Band& added = clbCoolBar->band(clbCoolBar->bandCount());
        added.visible = true;
        // The first band never gets newRow; bNewRow counts only from the second band on.
        if (clbCoolBar->bandCount() > 1)
            added.newRow = platform::isSet(bNewRow);
        added.minHeight = 0;
        added.indent = 0;
    } catch (...) {
        platform::CurrentError::setFromException(std::current_exception(), kSource);
        clsMessage().MsgSysError(u"AddCBarBand"_s);
    }

    if (!clbCoolBar)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    // setParent hides a widget, so its shown state is saved before the move and restored after it.
    const bool wasShown = !bar.isHidden();
    bar.setParent(clbCoolBar);
    bar.setVisible(wasShown);
    // The bar goes into band nBand, which is the band just added only when nBand equals the band
    // count.
    platform::CoolBar::Band& band = clbCoolBar->band(nBand);
    band.child = &bar;

    // The minimum width is the sum of the button widgets' preferred widths in twips, plus
    // kBandSlack. Actions without a widget are skipped. For example, three buttons of 345 twips
    // each give 1035 + 60 = 1095.
    int width = 0;
    for (QAction* action : bar.actions()) {
        if (const QWidget* button = bar.widgetForAction(action))
            width += platform::pixelsToTwips(button->sizeHint().width());
    }
    band.minWidth = platform::checkedInt32(width + kBandSlack, kSource);
    clbCoolBar->arrangeBands();
}
