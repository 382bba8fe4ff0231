#include "platform/db/DbConnection.h"

#include "platform/core/CaseFold.h"
#include "platform/db/DbAttachment.h"
#include "platform/db/DbCompactionMark.h"
#include "platform/db/DbError.h"
#include "platform/db/DbCursor.h"
#include "platform/db/DbFileRefusal.h"
#include "platform/db/DbSchemaStore.h"
#include "platform/db/DbTypes.h"
#include "platform/db/DbValue.h"
#include "platform/db/JetLike.h"
#include "platform/db/JetSqlLexer.h"
#include "platform/db/JetSqlTranslator.h"
#include "platform/core/RuntimeError.h"

#include <QFile>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <atomic>
#include <functional>
#include <optional>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

const QString kEngineSource = u"DBEngine"_s;
const QString kSource = u"Database"_s;
constexpr int kBusyTimeoutMs = 250;
constexpr int kIdleStatementLimit = 128;
constexpr int kBatchRows = 1000;
constexpr int kBatchMilliseconds = 500;
constexpr int kCacheKibibytes = 64 * 1024;

int noCaseCompare(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return compareCaseFoldedUtf8(std::string_view(static_cast<const char*>(a), std::size_t(lengthA)),
                                 std::string_view(static_cast<const char*>(b), std::size_t(lengthB)));
}

std::string_view textOf(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string_view(text ? text : "", std::size_t(sqlite3_value_bytes(value)));
}

// "x LIKE pattern" calls like(pattern, x). The compiled pattern stays with the statement
// while the pattern argument does not change.
void likeFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* pattern = static_cast<const JetLikePattern*>(sqlite3_get_auxdata(context, 0));
    std::optional<JetLikePattern> local;
    if (!pattern) {
        sqlite3_set_auxdata(context, 0, new JetLikePattern(textOf(arguments[0])),
                            [](void* compiled) { delete static_cast<JetLikePattern*>(compiled); });
        pattern = static_cast<const JetLikePattern*>(sqlite3_get_auxdata(context, 0));
        // SQLite may drop what it was given at once; the pattern then lives for this call.
        if (!pattern)
            pattern = &local.emplace(textOf(arguments[0]));
    }
    if (!pattern->isValid()) {
        sqlite3_result_error(context, "Invalid pattern string", -1);
        return;
    }
    sqlite3_result_int(context, pattern->matchesUtf8(textOf(arguments[1])) ? 1 : 0);
}

// jx_stored(value, from, to): a value of a field of type `from` (0: computed) as a field of type
// `to` stores it; one that does not convert is a type mismatch. jx_converts(value, from, to)
// tells whether it converts.
void storedFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    try {
        setStoredResult(context, convertedStoredValue(readStoredValue(arguments[0]),
                                                      std::int16_t(sqlite3_value_int(arguments[1])),
                                                      std::int16_t(sqlite3_value_int(arguments[2])), kSource));
    } catch (const RuntimeError& error) {
        sqlite3_result_error(context, error.description().toUtf8().constData(), -1);
        sqlite3_result_error_code(context, SQLITE_MISMATCH);
    }
}

void convertsFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    try {
        convertedStoredValue(readStoredValue(arguments[0]), std::int16_t(sqlite3_value_int(arguments[1])),
                             std::int16_t(sqlite3_value_int(arguments[2])), kSource);
        sqlite3_result_int(context, 1);
    } catch (const RuntimeError&) {
        sqlite3_result_int(context, 0);
    }
}

// The field a result column shows, as its table defines it; a computed column has type 0.
DbFieldDef sourceField(DbConnection& connection, const DbStatement& statement, int column)
{
    sqlite3_stmt* handle = statement.handle();
    const char* origin = sqlite3_column_origin_name(handle, column);
    const char* table = sqlite3_column_table_name(handle, column);
    const char* database = sqlite3_column_database_name(handle, column);
    if (origin && table && database) {
        DbSchemaStore store(connection, QString::fromUtf8(database));
        const DbTableSchema& schema = store.table(QString::fromUtf8(table));
        const int position = schema.fieldPosition(QString::fromUtf8(origin));
        if (position >= 0)
            return schema.fields[position];
    }
    return DbFieldDef{statement.columnName(column), 0, 0, 0};
}

