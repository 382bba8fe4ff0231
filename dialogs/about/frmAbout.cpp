/*
 * Builds the about dialog in code, placing each control at design coordinates in twips that are
 * converted to pixels. The object names are the ones clsAbout looks up, so its InitAboutForm fills
 * this form. The mail and web labels act as links through an event filter that turns a left-button
 * release into the matching click slot. The click slot hands the address to AboutLinks. OK accepts
 * the dialog, and System Info starts the program that clsAPISysInfo names, or reports an error
 * when none is found.
 */
#include "dialogs/about/frmAbout.h"

#include "common/clsAPISysInfo.h"
#include "common/clsApp.h"
#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "dialogs/about/AboutLinks.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The fixed form size in twips.
constexpr int kFormWidth = 6000;
constexpr int kFormHeight = 4050;

// Places in twips, as the form was designed.
void place(QWidget* control, int left, int top, int width = 0, int height = 0)
{
    // At 15 twips a pixel, a left of 120 twips becomes 8 pixels.
    control->move(platform::twipsToPixels(left), platform::twipsToPixels(top));
    // A width or height of 0 keeps the size adjustSize gave, so labels stay fitted to their
    // captions.
    if (width > 0 && height > 0)
        control->resize(platform::twipsToPixels(width), platform::twipsToPixels(height));
}

QFont designFont(double pointSize, bool bold)
{
    QFont font(u"MS Sans Serif"_s);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->adjustSize();
    return label;
}

void setTextColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    control->setPalette(palette);
}

QLabel* makeLink(QWidget* parent, const QString& name, const QString& caption)
{
    QLabel* link = makeLabel(parent, name, caption);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    // The colour comes from the palette's Link role, so it follows the platform style.
    setTextColor(link, link->palette().color(QPalette::Link));
    link->setCursor(Qt::PointingHandCursor);
    // Sized again because the underlined font can change the caption's extent.
    link->adjustSize();
    return link;
}

} // namespace

frmAbout::frmAbout()
{
    setObjectName(u"frmAbout"_s);
    setWindowTitle(u"About"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(designFont(8.25, true));
    setFixedSize(platform::twipsToPixels(kFormWidth), platform::twipsToPixels(kFormHeight));

    lblAppName = makeLabel(this, u"lblAppName"_s, u"App Name"_s);
    lblAppName->setFont(designFont(13.5, true));
    lblAppName->adjustSize();
    // Placed at the same spot as the shadow; InitAboutForm moves the shadow once the real title is
    // set.
    place(lblAppName, 120, 120);
    lblAppNameShadow = makeLabel(this, u"lblAppNameShadow"_s, u"App Name"_s);
    lblAppNameShadow->setFont(designFont(13.5, true));
    lblAppNameShadow->adjustSize();
    setTextColor(lblAppNameShadow, QColor(0x80, 0x80, 0x80));
    place(lblAppNameShadow, 120, 120);
    // The title was created before the shadow, which would otherwise cover it.
    lblAppName->raise();

    l2 = makeLabel(this, u"l2"_s, u"Version:"_s);
    l2->setFont(designFont(9.75, true));
    place(l2, 120, 480, 960, 285);
    lblVersion = makeLabel(this, u"lblVersion"_s, u"VerNo."_s);
    lblVersion->setFont(designFont(9.75, true));
    place(lblVersion, 1080, 480, 2880, 285);

    imgAboutLogo = new QLabel(this);
    imgAboutLogo->setObjectName(u"imgAboutLogo"_s);
    // Scaling lets the pixmap stretch when fitLogo changes the label's width.
    imgAboutLogo->setScaledContents(true);
    // The right edge, 4200 + 1695 = 5895 twips, matches lstSysInfo's 120 + 5775, and fitLogo keeps
    // that edge when it changes the width.
    place(imgAboutLogo, 4200, 600, 1695, 1095);
    picAboutLogo = new QLabel(this);
    picAboutLogo->setObjectName(u"picAboutLogo"_s);
    place(picAboutLogo, 3960, 120);
    // Only holds the loaded bitmap; the visible logo shows a copy of its pixmap.
    picAboutLogo->hide();

    txtHelpAbout = new QPlainTextEdit(this);
    txtHelpAbout->setObjectName(u"txtHelpAbout"_s);
    txtHelpAbout->setFont(designFont(8.25, false));
    txtHelpAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHelpAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(txtHelpAbout, 120, 1800, 5775, 1575);

    lblCreator = makeLabel(this, u"lblCreator"_s, u"Creator Name"_s);
    place(lblCreator, 120, 3480);
    lblCopyRight = makeLabel(this, u"lblCopyRight"_s, u"Copyright Notice"_s);
    place(lblCopyRight, 120, 3720);
    lblEMail = makeLink(this, u"lblEMail"_s, u"email"_s);
    place(lblEMail, 2520, 3480);
    lblHTTP = makeLink(this, u"lblHTTP"_s, u"http"_s);
    place(lblHTTP, 2520, 3720);
    // Routes the two labels' mouse events through eventFilter so they can be clicked.
    lblEMail->installEventFilter(this);
    lblHTTP->installEventFilter(this);

    cmdOK = new QPushButton(u"&OK"_s, this);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdOK->setDefault(true);
    place(cmdOK, 4800, 120, 1095, 375);
    cmdSysInfo = new QPushButton(u"&System Info ..."_s, this);
    cmdSysInfo->setObjectName(u"cmdSysInfo"_s);
    // Keeps Enter on OK even after this button has had focus.
    cmdSysInfo->setAutoDefault(false);
    place(cmdSysInfo, 4560, 3540, 1335, 375);

    l3 = makeLabel(this, u"l3"_s, u"System Information:"_s);
    place(l3, 120, 4320);
    lstSysInfo = new QListWidget(this);
    lstSysInfo->setObjectName(u"lstSysInfo"_s);
    place(lstSysInfo, 120, 4560, 5775, 840);

    // Escape closes the box as Cancel would, since OK is also the cancel button.
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdSysInfo_Click()
{
    const QString program = clsAPISysInfo().GetMSInfo();
    // An empty path or a file that is not there falls through to the error message.
    if (!program.isEmpty() && platform::isSet(clsFile().IsExistingFile(program, platform::kFalse))) {
        // Started directly with no arguments: the registered path is never read by a shell.
        QProcess::startDetached(program, {}, clsApp().GetAppPath());
        return;
    }
    clsMessage().MsgError(u"Microsoft information application not found!"_s);
}

void frmAbout::lblEMail_Click() { AboutLinks::open(AboutLinks::mailUrl(lblEMail->text())); }

void frmAbout::lblHTTP_Click() { AboutLinks::open(AboutLinks::webUrl(lblHTTP->text())); }

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release counts as a click on a link label.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblEMail) {
            lblEMail_Click();
            // Returning true consumes the event so the label does nothing more with it.
            return true;
        }
        if (watched == lblHTTP) {
            lblHTTP_Click();
            return true;
        }
    }
    // Every other event, and every other watched object, goes on as normal.
    return QDialog::eventFilter(watched, event);
}
