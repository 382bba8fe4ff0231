#pragma once

#include "platform/core/Flags.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace platform {
struct ErrorInfo;
}

// The standard boxes: warnings, errors, information, questions, and the system error
// message with which every error handler reports an unexpected run-time error.
class clsMessage {
public:
    using Flag = platform::Flag;

    std::int16_t MsgSaveChanges() const;
    void MsgWarning(const QVariant& cMsg) const;
    // idDefButton takes a result value (6, 7, 2) and is given back as the style value.
    std::int16_t MsgYesNoCancel(const QString& cMsg, QVariant& idDefButton, std::int16_t lCancel) const;
    void MsgChangeWarning() const;
    void MsgError(const QVariant& cMsg) const;
    void MsgInfo(const QVariant& cMsg) const;
    // idDefButton takes a result value (1, 2) and is given back as the style value.
    std::int16_t MsgOkCancel(const QString& cMsg, std::int16_t& idDefButton) const;
    void MsgSysError(const QString& cMessage, const platform::ErrorInfo* objErr = nullptr) const;

    // Conveniences for callers that pass a constant default button.
    std::int16_t MsgYesNoCancel(const QString& cMsg, int idDefButton, std::int16_t lCancel) const;
    std::int16_t MsgOkCancel(const QString& cMsg, int idDefButton) const;
};
