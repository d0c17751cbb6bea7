#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct sqlite3_stmt;

namespace quorvalin {

class SqliteConnection;

// A prepared statement in use, made by SqliteConnection: binds parameters, steps, reads columns.
// An owned statement is finalized when this goes out of scope; a cached one is reset and its
// bindings cleared, ready for its next use. Failures go to the connection's failure handler.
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
    SqliteStatement(const SqliteConnection &connection, sqlite3_stmt *statement, Ownership ownership);
    void check(int resultCode);

    const SqliteConnection &m_connection;
    sqlite3_stmt *m_statement;
    Ownership m_ownership;
};

} // namespace quorvalin
