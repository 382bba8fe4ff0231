/*
 * Builds a status bar of label panels found by key. Time and date panels share one one-second
 * timer, and each tick rewrites them all from a single clock reading.
 */
#include "platform/ui/PanelStatusBar.h"

#include "platform/core/Clock.h"
#include "platform/core/DateText.h"
#include "platform/ui/ControlErrors.h"
#include "platform/ui/StatusPanel.h"
#include "platform/ui/Twips.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {
constexpr int kClockIntervalMs = 1000;
// A panel's width until the program sizes it, in twips.
constexpr int kPanelWidth = 1440;
} // namespace

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    // The timer stays stopped until the first time or date panel is added.
    clock_.setInterval(kClockIntervalMs);
    connect(&clock_, &QTimer::timeout, this, &PanelStatusBar::showClock);
}

QLabel* PanelStatusBar::addPanel(const QString& key, PanelStyle style, bool spring)
{
    auto* label = new StatusPanel(spring, this);
    label->setObjectName(key);
    // Fixed panels start 1440 twips wide; a spring panel gets no minimum and a stretch factor of
    // 1.
    if (!spring)
        label->setMinimumWidth(twipsToPixels(kPanelWidth));
    // Permanent widgets keep their places in the bar: QStatusBar's messages never cover them.
    addPermanentWidget(label, spring ? 1 : 0);
    panels_.append(label);
    if (style != PanelStyle::kText) {
        clockPanels_.append({label, style});
        // Filled in now rather than after the first tick; start restarts the timer if it is
        // already running.
        showClock();
        clock_.start();
    }
    return label;
}

QLabel* PanelStatusBar::panel(const QString& key) const
{
    // A linear search by object name, so with a repeated key the panel added first wins.
    for (QLabel* label : panels_) {
        if (label->objectName() == key)
            return label;
    }
    raiseControlError(kErrElementNotFound, u"StatusBar"_s);
}

QStringList PanelStatusBar::panelKeys() const
{
    QStringList keys;
    for (const QLabel* label : panels_)
        keys.append(label->objectName());
    return keys;
}

void PanelStatusBar::showClock()
{
    // One reading serves every panel so that time and date agree; the time shows as hh:mm, e.g.
    // 09:05.
    const QDateTime now = clockNow();
    for (const auto& [label, style] : clockPanels_)
        label->setText(style == PanelStyle::kTime ? now.time().toString(u"hh:mm"_s) : shortDateText(now.date()));
}

} // namespace platform
