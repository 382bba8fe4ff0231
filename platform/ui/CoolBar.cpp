/*
 * Keeps a list of bands and rebuilds the widget's layout from it: a vertical stack of horizontal
 * rows, with each band's child placed in turn after its indent and given its minimum size,
 * converted from twips.
 */
#include "platform/ui/CoolBar.h"

#include "platform/ui/ControlErrors.h"
#include "platform/ui/Twips.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

namespace platform {

void CoolBar::clearBands()
{
    bands_.clear();
    arrangeBands();
}

CoolBar::Band& CoolBar::band(int n)
{
    if (n < 1 || n > bandCount())
        raiseControlError(kErrIndexOutOfBounds, u"CoolBar"_s);
    return bands_[n - 1];
}

void CoolBar::arrangeBands()
{
    // A widget takes a new layout only when it has none, so the old one goes first; the child
    // widgets stay, being the bar's children.
    delete layout();
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* row = nullptr;
    for (const Band& band : std::as_const(bands_)) {
        // Hidden bands, and bands whose child is unset or gone, take no place and start no row.
        if (!band.visible || !band.child)
            continue;
        // A row starts at the first shown band or at a band marked newRow; the row before gets a
        // trailing stretch that keeps its bands to the left.
        if (!row || band.newRow) {
            if (row)
                row->addStretch();
            row = new QHBoxLayout;
            rows->addLayout(row);
        }
        if (band.indent > 0)
            row->addSpacing(twipsToPixels(band.indent));
        band.child->setMinimumSize(twipsToPixels(band.minWidth), twipsToPixels(band.minHeight));
        row->addWidget(band.child);
    }
    if (row)
        row->addStretch();
}

} // namespace platform
