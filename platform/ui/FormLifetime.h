#pragma once

#include <QWidget>

namespace platform {

// Unloads a form: its close handlers run and may refuse. When they accept, the form's window
// is gone at once (its handle names no window any more) and the object is deleted when
// control returns to the event loop. True when the form went.
bool unloadForm(QWidget* form);

// True for a form whose unload was accepted and that waits for its deletion.
bool isUnloaded(const QWidget* form);

} // namespace platform
