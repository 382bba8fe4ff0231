#include "app/library/CatalogueFile.h"

#include "platform/core/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/TableDef.h"
#include "platform/files/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::FileFaults;
using platform::FileOperation;

namespace {

// A user's folder with a catalogue in it, and the empty catalogue the build ships.
class CatalogueFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    void TearDown() override { FileFaults::clear(); }

    QString path(const QString& name) const { return folder_.filePath(name); }
    QString catalogue() const { return path(u"Jubilox.ledra"_s); }
    static QString shipped() { return QStringLiteral(JX_BUILT_CATALOGUE); }

    static QByteArray bytesOf(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // A database the engine opens, with a table that is not the catalogue's.
    void databaseWithoutTheTable() const
    {
        platform::Database db = platform::DBEngine().CreateDatabase(catalogue(), u";LANGID=0x0409;CP=1252;COUNTRY=0"_s);
        platform::TableDef table(u"Other"_s);
        table.Fields().Append(platform::Field(u"Name"_s, platform::DbType::kText, 50));
        db.TableDefs().Append(table);
        db.Close();
    }
    QStringList names() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder_;
};

// Zero bytes hold nothing: the shipped catalogue takes the file's place and nothing is kept.
// Anything else is kept aside, under the first name of its own that is free.
TEST_F(CatalogueFileTest, ACatalogueWithoutItsTableGivesWayToTheShippedOneAndANonEmptyOneIsKept)
{
    const QByteArray garbage = "These are not the rows you are looking for.\n";
    const struct {
        const char* name;
        std::function<void()> make;
        QStringList taken; // names in the folder before
        QString keptAs;    // empty: nothing kept
    } cases[] = {
        {"zero bytes", [this] { write(catalogue(), {}); }, {}, {}},
        {"zero bytes and an empty log",
         [this] {
             write(catalogue(), {});
             write(catalogue() + u"-wal"_s, {});
         },
         {},
         {}},
        {"no database", [&] { write(catalogue(), garbage); }, {}, u"Jubilox (damaged).ledra"_s},
        {"a database without the table", [this] { databaseWithoutTheTable(); }, {}, u"Jubilox (damaged).ledra"_s},
        {"a name taken already", [&] { write(catalogue(), garbage); },
         {u"Jubilox (damaged).ledra"_s, u"Jubilox (damaged 2).ledra-wal"_s}, u"Jubilox (damaged 3).ledra"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : names())
            QFile::remove(path(name));
        for (const QString& name : c.taken)
            write(path(name), "earlier");
        c.make();
        const QByteArray before = bytesOf(catalogue());

        const CatalogueFile::Renewal renewal = CatalogueFile::renewIfDamaged(catalogue(), shipped());
        EXPECT_TRUE(renewal.renewed);
        EXPECT_EQ(bytesOf(catalogue()), bytesOf(shipped()));
        EXPECT_TRUE(QFile::permissions(catalogue()) & QFile::WriteOwner);
        QStringList expected = c.taken + QStringList{u"Jubilox.ledra"_s};
        if (c.keptAs.isEmpty()) {
            EXPECT_TRUE(renewal.keptAs.isEmpty()) << renewal.keptAs.toStdString();
        } else {
            EXPECT_EQ(renewal.keptAs, path(c.keptAs));
            EXPECT_EQ(bytesOf(renewal.keptAs), before);
            expected.append(c.keptAs);
        }
        expected.sort();
        EXPECT_EQ(names(), expected);
    }
}

TEST_F(CatalogueFileTest, ACatalogueWithItsTableOrOneThatIsNotThereIsLeftAlone)
{
    EXPECT_FALSE(CatalogueFile::renewIfDamaged(catalogue(), shipped()).renewed);
    EXPECT_TRUE(names().isEmpty());
    ASSERT_TRUE(QFile::copy(shipped(), catalogue()));
    const QByteArray before = bytesOf(catalogue());
    EXPECT_FALSE(CatalogueFile::renewIfDamaged(catalogue(), shipped()).renewed);
    EXPECT_EQ(bytesOf(catalogue()), before);
    EXPECT_EQ(names(), QStringList{u"Jubilox.ledra"_s});
}

// A damaged catalogue that cannot be renewed stays as it was and says what is wrong with it.
TEST_F(CatalogueFileTest, ADamagedCatalogueThatCannotBeRenewedIsLeftAsItWas)
{
    const struct {
        const char* name;
        QByteArray bytes;
        std::function<void()> hinder;
        std::function<QString()> shippedFile;
        int error;
    } cases[] = {
        {"read-only",
         {},
         [this] { ::chmod(QFile::encodeName(catalogue()).constData(), 0444); },
         [] { return shipped(); },
         platform::DbError::kNoSuchTable},
        {"nothing shipped beside it", "damaged", [] {},
         [this] { return catalogue(); }, platform::DbError::kBadFormat},
        {"the shipped one is missing", "damaged", [] {},
         [this] { return path(u"none/Jubilox.ledra"_s); }, platform::DbError::kBadFormat},
        {"the copy is refused", "damaged",
         [this] { FileFaults::deny(folder_.path(), FileOperation::Copy); },
         [] { return shipped(); }, platform::kErrPathFileAccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : names()) {
            QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(path(name));
        }
        write(catalogue(), c.bytes);
        c.hinder();
        std::optional<int> raised;
        try {
            CatalogueFile::renewIfDamaged(catalogue(), c.shippedFile());
        } catch (const platform::RuntimeError& error) {
            raised = error.number();
        }
        FileFaults::clear();
        EXPECT_EQ(raised, c.error);
        EXPECT_EQ(bytesOf(catalogue()), c.bytes);
        EXPECT_EQ(names(), QStringList{u"Jubilox.ledra"_s});
    }
}

// Read-only is the owner's write bit, or another user's file, whoever runs the program.
TEST_F(CatalogueFileTest, ACatalogueIsReadOnlyWithoutItsOwnersWriteBitOrWhenAnotherUserOwnsIt)
{
    EXPECT_FALSE(CatalogueFile::isReadOnly(catalogue())) << "none there";
    write(catalogue(), "rows");
    const QByteArray native = QFile::encodeName(catalogue());
    EXPECT_FALSE(CatalogueFile::isReadOnly(catalogue()));
    ASSERT_EQ(::chmod(native.constData(), 0444), 0);
    EXPECT_TRUE(CatalogueFile::isReadOnly(catalogue()));
    ASSERT_EQ(::chmod(native.constData(), 0644), 0);
    if (::chown(native.constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    EXPECT_TRUE(CatalogueFile::isReadOnly(catalogue()));
}

} // namespace
