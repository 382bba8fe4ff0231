/*
 * Keeps the numbered application strings in the process-wide table of modApp, loading them once
 * from the resource library, and holds the application folder. Each string is keyed by the decimal
 * text of its ID, so GetAppString(10) and SetAppString(10, ...) both reach the record stored under
 * "10".
 */
#include "common/clsApp.h"

#include "common/clsMessage.h"
#include "common/clsResource.h"
#include "common/modApp.h"

using namespace Qt::StringLiterals;

void clsApp::LoadAppStrings() const
{
    // Process-wide flag: once a load has succeeded, later calls return at once.
    if (modApp::appStringsLoaded())
        return;
    try {
        QString resourceFile;
        ResStringTable strings;
        clsResource().GetResStrings(resourceFile, 1, 1000, strings);
        // Row 1 holds the ID and row 2 the text; column 0 is never read.
        for (int column = 1; column < strings.columnCount(); ++column)
            AddAppStringItem(strings.at(1, column), strings.at(2, column));
        modApp::appStringsLoaded() = true;
    } catch (...) {
        // A failed load leaves the flag clear, so that a later call tries again.
    }
}

QVariant clsApp::GetAppString(std::int16_t nID, Flag bMsg) const
{
    if (const clsAppData* record = modApp::appStrings().find(QString::number(nID)))
        return record->AppString();
    // A missing ID gives an empty variant either way; bMsg only adds the message.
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
    // An empty path is still returned after the message.
    if (path.isEmpty())
        clsMessage().MsgError(u"The application root path has not been set via AppPath('path')!"_s);
    return path;
}

void clsApp::LetAppPath(QString folder) const { modApp::appPath() = std::move(folder); }
