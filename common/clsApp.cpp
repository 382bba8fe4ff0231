#include "common/clsApp.h"

#include "common/clsMessage.h"
#include "common/modApp.h"

using namespace Qt::StringLiterals;

void clsApp::LoadAppStrings() const
{
    if (modApp::appStringsLoaded())
        return;
    // PENDING-RESOURCE: load from clsResource once it lands
}

QVariant clsApp::GetAppString(std::int16_t nID, Flag bMsg) const
{
    if (const clsAppData* record = modApp::appStrings().find(QString::number(nID)))
        return record->AppString();
    if (bMsg != 0)
        clsMessage().MsgError(QString(u"App String ID: "_s + QString::number(nID)
                                      + u" has not been initialised via the resource file or using SetAppString()!"_s));
    return {};
}

void clsApp::SetAppString(std::int16_t nID, const QString& cNewValue) const
{
    const QString key = QString::number(nID);
    if (clsAppData* record = modApp::appStrings().find(key))
        record->setAppString(cNewValue);
    else
        AddAppStringItem(key, cNewValue);
}

void clsApp::AddAppStringItem(const QString& cID, const QString& cAppString) const
{
    clsAppData record;
    record.setID(cID);
    record.setAppString(cAppString);
    modApp::appStrings().add(cID, record);
}

QString clsApp::GetAppPath() const
{
    const QString& path = modApp::appPath();
    if (path.isEmpty())
        clsMessage().MsgError(u"The application root path has not been set via AppPath('path')!"_s);
    return path;
}

void clsApp::LetAppPath(QString folder) const { modApp::appPath() = std::move(folder); }
