#include "platform/files/RegistryStore.h"

#include "platform/files/AppFolder.h"
#include "platform/files/IniFile.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

QString rootName(std::int32_t root)
{
    switch (root) {
    case kHkeyClassesRoot: return u"HKEY_CLASSES_ROOT"_s;
    case kHkeyCurrentUser: return u"HKEY_CURRENT_USER"_s;
    case kHkeyLocalMachine: return u"HKEY_LOCAL_MACHINE"_s;
    case kHkeyUsers: return u"HKEY_USERS"_s;
    default: return {};
    }
}

// The names of the keys from the root down, or a failure status. One trailing "\" is allowed;
// an empty path is the root itself.
std::int32_t splitKeyPath(std::int32_t root, const QString& subKey, QString& rootText, QStringList& names)
{
    rootText = rootName(root);
    if (rootText.isEmpty())
        return RegistryStatus::kInvalidHandle;
    names = subKey.split(u'\\');
    if (names.last().isEmpty())
        names.removeLast();
    for (const QString& name : names) {
        if (name.isEmpty() || !IniFile::isWritable(name, u"@"_s, {}))
            return RegistryStatus::kInvalidParameter;
    }
    return RegistryStatus::kSuccess;
}

// Whether a settings file would change the text at its ends: it trims blanks there and
// takes off matching quotes.
bool needsQuotes(const QString& text)
{
    static const QString kEdgeCharacters = u" \t\v\f\"'"_s;
    return !text.isEmpty() && (kEdgeCharacters.contains(text.front()) || kEdgeCharacters.contains(text.back()));
}

QString quoted(const QString& text) { return u'"' + text + u'"'; }

// The spelling of a key or value name in the file. Quotes keep a name apart from every
// other: from the one the file leaves once it trims the blanks, from the default value's
// "@", and from what the file would take for a section or a comment. A quoted spelling
// always starts with a quote, which no unquoted one does, so two names never share one.
QString storedName(const QString& name)
{
    if (needsQuotes(name) || name == u"@"_s || name.startsWith(u'[') || name.startsWith(u';'))
        return quoted(name);
    return name;
}

QString sectionOf(const QString& rootText, const QStringList& names, qsizetype depth)
{
    QString section = rootText;
    for (qsizetype i = 0; i < depth; ++i)
        section += u'\\' + storedName(names[i]);
    return section;
}

std::int32_t keySection(std::int32_t root, const QString& subKey, QString& section)
{
    QString rootText;
    QStringList names;
    const std::int32_t status = splitKeyPath(root, subKey, rootText, names);
    if (status == RegistryStatus::kSuccess)
        section = sectionOf(rootText, names, names.size());
    return status;
}

struct KeyState {
    bool exists = false;
    bool hasSubkeys = false;
};

KeyState keyState(const IniFile& ini, const QString& section)
{
    KeyState state;
    const QString subkeyPrefix = section + u'\\';
    for (const QString& name : ini.sectionNames()) {
        if (name.startsWith(subkeyPrefix, Qt::CaseInsensitive))
            return {true, true};
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            state.exists = true;
    }
    return state;
}

QString valueKey(const QString& valueName) { return valueName.isEmpty() ? u"@"_s : storedName(valueName); }

// Quotes keep what the file would take off the ends of a value, so that every value reads
// back exactly as written.
QString storedValue(const QString& value) { return needsQuotes(value) ? quoted(value) : value; }

} // namespace

RegistryStore::RegistryStore() : filePath_(applicationFilePath(u"registry.ini"_s)) {}

RegistryStore::RegistryStore(QString filePath) : filePath_(std::move(filePath)) {}

std::int32_t RegistryStore::openKey(std::int32_t root, const QString& subKey, RegistryKey& key) const
{
    QString rootText;
    QStringList names;
    const std::int32_t status = splitKeyPath(root, subKey, rootText, names);
    if (status != RegistryStatus::kSuccess)
        return status;
    if (!names.isEmpty() && !keyState(IniFile(filePath_), sectionOf(rootText, names, names.size())).exists)
        return RegistryStatus::kFileNotFound;
    key = RegistryKey{root, names.join(u'\\')};
    return RegistryStatus::kSuccess;
}

std::int32_t RegistryStore::createKey(std::int32_t root, const QString& subKey, RegistryKey& key) const
{
    QString rootText;
    QStringList names;
    const std::int32_t status = splitKeyPath(root, subKey, rootText, names);
    if (status != RegistryStatus::kSuccess)
        return status;
    IniFile ini(filePath_);
    for (qsizetype depth = 1; depth <= names.size(); ++depth) {
        if (!ini.addSection(sectionOf(rootText, names, depth)))
            return RegistryStatus::kCantWrite;
    }
    key = RegistryKey{root, names.join(u'\\')};
    return RegistryStatus::kSuccess;
}

std::int32_t RegistryStore::queryValue(const RegistryKey& key, const QString& valueName, QString& value) const
{
    QString section;
    const std::int32_t status = keySection(key.root, key.path, section);
    if (status != RegistryStatus::kSuccess)
        return status;
    const std::optional<QString> stored = IniFile(filePath_).value(section, valueKey(valueName));
    if (!stored)
        return RegistryStatus::kFileNotFound;
    value = *stored;
    return RegistryStatus::kSuccess;
}

std::int32_t RegistryStore::setValue(const RegistryKey& key, const QString& valueName, const QString& value) const
{
    QString section;
    const std::int32_t status = keySection(key.root, key.path, section);
    if (status != RegistryStatus::kSuccess)
        return status;
    const QString stored = storedValue(value);
    if (!IniFile::isWritable(section, valueKey(valueName), stored))
        return RegistryStatus::kInvalidParameter;
    if (!IniFile(filePath_).writeString(section, valueKey(valueName), stored))
        return RegistryStatus::kCantWrite;
    return RegistryStatus::kSuccess;
}

std::int32_t RegistryStore::deleteValue(const RegistryKey& key, const QString& valueName) const
{
    QString section;
    const std::int32_t status = keySection(key.root, key.path, section);
    if (status != RegistryStatus::kSuccess)
        return status;
    IniFile ini(filePath_);
    if (!ini.value(section, valueKey(valueName)))
        return RegistryStatus::kFileNotFound;
    if (!ini.removeKey(section, valueKey(valueName)))
        return RegistryStatus::kCantWrite;
    return RegistryStatus::kSuccess;
}

std::int32_t RegistryStore::deleteKey(std::int32_t root, const QString& subKey) const
{
    QString rootText;
    QStringList names;
    const std::int32_t status = splitKeyPath(root, subKey, rootText, names);
    if (status != RegistryStatus::kSuccess)
        return status;
    if (names.isEmpty())
        return RegistryStatus::kInvalidParameter; // a root key is never deleted
    const QString section = sectionOf(rootText, names, names.size());
    IniFile ini(filePath_);
    const KeyState state = keyState(ini, section);
    if (!state.exists)
        return RegistryStatus::kFileNotFound;
    if (state.hasSubkeys)
        return RegistryStatus::kAccessDenied;
    if (!ini.removeSection(section))
        return RegistryStatus::kCantWrite;
    return RegistryStatus::kSuccess;
}

} // namespace platform