// The names of an insert's own column list, as the translator wrote them.
QStringList columnListNames(const QString& columns)
{
    QStringList names;
    for (const JetToken& token : tokenizeJetSql(columns)) {
        if (token.kind == JetToken::Kind::DoubleString)
            names.append(token.value);
        else if (token.kind == JetToken::Kind::Word)
            names.append(token.text);
        else if (token.kind != JetToken::Kind::Space && !token.isSymbol(u","))
            raiseDbError(DbError::kSyntax, u"Syntax error in INSERT INTO statement."_s, kSource);
    }
    return names;
}

// Versions are never given twice in one run of the program, whatever connection asks.
std::uint64_t newContentVersion()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// SQLite keeps figures of its memory use by default, taking a lock of the whole process for every
// allocation; nothing here reads them, and rows written one after another allocate for every
// value. The choice holds only if made before SQLite starts: made once, before the layer's first
// open, and a refusal (SQLite started already by someone else) leaves SQLite as it is.
void keepNoMemoryStatistics()
{
    static const bool once = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    Q_UNUSED(once);
}

// SQLite opened on the layer's terms, with what must precede its start.
int openSqlite(const QByteArray& file, sqlite3** db, int flags)
{
    keepNoMemoryStatistics();
    return sqlite3_open_v2(file.constData(), db, flags, nullptr);
}

bool onlyBlanksOrSemicolons(const char* tail)
{
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n')
            return false;
    }
    return true;
}

// Opens the file with a connection of its own, runs the steps on it and closes it again; a step
// that fails raises the engine's error.
void runOnFile(const QString& file, const std::function<int(sqlite3*)>& steps)
{
    sqlite3* db = nullptr;
    int rc = openSqlite(QFile::encodeName(file), &db, SQLITE_OPEN_READWRITE);
    if (rc == SQLITE_OK)
        rc = steps(db);
    try {
        if (rc != SQLITE_OK)
            raiseSqliteError(db, db ? sqlite3_extended_errcode(db) : rc, kEngineSource);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

} // namespace

DbConnection::DbConnection(QString name, sqlite3* db, DbFileLock lock)
    : name_(std::move(name)), db_(db), lock_(std::move(lock))
{
}

DbConnection::~DbConnection()
{
    try {
        close();
    } catch (const RuntimeError& error) {
        // Nobody closed the database to hear of rows that could not be saved: the log does.
        qCritical("%s: %s", qUtf8Printable(name_), qUtf8Printable(error.description()));
    } catch (...) {
    }
}

std::shared_ptr<DbConnection> DbConnection::openFile(const QString& file, int flags, DbFileLock lock)
{
    sqlite3* db = nullptr;
    // A connection belongs to the thread that opened it (its batch timer does too), so SQLite
    // need not lock it for every call: a row written binds each of its values by one call.
    const int rc = openSqlite(QFile::encodeName(QFileInfo(file).absoluteFilePath()), &db,
                              flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        try {
            raiseSqliteError(db, code, kEngineSource);
        } catch (...) {
            sqlite3_close(db);
            throw;
        }
    }
    return std::shared_ptr<DbConnection>(new DbConnection(file, db, std::move(lock)));
}

std::shared_ptr<DbConnection> DbConnection::open(const QString& file, bool exclusive, bool readOnly)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists() || info.isDir())
        raiseDbError(DbError::kFileNotFound, u"Could not find file '"_s + file + u"'."_s, kEngineSource);
    DbFileLock lock = DbFileLock::acquire(info.absoluteFilePath(), exclusive);
    // Before SQLite reads the file: opening it may take in what a log left.
    const bool asCompacted = DbCompactionMark::matches(info.canonicalFilePath());
    try {
        auto connection = openFile(file, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, std::move(lock));
        connection->setUp(readOnly ? Mode::kReadOnly : Mode::kLogged);
        connection->openedAsCompacted_ = asCompacted;
        return connection;
    } catch (const RuntimeError& error) {
        // SQLite's words name neither the file it could not open nor why: the system's do.
        if (error.number() == DbError::kDiskOrNetwork) {
            if (const QString refused = refusedDatabaseFile(file); !refused.isEmpty())
                raiseDbError(DbError::kDiskOrNetwork, refused, kEngineSource);
        }
        throw;
    }
}

