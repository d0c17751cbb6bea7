/*
 * Combines the tenant identifiers of CompanyContext with the bootstrap's database into a resolver;
 * tryActive() tests for a company first, then hands over to active().
 */
#include "core/firebase/firestore_scope.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_service.h"
#include "core/services/company_context.h"

namespace quorvalin {

FirestorePathResolver FirestoreScope::active()
{
    CompanyContext &context = CompanyContext::instance();
    FirebaseService::instance();
    // Must stay ahead of reading the identifiers, or an unresolved company would hide an
    // unavailable cloud.
    auto database = FirebaseBootstrap::requireDatabase();
    return FirestorePathResolver(std::move(database), context.companyId(), context.productId());
}

std::optional<FirestorePathResolver> FirestoreScope::tryActive()
{
    if (!CompanyContext::instance().isResolved())
        return std::nullopt;
    return active();
}

} // namespace quorvalin
