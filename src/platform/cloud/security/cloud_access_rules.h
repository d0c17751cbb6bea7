#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/cloud_query.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

// What the rules see of one request.
struct CloudRuleRequest {
    enum class Operation { Get, List, Create, Update, Delete };
    Operation operation = Operation::Get;
    CloudCaller caller;
    QStringList segments;               // document path, or collection path for List
    // The stored document, when there is one; read on first use, since most rules never look.
    std::function<const CloudMap *()> existingDocument;
    const CloudMap *incoming = nullptr; // the document after the write (Create, Update)
    const CloudQuery *query = nullptr;  // List only

    const CloudMap *existing() const { return existingDocument ? existingDocument() : nullptr; }
    bool isRead() const { return operation == Operation::Get || operation == Operation::List; }
    bool isWrite() const { return !isRead(); }
    bool isOwnUser(int uidSegment) const { return caller.uid && segments.value(uidSegment) == *caller.uid; }
    // Whether a field keeps its stored value (also true when neither side has it).
    bool keepsField(const QString &field) const;
};

// What the rules know of the caller, from its global user entry and its member record.
struct CloudCallerStanding {
    // "companyId" of global_users/{uid}; nothing without one.
    std::optional<QString> companyId;
    // False when the global user entry or the member record says "isActive": false.
    bool active = true;
};

// The state the rules read. A request, or a whole batch or transaction, is judged against the
// state committed before it; readAfter and hasDocumentsAfter show the state the batch leaves.
class CloudRuleContext {
public:
    virtual ~CloudRuleContext() = default;
    virtual std::optional<CloudMap> read(const QString &documentPath) = 0;
    virtual std::optional<CloudMap> readAfter(const QString &documentPath) = 0;
    // Whether the document, or any document in its subcollections, exists.
    virtual bool hasDocumentsUnder(const QString &documentPath) = 0;
    // Whether the collection holds a document once the batch is applied.
    virtual bool hasDocumentsAfter(const QString &collectionPath) = 0;
    // Whether any document of the collection has the field with exactly that value.
    virtual bool anyDocumentWith(const QString &collectionPath, const QString &field, const CloudValue &value) = 0;
    // The documents of the collection (committed state) whose field has exactly that value, as
    // (document path, data), in no fixed order.
    virtual std::vector<std::pair<QString, CloudMap>> documentsWith(const QString &collectionPath, const QString &field,
                                                                    const CloudValue &value) = 0;
    // The paths of the documents the batch being judged writes, in the order it first writes
    // them; empty for a read.
    virtual QStringList batchDocumentPaths() = 0;
    // The commit time of the batch being judged, or the time of a read, in microseconds since
    // the epoch.
    virtual qint64 requestTimeMicros() = 0;
    virtual CloudCallerStanding callerStanding(const CloudCaller &caller);
};

// The access rules of the whole database, evaluated for every request once the caller's
// identity is vouched for. Administrators (the server side and callable functions) pass. Others
// must be signed in; under companies/{companyId} they reach only their own company; of
// global_users only their own document; an inactive member reads only its own global user entry
// and member record. Each collection has one rule function, built in (cloud_access_rules.cpp) or
// registered; a collection with none is closed to every client. To open a collection, register a
// rule for it.
//
// A write batch or transaction is judged as a whole: each document it touches is checked once,
// as the change from the state committed before the batch to the state after all of its writes
// (a delete followed by a set of the same document is an update of the stored document). A delete
// of a missing document is judged as a delete with no stored document, and a document the batch
// creates and deletes again is judged as its creation and its deletion, so that no answer tells
// whether a document exists. Rules that read other documents
// see them as committed before the batch, unless they ask for the state after it.
//
// Features add the rules of their collections to the server module (CloudServerModule::addRule):
// registered rules are asked before the built-in ones, the first whose pattern matches decides,
// and a rule under companies/{companyId} is asked only after the company check has passed.
namespace CloudAccessRules {

using Rule = std::function<bool(const CloudRuleRequest &, CloudRuleContext &)>;

// A pattern names documents or collections, split at '/': "*" matches one segment, a trailing
// "**" any rest ("companies/*/offers/**").
struct Entry {
    QStringList pattern;
    Rule rule;
};
using Table = std::vector<Entry>;

// The company that installations of the older single-company layout became; only its members
// read that layout, and no account registers it.
inline const QString kOlderLayoutCompanyId = QStringLiteral("company");

// A company id is free for registration while nothing at all is stored under it and no account
// is bound to it (committed state).
bool companyIsFree(const QString &companyId, CloudRuleContext &context);

// Fails with "permission-denied" when the request is refused.
void check(const CloudRuleRequest &request, CloudRuleContext &context, const Table &registered = {});
bool allows(const CloudRuleRequest &request, CloudRuleContext &context, const Table &registered = {});

} // namespace CloudAccessRules

} // namespace quorvalin
