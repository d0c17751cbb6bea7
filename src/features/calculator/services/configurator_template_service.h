#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/calculator/models/configurator_template.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

// The company's configurator_templates collection. Holds no state: each call finds the
// collection of the tenant active at that moment. Virtual so that screen tests can stand in.
class ConfiguratorTemplateService {
public:
    // The active tenant's resolver, or nothing while no company is resolved (may fail with the
    // cloud's state error, as FirestoreScope::tryActive does).
    using WatchScope = std::function<std::optional<FirestorePathResolver>()>;
    // The active tenant's resolver; fails with a state error in local-only mode.
    using ActiveScope = std::function<FirestorePathResolver()>;
    using ListListener = std::function<void(const std::vector<ConfiguratorTemplate> &)>;
    using ErrorListener = std::function<void(const CloudException &)>;

    ConfiguratorTemplateService();
    ConfiguratorTemplateService(WatchScope watchScope, ActiveScope activeScope);
    virtual ~ConfiguratorTemplateService() = default;

    // One list per change of the collection, in the database's order, on the UI thread. A
    // document that does not decode is left out with one debug line naming its id. Without a
    // resolved company one empty list follows. The listener ends with the registration, or
    // after its error.
    virtual CloudListenerRegistration watch(ListListener onList, ErrorListener onError) const;
    // Writes the template under its layout key, created by userId. The count and the
    // duplicate check are read in the writing transaction, so two callers racing for the last
    // place or the same layout cannot both succeed. Fails with ConfiguratorTemplateException
    // (limitReached before duplicate), FirebaseConnectivityBlockedException or the cloud's error.
    virtual QCoro::Task<void> create(ConfiguratorTemplate value, QString userId) const;
    // Deletes the document of the template's id.
    virtual QCoro::Task<void> remove(ConfiguratorTemplate value) const;

private:
    WatchScope m_watchScope;
    ActiveScope m_activeScope;
};

} // namespace quorvalin
