#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sqlite3.h>

namespace quorvalin {

class SqliteConnection;

// A prepared statement in use, made by SqliteConnection: binds parameters, steps, reads columns.
// An owned statement is finalized when this goes out of scope; a cached one is reset and its
// bindings cleared, ready for its next use. Failures go to the connection's failure handler.
// The calls a point read makes are inline, so that the wrapper costs the hot path nothing.
class SqliteStatement {
public:
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Copied: the text may be a temporary.
    SqliteStatement &bindText(int index, const QString &text);
    // Bound in place, without a copy: the bytes must outlive the last step, so a temporary is
    // refused.
    SqliteStatement &bindText(int index, const QByteArray &utf8);
    SqliteStatement &bindText(int index, QByteArray &&utf8) = delete;
    SqliteStatement &bindBlob(int index, const QByteArray &bytes);
    SqliteStatement &bindBlob(int index, QByteArray &&bytes) = delete;
    SqliteStatement &bindInteger(int index, qint64 value);
    SqliteStatement &bindNull(int index);

    // True while there is a row to read. A failure names what failed as what, or by default
    // the statement's SQL.
    bool step(const char *what = nullptr);
    // Steps to the end.
    void run(const char *what = nullptr);

    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    // The bytes of a column, valid until the next step.
    QByteArrayView utf8(int column) const;
    QByteArrayView blob(int column) const;

private:
    friend class SqliteConnection;
    enum class Ownership { Owned, Cached };
    SqliteStatement(const SqliteConnection &connection, sqlite3_stmt *statement, Ownership ownership)
        : m_connection(connection), m_statement(statement), m_ownership(ownership)
    {
    }
    void check(int resultCode)
    {
        if (resultCode != SQLITE_OK)
            fail(resultCode, "bind");
    }
    [[noreturn]] void fail(int resultCode, const char *what) const;

    const SqliteConnection &m_connection;
    sqlite3_stmt *m_statement;
    Ownership m_ownership;
};

inline SqliteStatement::~SqliteStatement()
{
    if (m_ownership == Ownership::Owned) {
        sqlite3_finalize(m_statement);
        return;
    }
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

inline SqliteStatement &SqliteStatement::bindText(int index, const QByteArray &utf8)
{
    check(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC));
    return *this;
}

inline SqliteStatement &SqliteStatement::bindBlob(int index, const QByteArray &bytes)
{
    check(sqlite3_bind_blob(m_statement, index, bytes.constData(), int(bytes.size()), SQLITE_STATIC));
    return *this;
}

inline SqliteStatement &SqliteStatement::bindInteger(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

inline bool SqliteStatement::step(const char *what)
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(rc, what ? what : sqlite3_sql(m_statement));
    return false;
}

inline qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

inline QByteArrayView SqliteStatement::utf8(int column) const
{
    // The pointer first: reading it may convert the value, which changes its size.
    const char *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_statement, column));
}

inline QByteArrayView SqliteStatement::blob(int column) const
{
    const char *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_statement, column));
}

} // namespace quorvalin
