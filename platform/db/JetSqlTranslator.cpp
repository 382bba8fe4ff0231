/*
 * Translates the SQL that callers write into SQLite SQL. Each token becomes a Piece with its
 * output text, and the constructor then cuts off a final ";", marks parenthesis depths and
 * rewrites "&" concatenations. result dispatches on the first word: SELECT, INSERT and DELETE get
 * their own handling, which removes or reads pieces and fills the statement's target, source,
 * columns or external file, while UPDATE and schema statements pass through. join assembles the
 * final text from the pieces that are not removed.
 */
#include "platform/db/JetSqlTranslator.h"

#include "platform/db/DbError.h"
#include "platform/db/JetDateLiteral.h"
#include "platform/db/JetSqlLexer.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kSource = u"Database"_s;

// A token with the text it becomes; prefix and suffix wrap it where an expression around it
// is rewritten.
struct Piece {
    JetToken token;
    // The SQLite text of the token; the & rewriting may replace it.
    QString out;
    QString prefix;
    QString suffix;
    int depth = 0; // parenthesis depth; a parenthesis itself counts at the level outside it
    // Removed pieces are skipped by join and by every significant-piece search.
    bool removed = false;

    bool significant() const { return token.kind != JetToken::Kind::Space && !removed; }
};

[[noreturn]] void syntaxError(const QString& detail)
{
    raiseDbError(DbError::kSyntax, u"Syntax error in SQL statement ("_s + detail + u")."_s, kSource);
}

QString translatedToken(const JetToken& token)
{
    switch (token.kind) {
    // SQLite reads double quotes as a name, so a "..." string is rewritten as a single-quoted text
    // literal, and a [...] name becomes a double-quoted identifier.
    case JetToken::Kind::DoubleString: return sqlTextLiteral(token.value);
    case JetToken::Kind::Name: return sqlIdentifier(token.value);
    case JetToken::Kind::Date: {
        const std::optional<QString> date = jetDateLiteralText(token.value);
        if (!date)
            syntaxError(u"date "_s + token.text);
        // A date literal becomes its stored text in quotes: #1/2/2024# gives '2024-01-02
        // 00:00:00'.
        return u'\'' + *date + u'\'';
    }
    case JetToken::Kind::Word:
        if (token.isWord(u"TRUE"))
            return u"(-1)"_s;
        if (token.isWord(u"FALSE"))
            return u"0"_s;
        if (token.isWord(u"DISTINCTROW"))
            return u"DISTINCT"_s;
        return token.text;
    default: return token.text;
    }
}

// Where the operands of & end: a separator or an operator that binds less tightly than &.
bool endsConcatOperand(const JetToken& token)
{
    static const QSet<QString> keywords = {
        u"SELECT"_s, u"DISTINCT"_s, u"DISTINCTROW"_s, u"ALL"_s,    u"FROM"_s,  u"WHERE"_s, u"AS"_s,
        u"ON"_s,     u"GROUP"_s,    u"BY"_s,          u"ORDER"_s,  u"HAVING"_s, u"SET"_s,  u"VALUES"_s,
        u"INTO"_s,   u"WHEN"_s,     u"THEN"_s,        u"ELSE"_s,   u"END"_s,   u"CASE"_s,  u"AND"_s,
        u"OR"_s,     u"NOT"_s,      u"XOR"_s,         u"EQV"_s,    u"IMP"_s,   u"IS"_s,    u"LIKE"_s,
        u"IN"_s,     u"BETWEEN"_s,  u"ASC"_s,         u"DESC"_s,   u"UNION"_s, u"JOIN"_s,  u"INNER"_s,
        u"LEFT"_s,   u"RIGHT"_s,    u"OUTER"_s,       u"TOP"_s,    u"LIMIT"_s,
    };
    switch (token.kind) {
    // Keywords are compared in upper case. Arithmetic operators are not listed, so "a & b + 1"
    // takes "b + 1" as one operand.
    case JetToken::Kind::Word: return keywords.contains(token.text.toUpper());
    case JetToken::Kind::Symbol: {
        static const QSet<QString> symbols = {u","_s, u"="_s, u"<"_s, u">"_s, u"<="_s, u">="_s, u"<>"_s, u"!="_s, u";"_s};
        return symbols.contains(token.text);
    }
    default: return false;
    }
}

