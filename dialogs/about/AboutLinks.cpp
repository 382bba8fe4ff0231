/*
 * Turns the about box's mail and web captions into URLs, giving an empty URL for anything else,
 * and passes only non-empty URLs to the desktop.
 */
#include "dialogs/about/AboutLinks.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

QUrl AboutLinks::mailUrl(const QString& cAddress)
{
    const QString address = cAddress.trimmed();
    if (address.isEmpty())
        return {};
    const QUrl url(u"mailto:"_s + address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"mailto"_s || url.path().isEmpty())
        return {};
    return url;
}

QUrl AboutLinks::webUrl(const QString& cAddress)
{
    const QString address = cAddress.trimmed();
    if (address.isEmpty())
        return {};
    const QUrl url = QUrl::fromUserInput(address);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty())
        return {};
    return url;
}

void AboutLinks::open(const QUrl& url)
{
    // The user is told nothing when the desktop cannot open the address.
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}
