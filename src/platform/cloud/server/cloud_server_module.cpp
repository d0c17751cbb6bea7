/*
 * Collects what the server side runs: rules go into a table in this class, while functions,
 * triggers and secret fields are handed to a registry of their own.
 */
#include "platform/cloud/server/cloud_server_module.h"

#include "platform/cloud/security/cloud_secret_fields.h"

namespace quorvalin {

CloudServerModule::CloudServerModule() : m_secretFields(std::make_shared<CloudSecretFields>()) {}

CloudServerModule::~CloudServerModule() = default;

void CloudServerModule::addRule(const QString &pattern, CloudAccessRules::Rule rule)
{
    m_rules.push_back(CloudAccessRules::Entry{pattern.split(QLatin1Char('/')), std::move(rule)});
}

void CloudServerModule::addFunction(const QString &name, CloudFunctionRegistry::Handler handler)
{
    m_functions.add(name, std::move(handler));
}

void CloudServerModule::addTrigger(const QString &name, const QString &documentPattern, CloudTriggerRegistry::Handler handler)
{
    m_triggers.add(name, documentPattern, std::move(handler));
}

void CloudServerModule::addSecretFields(const QString &documentPattern, const QStringList &fieldNames)
{
    m_secretFields->addSecretFields(documentPattern, fieldNames);
}

std::shared_ptr<const CloudSecretFields> CloudServerModule::secretFields() const
{
    // Shares the live object, so fields registered later show through pointers given out earlier.
    return m_secretFields;
}

} // namespace quorvalin
