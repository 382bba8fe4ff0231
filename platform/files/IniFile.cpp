#include "platform/files/IniFile.h"

#include "platform/files/FileSystem.h"
#include "platform/files/SaveFile.h"
#include "platform/core/TextCodec.h"

#include <QFile>
#include <QList>

#include <optional>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

enum class LineKind { kOther, kSection, kKey };

struct Line {
    QString text;
    QString end; // "\r\n", "\n", "\r", or empty on a last line without one
    LineKind kind = LineKind::kOther;
    QString name;
    QString value;
    // The bytes a line was read from, written back as they were so that a line in another
    // encoding than ours survives a write to some other line; empty for a line we made.
    std::optional<QByteArray> original;
};

enum class FileState { kMissing, kLoaded, kUnreadable };

struct Document {
    FileState state = FileState::kMissing;
    QList<Line> lines;
    QString lineEnd = u"\r\n"_s; // for lines we add: the file's own style once it has one
};

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; }

QString trimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.sliced(first, last - first).toString();
}

QString unquote(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

Line parseLine(QString text, QString end)
{
    Line line;
    line.text = std::move(text);
    line.end = std::move(end);
    const QString trimmed = trimBlanks(line.text);
    if (trimmed.startsWith(u'[')) {
        // Up to the last "]", so that a name may hold "]" itself.
        const qsizetype close = trimmed.lastIndexOf(u']');
        line.kind = LineKind::kSection;
        line.name = trimBlanks(close > 0 ? QStringView(trimmed).sliced(1, close - 1) : QStringView(trimmed).sliced(1));
    } else if (!trimmed.startsWith(u';')) {
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals >= 0) {
            line.kind = LineKind::kKey;
            line.name = trimBlanks(QStringView(trimmed).first(equals));
            line.value = unquote(trimBlanks(QStringView(trimmed).sliced(equals + 1)));
        }
    }
    return line;
}

Line readLine(QByteArray bytes, QString end)
{
    Line line = parseLine(decodeTextLine(bytes), std::move(end));
    line.original = std::move(bytes);
    return line;
}

Document load(const QString& path)
{
    Document document;
    if (!FileSystem::exists(path))
        return document;
    QFile file(path);
    if (!FileSystem::isFile(path) || !FileSystem::openFile(file, QIODevice::ReadOnly).ok()) {
        document.state = FileState::kUnreadable;
        return document;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        document.state = FileState::kUnreadable;
        return document;
    }
    document.state = FileState::kLoaded;

    // Each line is decoded on its own: a file edited on two systems may hold both encodings.
    const QByteArrayView body = withoutUtf8Bom(bytes);
    bool styleSeen = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != '\r' && body[i] != '\n')
            continue;
        const qsizetype endSize = body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n' ? 2 : 1;
        QString end = QString::fromLatin1(body.sliced(i, endSize));
        if (!styleSeen) {
            document.lineEnd = end;
            styleSeen = true;
        }
        document.lines.append(readLine(body.sliced(start, i - start).toByteArray(), std::move(end)));
        i += endSize - 1;
        start = i + 1;
    }
    if (start < body.size())
        document.lines.append(readLine(body.sliced(start).toByteArray(), {}));
    return document;
}

bool save(const QString& path, const Document& document)
{
    QByteArray bytes;
    for (const Line& line : document.lines)
        bytes += (line.original ? *line.original : line.text.toUtf8()) + line.end.toLatin1();

    // The new content takes the old file's place only once everything is written, so a failed
    // write leaves the old file whole.
    // Unbuffered, because a write that fails while the buffer is flushed at commit goes
    // unnoticed and the short file replaces the old one.
    SaveFile file(path);
    if (!FileSystem::openFile(file, QIODevice::WriteOnly | QIODevice::Unbuffered).ok())
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The header line of the first section of that name, or -1.
qsizetype findSection(const Document& document, const QString& section)
{
    const QString name = trimBlanks(section);
    for (qsizetype i = 0; i < document.lines.size(); ++i) {
        const Line& line = document.lines[i];
        if (line.kind == LineKind::kSection && sameName(line.name, name))
            return i;
    }
    return -1;
}

// The line after the last line of the section that starts at the header.
qsizetype sectionEnd(const Document& document, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < document.lines.size() && document.lines[i].kind != LineKind::kSection)
        ++i;
    return i;
}

qsizetype findKey(const Document& document, qsizetype header, const QString& key)
{
    const QString name = trimBlanks(key);
    const qsizetype end = sectionEnd(document, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = document.lines[i];
        if (line.kind == LineKind::kKey && sameName(line.name, name))
            return i;
    }
    return -1;
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'));
}

