/*
 * Builds the player toolbar and wires it, the position slider and the two main-window timers to
 * handlers that reach the player through the shell hooks and clsZephlo. Shared fields on
 * frmMDIMain carry state between these handlers. bSliderMoving, set while the mouse or a key moves
 * the slider, keeps the status poll from showing the time. nVolumeMode, set by pressing a volume
 * button, tells the repeating volume timer which way to step until the button's release stops it.
 * Connect needs the form's toolbar, image list, slider and timers to exist already.
 */
#include "app/shell/ControlBar.h"

#include "app/shell/MainMenuTree.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "app/shell/modPlayerStatus.h"
#include "platform/core/Limits.h"
#include "platform/ui/ImageList.h"
#include "zephlo/clsZephlo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace ControlBar {

namespace {

// Edge length, in pixels, of each picture taken from the style.
constexpr int kPictureSize = 16;
constexpr std::int16_t kNoRepeat = 0;
constexpr std::int16_t kVolumeDown = 7;
constexpr std::int16_t kVolumeUp = 8;

// One toolbar entry. The index becomes the action's object name "B<index>" and its data, and the
// click handler switches on that data.
struct Button {
    int index;
    const char16_t* toolTip; // nullptr: a separator
    int picture;
};

// Picture numbers run 1 to 8 in the order fillPictures adds its images. The separators at indices
// 5 and 9 carry 0 and get no picture.
const Button kButtons[] = {
    {1, u"Play/Pause", 1},
    {2, u"Stop", 2},
    {3, u"Previous Track", 3},
    {4, u"Next Track", 4},
    {5, nullptr, 0},
    {6, u"Volume Control", 5},
    {7, u"Decrease Zephlo Volume", 6},
    {8, u"Increase Zephlo Volume", 7},
    {9, nullptr, 0},
    {10, u"Launch/Show Zephlo", 8},
};

// The desktop style's own pictures: play, stop, previous, next, volume control, quieter,
// louder, the player's window.
void fillPictures(platform::ImageList& images)
{
    const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_MediaPlay,   QStyle::SP_MediaStop,         QStyle::SP_MediaSkipBackward,
        QStyle::SP_MediaSkipForward, QStyle::SP_MediaVolume, QStyle::SP_ArrowDown,
        QStyle::SP_ArrowUp,     QStyle::SP_ComputerIcon,
    };
    for (const QStyle::StandardPixmap picture : pictures)
        images.add(QApplication::style()->standardIcon(picture).pixmap(kPictureSize, kPictureSize));
}

// A key held on the slider moves it as a dragging mouse does: the poll leaves it alone meanwhile.
class SliderKeys : public QObject {
public:
    // The filter is parented to the slider, so it is destroyed with it.
    SliderKeys(frmMDIMain& frm) : QObject(frm.sliZephlo), frm_(frm) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            frm_.bSliderMoving = kTrue;
        else if (event->type() == QEvent::KeyRelease)
            frm_.bSliderMoving = kFalse;
        // The event still passes on, so the keys move the slider as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    frmMDIMain& frm_;
};

// Any mode other than kNoRepeat starts the volume timer, which steps the volume each time it
// fires. kNoRepeat stops the timer.
void holdVolume(frmMDIMain& frm, std::int16_t nMode)
{
    frm.nVolumeMode = nMode;
    if (nMode == kNoRepeat)
        frm.tmrVolume->stop();
    else
        frm.tmrVolume->start();
}

void fillToolBar(frmMDIMain& frm)
{
    fillPictures(*frm.ilsControlBar);
    for (const Button& button : kButtons) {
        QAction* action = button.toolTip ? frm.tlbZephlo->addAction(QIcon(frm.ilsControlBar->image(button.picture)),
                                                                    QString::fromUtf16(button.toolTip))
                                         : frm.tlbZephlo->addSeparator();
        // Separators get a name and data too, so every index in kButtons can be found by "B" and
        // its number.
        action->setObjectName(u"B"_s + QString::number(button.index));
        action->setData(button.index);
    }
    // The volume buttons act while they are held down with the left button, not on a click.
    for (const auto& [index, mode] : {std::pair{7, kVolumeDown}, std::pair{8, kVolumeUp}}) {
        // Finds the toolbar's button widget for action B7 or B8 by the object name set above.
        auto* held = qobject_cast<QAbstractButton*>(
            frm.tlbZephlo->widgetForAction(frm.tlbZephlo->findChild<QAction*>(u"B"_s + QString::number(index))));
        QObject::connect(held, &QAbstractButton::pressed, &frm, [&frm, mode] { holdVolume(frm, mode); });
        QObject::connect(held, &QAbstractButton::released, &frm, [&frm] { holdVolume(frm, kNoRepeat); });
    }
    QObject::connect(frm.tlbZephlo, &QToolBar::actionTriggered, &frm,
                     [&frm](QAction* Button) { tlbZephlo_ButtonClick(frm, Button); });
}

