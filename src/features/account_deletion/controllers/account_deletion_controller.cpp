/*
 * Gives the deletion screens one entry point that forwards each request to an injected function
 * when there is one, and otherwise to the process-wide objects. Eligibility goes straight to the
 * deletion service, while the deletion itself goes through the sign-in controller, which is given
 * that service by the hook set here.
 */
#include "features/account_deletion/controllers/account_deletion_controller.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/hooks/auth_session_hooks.h"
#include "features/account_deletion/services/account_deletion_service.h"
#include "features/auth/controllers/auth_controller.h"

namespace quorvalin {

namespace {

std::unique_ptr<AccountDeletionController> &accountDeletionControllerSlot()
{
    static std::unique_ptr<AccountDeletionController> controller;
    return controller;
}

} // namespace

AccountDeletionController &AccountDeletionController::instance()
{
    std::unique_ptr<AccountDeletionController> &slot = accountDeletionControllerSlot();
    // Holds on first use and again after the slot was set to null.
    if (!slot)
        slot = std::make_unique<AccountDeletionController>();
    return *slot;
}

void AccountDeletionController::replaceInstanceForTests(std::unique_ptr<AccountDeletionController> controller)
{
    // Destroys the previous controller, so references obtained earlier from instance() must not be
    // used afterwards.
    accountDeletionControllerSlot() = std::move(controller);
}

void AccountDeletionController::registerHooks(AuthSessionHooks &hooks)
{
    // The service is looked up on each call instead of being captured, so one put in place later
    // is the one used.
    hooks.accountDeletion = []() -> AccountDeletionClient & { return AccountDeletionService::instance(); };
}

AccountDeletionController::AccountDeletionController() : AccountDeletionController(Dependencies{}) {}

AccountDeletionController::AccountDeletionController(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

bool AccountDeletionController::isAvailable() const
{
    // Calling an empty std::function throws, hence the test before the call.
    return m_dependencies.isCloudAvailable ? m_dependencies.isCloudAvailable() : FirebaseBootstrap::isCloudAvailable();
}

QCoro::Task<AccountDeletionEligibility> AccountDeletionController::evaluateEligibility(AppUser member)
{
    if (m_dependencies.evaluateEligibility) {
        auto evaluating = m_dependencies.evaluateEligibility(member);
        co_return co_await evaluating;
    }
    auto evaluating = AccountDeletionService::instance().evaluateEligibility(member);
    co_return co_await evaluating;
}

QCoro::Task<AccountDeletionScope> AccountDeletionController::deleteAccount(QString email, QString password)
{
    if (m_dependencies.deleteAccount) {
        auto deleting = m_dependencies.deleteAccount(email, password);
        co_return co_await deleting;
    }
    auto deleting = AuthController::instance().deleteAccount(email, password);
    co_return co_await deleting;
}

} // namespace quorvalin
