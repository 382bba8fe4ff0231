#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// The application strings (numbered texts of the resource library, held for the whole
// process) and the application folder.
class clsApp {
public:
    using Flag = platform::Flag;

    void LoadAppStrings() const;
    // The text, or an empty variant when the ID is missing (with a message when bMsg is set).
    QVariant GetAppString(std::int16_t nID, Flag bMsg) const;
    void SetAppString(std::int16_t nID, const QString& cNewValue) const;
    void AddAppStringItem(const QString& cID, const QString& cAppString) const;
    QString GetAppPath() const;
    void LetAppPath(QString folder) const;

    // Convenience: the application string as text (empty when missing).
    QString appString(std::int16_t nID, Flag bMsg = platform::kFalse) const { return GetAppString(nID, bMsg).toString(); }
};
