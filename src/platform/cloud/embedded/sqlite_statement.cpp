#include "platform/cloud/embedded/sqlite_statement.h"

#include "platform/cloud/embedded/sqlite_connection.h"

#include <sqlite3.h>

namespace quorvalin {

SqliteStatement::SqliteStatement(const SqliteConnection &connection, sqlite3_stmt *statement, Ownership ownership)
    : m_connection(connection), m_statement(statement), m_ownership(ownership)
{
}

SqliteStatement::~SqliteStatement()
{
    if (m_ownership == Ownership::Owned) {
        sqlite3_finalize(m_statement);
        return;
    }
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void SqliteStatement::check(int resultCode)
{
    if (resultCode != SQLITE_OK)
        m_connection.fail(resultCode, "bind");
}

SqliteStatement &SqliteStatement::bindText(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    check(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement &SqliteStatement::bindText(int index, const QByteArray &utf8)
{
    check(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC));
    return *this;
}

SqliteStatement &SqliteStatement::bindBlob(int index, const QByteArray &bytes)
{
    check(sqlite3_bind_blob(m_statement, index, bytes.constData(), int(bytes.size()), SQLITE_STATIC));
    return *this;
}

SqliteStatement &SqliteStatement::bindInteger(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

SqliteStatement &SqliteStatement::bindNull(int index)
{
    check(sqlite3_bind_null(m_statement, index));
    return *this;
}

bool SqliteStatement::step(const char *what)
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_connection.fail(rc, what ? what : sqlite3_sql(m_statement));
}

void SqliteStatement::run(const char *what)
{
    while (step(what)) {
    }
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString SqliteStatement::text(int column) const
{
    const QByteArrayView bytes = utf8(column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

QByteArrayView SqliteStatement::utf8(int column) const
{
    // The pointer first: reading it may convert the value, which changes its size.
    const char *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_statement, column));
}

QByteArrayView SqliteStatement::blob(int column) const
{
    const char *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_statement, column));
}

} // namespace quorvalin
