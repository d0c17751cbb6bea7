#pragma once

namespace quorvalin {

// Keeps the organisation settings of the settings store, their local copy and the company's
// cloud document in step; one instance, owned by the repository registry.
class OrganizationSettingsPersistenceService {
public:
    OrganizationSettingsPersistenceService() = default;
};

} // namespace quorvalin
