/*
 * Saves and restores a form's place and window state in the settings section "Form Positions",
 * under the caller's name plus "Pos" and "State", and can enforce a minimum client size or centre
 * a form. Every geometry change goes through Place. placeOf reads the form's pixel geometry as
 * twips, setPlace writes twips back as pixels, and moveTo changes only left and top. SetFormCoords
 * writes the place as four numbers separated by spaces, and GetFormCoords reads them back item by
 * item. When no place is stored, GetFormCoords centres the form or gives it a fixed offset.
 */
#include "common/clsFormProfile.h"

#include "common/clsProfile.h"
#include "common/clsString.h"
#include "platform/core/EventLoop.h"
#include "platform/ui/FormFrame.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/Twips.h"

#include <QRect>
#include <QWidget>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"Form Positions"_s;
// Twips that FormMinSize adds to a minimum client width or height to get the size of the whole
// form.
constexpr std::int32_t kFrameAllowance = 90;
// Left and top in twips for an MDI child that has no stored place and is not being maximised.
constexpr std::int32_t kMdiChildDefault = 300;

struct Place {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A whole number of twips; past 32 bits it is the overflow error.
std::int32_t wholeTwips(double value)
{
    const double rounded = std::round(value);
    // The range test is negated so that a NaN, which fails both comparisons, is also raised as
    // overflow. std::round rounds halves away from zero, so 2.5 becomes 3.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        platform::raiseError(platform::kErrOverflow, u"Common"_s);
    return static_cast<std::int32_t>(rounded);
}

Place placeOf(QWidget* frm)
{
    const QRect pixels = platform::formGeometry(frm);
    return {platform::pixelsToTwips(pixels.left()), platform::pixelsToTwips(pixels.top()),
            platform::pixelsToTwips(pixels.width()), platform::pixelsToTwips(pixels.height())};
}

void setPlace(QWidget* frm, const Place& place)
{
    platform::setFormGeometry(frm, QRect(platform::twipsToPixels(place.left), platform::twipsToPixels(place.top),
                                         platform::twipsToPixels(place.width), platform::twipsToPixels(place.height)));
}

void moveTo(QWidget* frm, std::int32_t left, std::int32_t top)
{
    Place place = placeOf(frm);
    place.left = left;
    place.top = top;
    setPlace(frm, place);
}

} // namespace

void clsFormProfile::SetFormCoords(QWidget* frm, const QString& cfrm) const
{
    const int state = platform::formWindowState(frm);
    // A minimised form writes nothing. A maximised form writes only its state, so the normal place
    // saved earlier stays in the file.
    if (state == platform::FormState::kMinimised)
        return;
    const clsProfile profile;
    if (state == platform::FormState::kNormal) {
        const Place place = placeOf(frm);
        profile.SetINIString(QString(), kSection, cfrm + u"Pos"_s,
                             QString::number(place.left) + u' ' + QString::number(place.top) + u' '
                                 + QString::number(place.width) + u' ' + QString::number(place.height));
    }
    // The state number is stored as it is and handed back unchanged to setFormWindowState on
    // restore.
    profile.SetINIString(QString(), kSection, cfrm + u"State"_s, QString::number(state));
}

void clsFormProfile::GetFormCoords(QWidget* frm, const QString& cfrm) const
{
    const clsProfile profile;
    const QString saved = profile.GetINIString(QString(), kSection, cfrm + u"Pos"_s);
    // TextItem counts from 1. A stored "120 80 4000 3000" gives left 120, top 80, width 4000 and
    // height 3000.
    const auto item = [&saved](std::int16_t n) {
        return wholeTwips(platform::leadingNumber(clsString().TextItem(saved, u" "_s, n)));
    };
    const Place place{item(1), item(2), item(3), item(4)};
    const int state =
        wholeTwips(platform::leadingNumber(profile.GetINIString(QString(), kSection, cfrm + u"State"_s).trimmed()));

    // Four numbers that sum to zero count as no stored place, so "0 0 0 0" takes the else branch.
    // The sum is taken as a double so it cannot wrap before wholeTwips checks its range.
    if (wholeTwips(static_cast<double>(place.left) + place.top + place.width + place.height) != 0) {
        if (!platform::mdiAreaOf(frm) && !platform::isSizableForm(frm)) {
            // A fixed-size form keeps its designed size, and its state is not restored.
            moveTo(frm, place.left, place.top);
            return;
        }
        setPlace(frm, place);
    } else if (state != platform::FormState::kMaximised) {
        if (platform::isMdiChild(frm))
            moveTo(frm, kMdiChildDefault, kMdiChildDefault);
        else
            FormCentre(frm);
    }
    // Reached on every path except the fixed-size return, so the stored state is applied even when
    // no place was stored.
    platform::setFormWindowState(frm, state);
}

void clsFormProfile::FormMinSize(QWidget* frm, std::int16_t nMinWidth, std::int16_t nMinHeight) const
{
    if (platform::formWindowState(frm) == platform::FormState::kMinimised)
        return;
    // contentsRect is the client area inside the widget's margins; it is measured in pixels and
    // compared in twips.
    const QSize client = frm->contentsRect().size();
    const bool tooNarrow = platform::pixelsToTwips(client.width()) < nMinWidth;
    const bool tooLow = platform::pixelsToTwips(client.height()) < nMinHeight;
    if (!tooNarrow && !tooLow)
        return;
    // The minimum is for the client area; the allowance covers the frame around it.
    Place place = placeOf(frm);
    // A minimum width of 3000 twips sets the form width to 3090. A dimension that is already large
    // enough keeps its current value.
    if (tooNarrow)
        place.width = nMinWidth + kFrameAllowance;
    if (tooLow)
        place.height = nMinHeight + kFrameAllowance;
    setPlace(frm, place);
}

void clsFormProfile::FormCentre(QWidget* frm) const
{
    const QSize screen = platform::screenSize();
    const Place place = placeOf(frm);
    // Half the screen minus half the form on each axis. A screen 19200 twips wide and a form 4000
    // twips wide give left 9600 - 2000 = 7600.
    moveTo(frm, wholeTwips(platform::pixelsToTwips(screen.width()) / 2.0 - place.width / 2.0),
           wholeTwips(platform::pixelsToTwips(screen.height()) / 2.0 - place.height / 2.0));
    // Lets pending events, such as the move, be processed before the call returns.
    platform::yieldToEventLoop();
}
