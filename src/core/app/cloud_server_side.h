#pragma once

#include <QString>

#include <memory>

namespace quorvalin {

class CloudServerModule;

// The server side of the application's cloud data: every feature's access rules, callable
// functions, triggers and secret fields, registered in one module. The embedded backend runs it
// in this process; a networked server links the same registrations. A feature with a server side
// adds its registration call to cloudServerSide(). The root e-mail is the deployment's setting
// (DeploymentSettings::rootUserEmail); empty: nobody is root by address.
std::shared_ptr<const CloudServerModule> cloudServerSide(const QString &rootUserEmail = {});

} // namespace quorvalin
