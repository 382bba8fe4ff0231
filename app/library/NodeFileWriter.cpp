#include "app/library/NodeFileWriter.h"

#include "platform/core/CaseFold.h"

#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// A character a key cannot hold as it is, by its escape; empty for one it can. "%" escapes
// too, so that distinct names keep distinct keys.
std::u32string_view keyEscape(char32_t c, bool trailing)
{
    if (trailing)
        return U"%20";
    switch (c) {
    case U'%': return U"%25";
    case U'|': return U"%7c";
    case U'\r': return U"%0d";
    case U'\n': return U"%0a";
    default: return {};
    }
}

// Keys are lower case by the folding with which the catalogue groups its names, so that two
// spellings it takes for one name give one key. A key never holds the field separator or a
// line break, and never ends in a blank, which a reader may trim.
QString nodeKey(const QString& key)
{
    const std::u32string folded = platform::caseFoldedCodePoints(key);
    std::size_t kept = folded.size();
    while (kept > 0 && folded[kept - 1] == U' ')
        --kept;
    std::u32string out;
    out.reserve(folded.size());
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const std::u32string_view escape = keyEscape(folded[i], i >= kept);
        if (escape.empty())
            out.push_back(folded[i]);
        else
            out += escape;
    }
    return QString::fromUcs4(out.data(), static_cast<qsizetype>(out.size()));
}

// A text runs to the end of its line, so it may hold "|"; each line break in it becomes a blank.
QString nodeText(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out = text;
    out.replace(u"\r\n"_s, u" "_s);
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

} // namespace

NodeFileWriter::NodeFileWriter(const QString& cFile) : file_(cFile) {}

void NodeFileWriter::writeNode(const QString& cParentKey, const QString& cNodeKey, const QString& cText)
{
    const QString line = nodeKey(cParentKey) + u'|' + nodeKey(cNodeKey) + u'|' + nodeText(cText) + u"\r\n"_s;
    file_.append(line.toUtf8());
}

void NodeFileWriter::finish() { file_.finish(); }