std::shared_ptr<DbConnection> DbConnection::create(const QString& file)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.dir().exists())
        raiseDbError(DbError::kDiskOrNetwork, u"'"_s + file + u"' is not a valid path."_s, kEngineSource);
    // Made here, never over a file of that name: an empty file is an empty database.
    const int fd = ::open(QFile::encodeName(info.absoluteFilePath()).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          0666);
    if (fd < 0) {
        if (errno == EEXIST)
            raiseDbError(DbError::kDatabaseExists, u"Database '"_s + file + u"' already exists."_s, kEngineSource);
        raiseDbError(DbError::kDiskOrNetwork, u"Could not create '"_s + file + u"'."_s, kEngineSource);
    }
    ::close(fd);
    try {
        DbFileLock lock = DbFileLock::acquire(info.absoluteFilePath(), false);
        auto connection = openFile(file, SQLITE_OPEN_READWRITE, std::move(lock));
        connection->setUp(Mode::kLogged);
        connection->schema().createSystemTable();
        return connection;
    } catch (...) {
        QFile::remove(info.absoluteFilePath());
        throw;
    }
}

std::shared_ptr<DbConnection> DbConnection::openUnsynced(const QString& file)
{
    auto connection = openFile(file, SQLITE_OPEN_READWRITE, DbFileLock());
    connection->setUp(Mode::kUnsynced);
    connection->rowWriter_ = std::make_unique<DbRowWriter>(connection->db_);
    return connection;
}

void DbConnection::addFunctions(sqlite3* db)
{
    sqlite3_extended_result_codes(db, 1);
    // A name in double quotes is a name: one that names nothing is an error, never a text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_create_collation_v2(db, DbSchemaStore::kNoCaseCollation.toUtf8().constData(), SQLITE_UTF8, nullptr,
                                noCaseCompare, nullptr);
    sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "jx_stored", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, storedFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jx_converts", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, convertsFunction,
                               nullptr, nullptr, nullptr);
}

void DbConnection::checkFile(const QString& file)
{
    sqlite3* db = nullptr;
    const int rc = openSqlite(QFile::encodeName(file), &db, SQLITE_OPEN_READONLY);
    const auto fail = [&](const QString& detail) {
        sqlite3_close(db);
        raiseDbError(DbError::kBadFormat, u"Unrecognized database format ("_s + detail + u")."_s, kEngineSource);
    };
    if (rc != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errstr(rc)));
    addFunctions(db);
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
    const bool sound = sqlite3_step(check) == SQLITE_ROW
                       && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    const QString detail = sound ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(check);
    if (!sound)
        fail(detail);
    sqlite3_close(db);
}

void DbConnection::useWriteAheadLog(const QString& file)
{
    runOnFile(file, [](sqlite3* db) { return sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr); });
}

void DbConnection::putLogIntoFile(const QString& file)
{
    runOnFile(file, [](sqlite3* db) {
        // The log is only looked at once something is read.
        const int rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr)
                               : rc;
    });
}

