// AuthController: the gates a signed-in account passes before its member becomes the session.

#include "features/auth/controllers/auth_controller.h"

#include "core/stores/app_settings.h"
#include "core/utils/app_user_lookup.h"
#include "features/auth/models/auth_sign_in_exceptions.h"
#include "features/auth/models/tenant_resolution_exception.h"
#include "features/auth/models/user_inactive_exception.h"
#include "features/auth/repositories/global_user_repository.h"
#include "features/auth/repositories/user_repository.h"
#include "features/auth/services/auth_gate_status_reporter.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/tenant_resolver_service.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/attempt.h"

#include <QList>

#include <vector>

namespace quorvalin {

// Asks the local account first, which spares a read for verified addresses. An unverified account
// is blocked only if its global record demands verification; without a repository or a record it
// passes.
QCoro::Task<bool> AuthController::shouldBlockForEmailVerification(QString uid)
{
    if (auth().isCurrentUserEmailVerified())
        co_return false;
    GlobalUserRepository *repository = globalUsers();
    if (!repository)
        co_return false;
    auto reading = repository->getByAuthUid(uid);
    const std::optional<GlobalUser> globalUser = co_await reading;
    co_return globalUser && globalUser->emailVerificationRequired();
}

QCoro::Task<void> AuthController::resolveTenant(QString uid, QString email)
{
    if (!m_resolveTenant) {
        // Made on first need: the resolver exists only with the cloud.
        auto resolver = std::make_shared<TenantResolverService>();
        // The closure shares ownership of the resolver, so one resolver serves later calls too. A
        // function already set in m_resolveTenant is used as it is.
        m_resolveTenant = [resolver](QString accountUid, QString accountEmail) {
            return resolver->resolveForAuthenticatedUser(accountUid, accountEmail);
        };
    }
    // The local copy keeps the closure alive across the suspension, even if the member is assigned
    // again.
    const auto resolve = m_resolveTenant;
    auto resolving = resolve(uid, email);
    co_await resolving;
}

QCoro::Task<void> AuthController::signOutAccountAndClear(quint64 generation)
{
    // A gate that lost its generation leaves the newer session's account alone.
    if (!isCurrent(generation))
        co_return;
    // Signing out suspends, so clearSessionIfCurrent compares the generation a second time before
    // it clears anything.
    auto signingOut = auth().signOut();
    co_await signingOut;
    auto clearing = clearSessionIfCurrent(generation);
    co_await clearing;
}

// Resolves the tenant, reads its users and makes the one matching the e-mail the current user. It
// has three outcomes: a member is set, an exception is thrown, or it returns quietly without
// setting one. Callers must therefore check currentUser() after it.
QCoro::Task<void> AuthController::restoreSessionGate(QString uid, QString email, quint64 generation)
{
    if (email.trimmed().isEmpty()) {
        auto clearing = clearSessionIfCurrent(generation);
        co_await clearing;
        co_return;
    }
    auto resolving = attempt(resolveTenant(uid, email));
    const Attempt<void> resolved = co_await resolving;
    if (resolved.failure) {
        const bool unresolved = failureIs<TenantResolutionException>(resolved.failure);
        const bool inactive = failureIs<UserInactiveException>(resolved.failure);
        const std::optional<QString> cloudCode = cloudErrorCodeOf(resolved.failure);
        // A failure of any other kind is passed on with the account still signed in; only the
        // three recognised kinds sign it out.
        if (!unresolved && !inactive && !cloudCode)
            std::rethrow_exception(resolved.failure);
        auto signingOut = signOutAccountAndClear(generation);
        co_await signingOut;
        // An account without a tenant is reported by returning with no member set, not by an
        // exception.
        if (unresolved)
            co_return;
        if (inactive)
            throw AuthUserInactiveException();
        // The code is certain to be set here, because the other two recognised kinds have already
        // left. For example, "unavailable" becomes AuthFirestoreUnavailableException, while a code
        // matched by neither test is rethrown unchanged.
        if (*cloudCode == QLatin1String("unavailable"))
            throw AuthFirestoreUnavailableException();
        if (*cloudCode == QLatin1String("permission-denied"))
            throw AuthFirestorePermissionDeniedException();
        std::rethrow_exception(resolved.failure);
    }
    // Resolving may have taken long enough for another transition to begin; the result then
    // belongs to nobody and is dropped.
    if (!isCurrent(generation))
        co_return;
    AuthGateStatusReporter::report(AuthGateStatusReporter::kLoadingUserProfile);
    // The users are read only after the tenant has been resolved, and the same cloud codes are
    // translated as above. A failure without a cloud code leaves the account signed in.
    auto reading = attempt(users().getUsers());
    const Attempt<std::vector<AppUser>> read = co_await reading;
    if (read.failure) {
        const std::optional<QString> cloudCode = cloudErrorCodeOf(read.failure);
        if (!cloudCode)
            std::rethrow_exception(read.failure);
        auto signingOut = signOutAccountAndClear(generation);
        co_await signingOut;
        if (*cloudCode == QLatin1String("unavailable"))
            throw AuthFirestoreUnavailableException();
        if (*cloudCode == QLatin1String("permission-denied"))
            throw AuthFirestorePermissionDeniedException();
        std::rethrow_exception(read.failure);
    }
    if (!isCurrent(generation))
        co_return;
    // The value may be read because the failure branch has always left by now. The copy provides
    // the list type that the lookup takes.
    const QList<AppUser> members(read.value->begin(), read.value->end());
    const std::optional<AppUser> member = resolveAppUserByEmail(members, email);
    // An account whose e-mail matches no user of the tenant is signed out, again without an
    // exception.
    if (!member) {
        auto signingOut = signOutAccountAndClear(generation);
        co_await signingOut;
        co_return;
    }
    setCurrentUser(member);
    // Keeps the stored manager flag in step with the member just set; clearSession puts it back to
    // false.
    auto flagging = settings().setIsManager(member->isManager());
    co_await flagging;
}

} // namespace quorvalin