// Holds the pieces of one statement while it is rewritten; the constructor prepares them, and
// result is called once to produce the statement.
class Translation {
public:
    explicit Translation(QStringView sql);

    JetStatement result();

private:
    void markDepths();
    void cutAfterStatement();
    void rewriteConcatenation();
    qsizetype nextSignificant(qsizetype from) const;
    qsizetype previousSignificant(qsizetype from) const;
    // Index of the first significant piece at depth 0 that is the given word, from a start; -1 if none.
    qsizetype findTopWord(QStringView word, qsizetype from, qsizetype to = -1) const;
    QString join(qsizetype from, qsizetype to) const; // pieces [from, to)
    QString tableName(qsizetype at) const;            // a name as written, without brackets
    void remove(qsizetype at);

    JetStatement select();
    JetStatement insert();
    JetStatement remove();

    QList<Piece> pieces_;
};

Translation::Translation(QStringView sql)
{
    for (JetToken& token : tokenizeJetSql(sql)) {
        Piece piece;
        // Translated before any rewriting, so the later passes only add prefixes and suffixes or
        // replace the "&" pieces.
        piece.out = translatedToken(token);
        piece.token = std::move(token);
        pieces_.append(std::move(piece));
    }
    // Depths are marked before the & rewriting because the rewriting groups operands by depth.
    cutAfterStatement();
    markDepths();
    rewriteConcatenation();
}

void Translation::cutAfterStatement()
{
    for (qsizetype i = 0; i < pieces_.size(); ++i) {
        // A ";" inside a string is part of a string token, so only a real statement end is found
        // here.
        if (!pieces_[i].token.isSymbol(u";"))
            continue;
        for (qsizetype j = i + 1; j < pieces_.size(); ++j) {
            if (pieces_[j].token.kind != JetToken::Kind::Space)
                raiseDbError(DbError::kTrailingText, u"Characters found after end of SQL statement."_s, kSource);
        }
        // The ";" and the spaces after it are dropped; any other text after it has already raised
        // above.
        pieces_.resize(i);
        return;
    }
}

void Translation::markDepths()
{
    int depth = 0;
    for (Piece& piece : pieces_) {
        if (piece.token.isSymbol(u"(")) {
            // For "f(a)": "(" gets depth 0, "a" depth 1 and ")" depth 0 again. An extra ")" raises
            // at once, and an unclosed "(" raises after the loop.
            piece.depth = depth++;
        } else if (piece.token.isSymbol(u")")) {
            if (--depth < 0)
                syntaxError(u"unbalanced parentheses"_s);
            piece.depth = depth;
        } else {
            piece.depth = depth;
        }
    }
    if (depth != 0)
        syntaxError(u"unbalanced parentheses"_s);
}

qsizetype Translation::nextSignificant(qsizetype from) const
{
    for (qsizetype i = from; i < pieces_.size(); ++i) {
        if (pieces_[i].significant())
            return i;
    }
    return -1;
}

qsizetype Translation::previousSignificant(qsizetype from) const
{
    // Starting from -1 returns -1 without reading any piece.
    for (qsizetype i = from; i >= 0; --i) {
        if (pieces_[i].significant())
            return i;
    }
    return -1;
}

