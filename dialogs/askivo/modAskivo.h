#pragma once

#include <QString>

class clsAskivo;

namespace modAskivo {

// The answer of a cancelled input box, which callers compare answers with.
QString cancelMarker();

// The library's own object, created on first use: its BlankOk decides whether the dialog
// accepts an empty value, whichever object asked.
clsAskivo& shared();

} // namespace modAskivo