void DbConnection::setUp(Mode mode)
{
    addFunctions(db_);
    try {
        // Reading the header tells a database from any other file.
        prepare(u"PRAGMA schema_version"_s, kEngineSource).run();
        // Room for the pages of a large catalogue and for sorting its rows in memory: a
        // grouped query over a hundred thousand rows otherwise sorts through temporary files.
        prepare(u"PRAGMA cache_size = -"_s + QString::number(kCacheKibibytes), kEngineSource).run();
        if (mode == Mode::kUnsynced) {
            // New pages need no journal; statements that fail are still rolled back.
            prepare(u"PRAGMA journal_mode = MEMORY"_s, kEngineSource).run();
            prepare(u"PRAGMA synchronous = OFF"_s, kEngineSource).run();
        } else if (mode == Mode::kLogged) {
            DbStatement journal = prepare(u"PRAGMA journal_mode"_s, kEngineSource);
            const bool wal = journal.step() && journal.stored(0).toString().compare(u"wal"_s, Qt::CaseInsensitive) == 0;
            journal.reset();
            // Write-ahead logging: readers and the writer never wait for each other.
            if (!wal)
                prepare(u"PRAGMA journal_mode = WAL"_s, kEngineSource).run();
            prepare(u"PRAGMA synchronous = NORMAL"_s, kEngineSource).run();
        }
        contentStamp_ = contentStamp();
        contentVersion_ = openedVersion_ = newContentVersion();
    } catch (...) {
        close();
        throw;
    }
}

DbConnection::ContentStamp DbConnection::contentStamp()
{
    settleRows();
    const auto pragma = [this](const QString& name) {
        DbStatement read = prepare(u"PRAGMA "_s + name, kEngineSource);
        read.step();
        const std::int64_t value = sqlite3_column_int64(read.handle(), 0);
        read.reset();
        return value;
    };
    return {sqlite3_total_changes64(db_), pragma(u"data_version"_s), pragma(u"schema_version"_s)};
}

std::uint64_t DbConnection::contentVersion()
{
    requireOpen(kEngineSource);
    const ContentStamp now = contentStamp();
    if (!(now == contentStamp_)) {
        contentStamp_ = now;
        contentVersion_ = newContentVersion();
    }
    return contentVersion_;
}

bool DbConnection::isAsCompacted() { return openedAsCompacted_ && contentVersion() == openedVersion_; }

void DbConnection::keepContentVersion(std::uint64_t version)
{
    if (contentVersion() == openedVersion_)
        contentVersion_ = openedVersion_ = version;
}

void DbConnection::requireOpen(const QString& source) const
{
    if (!db_)
        raiseDbError(DbError::kObjectClosed, u"Object invalid or no longer set."_s, source);
}

void DbConnection::close()
{
    if (!db_)
        return;
    // The rows of a batch that cannot be committed are rolled back with the connection; the
    // caller hears of it after the connection is closed, and of any loss still unheard.
    QString lost = std::exchange(unheard_, QString());
    if (rowWriter_) {
        rowWriter_->settle();
        if (const QString reason = rowWriter_->takeLoss(); !reason.isEmpty())
            lost = reason;
        rowWriter_.reset();
    }
    try {
        commitRows();
    } catch (const RuntimeError& error) {
        lost = error.description();
    }
    for (const QString& reason : std::as_const(lostRows_))
        lost = reason;
    lostRows_.clear();
    if (!unheard_.isEmpty())
        lost = std::exchange(unheard_, QString());
    batchOpen_ = false;
    batchWriters_.clear();
    batchTimer_.reset();
    const QList<DbCursor*> cursors = std::exchange(cursors_, {});
    for (DbCursor* cursor : cursors)
        cursor->releaseStatement();
    for (QList<sqlite3_stmt*>& statements : idle_) {
        for (sqlite3_stmt* statement : statements)
            sqlite3_finalize(statement);
    }
    idle_.clear();
    idleCount_ = 0;
    schema_.reset();
    sqlite3* db = std::exchange(db_, nullptr);
    sqlite3_close_v2(db);
    lock_.release();
    if (!lost.isEmpty())
        raiseLostChanges(lost, kSource);
}

DbFileLock DbConnection::closeKeepingLock()
{
    DbFileLock lock = std::move(lock_);
    close();
    return lock;
}

