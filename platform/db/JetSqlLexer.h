#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace platform {

// One token of the SQL text that callers write: spaces, words, numbers, '...' strings,
// "..." strings, [...] names, #...# dates and symbols.
struct JetToken {
    enum class Kind { Space, Word, Number, String, DoubleString, Name, Date, Symbol };

    Kind kind = Kind::Space;
    QString text;  // as written
    QString value; // strings, names and dates without their delimiters, escapes undone

    bool isWord(QStringView word) const;
    bool isSymbol(QStringView symbol) const { return kind == Kind::Symbol && text == symbol; }
};

// Splits SQL text into tokens. Inside '...' a doubled quote is one quote, inside "..." a
// doubled double quote, inside [...] a doubled "]". A string, name or date that is never
// closed raises the syntax error.
QList<JetToken> tokenizeJetSql(QStringView sql);

} // namespace platform
