/*
 * Holds the less frequent statement calls, out of line; the header keeps the hot ones inline.
 * Failures go through the connection to its handler, which throws.
 */
#include "platform/cloud/embedded/sqlite_statement.h"

#include "platform/cloud/embedded/sqlite_connection.h"

namespace quorvalin {

void SqliteStatement::fail(int resultCode, const char *what) const
{
    m_connection.fail(resultCode, what);
}

SqliteStatement &SqliteStatement::bindText(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone once this returns.
    check(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement &SqliteStatement::bindNull(int index)
{
    check(sqlite3_bind_null(m_statement, index));
    return *this;
}

// Rows, if any come, are discarded; a write takes effect by being stepped to its end.
void SqliteStatement::run(const char *what)
{
    while (step(what)) {
    }
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString SqliteStatement::text(int column) const
{
    const QByteArrayView bytes = utf8(column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

} // namespace quorvalin
