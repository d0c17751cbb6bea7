#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/cloud_query.h"

#include <QStringList>

#include <functional>
#include <optional>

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

// Reads of the committed state before the request, for rules that look elsewhere.
class CloudRuleContext {
public:
    virtual ~CloudRuleContext() = default;
    virtual std::optional<CloudMap> read(const QString &documentPath) = 0;
    // The company of the caller: "companyId" of global_users/{uid}; nothing without one.
    virtual std::optional<QString> callerCompanyId(const CloudCaller &caller);
};

// The access rules of the whole database, evaluated for every request. Administrators (the
// server side and callable functions) pass. Others must be signed in; under
// companies/{companyId} they reach only their own company; of global_users only their own
// document. Each collection has one rule function in the table of cloud_access_rules.cpp;
// a collection with none is closed. To open a collection, add a function and one table line.
class CloudAccessRules {
public:
    using Rule = std::function<bool(const CloudRuleRequest &, CloudRuleContext &)>;

    // Fails with "permission-denied" when the request is refused.
    static void check(const CloudRuleRequest &request, CloudRuleContext &context);
    static bool allows(const CloudRuleRequest &request, CloudRuleContext &context);
};

} // namespace quorvalin
