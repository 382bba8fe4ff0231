#pragma once

#include <QString>

#include <cstdint>

namespace platform {

// Root keys, with the handle values callers pass.
inline constexpr std::int32_t kHkeyClassesRoot = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::int32_t kHkeyCurrentUser = static_cast<std::int32_t>(0x80000001u);
inline constexpr std::int32_t kHkeyLocalMachine = static_cast<std::int32_t>(0x80000002u);
inline constexpr std::int32_t kHkeyUsers = static_cast<std::int32_t>(0x80000003u);

// Status of a registry call, 0 on success.
namespace RegistryStatus {
inline constexpr std::int32_t kSuccess = 0;
inline constexpr std::int32_t kFileNotFound = 2;     // no such key or value
inline constexpr std::int32_t kAccessDenied = 5;     // a key with subkeys cannot be deleted
inline constexpr std::int32_t kInvalidHandle = 6;    // not a root key
inline constexpr std::int32_t kInvalidParameter = 87; // a name the store cannot hold
inline constexpr std::int32_t kCantWrite = 1013;     // the store file could not be written
} // namespace RegistryStatus

// An open key: a root and a path below it.
struct RegistryKey {
    std::int32_t root = 0;
    QString path;
};

// String values under keys, kept in an INI file: one section per key, named by the root and
// the key path ("HKEY_CURRENT_USER\Software\Jubilox\Paths"), the value names as keys and "@"
// for the default value. Names are kept exactly as given: one that the file would trim or
// take for something else is written in double quotes. Key paths and value names compare
// without regard to letter case. A key exists when its section does or when a subkey's does;
// creating a key creates the keys above it.
class RegistryStore {
public:
    // "registry.ini" in the application folder.
    RegistryStore();
    explicit RegistryStore(QString filePath);

    std::int32_t openKey(std::int32_t root, const QString& subKey, RegistryKey& key) const;
    std::int32_t createKey(std::int32_t root, const QString& subKey, RegistryKey& key) const;
    std::int32_t queryValue(const RegistryKey& key, const QString& valueName, QString& value) const;
    std::int32_t setValue(const RegistryKey& key, const QString& valueName, const QString& value) const;
    std::int32_t deleteValue(const RegistryKey& key, const QString& valueName) const;
    // As on Windows NT, a key that has subkeys is not deleted.
    std::int32_t deleteKey(std::int32_t root, const QString& subKey) const;

private:
    QString filePath_;
};

} // namespace platform
