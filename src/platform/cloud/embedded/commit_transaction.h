#pragma once

#include "platform/cloud/embedded/commit_writer.h"

namespace quorvalin {

class CloudSecretCipher;
class CloudServerModule;
class SqliteDocumentStore;

// One commit as one SQLite transaction, on the writer thread. In order: the read stamps of
// documents and query answers are checked (a conflict writes nothing); the caller's session is
// verified; a commit id already in the journal answers "already applied" and writes nothing; the
// writes are applied; each document is judged once by the access rules, from its committed state
// to the state the whole commit leaves; each realm written to takes its next sequence number and
// journals the commit id; the documents are stored, secrets sealed; one outbox row per matching
// trigger and changed document is added, claimed by the request's claimant. Any failure rolls all
// of it back.
namespace CommitTransaction {

CommitOutcome perform(SqliteDocumentStore &store, const CloudSecretCipher &cipher, const CloudServerModule &module,
                      const CommitRequest &request);

} // namespace CommitTransaction

} // namespace quorvalin