DbStatement DbConnection::prepare(const QString& sql, const QString& source, bool cached)
{
    requireOpen(source);
    settleRows();
    // Every statement reaches SQLite here, and SQLite would end it at a NUL.
    refuseTextWithNul(sql, source);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (cached) {
        auto it = idle_.find(text);
        if (it != idle_.end() && !it->isEmpty()) {
            statement = it->takeLast();
            --idleCount_;
        }
    }
    if (!statement) {
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(db_, text.constData(), int(text.size()), cached ? SQLITE_PREPARE_PERSISTENT : 0,
                                          &statement, &tail);
        if (rc != SQLITE_OK)
            raiseSqliteError(db_, rc, source);
        if (!statement)
            raiseDbError(DbError::kSyntax, u"Syntax error in SQL statement (empty statement)."_s, source);
        if (!onlyBlanksOrSemicolons(tail)) {
            sqlite3_finalize(statement);
            raiseDbError(DbError::kTrailingText, u"Characters found after end of SQL statement."_s, source);
        }
    }
    if (!cached)
        return DbStatement(statement, {}, source);
    std::weak_ptr<DbConnection> self = weak_from_this();
    return DbStatement(
        statement,
        [self, text](sqlite3_stmt* done) {
            const std::shared_ptr<DbConnection> connection = self.lock();
            if (connection && connection->isOpen())
                connection->giveBack(text, done);
            else
                sqlite3_finalize(done);
        },
        source);
}

void DbConnection::giveBack(const QByteArray& sql, sqlite3_stmt* statement)
{
    if (idleCount_ >= kIdleStatementLimit) {
        sqlite3_finalize(statement);
        return;
    }
    idle_[sql].append(statement);
    ++idleCount_;
}

DbSchemaStore& DbConnection::schema()
{
    requireOpen(u"TableDefs"_s);
    if (!schema_)
        schema_ = std::make_unique<DbSchemaStore>(*this);
    return *schema_;
}

void DbConnection::parkCursors()
{
    for (DbCursor* cursor : std::as_const(cursors_))
        cursor->park();
}

void DbConnection::removeCursor(DbCursor* cursor)
{
    cursors_.removeOne(cursor);
    if (batchWriters_.removeOne(cursor))
        batchWriterGone_ = true;
    if (auto it = lostRows_.find(cursor); it != lostRows_.end()) {
        unheard_ = it.value();
        lostRows_.erase(it);
    }
}

void DbConnection::beforeWrite()
{
    settleRows();
    parkCursors();
    commitRows();
}

void DbConnection::raiseLossOf(DbCursor* writer)
{
    auto it = lostRows_.find(writer);
    if (it == lostRows_.end())
        return;
    const QString reason = it.value();
    lostRows_.erase(it);
    raiseLostChanges(reason, kSource);
}

// The open batch is gone: each record set whose rows it held hears of it at its next row or its
// close, all but `by`, which is told now by its caller.
void DbConnection::loseBatch(const QString& reason, DbCursor* by)
{
    batchOpen_ = false;
    for (DbCursor* writer : std::exchange(batchWriters_, {})) {
        if (writer != by)
            lostRows_.insert(writer, reason);
    }
    if (std::exchange(batchWriterGone_, false))
        unheard_ = reason;
}

void DbConnection::beginRowWrite(DbCursor* writer)
{
    requireOpen(kSource);
    settleRows();
    raiseLossOf(writer);
    parkCursors();
    // Inside a transaction of the layer's own (a schema change) rows are not gathered.
    if (batchOpen_ || !sqlite3_get_autocommit(db_)) {
        if (batchOpen_ && !batchWriters_.contains(writer))
            batchWriters_.append(writer);
        return;
    }
    prepare(u"BEGIN IMMEDIATE"_s, kSource).run();
    batchOpen_ = true;
    batchRows_ = 0;
    batchWriters_ = {writer};
    batchWriterGone_ = false;
    batchAge_.start();
    if (QCoreApplication::instance()) {
        if (!batchTimer_) {
            batchTimer_ = std::make_unique<QTimer>();
            batchTimer_->setSingleShot(true);
            std::weak_ptr<DbConnection> self = weak_from_this();
            QObject::connect(batchTimer_.get(), &QTimer::timeout, [self] {
                if (const std::shared_ptr<DbConnection> connection = self.lock())
                    connection->tryCommitRows();
            });
        }
        batchTimer_->start(kBatchMilliseconds);
    }
}

