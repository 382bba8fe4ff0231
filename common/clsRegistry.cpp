/*
 * Reads, writes and deletes registry values and keys through the platform RegistryStore. The App
 * methods work under the current user's "Software\<application key>" key, which appKey builds from
 * application string 400; they return empty or false when that string is empty. Each public method
 * catches any exception, records it as the current error, shows it with MsgSysError and returns
 * empty or false. Only string values are written, cut at the first zero character.
 */
#include "common/clsRegistry.h"

#include "common/clsApp.h"
#include "common/clsMessage.h"
#include "platform/core/CurrentError.h"
#include "platform/files/RegistryStore.h"

using namespace Qt::StringLiterals;
namespace Status = platform::RegistryStatus;

namespace {

constexpr std::int16_t kRegistryKeyString = 400;
// A value is read into a buffer of this many characters, its closing zero included.
constexpr qsizetype kValueBufferSize = 2048;

// "Software\<application key>[\<sub key>]", or empty when application string 400 is.
QString appKey(const QString& cSubKey)
{
    const QString name = clsApp().GetAppString(kRegistryKeyString, platform::kTrue).toString();
    if (name.isEmpty())
        return {};
    // For example, the application key "MyApp" with the sub key "Data" gives
    // "Software\MyApp\Data".
    QString key = u"Software\\"_s + name;
    if (!cSubKey.isEmpty())
        key += u'\\' + cSubKey;
    return key;
}

// A value that does not fit the buffer, or none at all, reads as empty; a zero character
// ends the text.
QString readValue(std::int32_t root, const QString& key, const QString& cValueName)
{
    const platform::RegistryStore store;
    platform::RegistryKey hKey;
    // A key that cannot be opened reads as empty, as does a value that cannot be read.
    if (store.openKey(root, key, hKey) != Status::kSuccess)
        return {};
    QString value;
    // A value of 2048 characters or more leaves no room for its closing zero, so it reads as
    // empty.
    if (store.queryValue(hKey, cValueName, value) != Status::kSuccess || value.size() >= kValueBufferSize)
        return {};
    const qsizetype zero = value.indexOf(QChar(u'\0'));
    // first(zero) keeps the characters before the zero, so "ab\0c" gives "ab".
    return zero >= 0 ? value.first(zero) : value;
}

void reportError(const QString& procedure)
{
    // This is called only from within the catch blocks, so std::current_exception gives the
    // exception being handled.
    platform::CurrentError::setFromException(std::current_exception(), u"Common"_s);
    clsMessage().MsgSysError(procedure);
}

} // namespace

QString clsRegistry::GetAppRegValue(const QString& cSubKey, const QString& cValueName) const
{
    try {
        const QString key = appKey(cSubKey);
        if (key.isEmpty())
            return {};
        // App values are read only under the current user's root.
        return readValue(platform::kHkeyCurrentUser, key, cValueName);
    } catch (...) {
        reportError(u"GetAppRegValue"_s);
        return {};
    }
}

QString clsRegistry::GetRegValue(std::int32_t nKeyRoot, const QString& cFullKey, const QString& cValueName) const
{
    try {
        return readValue(nKeyRoot, cFullKey, cValueName);
    } catch (...) {
        reportError(u"GetRegValue"_s);
        return {};
    }
}

clsRegistry::Flag clsRegistry::DeleteAppRegValue(const QString& cSubKey, const QString& cValueName) const
{
    try {
        const QString key = appKey(cSubKey);
        if (key.isEmpty())
            return platform::kFalse;
        const platform::RegistryStore store;
        platform::RegistryKey hKey;
        // Deletion opens the key rather than creating it, so a missing key only gives false.
        if (store.openKey(platform::kHkeyCurrentUser, key, hKey) != Status::kSuccess)
            return platform::kFalse;
        return platform::toFlag(store.deleteValue(hKey, cValueName) == Status::kSuccess);
    } catch (...) {
        reportError(u"DeleteAppRegValue"_s);
        return platform::kFalse;
    }
}

clsRegistry::Flag clsRegistry::DeleteAppRegKey(const QString& cSubKey) const
{
    try {
        const QString key = appKey(cSubKey);
        if (key.isEmpty())
            return platform::kFalse;
        // Only a success status counts as deleted.
        return platform::toFlag(platform::RegistryStore().deleteKey(platform::kHkeyCurrentUser, key) == Status::kSuccess);
    } catch (...) {
        reportError(u"DeleteAppRegKey"_s);
        return platform::kFalse;
    }
}

clsRegistry::Flag clsRegistry::SetAppRegValue(const QString& cSubKey, const QString& cValueName,
                                              const QString& cValueSetting) const
{
    try {
        const QString key = appKey(cSubKey);
        if (key.isEmpty())
            return platform::kFalse;
        platform::RegistryKey hKey;
        // Writing goes through createKey, while reading and deleting go through openKey.
        if (platform::RegistryStore().createKey(platform::kHkeyCurrentUser, key, hKey) != Status::kSuccess)
            return platform::kFalse;
        // The result is true only when both the key and the write succeed.
        return platform::toFlag(SetValueEx(hKey, cValueName, kRegSz, cValueSetting) == Status::kSuccess);
    } catch (...) {
        reportError(u"SetAppRegValue"_s);
        return platform::kFalse;
    }
}

clsRegistry::Flag clsRegistry::CreateAppRegKey(const QString& cSubKey) const
{
    try {
        const QString key = appKey(cSubKey);
        if (key.isEmpty())
            return platform::kFalse;
        platform::RegistryKey hKey;
        // True only when createKey reports success.
        return platform::toFlag(platform::RegistryStore().createKey(platform::kHkeyCurrentUser, key, hKey)
                                == Status::kSuccess);
    } catch (...) {
        reportError(u"CreateAppRegKey"_s);
        return platform::kFalse;
    }
}

std::int32_t clsRegistry::SetValueEx(const platform::RegistryKey& hKey, const QString& cValueName,
                                     std::int32_t lType, const QString& vValue) const
{
    // Any type other than kRegSz returns kInvalidParameter, and nothing is written.
    if (lType != kRegSz)
        return Status::kInvalidParameter;
    // A reader stops at the first zero character, so nothing after it is worth keeping.
    const qsizetype zero = vValue.indexOf(QChar(u'\0'));
    return platform::RegistryStore().setValue(hKey, cValueName, zero >= 0 ? vValue.first(zero) : vValue);
}
