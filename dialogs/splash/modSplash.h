#pragma once

#include <QPointer>

class frmSplash;

// The library's one splash window, made on first use; the pointer clears itself when the
// window unloads.
namespace modSplash {

QPointer<frmSplash>& form();

} // namespace modSplash
