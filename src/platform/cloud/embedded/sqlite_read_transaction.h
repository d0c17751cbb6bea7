#pragma once

#include "platform/cloud/embedded/sqlite_connection.h"

namespace quorvalin {

// The reads of one request in one read transaction, so that they see one state of the file and
// take its locks once; inside a transaction already open it does nothing. It ends when it goes
// out of scope: nothing was written, so a rollback ends it as a commit would, and never fails.
class SqliteReadTransaction {
public:
    explicit SqliteReadTransaction(SqliteConnection &connection) : m_connection(connection.beginRead() ? &connection : nullptr) {}
    ~SqliteReadTransaction()
    {
        if (m_connection)
            m_connection->rollback();
    }
    SqliteReadTransaction(const SqliteReadTransaction &) = delete;
    SqliteReadTransaction &operator=(const SqliteReadTransaction &) = delete;

private:
    SqliteConnection *m_connection;
};

} // namespace quorvalin
