/*
 * Shows and closes the splash window. Its layout comes from the [Logo] section of a data file in
 * the program folder. The window is not shown at all if any program listed under NoShowWindows is
 * running. The form lives in modSplash's QPointer and is reused while loaded. InitSplashForm sets
 * the texts, colours, fonts, size and label positions. AnimateAppName then places the shadow and
 * title labels, shows the form and reveals the title letter by letter in a counting loop that lets
 * messages run. KillSplashForm calls FloatParent without a parent, closes the form and forgets it
 * at once.
 */
#include "dialogs/splash/clsSplash.h"

#include "common/clsAPIShell.h"
#include "common/clsAPIWindow.h"
#include "common/clsApp.h"
#include "common/clsFile.h"
#include "common/clsFormProfile.h"
#include "common/clsProfile.h"
#include "common/clsResource.h"
#include "common/clsString.h"
#include "dialogs/splash/SplashAnimation.h"
#include "dialogs/splash/frmSplash.h"
#include "dialogs/splash/modSplash.h"
#include "platform/ui/ColorValue.h"
#include "platform/ui/ControlArray.h"
#include "platform/core/EventLoop.h"
#include "platform/core/LeadingNumber.h"
#include "platform/files/AppFolder.h"
#include "platform/ui/WindowHandle.h"

#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"Logo"_s;
// Width or Height below these values, or missing from the data file, gives at least 360 by 200
// pixels.
constexpr int kMinWidth = 360;
constexpr int kMinHeight = 200;
// The shadow label is always drawn in black, whatever colours the caller passes.
constexpr std::int32_t kBlack = 0;
// One letter of the animation waits this many counting steps per unit of AnimateSpeed,
// letting window messages run every kYieldEvery steps.
constexpr std::int64_t kStepsPerSpeed = 200;
// For example, AnimateSpeed 3 gives 600 counting steps per letter, with messages let run at steps
// 100, 200 and so on to 600, six times per letter.
constexpr std::int64_t kYieldEvery = 100;

QString logoText(const QString& cDatFile, const QString& cKey)
{
    return clsProfile().GetINIString(cDatFile, kSection, cKey);
}

int logoNumber(const QString& cDatFile, const QString& cKey)
{
    // The leading number of the text is taken and truncated to int.
    return static_cast<int>(platform::leadingNumber(logoText(cDatFile, cKey)));
}

// Item 1 across, item 2 down; a missing key gives the top left corner.
QPoint logoPosition(const QString& cDatFile, const QString& cKey)
{
    const QString value = logoText(cDatFile, cKey);
    const clsString str;
    // For example, "120,45" gives the point (120, 45), and a value with no second item gives 0
    // down.
    return {static_cast<int>(platform::leadingNumber(str.TextItem(value, u","_s, 1))),
            static_cast<int>(platform::leadingNumber(str.TextItem(value, u","_s, 2)))};
}

// findChild searches all descendants and gives null when no label has that name, so every caller
// checks the result.
QLabel* label(QWidget* frm, const QString& name) { return frm->findChild<QLabel*>(name); }

// The two title labels: index 0 is the shadow, index 1 the title.
QLabel* appNameLabel(QWidget* frm, int index)
{
    const QList<QLabel*> labels = frm->findChildren<QLabel*>(u"lblAppName"_s);
    for (QLabel* candidate : labels) {
        // A label without a control-array index counts as index 0, the shadow.
        if (platform::controlArrayIndex(candidate).value_or(0) == index)
            return candidate;
    }
    return nullptr;
}

QList<QLabel*> textLabels(QWidget* frm)
{
    QList<QLabel*> labels;
    for (const QString& name :
         {u"lblVerText"_s, u"lblVersion"_s, u"lblCopyRight"_s, u"lblCreator"_s, u"lblNote"_s}) {
        // Labels the form lacks are left out, so later colouring, sizing and moving skip them.
        if (QLabel* found = label(frm, name))
            labels.append(found);
    }
    return labels;
}

void setTextColor(QWidget* control, std::int32_t color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, platform::colorFromValue(color, palette));
    control->setPalette(palette);
}

// A font value the data file leaves empty or zero keeps the design font.
void applyFont(QWidget* control, int bold, const QString& name, int size)
{
    QFont font = control->font();
    font.setBold(bold != 0);
    if (!name.isEmpty())
        font.setFamily(name);
    if (size > 0)
        font.setPointSize(size);
    control->setFont(font);
}

