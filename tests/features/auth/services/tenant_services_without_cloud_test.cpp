/*
 * Checks that the tenant services refuse to be built with their default constructors while
 * Firebase is not initialized. Each case constructs one of them inside a callback, and a helper
 * turns the outcome into text to compare with the bootstrap's own message.
 */
#include "core/firebase/firebase_bootstrap.h"
#include "features/auth/repositories/firestore_global_user_repository.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/greenfield_tenant_bootstrap_service.h"
#include "features/auth/services/tenant_bootstrap_writer.h"
#include "features/auth/services/tenant_registration_service.h"
#include "features/auth/services/tenant_resolver_service.h"
#include "platform/errors/state_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

// Gives the message of the StateError, or "made" when the construction succeeds, so a service that
// wrongly comes up shows as a readable mismatch. Exceptions of other types pass through and fail
// the test.
QString tenantServiceStateError(const std::function<void()> &make)
{
    try {
        make();
    } catch (const StateError &error) {
        return error.message();
    }
    return QStringLiteral("made");
}

} // namespace

TEST(TenantServicesWithoutCloudTest, NoneCanBeMadeWhileTheCloudIsOff)
{
    // An earlier test in the same process may have initialized Firebase, so the state is cleared
    // before the first construction.
    FirebaseBootstrap::resetForTests();
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"resolver", [] { TenantResolverService service; }},
        {"global users", [] { FirestoreGlobalUserRepository repository; }},
        {"writer", [] { TenantBootstrapWriter writer; }},
        {"greenfield", [] { GreenfieldTenantBootstrapService service; }},
        {"registration", [] { TenantRegistrationService service; }},
    };
    for (const auto &[name, make] : cases)
        EXPECT_EQ(tenantServiceStateError(make), FirebaseBootstrap::kNotInitializedMessage) << name;
    AuthService::resetForTests();
}
