/*
 * Builds the splash window: a frameless splash-screen window that deletes itself on close, with a
 * hidden picture label and five text labels in a bold design font. The title shadow gets
 * control-array index 0 so that a second title label can join it later.
 */
#include "dialogs/splash/frmSplash.h"

#include "platform/ui/ControlArray.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double pointSize)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    QFont font = parent->font();
    font.setPointSizeF(pointSize);
    label->setFont(font);
    label->adjustSize();
    return label;
}

} // namespace

frmSplash::frmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(u"frmSplash"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont design(u"MS Sans Serif"_s);
    design.setPointSizeF(8.25);
    design.setBold(true);
    // Set before the labels are made, since makeLabel copies the parent's font and changes only
    // its size.
    setFont(design);
    resize(360, 200);

    picSplash = new QLabel(this);
    picSplash->setObjectName(u"picSplash"_s);
    picSplash->hide();

    lblAppName = makeLabel(this, u"lblAppName"_s, u"App Name"_s, 24);
    platform::setControlArrayIndex(lblAppName, 0);
    lblVerText = makeLabel(this, u"lblVerText"_s, u"Version:"_s, 13.5);
    lblVersion = makeLabel(this, u"lblVersion"_s, u"VerNo."_s, 13.5);
    lblCreator = makeLabel(this, u"lblCreator"_s, u"Creator Name"_s, 12);
    lblCopyRight = makeLabel(this, u"lblCopyRight"_s, u"Copyright Notice"_s, 12);
}
