/*
 * Keeps the one splash window pointer in a function-local static.
 */
#include "dialogs/splash/modSplash.h"

#include "dialogs/splash/frmSplash.h"

QPointer<frmSplash>& modSplash::form()
{
    static QPointer<frmSplash> instance;
    return instance;
}
