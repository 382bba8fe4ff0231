/*
 * Fills the about dialog from the application strings and shipped files, finding each control by
 * object name so that missing controls are simply skipped. The title and its shadow get the same
 * caption before the shadow is shifted one pixel. The logo pixmap comes through the hidden picture
 * label, and the logo's width follows the logo data file. The help text is loaded from the about
 * file and hidden when blank. ShowAboutForm builds, centres and fills a new dialog, then runs it
 * modally.
 */
#include "dialogs/about/clsAbout.h"

#include "common/clsAPIControl.h"
#include "common/clsApp.h"
#include "common/clsFile.h"
#include "common/clsFileIO.h"
#include "common/clsFormProfile.h"
#include "common/clsProfile.h"
#include "common/clsResource.h"
#include "dialogs/about/frmAbout.h"
#include "platform/core/LeadingNumber.h"
#include "platform/files/AppFolder.h"

#include <QLabel>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The shadow stands one pixel (15 twips) right of and below the title.
constexpr int kShadowOffset = 1;

// A label sized to its caption, as the form's automatic-size labels are.
void setCaption(QWidget* frm, const QString& name, const QString& caption, bool autoSize)
{
    // A form without a label of this name is left as it is.
    if (auto* label = frm->findChild<QLabel*>(name)) {
        label->setText(caption);
        // Labels with a fixed design size, such as the version, keep their width and only change
        // text.
        if (autoSize)
            label->adjustSize();
    }
}

double logoNumber(const QString& datFile, const QString& key)
{
    // Reads the key from the data file's Logo section and keeps its leading number, so Width=300
    // gives 300.
    return platform::leadingNumber(clsProfile().GetINIString(datFile, u"Logo"_s, key));
}

// The logo keeps its height and takes the proportions of the logo data file, its right edge
// on the right edge of the system information list.
void fitLogo(QWidget* frm, const QString& datFile)
{
    auto* logo = frm->findChild<QWidget*>(u"imgAboutLogo"_s);
    auto* list = frm->findChild<QWidget*>(u"lstSysInfo"_s);
    if (!logo || !list || !platform::isSet(clsFile().IsExistingFile(datFile, platform::kFalse)))
        return;
    const double width = logoNumber(datFile, u"Width"_s);
    const double height = logoNumber(datFile, u"Height"_s);
    // Zero in either value, as with a missing Height, keeps the design geometry and avoids
    // dividing by zero.
    if (width == 0 || height == 0)
        return;
    // With a logo 1095 twips high and Width=300, Height=150, the new width is 2190 and the left
    // edge becomes 5895 - 2190 = 3705.
    const int newWidth = static_cast<int>(std::lround(logo->height() * width / height));
    logo->setGeometry(list->x() + list->width() - newWidth, logo->y(), newWidth, logo->height());
}

} // namespace

void clsAbout::ShowAboutForm() const
{
    frmAbout form;
    clsFormProfile().FormCentre(&form);
    InitAboutForm(&form);
    form.exec();
}

void clsAbout::InitAboutForm(QWidget* frm) const
{
    const clsApp app;
    const QString title = app.appString(20);
    frm->setWindowTitle(u"About "_s + title);

    auto* appName = frm->findChild<QLabel*>(u"lblAppName"_s);
    auto* shadow = frm->findChild<QLabel*>(u"lblAppNameShadow"_s);
    setCaption(frm, u"lblAppName"_s, title, true);
    setCaption(frm, u"lblAppNameShadow"_s, title, true);
    // Done after both labels are sized, so the shadow sits one pixel right of and below the
    // title's final position.
    if (appName && shadow)
        shadow->move(appName->pos() + QPoint(kShadowOffset, kShadowOffset));

    setCaption(frm, u"lblVersion"_s, app.appString(10), false);
    setCaption(frm, u"lblCreator"_s, app.appString(100), true);
    setCaption(frm, u"lblCopyRight"_s, app.appString(110), true);
    setCaption(frm, u"lblEMail"_s, app.appString(300), true);
    setCaption(frm, u"lblHTTP"_s, app.appString(310), true);

    auto* picture = frm->findChild<QLabel*>(u"picAboutLogo"_s);
    auto* logo = frm->findChild<QLabel*>(u"imgAboutLogo"_s);
    if (picture) {
        QString resFile;
        // The bitmap is loaded into the hidden picture label first; resFile is not read
        // afterwards.
        clsResource().GetResBitmap(resFile, picture, 10);
        if (logo)
            logo->setPixmap(picture->pixmap());
    }

    // The logo data file and the about text ship with the program.
    const clsFile file;
    const QString shipped = platform::programFolder();
    fitLogo(frm, file.FullPath(shipped, app.appString(220)));

    auto* text = frm->findChild<QWidget*>(u"txtHelpAbout"_s);
    if (!text)
        return;
    clsAPIControl().SetTextBoxReadOnly(text, platform::kTrue);
    const QString aboutFile = file.FullPath(shipped, app.appString(250));
    if (platform::isSet(file.IsExistingFile(aboutFile, platform::kFalse)))
        clsFileIO().FillTxtFromFile(aboutFile, text, platform::kFalse);
    // A QPlainTextEdit exposes plainText; other text boxes fall back to the text property.
    const QVariant shown = text->property("plainText").isValid() ? text->property("plainText") : text->property("text");
    // A whitespace-only or missing about text hides the box instead of showing it empty.
    text->setVisible(!shown.toString().trimmed().isEmpty());
}