void setTitleText(QLabel* shadow, QLabel* title, const QString& text)
{
    if (shadow)
        shadow->setText(text);
    if (title)
        title->setText(shadow ? shadow->text() : text);
}

} // namespace

void clsSplash::ShowSplashForm(std::int32_t hWndParent, std::int32_t nTitleColor, std::int32_t nLabelColor) const
{
    const clsApp app;
    // The logo data file ships with the program.
    const QString datFile = clsFile().FullPath(platform::programFolder(), app.appString(220, platform::kTrue));
    const QString title = app.appString(20, platform::kTrue);

    if (platform::isSet(clsFile().IsExistingFile(datFile, platform::kFalse))) {
        const QString noShow = logoText(datFile, u"NoShowWindows"_s);
        if (!noShow.isEmpty()) {
            const clsAPIShell shell;
            // Each "|"-separated name is passed to IsAppRunning. The first one running ends the
            // show before any form is created.
            for (const QString& part : noShow.split(u'|')) {
                if (platform::isSet(shell.IsAppRunning({}, {}, part, platform::kTrue)))
                    return;
            }
        }
    }

    QPointer<frmSplash>& form = modSplash::form();
    // A form that is still loaded is reused, and the QPointer reads null after KillSplashForm or
    // once the form is deleted.
    if (!form)
        form = new frmSplash;
    // KillSplashForm makes the matching call with no parent before it closes the form.
    clsAPIWindow().FloatParent(platform::windowHandle(form), hWndParent);
    InitSplashForm(datFile, title, form, nTitleColor, nLabelColor);
    AnimateAppName(datFile, title, form);
}

void clsSplash::KillSplashForm() const
{
    QPointer<frmSplash>& form = modSplash::form();
    if (!form)
        return;
    clsAPIWindow().FloatParent(platform::windowHandle(form));
    // The window deletes itself once the events in hand have run; it counts as unloaded now.
    form->close();
    // Clearing the pointer at once means a ShowSplashForm that follows builds a new form instead
    // of reusing the closing one.
    form = nullptr;
}

void clsSplash::InitSplashForm(const QString& cDatFile, const QString& cAppName, QWidget* frm,
                               std::int32_t nTitleColor, std::int32_t nLabelColor) const
{
    if (!frm)
        return;
    const clsApp app;
    QLabel* shadow = appNameLabel(frm, 0);
    QLabel* title = appNameLabel(frm, 1);
    // If the form has only the shadow, a title label is made with the same object name and index
    // 1, so appNameLabel finds it again in AnimateAppName.
    if (shadow && !title) {
        title = new QLabel(frm);
        title->setObjectName(shadow->objectName());
        platform::setControlArrayIndex(title, 1);
        title->setFont(shadow->font());
        title->setVisible(true);
    }

    if (QLabel* version = label(frm, u"lblVersion"_s))
        version->setText(app.appString(10));
    if (QLabel* creator = label(frm, u"lblCreator"_s))
        creator->setText(app.appString(100));
    if (QLabel* copyRight = label(frm, u"lblCopyRight"_s))
        copyRight->setText(app.appString(110));
    setTitleText(shadow, title, cAppName);

    // Missing keys read as 0 or empty, and applyFont then keeps the design font for that part.
    const int titleBold = logoNumber(cDatFile, u"TitleBold"_s);
    const int labelBold = logoNumber(cDatFile, u"LabelBold"_s);
    const int titleSize = logoNumber(cDatFile, u"TitleSize"_s);
    const int labelSize = logoNumber(cDatFile, u"LabelSize"_s);
    const QString titleFont = logoText(cDatFile, u"TitleFont"_s);
    const QString labelFont = logoText(cDatFile, u"LabelFont"_s);
    const int width = logoNumber(cDatFile, u"Width"_s);
    const int height = logoNumber(cDatFile, u"Height"_s);

    const QList<QLabel*> labels = textLabels(frm);
    for (QLabel* text : labels)
        setTextColor(text, nLabelColor);
    if (title)
        setTextColor(title, nTitleColor);
    if (shadow)
        setTextColor(shadow, kBlack);

    // The title font is put on the form first, so the metrics measure the app name in that font.
    // Both title labels are then sized to exactly that width and line height.
    applyFont(frm, titleBold, titleFont, titleSize);
    const QFontMetrics metrics(frm->font());
    const QSize titleSizePixels(metrics.horizontalAdvance(cAppName), metrics.height());
    for (QLabel* titleLabel : {shadow, title}) {
        if (!titleLabel)
            continue;
        applyFont(titleLabel, titleBold, titleFont, titleSize);
        titleLabel->resize(titleSizePixels);
    }

    for (QLabel* text : labels) {
        applyFont(text, labelBold, labelFont, labelSize);
        // adjustSize fits each text label to its text in the label font.
        text->adjustSize();
    }

    // Sizes are pixels, so the 15 twips per pixel of the form's units cancel out.
    frm->resize(std::max(width, kMinWidth), std::max(height, kMinHeight));
    // The form is centred after the resize, so centring uses its final size.
    clsFormProfile().FormCentre(frm);
    platform::yieldToEventLoop();

    const QList<std::pair<QString, QString>> places = {{u"lblVerText"_s, u"VerTextXY"_s},
                                                       {u"lblVersion"_s, u"VersionXY"_s},
                                                       {u"lblCopyRight"_s, u"CopyrightXY"_s},
                                                       {u"lblCreator"_s, u"CreatorXY"_s},
                                                       {u"lblNote"_s, u"NoteXY"_s}};
    for (const auto& [name, key] : places) {
        if (QLabel* text = label(frm, name))
            text->move(logoPosition(cDatFile, key));
    }

    for (QLabel* titleLabel : {shadow, title}) {
        // With no background fill on the title labels, the form's background picture shows through
        // around the letters.
        if (titleLabel)
            titleLabel->setAutoFillBackground(false);
    }
    // The title is raised above the shadow, so the offset shadow shows only at its edges.
    if (title)
        title->raise();
    platform::yieldToEventLoop();

    if (QLabel* picture = label(frm, u"picSplash"_s)) {
        QString resFile;
        // When bitmap 10 loads into the picture label, its pixmap becomes the form's window brush,
        // which tiles it over the whole background.
        if (platform::isSet(clsResource().GetResBitmap(resFile, picture, 10))) {
            QPalette palette = frm->palette();
            palette.setBrush(QPalette::Window, QBrush(picture->pixmap()));
            frm->setPalette(palette);
            frm->setAutoFillBackground(true);
        }
    }
}

