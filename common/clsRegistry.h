#pragma once

#include "platform/core/Flags.h"

#include <QString>

#include <cstdint>

namespace platform {
struct RegistryKey;
}

// String values of the registry: read, written and deleted under the application's own key
// (HKEY_CURRENT_USER, "Software\", application string 400, then the sub key), and read
// under any key. Values of 2048 characters or more read as empty.
class clsRegistry {
public:
    using Flag = platform::Flag;

    QString GetAppRegValue(const QString& cSubKey, const QString& cValueName) const;
    QString GetRegValue(std::int32_t nKeyRoot, const QString& cFullKey, const QString& cValueName) const;
    Flag DeleteAppRegValue(const QString& cSubKey, const QString& cValueName) const;
    // A key that still has sub keys is not deleted.
    Flag DeleteAppRegKey(const QString& cSubKey) const;
    Flag SetAppRegValue(const QString& cSubKey, const QString& cValueName, const QString& cValueSetting) const;
    Flag CreateAppRegKey(const QString& cSubKey) const;

private:
    static constexpr std::int32_t kRegSz = 1;

    // The registry status of the write, 0 on success; only string values (kRegSz) are kept.
    std::int32_t SetValueEx(const platform::RegistryKey& hKey, const QString& cValueName, std::int32_t lType,
                            const QString& vValue) const;
};