// Puts a line in at the index; the line before it gets a line end if it was the file's
// last line without one.
void insertLine(Document& document, qsizetype index, const QString& text)
{
    if (index > 0 && document.lines[index - 1].end.isEmpty())
        document.lines[index - 1].end = document.lineEnd;
    document.lines.insert(index, parseLine(text, document.lineEnd));
}

// Appends a header for the section, after a blank line when the file has text before it.
qsizetype appendSection(Document& document, const QString& section)
{
    if (!document.lines.isEmpty() && !trimBlanks(document.lines.last().text).isEmpty())
        insertLine(document, document.lines.size(), {});
    insertLine(document, document.lines.size(), u"["_s + trimBlanks(section) + u"]"_s);
    return document.lines.size() - 1;
}

// Keeps the original spelling and spacing up to the value; the blanks after "=" stay only
// when the value brings none of its own.
QString rewrittenKeyLine(const QString& oldText, const QString& value)
{
    qsizetype valueStart = oldText.indexOf(u'=') + 1;
    if (!value.isEmpty() && !isBlank(value.front())) {
        while (valueStart < oldText.size() && isBlank(oldText[valueStart]))
            ++valueStart;
    }
    return oldText.first(valueStart) + value;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::isWritable(const QString& section, const QString& key, const QString& value)
{
    const QString name = trimBlanks(key);
    return !hasLineBreak(section) && !hasLineBreak(name) && !hasLineBreak(value) && !name.contains(u'=')
           && !name.startsWith(u'[') && !name.startsWith(u';');
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    QString text = value(section, key).value_or(defaultValue);
    if (text.size() > kMaxValueLength) {
        // Never leave half of a surrogate pair at the end.
        const bool splitsPair = text[kMaxValueLength - 1].isHighSurrogate();
        text.truncate(splitsPair ? kMaxValueLength - 1 : kMaxValueLength);
    }
    return text;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const Document document = load(path_);
    const qsizetype header = findSection(document, section);
    if (header < 0)
        return std::nullopt;
    const qsizetype line = findKey(document, header, key);
    if (line < 0)
        return std::nullopt;
    return document.lines[line].value;
}

bool IniFile::hasSection(const QString& section) const { return findSection(load(path_), section) >= 0; }

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Line& line : load(path_).lines) {
        if (line.kind == LineKind::kSection && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

QStringList IniFile::keyNames(const QString& section) const
{
    const Document document = load(path_);
    const qsizetype header = findSection(document, section);
    QStringList names;
    if (header < 0)
        return names;
    const qsizetype end = sectionEnd(document, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = document.lines[i];
        if (line.kind == LineKind::kKey && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    return writeStrings(section, {{key, value}});
}

bool IniFile::writeStrings(const QString& section, const QList<std::pair<QString, QString>>& keyValues)
{
    for (const auto& [key, value] : keyValues) {
        if (!isWritable(section, key, value))
            return false;
    }
    if (keyValues.isEmpty())
        return true;
    Document document = load(path_);
    if (document.state == FileState::kUnreadable)
        return false;

    qsizetype header = findSection(document, section);
    if (header < 0)
        header = appendSection(document, section);
    for (const auto& [key, value] : keyValues) {
        const qsizetype line = findKey(document, header, key);
        if (line >= 0) {
            Line& old = document.lines[line];
            old = parseLine(rewrittenKeyLine(old.text, value), old.end);
        } else {
            // After the section's last line with text, so that the blank line before the next
            // section stays where it is.
            qsizetype at = sectionEnd(document, header);
            while (at > header + 1 && trimBlanks(document.lines[at - 1].text).isEmpty())
                --at;
            insertLine(document, at, trimBlanks(key) + u"="_s + value);
        }
    }
    return save(path_, document);
}

bool IniFile::addSection(const QString& section)
{
    if (hasLineBreak(section))
        return false;
    Document document = load(path_);
    if (document.state == FileState::kUnreadable)
        return false;
    if (findSection(document, section) >= 0)
        return true;
    appendSection(document, section);
    return save(path_, document);
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    Document document = load(path_);
    if (document.state == FileState::kUnreadable)
        return false;
    const qsizetype header = findSection(document, section);
    if (header < 0)
        return true;
    // Every line of the key goes, or a repeated one would come to light as its value.
    bool removed = false;
    for (qsizetype line = findKey(document, header, key); line >= 0; line = findKey(document, header, key)) {
        document.lines.removeAt(line);
        removed = true;
    }
    return !removed || save(path_, document);
}

bool IniFile::removeSection(const QString& section)
{
    Document document = load(path_);
    if (document.state == FileState::kUnreadable)
        return false;
    // Every section of the name goes, or a repeated one would take its place.
    bool removed = false;
    for (qsizetype header = findSection(document, section); header >= 0; header = findSection(document, section)) {
        document.lines.remove(header, sectionEnd(document, header) - header);
        removed = true;
    }
    return !removed || save(path_, document);
}

} // namespace platform
