#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace platform {

// A top-level window as a walk over the windows sees it.
struct WindowEntry {
    std::int32_t handle = 0;
    QString className;
    QString title;
};

// The windows of other programs, as the layer that reaches them provides them: from the start,
// the windows registered in the window folder (WindowMessages.h). Without a source, only the
// program's own windows are known.
class ForeignWindowSource {
public:
    virtual ~ForeignWindowSource() = default;
    // Front to back.
    virtual QList<WindowEntry> windows() = 0;
    // The show command's result: 1 when the window was visible before, 0 otherwise.
    virtual int showWindow(std::int32_t handle, int command) = 0;
    // Asks the window to close; its program may refuse.
    virtual void closeWindow(std::int32_t handle) = 0;
};

ForeignWindowSource* foreignWindowSource();
// Installs a source (not owned); nullptr removes it.
void setForeignWindowSource(ForeignWindowSource* source);

} // namespace platform