void clsSplash::AnimateAppName(const QString& cDatFile, const QString& cAppName, QWidget* frm) const
{
    // The shadow sits at AppNameXY and the title is moved back by ShadowOffsetXY. For example,
    // place (40,60) and offset (2,2) put the title at (38,58), so the shadow falls 2 px right of
    // it and 2 px below.
    const QPoint offset = logoPosition(cDatFile, u"ShadowOffsetXY"_s);
    const QPoint place = logoPosition(cDatFile, u"AppNameXY"_s);
    const QString animateFrom = logoText(cDatFile, u"AnimateFrom"_s).toLower();
    const int speed = logoNumber(cDatFile, u"AnimateSpeed"_s);

    QLabel* shadow = appNameLabel(frm, 0);
    QLabel* title = appNameLabel(frm, 1);
    if (shadow)
        shadow->move(place);
    if (title)
        title->move(place - offset);
    frm->show();

    // Speed 0, which is also what a missing key gives, leaves the full title that InitSplashForm
    // set.
    if (speed == 0)
        return;
    // From the left the text is aligned left, so the title's end appears to slide in from that
    // edge. From the right the first letters grow against the right edge; any other value grows
    // them from the centre.
    Qt::Alignment alignment = Qt::AlignHCenter;
    if (animateFrom == u"left"_s)
        alignment = Qt::AlignLeft;
    else if (animateFrom == u"right"_s)
        alignment = Qt::AlignRight;
    for (QLabel* titleLabel : {shadow, title}) {
        if (titleLabel)
            titleLabel->setAlignment(alignment | Qt::AlignVCenter);
    }

    // The window may be unloaded while messages run; the animation then ends with it.
    const QPointer<QWidget> alive(frm);
    const std::int64_t steps = static_cast<std::int64_t>(speed) * kStepsPerSpeed;
    // The labels are children of the form, so the check on alive comes before each letter touches
    // them.
    for (int letters = 1; letters <= cAppName.size() && alive; ++letters) {
        setTitleText(shadow, title, SplashAnimation::titleFrame(cAppName, animateFrom, letters));
        // This counting loop measures no time, so how long each letter lasts depends on how fast
        // the machine counts.
        for (std::int64_t step = 1; step <= steps && alive; ++step) {
            if (step % kYieldEvery == 0)
                platform::yieldToEventLoop();
        }
    }
}