void DbConnection::endRowWrite(DbCursor* writer)
{
    if (!batchOpen_)
        return;
    ++batchRows_;
    if (batchRows_ >= kBatchRows || batchAge_.elapsed() >= kBatchMilliseconds)
        commitRows(writer);
}

void DbConnection::afterFailedRowWrite(DbCursor* writer)
{
    if (!batchOpen_ || !sqlite3_get_autocommit(db_))
        return;
    const QString reason = QString::fromUtf8(sqlite3_errmsg(db_));
    const int rows = batchRows_;
    loseBatch(reason, writer);
    raiseDbError(DbError::kEngine,
                 u"The last "_s + QString::number(rows) + u" changes of a record set could not be saved ("_s + reason
                     + u")."_s,
                 kSource);
}

// A commit that fails with the batch still open is tried again later.
void DbConnection::tryCommitRows()
{
    try {
        commitRows();
    } catch (const RuntimeError&) {
    }
}

void DbConnection::commitRows(DbCursor* by)
{
    settleRows();
    if (by)
        raiseLossOf(by);
    if (!batchOpen_ || !db_)
        return;
    if (batchTimer_)
        batchTimer_->stop();
    parkCursors();
    try {
        prepare(u"COMMIT"_s, kSource).run();
    } catch (const RuntimeError& error) {
        if (!sqlite3_get_autocommit(db_)) {
            if (batchTimer_)
                batchTimer_->start(kBatchMilliseconds);
            throw;
        }
        // SQLite gave the batch up: its record sets hear of it, not whoever wrote next.
        const bool byWriter = by && batchWriters_.contains(by);
        loseBatch(error.description(), by);
        if (byWriter)
            raiseLostChanges(error.description(), kSource);
        return;
    }
    batchOpen_ = false;
    batchWriters_.clear();
    batchWriterGone_ = false;
}

std::int64_t DbConnection::execute(const QString& sql, std::int32_t options)
{
    requireOpen(kSource);
    const JetStatement statement = translateJetSql(sql);
    beforeWrite();
    switch (statement.kind) {
    case JetStatement::Kind::Select:
        raiseDbError(DbError::kCannotExecuteSelect, u"Cannot execute a select query."_s, kSource);
    case JetStatement::Kind::Insert:
        return recordsAffected_ = executeInsert(statement, (options & DbExecute::kSkipRefusedRows) != 0);
    case JetStatement::Kind::SelectInto: return recordsAffected_ = executeSelectInto(statement);
    default: break;
    }
    prepare(statement.sql, kSource).run();
    return recordsAffected_ = sqlite3_changes64(db_);
}

DbStatement DbConnection::prepareQuery(const QString& sql)
{
    requireOpen(kSource);
    const JetStatement statement = translateJetSql(sql);
    if (statement.kind != JetStatement::Kind::Select)
        raiseDbError(DbError::kInvalidOperation, u"Only a SELECT statement gives a record set."_s, kSource);
    return prepare(statement.sql, kSource);
}

