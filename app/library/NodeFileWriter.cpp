#include "app/library/NodeFileWriter.h"

using namespace Qt::StringLiterals;

NodeFileWriter::NodeFileWriter(const QString& cFile) : file_(cFile) {}

void NodeFileWriter::writeNode(const QString& cParentKey, const QString& cNodeKey, const QString& cText)
{
    const QString line = QString(cParentKey + u'|' + cNodeKey + u'|').toLower() + cText + u"\r\n"_s;
    file_.append(line.toUtf8());
}

void NodeFileWriter::finish() { file_.finish(); }