// Each run of & at one level becomes (coalesce(a,'') || coalesce(b,'') ...): a Null side
// joins as empty text, as the callers' SQL expects.
void Translation::rewriteConcatenation()
{
    // Holds the "&" pieces already rewritten as part of an earlier run, so each run is rewritten
    // once.
    QSet<qsizetype> done;
    for (qsizetype i = 0; i < pieces_.size(); ++i) {
        if (!pieces_[i].token.isSymbol(u"&") || done.contains(i))
            continue;
        const int depth = pieces_[i].depth;
        const auto stopsAt = [&](const Piece& piece) {
            // A piece at a shallower depth ends the run, so in "(a & b)" the outer parentheses
            // bound it, while a parenthesised group or function call at this level stays inside an
            // operand.
            return piece.depth < depth || (piece.depth == depth && endsConcatOperand(piece.token));
        };
        qsizetype first = i;
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (!pieces_[j].significant())
                continue;
            if (stopsAt(pieces_[j]))
                break;
            first = j;
        }
        qsizetype last = i;
        for (qsizetype j = i + 1; j < pieces_.size(); ++j) {
            if (!pieces_[j].significant())
                continue;
            if (stopsAt(pieces_[j]))
                break;
            last = j;
        }
        // An & that ends the run, this one or a later one, has nothing after it to join.
        if (first == i || pieces_[last].token.isSymbol(u"&"))
            syntaxError(u"& without an operand"_s);
        // Operands lie between the & of this level.
        qsizetype operandStart = first;
        pieces_[first].prefix += u"("_s;
        // For "a & b & c" the pieces become "(coalesce(a,'') || coalesce(b,'') ||
        // coalesce(c,''))", with the original spaces kept. The atEnd check comes first, so
        // pieces_[last + 1] is never read past the end.
        for (qsizetype j = first; j <= last + 1; ++j) {
            const bool atEnd = j == last + 1;
            if (!atEnd && !(pieces_[j].token.isSymbol(u"&") && pieces_[j].depth == depth))
                continue;
            const qsizetype operandEnd = previousSignificant(j - 1);
            // Two "&" in a row, as in "a & & b", leave an operand with no pieces and raise.
            if (operandEnd < operandStart)
                syntaxError(u"& without an operand"_s);
            pieces_[operandStart].prefix += u"coalesce("_s;
            pieces_[operandEnd].suffix += u",'')"_s;
            if (!atEnd) {
                pieces_[j].out = u"||"_s;
                done.insert(j);
                operandStart = nextSignificant(j + 1);
            }
        }
        pieces_[last].suffix += u")"_s;
    }
}

qsizetype Translation::findTopWord(QStringView word, qsizetype from, qsizetype to) const
{
    // A negative end means search to the end of the statement.
    const qsizetype end = to < 0 ? pieces_.size() : to;
    for (qsizetype i = from; i < end; ++i) {
        if (pieces_[i].significant() && pieces_[i].depth == 0 && pieces_[i].token.isWord(word))
            return i;
    }
    return -1;
}

QString Translation::join(qsizetype from, qsizetype to) const
{
    QString text;
    for (qsizetype i = from; i < to && i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        if (piece.removed)
            continue;
        // Prefix and suffix wrap the output text, so the "(" and "coalesce(" added by the &
        // rewriting land before the operand.
        const QString part = piece.prefix + piece.out + piece.suffix;
        // Two symbols side by side must not open a comment in SQLite ("--", "/*").
        if (!text.isEmpty() && !part.isEmpty()) {
            const QChar before = text.back();
            const QChar after = part.front();
            if ((before == u'-' && after == u'-') || (before == u'/' && after == u'*') || (before == u'*' && after == u'/'))
                text += u' ';
        }
        text += part;
    }
    // Trimmed because leading pieces or pieces after removed ones may leave outer spaces.
    return text.trimmed();
}

QString Translation::tableName(qsizetype at) const
{
    if (at < 0)
        syntaxError(u"table name missing"_s);
    const JetToken& token = pieces_[at].token;
    // The raw name, without brackets or quoting, goes into the statement's target.
    if (token.kind == JetToken::Kind::Name)
        return token.value;
    if (token.kind == JetToken::Kind::Word)
        return token.text;
    // syntaxError never returns, so the function needs no final return.
    syntaxError(u"table name expected at "_s + token.text);
}

void Translation::remove(qsizetype at)
{
    pieces_[at].removed = true;
    // Also drops one following space, so removing "TOP 5 " leaves no doubled gap.
    if (at + 1 < pieces_.size() && pieces_[at + 1].token.kind == JetToken::Kind::Space)
        pieces_[at + 1].removed = true;
}

