#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

// Settings in INI files. A file name that is empty or all spaces means the program's settings
// file (application string 200). A name that is not a full path, such as the bare name the
// resource library gives, is a file in the application folder, whatever the current folder.
// The caller's variable then holds the full path. The const overloads serve callers that
// have no variable to receive it.
class clsProfile {
public:
    using Flag = platform::Flag;

    void SetINISwitch(QString& cFileName, const QString& cSection, const QString& cKey, Flag lSwitch) const;
    // On for a value starting with "Y", the value "ON" or a value reading as -1; off for any
    // other value; lDefault when the value is blank or missing.
    Flag GetINISwitch(QString& cFileName, const QString& cSection, const QString& cKey, std::int16_t lDefault) const;
    // At most 5999 characters; empty when the file, section or key is missing.
    QString GetINIString(QString& cFileName, const QString& cSection, const QString& cKey) const;
    void SetINIString(QString& cFileName, const QString& cSection, const QString& cKey, const QString& cSetVal) const;

    void SetINISwitch(const QString& cFileName, const QString& cSection, const QString& cKey, Flag lSwitch) const;
    Flag GetINISwitch(const QString& cFileName, const QString& cSection, const QString& cKey,
                      std::int16_t lDefault) const;
    QString GetINIString(const QString& cFileName, const QString& cSection, const QString& cKey) const;
    void SetINIString(const QString& cFileName, const QString& cSection, const QString& cKey,
                      const QString& cSetVal) const;
};
