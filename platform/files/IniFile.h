#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace platform {

// One INI file read and written by the private-profile rules: section and key names match
// without regard to letter case, blanks around names and values do not count, a value in
// matching quotes loses them, and the first of repeated sections or keys is the one that
// counts. Lines starting with ";" are comments. Every call reads the file afresh; a write
// changes only its own lines, keeps comments, order and line ends, and replaces the file
// atomically. Each line reads as UTF-8 when it is valid UTF-8, else as Windows-1252; a write
// keeps the bytes of every line it does not change, writes its own lines as UTF-8 and drops
// a byte-order mark.
class IniFile {
public:
    // The longest value a profile-string read returns.
    static constexpr qsizetype kMaxValueLength = 5999;

    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // The value, cut to kMaxValueLength; the default when the file, section or key is missing.
    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // The whole value, or nothing when the file, section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    bool hasSection(const QString& section) const;
    // Names in file order, each once, as first spelt.
    QStringList sectionNames() const;
    QStringList keyNames(const QString& section) const;

    // Whether the names and value can be written so that they read back the same: none may
    // hold a line break or a zero character, and a key may not hold "=" or start with "[" or ";".
    static bool isWritable(const QString& section, const QString& key, const QString& value);

    // Each write creates the file, section and key as needed and fails, leaving the file as it
    // was, when the file cannot be read or replaced, or when isWritable refuses.
    bool writeString(const QString& section, const QString& key, const QString& value);
    // Several keys of one section in one replacement of the file: all of them or none.
    bool writeStrings(const QString& section, const QList<std::pair<QString, QString>>& keyValues);
    bool addSection(const QString& section);
    // Removing what is not there succeeds without touching the file.
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);

private:
    QString path_;
};

} // namespace platform