JetStatement Translation::result()
{
    const qsizetype first = nextSignificant(0);
    if (first < 0)
        syntaxError(u"empty statement"_s);
    const JetToken& verb = pieces_[first].token;
    if (verb.isWord(u"SELECT"))
        return select();
    if (verb.isWord(u"INSERT"))
        return insert();
    if (verb.isWord(u"DELETE"))
        return remove();
    JetStatement statement;
    if (verb.isWord(u"UPDATE"))
        statement.kind = JetStatement::Kind::Update;
    else if (verb.isWord(u"CREATE") || verb.isWord(u"DROP") || verb.isWord(u"ALTER"))
        statement.kind = JetStatement::Kind::Schema;
    else
        raiseDbError(DbError::kSyntax,
                     u"Invalid SQL statement; expected 'DELETE', 'INSERT', 'SELECT' or 'UPDATE'."_s, kSource);
    // UPDATE and schema statements keep their shape; only the token translation and the &
    // rewriting apply.
    statement.sql = join(0, pieces_.size());
    return statement;
}

JetStatement Translation::select()
{
    JetStatement statement;
    // The piece after the SELECT verb, skipping one ALL, DISTINCT or DISTINCTROW.
    qsizetype at = nextSignificant(nextSignificant(0) + 1);
    if (at >= 0 && (pieces_[at].token.isWord(u"ALL") || pieces_[at].token.isWord(u"DISTINCT")
                    || pieces_[at].token.isWord(u"DISTINCTROW")))
        at = nextSignificant(at + 1);
    QString limit;
    if (at >= 0 && pieces_[at].token.isWord(u"TOP")) {
        const qsizetype count = nextSignificant(at + 1);
        if (count < 0 || pieces_[count].token.kind != JetToken::Kind::Number)
            syntaxError(u"TOP without a number"_s);
        limit = pieces_[count].token.text;
        remove(at);
        remove(count);
        // The TOP pieces are removed first, but a following PERCENT raises anyway.
        const qsizetype percent = nextSignificant(count + 1);
        if (percent >= 0 && pieces_[percent].token.isWord(u"PERCENT"))
            raiseDbError(DbError::kNotSupported, u"TOP n PERCENT is not supported."_s, kSource);
    }
    const qsizetype from = findTopWord(u"FROM", 0);
    // INTO counts only before FROM at depth 0. With no FROM the search bound is -1 and covers the
    // whole statement, so "SELECT 1 INTO t" is still found.
    const qsizetype into = findTopWord(u"INTO", 0, from);
    if (into >= 0) {
        statement.kind = JetStatement::Kind::SelectInto;
        const qsizetype target = nextSignificant(into + 1);
        statement.target = tableName(target);
        remove(into);
        remove(target);
        const qsizetype in = nextSignificant(target + 1);
        if (in >= 0 && pieces_[in].token.isWord(u"IN")) {
            const qsizetype file = nextSignificant(in + 1);
            if (file < 0 || (pieces_[file].token.kind != JetToken::Kind::String
                             && pieces_[file].token.kind != JetToken::Kind::DoubleString))
                syntaxError(u"IN without a database file"_s);
            // The file is the unquoted value of the string token after IN.
            statement.externalFile = pieces_[file].token.value;
            remove(in);
            remove(file);
        }
    }
    QString sql = join(0, pieces_.size());
    if (!limit.isEmpty())
        sql += u" LIMIT "_s + limit;
    if (statement.kind == JetStatement::Kind::SelectInto)
        statement.source = sql;
    else
        statement.sql = sql;
    return statement;
}

