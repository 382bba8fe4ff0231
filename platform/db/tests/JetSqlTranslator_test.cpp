/*
 * Checks the translator that turns Jet-style SQL into SQLite text. One table pairs input with the
 * exact output expected. Bracketed names become double-quoted identifiers and double-quoted
 * strings become single-quoted text. TRUE and FALSE become numbers, #date# literals become ISO
 * text, & becomes a chain of coalesce(...,'') joined by ||, and TOP moves to a trailing LIMIT.
 * Another test reads the JetStatement fields that INSERT and SELECT ... INTO are split into: kind,
 * target, optional external file, column list and source. A refusal table maps input to the
 * DbError number that the thrown RuntimeError must carry.
 */
#include "platform/db/JetSqlTranslator.h"

#include "DbTestSupport.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::JetStatement;
using platform::translateJetSql;

namespace {

// Jet input and the exact SQLite text expected; spacing outside the rewritten tokens must survive,
// as the TOP row with doubled spaces shows.
struct Rewrite {
    const char16_t* jet;
    const char16_t* sqlite;
};

class RewriteTest : public ::testing::TestWithParam<Rewrite> {};

TEST_P(RewriteTest, BecomesSqliteText)
{
    const Rewrite& rewrite = GetParam();
    // Only the sql member is compared; the split fields are checked in their own test.
    EXPECT_EQ(translateJetSql(QStringView(rewrite.jet)).sql, QString::fromUtf16(rewrite.sqlite));
}

// Worked rows: "[x]]y]" reads a doubled ] as one, giving "x]y". In "#1/2/2003#" the month comes
// first, giving 2003-01-02, and a date without a time gets 00:00:00. TRUE becomes (-1) and FALSE
// 0. A DELETE over a join deletes from the first listed table by rowid through a subquery that
// keeps the FROM and WHERE.
INSTANTIATE_TEST_SUITE_P(
    Statements, RewriteTest,
    ::testing::Values(
        // Strings in single quotes and the insides of names pass as they are.
        Rewrite{u"SELECT * FROM t WHERE a = 'True & \"x\" #1/2/2003# [b]'",
                u"SELECT * FROM t WHERE a = 'True & \"x\" #1/2/2003# [b]'"},
        Rewrite{u"SELECT [a b], [it's], [say \"hi\"], [x]]y] FROM [My Table]",
                u"SELECT \"a b\", \"it's\", \"say \"\"hi\"\"\", \"x]y\" FROM \"My Table\""},
        Rewrite{u"SELECT * FROM t WHERE a = \"O'Brien\" AND b = \"say \"\"hi\"\"\"",
                u"SELECT * FROM t WHERE a = 'O''Brien' AND b = 'say \"hi\"'"},
        Rewrite{u"SELECT * FROM t WHERE Playlist = FALSE OR Flag = true",
                u"SELECT * FROM t WHERE Playlist = 0 OR Flag = (-1)"},
        Rewrite{u"SELECT * FROM t WHERE d = #1/2/2003# OR d = #12-31-1999 13:45:06#",
                u"SELECT * FROM t WHERE d = '2003-01-02 00:00:00' OR d = '1999-12-31 13:45:06'"},
        Rewrite{u"SELECT 'ar' & [ArtistAlphaGroup] & [Artist] AS Expr2, MP3Files.Artist FROM MP3Files",
                u"SELECT (coalesce('ar','') || coalesce(\"ArtistAlphaGroup\",'') || coalesce(\"Artist\",'')) AS "
                u"Expr2, MP3Files.Artist FROM MP3Files"},
        Rewrite{u"SELECT a FROM t GROUP BY 'ar' & [A] & f(x, y), b",
                u"SELECT a FROM t GROUP BY (coalesce('ar','') || coalesce(\"A\",'') || coalesce(f(x, y),'')), b"},
        Rewrite{u"SELECT * FROM t WHERE k = 'x' & (a & b)",
                u"SELECT * FROM t WHERE k = (coalesce('x','') || coalesce(((coalesce(a,'') || coalesce(b,''))),''))"},
        Rewrite{u"SELECT TOP 3  [a]  ,  [b] FROM t ORDER BY a", u"SELECT \"a\"  ,  \"b\" FROM t ORDER BY a LIMIT 3"},
        Rewrite{u"SELECT DISTINCTROW TOP 1 a FROM t", u"SELECT DISTINCT a FROM t LIMIT 1"},
        Rewrite{u"Delete * From MP3Files WHERE FlagRefresh IS NULL", u"DELETE FROM MP3Files WHERE FlagRefresh IS NULL"},
        Rewrite{u"DELETE t.* FROM t", u"DELETE FROM t"},
        Rewrite{u"DELETE S.* ,P.M FROM S INNER JOIN P ON P.K = S.J WHERE P.M = 'x'",
                u"DELETE FROM S WHERE rowid IN (SELECT S.rowid FROM S INNER JOIN P ON P.K = S.J WHERE P.M = 'x')"},
        Rewrite{u"Update MP3Files Set FlagRefresh = NULL;", u"Update MP3Files Set FlagRefresh = NULL"},
        // Two symbols never join into a comment.
        Rewrite{u"SELECT a--b FROM t", u"SELECT a- -b FROM t"}));

TEST(JetSqlTranslatorTest, SplitsInsertsAndMakeTableQueries)
{
    // IN names a database file; its double-quoted text becomes externalFile, not a string literal
    // in the SQL.
    const JetStatement insert = translateJetSql(u"INSERT INTO [T x] IN \"/data/other.ledra\" SELECT [s].[a] FROM [s]");
    EXPECT_EQ(insert.kind, JetStatement::Kind::Insert);
    EXPECT_EQ(insert.target, u"T x"_s);
    EXPECT_EQ(insert.externalFile, u"/data/other.ledra"_s);
    // Without a column list, columns compares equal to an empty QString.
    EXPECT_EQ(insert.columns, QString());
    EXPECT_EQ(insert.source, u"SELECT \"s\".\"a\" FROM \"s\""_s);

    const JetStatement values = translateJetSql(u"INSERT INTO t ( [a], b ) VALUES ( 'x', TRUE )");
    // The column list loses its parentheses and outer spaces, but its brackets are still turned
    // into quotes.
    EXPECT_EQ(values.columns, u"\"a\", b"_s);
    // The source keeps VALUES and its parentheses, with TRUE already rewritten.
    EXPECT_EQ(values.source, u"VALUES ( 'x', (-1) )"_s);
    EXPECT_TRUE(values.externalFile.isEmpty());

    // A leading space and an INTO placed between the column list and FROM still give SelectInto;
    // the INTO clause is cut out of the source.
    const JetStatement make = translateJetSql(u" SELECT [s].[a], [s].[b] INTO [t] IN \"x.ledra\" FROM [s]");
    EXPECT_EQ(make.kind, JetStatement::Kind::SelectInto);
    EXPECT_EQ(make.target, u"t"_s);
    EXPECT_EQ(make.externalFile, u"x.ledra"_s);
    EXPECT_EQ(make.source, u"SELECT \"s\".\"a\", \"s\".\"b\" FROM \"s\""_s);
}

// Input that must be refused, and the DbError number the error must carry.
struct Refusal {
    const char16_t* sql;
    int number;
};

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, IsAnError)
{
    // If translation returns, FAIL records it; only RuntimeError is caught, so any other exception
    // also fails the test.
    try {
        translateJetSql(QStringView(GetParam().sql));
        FAIL() << "translated";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), GetParam().number);
        // Whatever its number, the message must not speak of locks.
        EXPECT_FALSE(error.description().contains(u"lock"_s, Qt::CaseInsensitive));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, RefusalTest,
    ::testing::Values(Refusal{u"DELETE FROM t; DROP TABLE u", platform::DbError::kTrailingText},
                      Refusal{u"SELECT 1;;", platform::DbError::kTrailingText},
                      Refusal{u"SELECT * FROM t WHERE a = 'x' ; SELECT 2", platform::DbError::kTrailingText},
                      Refusal{u"SELECT * FROM t WHERE a = 'unclosed", platform::DbError::kSyntax},
                      Refusal{u"SELECT [unclosed FROM t", platform::DbError::kSyntax},
                      Refusal{u"SELECT * FROM t WHERE d = #2/30/2003#", platform::DbError::kSyntax},
                      Refusal{u"SELECT * FROM t WHERE (a = 1", platform::DbError::kSyntax},
                      Refusal{u"ATTACH 'x' AS y", platform::DbError::kSyntax},
                      Refusal{u"PRAGMA writable_schema = 1", platform::DbError::kSyntax},
                      Refusal{u"SELECT TOP 10 PERCENT a FROM t", platform::DbError::kNotSupported},
                      // A run of & that ends the text, or a statement, has no last operand.
                      Refusal{u"SELECT a & b &", platform::DbError::kSyntax},
                      Refusal{u"SELECT a & b & ;", platform::DbError::kSyntax},
                      Refusal{u"SELECT * FROM t WHERE k = 'x' & [a] & ", platform::DbError::kSyntax},
                      Refusal{u"SELECT a &", platform::DbError::kSyntax},
                      Refusal{u"&", platform::DbError::kSyntax},
                      Refusal{u"   ", platform::DbError::kSyntax}));

TEST(JetSqlTranslatorTest, QuotesNamesAndTexts)
{
    // sqlIdentifier doubles inner double quotes and wraps the name in them; sqlTextLiteral does
    // the same with single quotes.
    EXPECT_EQ(platform::sqlIdentifier(u"a\"b"), u"\"a\"\"b\""_s);
    EXPECT_EQ(platform::sqlTextLiteral(u"O'Brien"), u"'O''Brien'"_s);
}

} // namespace
