#pragma once

#include <QString>

namespace platform {

// Shows files in the desktop's file manager. The program uses the desktop's own; tests install
// one of their own, so that no test opens a window of another program.
class FileManager {
public:
    virtual ~FileManager() = default;
    // Shows the file selected in its folder. Returns at once: the file manager takes its time.
    virtual void showFile(const QString& fullPath) = 0;
};

// The file manager in use: the one installed last, else the desktop's, which is asked through
// its D-Bus interface (org.freedesktop.FileManager1) and, where none answers there, has the
// file's folder opened as the desktop opens folders. The path travels as one URI argument.
FileManager& fileManager();
// Installs a file manager (not owned) and returns the one installed before; nullptr returns to
// the desktop's.
FileManager* setFileManager(FileManager* manager);

} // namespace platform
