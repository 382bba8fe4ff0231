/*
 * Splits SQL text left to right into tokens, choosing each token's kind by its first character.
 * Each token's text is the slice up to where the next token starts, so joining the texts of all
 * tokens gives back the input exactly. Delimited tokens also carry their unescaped value. A
 * string, name or date that is never closed raises the syntax error.
 */
#include "platform/db/JetSqlLexer.h"

#include "platform/db/DbError.h"

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"Database"_s;

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
// Digits, "$" and combining marks may continue a word but never start one, so "a$1" is one word
// and "1a" is a number followed by a word.
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.isMark(); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

[[noreturn]] void unclosed(const QString& what)
{
    raiseDbError(DbError::kSyntax, u"Syntax error in SQL statement (unclosed "_s + what + u")."_s, kSource);
}

// Reads a delimited token from start (the opening delimiter); a doubled closing delimiter
// stands for itself when doubling is allowed.
qsizetype readDelimited(QStringView sql, qsizetype start, QChar close, bool doubling, QString& value,
                        const QString& what)
{
    // The value collects only the characters between the delimiters: 'it''s' gives it's, and the
    // returned end is just past the closing quote.
    qsizetype i = start + 1;
    for (;;) {
        if (i >= sql.size())
            unclosed(what);
        if (sql[i] == close) {
            // Dates do not double their delimiter, so the first "#" after the opening one always
            // closes a date.
            if (doubling && i + 1 < sql.size() && sql[i + 1] == close) {
                value += close;
                i += 2;
                continue;
            }
            return i + 1;
        }
        value += sql[i++];
    }
}

qsizetype readNumber(QStringView sql, qsizetype i)
{
    while (i < sql.size() && isDigit(sql[i]))
        ++i;
    // A trailing point is part of the number, so "1." is one token.
    if (i < sql.size() && sql[i] == u'.') {
        ++i;
        while (i < sql.size() && isDigit(sql[i]))
            ++i;
    }
    if (i < sql.size() && (sql[i] == u'e' || sql[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < sql.size() && (sql[j] == u'+' || sql[j] == u'-'))
            ++j;
        // An exponent is taken only when a digit follows "e" and its optional sign: "1.5e+3" is
        // one number, while "1e" is the number "1" followed by the word "e".
        if (j < sql.size() && isDigit(sql[j])) {
            i = j;
            while (i < sql.size() && isDigit(sql[i]))
                ++i;
        }
    }
    return i;
}

} // namespace

bool JetToken::isWord(QStringView word) const
{
    return kind == Kind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
}

QList<JetToken> tokenizeJetSql(QStringView sql)
{
    QList<JetToken> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        JetToken token;
        qsizetype end = i + 1;
        if (c.isSpace()) {
            token.kind = JetToken::Kind::Space;
            while (end < sql.size() && sql[end].isSpace())
                ++end;
        } else if (c == u'\'') {
            token.kind = JetToken::Kind::String;
            end = readDelimited(sql, i, u'\'', true, token.value, u"text"_s);
        } else if (c == u'"') {
            token.kind = JetToken::Kind::DoubleString;
            end = readDelimited(sql, i, u'"', true, token.value, u"text"_s);
        } else if (c == u'[') {
            token.kind = JetToken::Kind::Name;
            end = readDelimited(sql, i, u']', true, token.value, u"name"_s);
        } else if (c == u'#') {
            token.kind = JetToken::Kind::Date;
            end = readDelimited(sql, i, u'#', false, token.value, u"date"_s);
        } else if (isDigit(c) || (c == u'.' && i + 1 < sql.size() && isDigit(sql[i + 1]))) {
            token.kind = JetToken::Kind::Number;
            end = readNumber(sql, i);
        } else if (isWordStart(c)) {
            token.kind = JetToken::Kind::Word;
            while (end < sql.size() && isWordPart(sql[end]))
                ++end;
        } else {
            // A symbol is one character, or two for the comparison operators; the end < size check
            // makes sure two characters are there to slice.
            token.kind = JetToken::Kind::Symbol;
            if (end < sql.size()) {
                const QStringView pair = sql.sliced(i, 2);
                if (pair == u"<=" || pair == u">=" || pair == u"<>" || pair == u"!=")
                    end = i + 2;
            }
        }
        token.text = sql.sliced(i, end - i).toString();
        tokens.append(std::move(token));
        i = end;
    }
    return tokens;
}

} // namespace platform
