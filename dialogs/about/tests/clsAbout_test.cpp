/*
 * Tests the about box: the texts and layout InitAboutForm sets from application strings and files
 * in a temporary folder, the logo's fit to the data file, hiding a blank about text, which link
 * addresses reach the desktop, the System Info error, and ShowAboutForm closing on OK. The fixture
 * makes the temporary folder both the application path and JUBILOX_HOME and sets every application
 * string the box reads. UrlRecorder replaces the desktop for the schemes a link might carry, so
 * every URL the box would open is recorded instead. A scripted presenter collects any message
 * boxes.
 */
#include "dialogs/about/clsAbout.h"

#include "common/clsApp.h"
#include "common/clsResource.h"
#include "dialogs/about/frmAbout.h"
#include "platform/ui/Twips.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the desktop: records every address the box hands over, whatever its kind.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Registers for refused schemes too, so any attempt to open them would show up in opened.
    UrlRecorder()
    {
        // QDesktopServices calls the slot named "open" by name, which is why it is a slot and the
        // class needs moc.
        for (const QString& scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override
    {
        // Unregisters so no later test's URLs come to a destroyed recorder.
        for (const QString& scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }

private:
    inline static const QStringList kSchemes = {u"mailto"_s, u"http"_s, u"https"_s, u"file"_s, u"javascript"_s,
                                                u"ftp"_s, u"smb"_s};
};

class AboutFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The folder holds the program's files, shipped and the user's alike.
        clsApp().LetAppPath(dir.path());
        qputenv("JUBILOX_HOME", QFile::encodeName(dir.path()));
        // Strings 220 and 250 name the logo data file and the about text that tests write into the
        // folder.
        const clsApp app;
        app.SetAppString(10, u"Version 2.5"_s);
        app.SetAppString(20, u"Jubilox"_s);
        app.SetAppString(100, u"A. Maker"_s);
        app.SetAppString(110, u"Copyright (c) 2026"_s);
        app.SetAppString(220, u"Jubilox.logo"_s);
        app.SetAppString(250, u"About.txt"_s);
        app.SetAppString(300, u"team@example.org"_s);
        app.SetAppString(310, u"https://example.org/jubilox"_s);
        // The test resource library beside the test programs holds bitmap 10.
        clsResource().SetResFile(QCoreApplication::applicationDirPath() + u"/testres.rcc"_s);
    }

    // Resets the resource file, application path and environment so no later test sees this
    // folder.
    void TearDown() override
    {
        clsResource().SetResFile({});
        clsApp().LetAppPath({});
        qunsetenv("JUBILOX_HOME");
    }

    void writeFile(const QString& name, const QByteArray& content) const
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
    platform::testing::ScriptedPresenter presenter;
};

// Compares geometry in design units; pixel rounding makes some values whole multiples of a pixel
// in twips.
QRect twips(const QRect& pixels)
{
    return {platform::pixelsToTwips(pixels.x()), platform::pixelsToTwips(pixels.y()),
            platform::pixelsToTwips(pixels.width()), platform::pixelsToTwips(pixels.height())};
}

} // namespace

