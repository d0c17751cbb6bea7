#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of the accounts' documents: member records, the global user index and the
// members' sessions, judged with the user edit policy against the deployment's root address
// (DeploymentSettings::rootUserEmail, handed over by cloudServerSide(); empty: nobody is root by
// address).
namespace AuthAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace AuthAccessRules

} // namespace quorvalin
