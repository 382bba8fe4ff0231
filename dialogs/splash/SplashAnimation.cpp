/*
 * From the left, right(letters) shows the title's last letters; any other direction shows its
 * first letters. A count past the title's length gives the whole title.
 */
#include "dialogs/splash/SplashAnimation.h"

using namespace Qt::StringLiterals;

QString SplashAnimation::titleFrame(const QString& cTitle, const QString& cAnimateFrom, int letters)
{
    return cAnimateFrom == u"left"_s ? cTitle.right(letters) : cTitle.left(letters);
}