TEST_F(AboutFixture, ShowsTheApplicationStringsAndTheAboutText)
{
    writeFile(u"About.txt"_s, "Line one\r\nLine two\r\n");
    frmAbout form;
    clsAbout().InitAboutForm(&form);

    EXPECT_EQ(form.windowTitle(), u"About Jubilox"_s);
    const struct {
        QLabel* label;
        QString text;
    } texts[] = {{form.lblAppName, u"Jubilox"_s},           {form.lblAppNameShadow, u"Jubilox"_s},
                 {form.lblVersion, u"Version 2.5"_s},       {form.lblCreator, u"A. Maker"_s},
                 {form.lblCopyRight, u"Copyright (c) 2026"_s}, {form.lblEMail, u"team@example.org"_s},
                 {form.lblHTTP, u"https://example.org/jubilox"_s}};
    for (const auto& shown : texts)
        EXPECT_EQ(shown.label->text(), shown.text) << shown.label->objectName().toStdString();
    // 120 + 15 twips: the shadow sits one pixel right of and below the title.
    EXPECT_EQ(twips(QRect(form.lblAppNameShadow->pos(), QSize(1, 1))).topLeft(), QPoint(135, 135));
    EXPECT_EQ(form.lblAppName->width(), form.lblAppName->sizeHint().width()); // sized to the title
    // The file's CRLF line ends come back as LF.
    EXPECT_EQ(form.txtHelpAbout->toPlainText(), u"Line one\nLine two\n"_s);
    EXPECT_FALSE(form.txtHelpAbout->isHidden());
    EXPECT_TRUE(form.txtHelpAbout->isReadOnly());
    EXPECT_FALSE(form.imgAboutLogo->pixmap().isNull());
}

TEST_F(AboutFixture, MissingMailAndWebStringsShowNothing)
{
    const clsApp app;
    frmAbout form;
    app.SetAppString(300, {});
    app.SetAppString(310, {});
    clsAbout().InitAboutForm(&form);
    EXPECT_TRUE(form.lblEMail->text().isEmpty());
    EXPECT_TRUE(form.lblHTTP->text().isEmpty());
    EXPECT_TRUE(presenter.boxes.isEmpty());
}

TEST_F(AboutFixture, LogoTakesTheDataFileProportionsAndMeetsTheListEdge)
{
    const struct {
        QByteArray logo;
        QRect twips;
    } cases[] = {{"[Logo]\r\nWidth=300\r\nHeight=150\r\n", {3705, 600, 2190, 1095}},
                 {"[Logo]\r\nWidth=400\r\nHeight=240\r\n", {4065, 600, 1830, 1095}},
                 {"[Logo]\r\nWidth=0\r\nHeight=150\r\n", {4200, 600, 1695, 1095}},
                 {"[Logo]\r\nWidth=300\r\n", {4200, 600, 1695, 1095}},
                 {"", {4200, 600, 1695, 1095}}};
    for (const auto& logoCase : cases) {
        SCOPED_TRACE(logoCase.logo.toStdString());
        // The empty case deletes the data file so the design geometry must stay.
        if (logoCase.logo.isEmpty())
            QFile::remove(dir.filePath(u"Jubilox.logo"_s));
        else
            writeFile(u"Jubilox.logo"_s, logoCase.logo);
        frmAbout form;
        clsAbout().InitAboutForm(&form);
        EXPECT_EQ(twips(form.imgAboutLogo->geometry()), logoCase.twips);
    }
}

TEST_F(AboutFixture, DesignLayoutInTwips)
{
    frmAbout form;
    EXPECT_EQ(QSize(platform::pixelsToTwips(form.width()), platform::pixelsToTwips(form.height())),
              QSize(6000, 4050));
    EXPECT_EQ(twips(form.txtHelpAbout->geometry()), QRect(120, 1800, 5775, 1575));
    EXPECT_EQ(twips(form.cmdOK->geometry()), QRect(4800, 120, 1095, 375));
    EXPECT_EQ(twips(form.cmdSysInfo->geometry()), QRect(4560, 3540, 1335, 375));
    EXPECT_EQ(twips(form.lstSysInfo->geometry()), QRect(120, 4560, 5775, 840));
    EXPECT_TRUE(form.cmdOK->isDefault());
}

TEST_F(AboutFixture, BlankOrMissingAboutTextHidesTheTextBox)
{
    // A null QByteArray marks the case where the about file is deleted rather than written.
    for (const QByteArray& content : {QByteArray(" \r\n\t\r\n  "), QByteArray()}) {
        SCOPED_TRACE(content.toStdString());
        if (content.isNull())
            QFile::remove(dir.filePath(u"About.txt"_s));
        else
            writeFile(u"About.txt"_s, content);
        frmAbout form;
        clsAbout().InitAboutForm(&form);
        EXPECT_TRUE(form.txtHelpAbout->isHidden());
    }
}