JetStatement Translation::insert()
{
    JetStatement statement;
    statement.kind = JetStatement::Kind::Insert;
    // The piece after the INSERT verb must be INTO.
    const qsizetype into = nextSignificant(nextSignificant(0) + 1);
    if (into < 0 || !pieces_[into].token.isWord(u"INTO"))
        syntaxError(u"INSERT without INTO"_s);
    qsizetype at = nextSignificant(into + 1);
    statement.target = tableName(at);
    at = nextSignificant(at + 1);
    if (at >= 0 && pieces_[at].token.isWord(u"IN")) {
        const qsizetype file = nextSignificant(at + 1);
        if (file < 0 || (pieces_[file].token.kind != JetToken::Kind::String
                         && pieces_[file].token.kind != JetToken::Kind::DoubleString))
            syntaxError(u"IN without a database file"_s);
        statement.externalFile = pieces_[file].token.value;
        at = nextSignificant(file + 1);
    }
    if (at >= 0 && pieces_[at].token.isSymbol(u"(")) {
        qsizetype close = at + 1;
        // markDepths has checked the balance, so a matching ")" at depth 0 is always found.
        while (close < pieces_.size() && !(pieces_[close].token.isSymbol(u")") && pieces_[close].depth == 0))
            ++close;
        // The columns are stored without their parentheses: for "INSERT INTO t (a, b) VALUES (1,
        // 2)", columns is "a, b" and source is "VALUES (1, 2)".
        statement.columns = join(at + 1, close);
        at = nextSignificant(close + 1);
    }
    if (at < 0)
        syntaxError(u"INSERT without values"_s);
    // Everything after the target, the file and the column list is the source, whether VALUES or a
    // SELECT.
    statement.source = join(at, pieces_.size());
    return statement;
}

// "DELETE * FROM t", "DELETE t.* FROM t ...", and a delete from a join, which SQLite lacks:
// the rows of the table named before ".*" that the join selects.
JetStatement Translation::remove()
{
    JetStatement statement;
    statement.kind = JetStatement::Kind::Delete;
    const qsizetype verb = nextSignificant(0);
    const qsizetype from = findTopWord(u"FROM", verb + 1);
    if (from < 0)
        syntaxError(u"DELETE without FROM"_s);
    QString target;
    for (qsizetype i = verb + 1; i < from; ++i) {
        if (!pieces_[i].significant())
            continue;
        const qsizetype dot = nextSignificant(i + 1);
        const qsizetype star = dot < 0 ? -1 : nextSignificant(dot + 1);
        // The first name directly followed by "." and "*" before FROM is the target, taken as
        // translated, so a bracketed name comes out quoted.
        if (target.isEmpty() && dot >= 0 && star >= 0 && star < from && pieces_[dot].token.isSymbol(u".")
            && pieces_[star].token.isSymbol(u"*"))
            target = pieces_[i].out;
    }
    const qsizetype where = findTopWord(u"WHERE", from + 1);
    const bool joined = findTopWord(u"JOIN", from + 1, where) >= 0;
    const QString source = join(from + 1, where < 0 ? pieces_.size() : where);
    const QString condition = where < 0 ? QString() : u' ' + join(where, pieces_.size());
    if (!joined) {
        // The delete list before FROM, "*" or "t.*", is dropped: "DELETE * FROM t WHERE a = 1"
        // gives "DELETE FROM t WHERE a = 1".
        statement.sql = u"DELETE FROM "_s + source + condition;
        return statement;
    }
    if (target.isEmpty())
        target = pieces_[nextSignificant(from + 1)].out;
    // "DELETE t.* FROM t INNER JOIN u ON t.k = u.k WHERE u.x = 1" gives "DELETE FROM t WHERE rowid
    // IN (SELECT t.rowid FROM t INNER JOIN u ON t.k = u.k WHERE u.x = 1)".
    statement.sql = u"DELETE FROM "_s + target + u" WHERE rowid IN (SELECT "_s + target + u".rowid FROM "_s + source
                    + condition + u')';
    return statement;
}

} // namespace

QString sqlIdentifier(QStringView name)
{
    QString quoted = name.toString();
    // Inner double quotes are doubled: a"b becomes "a""b".
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString sqlTextLiteral(QStringView text)
{
    QString quoted = text.toString();
    // Inner single quotes are doubled: it's becomes 'it''s'.
    quoted.replace(u'\'', u"''"_s);
    return u'\'' + quoted + u'\'';
}

// Each call builds a new Translation, so no state carries over between statements.
JetStatement translateJetSql(QStringView sql) { return Translation(sql).result(); }

} // namespace platform
