#include "app/library/NodeFileWriter.h"

#include "platform/core/CaseFold.h"

using namespace Qt::StringLiterals;

namespace {

// Keys are lower case by the folding with which the catalogue groups its names, so that two
// spellings it takes for one name give one key.
QString foldedKey(const QString& key)
{
    const std::u32string folded = platform::caseFoldedCodePoints(key);
    return QString::fromUcs4(folded.data(), static_cast<qsizetype>(folded.size()));
}

} // namespace

NodeFileWriter::NodeFileWriter(const QString& cFile) : file_(cFile) {}

void NodeFileWriter::writeNode(const QString& cParentKey, const QString& cNodeKey, const QString& cText)
{
    const QString line = foldedKey(cParentKey) + u'|' + foldedKey(cNodeKey) + u'|' + cText + u"\r\n"_s;
    file_.append(line.toUtf8());
}

void NodeFileWriter::finish() { file_.finish(); }