// Without a column list the selected columns go to the target's fields of the same names
// (letter case ignored). Selected values take the types of their fields.
std::int64_t DbConnection::executeInsert(const JetStatement& statement, bool skipRefused)
{
    const DbAttachment target(*this, statement.externalFile);
    const auto into = [&](const QString& table) -> QString {
        return (skipRefused ? u"INSERT OR IGNORE INTO "_s : u"INSERT INTO "_s) + sqlIdentifier(target.schemaName())
               + u'.' + sqlIdentifier(table);
    };
    if (!statement.source.startsWith(u"SELECT"_s, Qt::CaseInsensitive)) {
        prepare(into(statement.target) + (statement.columns.isEmpty() ? QString() : u" ("_s + statement.columns + u')')
                    + u' ' + statement.source,
                kSource, target.isMain())
            .run();
        return sqlite3_changes64(db_);
    }
    DbSchemaStore attached(*this, target.schemaName());
    const DbTableSchema table = (target.isMain() ? schema() : attached).table(statement.target);
    QStringList columns;
    QStringList rowNames;
    QStringList values;
    QStringList conversions;
    {
        const DbStatement probe = prepare(statement.source, kSource, target.isMain());
        QStringList names = columnListNames(statement.columns);
        if (names.isEmpty()) {
            for (int i = 0; i < probe.columnCount(); ++i)
                names.append(probe.columnName(i));
        }
        if (names.size() != probe.columnCount())
            raiseDbError(DbError::kSyntax, u"Number of query values and destination fields are not the same."_s,
                         kSource);
        for (int i = 0; i < names.size(); ++i) {
            const int position = table.fieldPosition(names[i]);
            if (position < 0)
                raiseDbError(DbError::kUnknownName,
                             u"The INSERT INTO statement contains the following unknown field name: '"_s + names[i]
                                 + u"'."_s,
                             kSource);
            const DbFieldDef& field = table.fields[position];
            const QString row = u"c"_s + QString::number(i);
            const QString types = u", "_s + QString::number(sourceField(*this, probe, i).type) + u", "_s
                                  + QString::number(field.type) + u')';
            columns.append(sqlIdentifier(field.name));
            rowNames.append(row);
            values.append(u"jx_stored("_s + row + types);
            conversions.append(u"jx_converts("_s + row + types);
        }
    }
    QString sql = into(table.name) + u" ("_s + columns.join(u", "_s) + u") WITH jx_rows ("_s + rowNames.join(u", "_s)
                  + u") AS ("_s + statement.source + u") SELECT "_s + values.join(u", "_s) + u" FROM jx_rows"_s;
    if (skipRefused)
        sql += u" WHERE "_s + conversions.join(u" AND "_s);
    prepare(sql, kSource, target.isMain()).run();
    return sqlite3_changes64(db_);
}

// A make-table query: the new table's fields take the definitions of the fields they come
// from (a counter becomes a plain Long); a computed column becomes Text.
std::int64_t DbConnection::executeSelectInto(const JetStatement& statement)
{
    const DbAttachment target(*this, statement.externalFile);
    DbSchemaStore attached(*this, target.schemaName());
    DbSchemaStore& store = target.isMain() ? schema() : attached;
    if (store.resolveTable(statement.target))
        raiseDbError(DbError::kTableExists, u"Table '"_s + statement.target + u"' already exists."_s, kSource);
    DbTableSchema table;
    table.name = statement.target;
    QStringList columns;
    {
        const DbStatement probe = prepare(statement.source, kSource, false);
        for (int i = 0; i < probe.columnCount(); ++i) {
            DbFieldDef field = sourceField(*this, probe, i);
            if (field.type == 0)
                field = DbFieldDef{QString(), DbType::kText, 255, 0};
            field.attributes &= ~DbAttribute::kAutoIncrField;
            field.name = probe.columnName(i);
            columns.append(sqlIdentifier(field.name));
            table.fields.append(field);
        }
    }
    prepare(u"SAVEPOINT jx_make_table"_s, kSource).run();
    try {
        store.createTable(table);
        prepare(u"INSERT INTO "_s + sqlIdentifier(target.schemaName()) + u'.' + sqlIdentifier(statement.target) + u" ("_s
                    + columns.join(u", "_s) + u") "_s + statement.source,
                kSource, false)
            .run();
    } catch (...) {
        prepare(u"ROLLBACK TO jx_make_table"_s, kSource).run();
        prepare(u"RELEASE jx_make_table"_s, kSource).run();
        throw;
    }
    const std::int64_t changed = sqlite3_changes64(db_);
    prepare(u"RELEASE jx_make_table"_s, kSource).run();
    return changed;
}

} // namespace platform
