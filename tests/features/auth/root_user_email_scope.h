#pragma once

#include "core/app/deployment_settings.h"

#include <QString>

namespace quorvalin::test {

// Puts a deployment with the given root address in place for one test and restores the loaded
// settings afterwards.
class RootUserEmailScope {
public:
    explicit RootUserEmailScope(const QString &rootUserEmail)
    {
        m_settings.rootUserEmail = rootUserEmail;
        DeploymentSettings::setInstanceForTests(&m_settings);
    }
    ~RootUserEmailScope() { DeploymentSettings::setInstanceForTests(nullptr); }
    RootUserEmailScope(const RootUserEmailScope &) = delete;
    RootUserEmailScope &operator=(const RootUserEmailScope &) = delete;

private:
    DeploymentSettings m_settings;
};

} // namespace quorvalin::test
