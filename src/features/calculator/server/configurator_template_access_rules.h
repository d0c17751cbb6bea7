#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of configurator_templates: every member of the company reads; a manager or
// the root user (judged against rootUserEmail) creates and deletes; a created document lies
// under its own layout key, keeps the configurator's limits and names its creator; a stored
// template is never changed.
namespace ConfiguratorTemplateAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace ConfiguratorTemplateAccessRules

} // namespace quorvalin
