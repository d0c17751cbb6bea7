#pragma once

#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_function_registry.h"
#include "platform/cloud/server/cloud_trigger_registry.h"

#include <QStringList>

#include <memory>

namespace quorvalin {

class CloudSecretFields;

// The server side of the cloud database in one registry: the access rules of the collections, the
// callable functions, the triggers and the secret fields. Features register here once, at
// start-up, before the backend opens; the backend takes the module as it is then and never
// changes it. The embedded backend runs it in this process; a networked server links the same
// registrations.
//
// Administrator rights exist only inside a function or trigger handler, which receives the
// administrator database as an argument; the clients' database handles never have them.
class CloudServerModule {
public:
    CloudServerModule();
    ~CloudServerModule();
    CloudServerModule(const CloudServerModule &) = delete;
    CloudServerModule &operator=(const CloudServerModule &) = delete;

    // A rule for the documents and collections the pattern names ("companies/*/offers/**"); see
    // CloudAccessRules for how rules are chosen.
    void addRule(const QString &pattern, CloudAccessRules::Rule rule);
    void addFunction(const QString &name, CloudFunctionRegistry::Handler handler);
    // The name identifies the trigger in its pending events: keep it stable across versions.
    void addTrigger(const QString &name, const QString &documentPattern, CloudTriggerRegistry::Handler handler);
    // Top-level text fields kept sealed at rest: every write seals them, every allowed read opens
    // them, and queries may not filter or order by them.
    void addSecretFields(const QString &documentPattern, const QStringList &fieldNames);

    const CloudAccessRules::Table &rules() const { return m_rules; }
    const CloudFunctionRegistry &functions() const { return m_functions; }
    const CloudTriggerRegistry &triggers() const { return m_triggers; }
    std::shared_ptr<const CloudSecretFields> secretFields() const;

private:
    CloudAccessRules::Table m_rules;
    CloudFunctionRegistry m_functions;
    CloudTriggerRegistry m_triggers;
    std::shared_ptr<CloudSecretFields> m_secretFields;
};

} // namespace quorvalin
