#pragma once

namespace quorvalin {

// The company's remote application configuration (minimum versions, links), read after
// sign-in; one instance, owned by the repository registry.
class AppConfigPersistenceService {
public:
    virtual ~AppConfigPersistenceService() = default;
};

} // namespace quorvalin
