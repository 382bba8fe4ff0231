#pragma once

#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/core/RuntimeError.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/QtPrinters.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QVariant& value, std::ostream* os)
{
    *os << value.typeName() << '(' << value.toString().toStdString() << ')';
}
QT_END_NAMESPACE

namespace dbtest {

using platform::testing::errorOf;

// A new database file in a temporary folder, open.
class DatabaseFixture : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("test.ledra")) const { return dir_.filePath(name); }
    platform::Database create(const QString& name = QStringLiteral("test.ledra"))
    {
        return platform::DBEngine().CreateDatabase(path(name), QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
    }
    // A text read as the first field of the first row of a query.
    static QVariant first(platform::Database& db, const QString& sql)
    {
        platform::Recordset rs = db.OpenRecordset(sql, 4);
        const QVariant value = rs.Eof() ? QVariant() : rs.Fields(0).Value();
        rs.Close();
        return value;
    }

    QTemporaryDir dir_;
};

} // namespace dbtest
