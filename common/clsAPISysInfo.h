#pragma once

#include <QString>

// Where the system keeps its own files and its system information program.
class clsAPISysInfo {
public:
    // The root folder: the system has no separate folder of its own to report.
    QString GetWindowsDir() const;
    // The program registered in the registry store; "msinfo32.exe" when none is.
    QString GetMSInfo() const;
};