void connectSlider(frmMDIMain& frm)
{
    QSlider* slider = frm.sliZephlo;
    slider->setRange(0, 100);
    slider->setToolTip(u"Current position in track"_s);
    slider->installEventFilter(new SliderKeys(frm));
    QObject::connect(slider, &QSlider::sliderPressed, &frm, [&frm] { frm.bSliderMoving = kTrue; });
    // A dragged thumb jumps the player once, where it is let go, not at every step on its way.
    QObject::connect(slider, &QSlider::sliderReleased, &frm, [&frm] {
        frm.bSliderMoving = kFalse;
        // The seek uses the slider's value at the moment of release.
        sliZephlo_Change(frm.sliZephlo->value());
    });
    // Only the user's moves: the poll sets the slider's value too, and that must not seek.
    QObject::connect(slider, &QAbstractSlider::actionTriggered, &frm, [slider](int action) {
        // SliderMove comes from dragging, which the release handler already covers. Groove clicks
        // and key steps arrive as other actions. When actionTriggered fires, sliderPosition
        // already holds the new place, while value does not yet.
        if (action != QAbstractSlider::SliderMove)
            sliZephlo_Change(slider->sliderPosition());
    });
}

void launchOrShowPlayer(frmMDIMain& frm)
{
    ShellHooks& hooks = shellHooks();
    // A nonzero handle means the player is running, so the menu's show item brings it forward
    // instead of starting it again.
    if (hooks.GetZephloHandle() != 0)
        MainMenuTree::Item(frm, u"mnuZephloZephloShow"_s)->trigger();
    else
        // Starts the player from its configured program, with its list cleared.
        hooks.ZephloAction(kFalse, kTrue, kFalse, kFalse);
}

} // namespace

void Connect(frmMDIMain& frm)
{
    fillToolBar(frm);
    connectSlider(frm);
    QObject::connect(frm.tmrTimer, &QTimer::timeout, &frm, [&frm] { tmrTimer_Timer(frm); });
    QObject::connect(frm.tmrVolume, &QTimer::timeout, &frm, [&frm] { tmrVolume_Timer(frm); });
}

void tmrTimer_Timer(frmMDIMain& frm)
{
    // The time is shown only while the control bar is visible and the user is not moving the
    // slider, so the poll never moves the slider under the user's hand.
    const bool showTime = frm.tlbControlBar->isVisible() && !platform::isSet(frm.bSliderMoving);
    shellHooks().UpdatePlayerStatus(platform::toFlag(showTime));
}

void tmrVolume_Timer(frmMDIMain& frm)
{
    // Any other mode, kNoRepeat included, changes no volume.
    if (frm.nVolumeMode == kVolumeDown)
        shellHooks().ZephloVolumeDown();
    else if (frm.nVolumeMode == kVolumeUp)
        shellHooks().ZephloVolumeUp();
    // The button's release, which ends the repeat, must get through.
    QCoreApplication::processEvents();
}

void tlbZephlo_ButtonClick(frmMDIMain& frm, const QAction* Button)
{
    // Indices 5 and 9 are separators, and 7 and 8 act on press and release, so all four fall to
    // the default case.
    switch (Button->data().toInt()) {
    case 1: shellHooks().ZephloActionPlay(kTrue); break;
    // Stop, previous and next go through ExecuteCommand (11, 12, 13). It runs them with the status
    // timer off and reports any failure.
    case 2: modMain::ExecuteCommand(11); break;
    case 3: modMain::ExecuteCommand(12); break;
    case 4: modMain::ExecuteCommand(13); break;
    case 6: modPlayerStatus::ShowVolumeControl(); break;
    case 10: launchOrShowPlayer(frm); break;
    default: break;
    }
}

void sliZephlo_Change(int nValue)
{
    try {
        const clsZephlo player;
        const std::int32_t length = player.ZephloGetOutPutTime(1);
        // Example: at 50 with a length of 200, the jump goes to roundedInt32(0.5 × 200 × 1000) =
        // 100000.
        player.ZephloJumpToTime(platform::roundedInt32(nValue / 100.0 * length * 1000.0));
    } catch (...) {
    }
}

} // namespace ControlBar