TEST_F(AboutFixture, LinksOpenOnlyMailAndWebAddressesThroughTheDesktop)
{
    const struct {
        QString mail;
        QString web;
        QString openedMail; // empty: refused
        QString openedWeb;
    } cases[] = {
        {u"team@example.org"_s, u"https://example.org/x"_s, u"mailto:team@example.org"_s, u"https://example.org/x"_s},
        {u" team@example.org "_s, u"http://example.org"_s, u"mailto:team@example.org"_s, u"http://example.org"_s},
        {u""_s, u"www.example.org"_s, u""_s, u"http://www.example.org"_s},
        {u"   "_s, u"file:///etc/passwd"_s, u""_s, u""_s},
        {u"a@b.c"_s, u"javascript:alert(1)"_s, u"mailto:a@b.c"_s, u""_s},
        {u"x"_s, u"/usr/bin/xterm"_s, u"mailto:x"_s, u""_s},
        {u"x"_s, u"ftp://example.org/file"_s, u"mailto:x"_s, u""_s},
        {u"x"_s, u"smb://server/share"_s, u"mailto:x"_s, u""_s},
        {u"x"_s, u""_s, u"mailto:x"_s, u""_s},
    };
    for (const auto& link : cases) {
        SCOPED_TRACE(QString(link.mail + u" | "_s + link.web).toStdString());
        // A new recorder per case keeps each case's opened list apart.
        UrlRecorder desktop;
        frmAbout form;
        form.lblEMail->setText(link.mail);
        form.lblHTTP->setText(link.web);
        form.lblEMail_Click();
        form.lblHTTP_Click();
        QStringList expected;
        for (const QString& url : {link.openedMail, link.openedWeb}) {
            if (!url.isEmpty())
                expected.append(url);
        }
        QStringList opened;
        for (const QUrl& url : desktop.opened)
            opened.append(url.toString());
        EXPECT_EQ(opened, expected);
        EXPECT_TRUE(presenter.boxes.isEmpty()); // a refused address is not reported
    }
}

TEST_F(AboutFixture, ClickingALinkLabelOpensIt)
{
    UrlRecorder desktop;
    frmAbout form;
    clsAbout().InitAboutForm(&form);
    const QPointF inside(2, 2);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, form.lblHTTP->mapToGlobal(inside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Sent straight to the label, so the release goes through frmAbout's event filter.
    QCoreApplication::sendEvent(form.lblHTTP, &release);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.at(0), QUrl(u"https://example.org/jubilox"_s));
}

TEST_F(AboutFixture, SystemInformationWithoutARegisteredProgramSaysSo)
{
    frmAbout form;
    form.cmdSysInfo_Click();
    // In the test environment no information program is found, so exactly one error box appears.
    ASSERT_EQ(presenter.boxes.size(), 1);
    EXPECT_EQ(presenter.boxes.at(0).text, u"Microsoft information application not found!"_s);
    EXPECT_EQ(presenter.boxes.at(0).style, platform::MessageStyle::kOkOnly | platform::MessageStyle::kExclamation);
}

TEST_F(AboutFixture, ShowAboutFormReturnsWhenOkCloses)
{
    // Plays the user: presses OK once the box is up.
    QString shownTitle;
    QTimer user;
    // Fires on each pass of the dialog's event loop and clicks OK on any visible about box.
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<frmAbout*>(widget);
            if (form && form->isVisible()) {
                shownTitle = form->windowTitle();
                form->cmdOK->click();
            }
        }
    });
    // An interval of 0 runs the handler once exec has started its loop, after ShowAboutForm has
    // filled the form.
    user.start(0);
    clsAbout().ShowAboutForm();
    EXPECT_EQ(shownTitle, u"About Jubilox"_s);
}

#include "clsAbout_test.moc"
