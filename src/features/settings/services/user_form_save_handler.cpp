/*
 * Saves the user form in two branches: without an edited member it creates an account with a
 * temporary password, otherwise it rebuilds the record, stores it and then passes the stored
 * version to syncCurrentUser. The save first copies what the steps need out of the form, so they
 * work on values and not on a form that may be destroyed while they wait. A failure with a known
 * message key ends as an alert; any other is rethrown.
 */
#include "features/settings/services/user_form_save_handler.h"

#include "core/utils/ui_yield.h"
#include "features/settings/controllers/user_form_controller.h"
#include "features/settings/models/user_edit_policy_exception.h"
#include "features/settings/utils/user_form_provisioning_error_mapper.h"
#include "platform/errors/attempt.h"

#include <QQuickItem>

namespace quorvalin::UserFormSaveHandler {

namespace {

// The alert of a failure the form explains itself: a refused edit, or the account step.
std::optional<QString> userFormSaveFailureKey(const std::exception_ptr &failure)
{
    // An edit refusal supplies its own key; everything else is left to the mapper, whose empty
    // answer makes save rethrow the failure.
    try {
        std::rethrow_exception(failure);
    } catch (const UserEditPolicyException &refused) {
        return userEditBlockReasonMessageKey(refused.reason());
    } catch (...) {
        return UserFormProvisioningErrorMapper::messageKeyOf(failure);
    }
}

QCoro::Task<AppUser> userFormSaveSteps(UserFormController::SaveWork work, UserFormInputs inputs, bool canEditPhoto)
{
    if (!work.edited) {
        const std::optional<QByteArray> photo = inputs.hasPendingPhoto() ? std::optional<QByteArray>(inputs.pendingPhoto) : std::nullopt;
        auto creating = UserFormController::createUserWithTemporaryPassword(work, inputs.email, inputs.name, photo, inputs.temporaryPassword);
        const AppUser created = co_await creating;
        co_return created;
    }
    std::optional<QString> photoText = inputs.storedPhoto;
    // A pending photo wins over a removal request; with neither, or without the right to edit
    // photos, the stored text is kept.
    if (canEditPhoto) {
        if (inputs.hasPendingPhoto()) {
            auto encoding = work.dependencies.encodePhoto(inputs.pendingPhoto);
            photoText = co_await encoding;
        } else if (inputs.removalRequested) {
            photoText.reset();
        }
    }
    // The old photo URL survives only when the photo is left alone: a record with URL "u" keeps it
    // after a mere name change, but loses it once a new photo or a removal is pending.
    const std::optional<QString> photoUrl =
        inputs.hasPendingPhoto() || inputs.removalRequested ? std::nullopt : work.edited->profilePhotoUrl();
    const AppUser record = UserFormController::buildUserFromForm(work, work.edited->id(), inputs.name, inputs.email, photoUrl, photoText, false);
    auto storing = UserFormController::saveUser(work, record);
    const AppUser stored = co_await storing;
    auto syncing = work.dependencies.syncCurrentUser(stored);
    co_await syncing;
    co_return stored;
}

} // namespace

QCoro::Task<bool> save(QPointer<UserFormController> form, bool formValid)
{
    if (!form || !formValid || !UserFormController::isFormValid(*form, form->inputs()))
        co_return false;
    // Taken now: the save runs to its end even when the form goes meanwhile.
    const UserFormController::SaveWork work = form->saveWork();
    const UserFormInputs inputs = form->inputs();
    const bool canEditPhoto = form->canEditProfilePhoto();
    const QPointer<QQuickItem> view = form->view();
    auto yielding = yieldToUi();
    co_await yielding;
    auto saving = attempt(userFormSaveSteps(work, inputs, canEditPhoto));
    const Attempt<AppUser> saved = co_await saving;
    if (saved.failure) {
        const std::optional<QString> key = userFormSaveFailureKey(saved.failure);
        if (!key)
            std::rethrow_exception(saved.failure);
        // Reported even when the form has gone: the user must learn that nothing was saved.
        work.dependencies.showMessage(view.data(), *key, AppSnackBarType::Alert);
        co_return false;
    }
    // The record is already stored here, so false on this path means that the form has closed, not
    // that saving failed.
    if (!UserFormController::isShown(form))
        co_return false;
    work.dependencies.showMessage(view.data(), QStringLiteral("user_saved"), AppSnackBarType::Info);
    Q_EMIT form->leaveRequested();
    co_return true;
}

} // namespace quorvalin::UserFormSaveHandler
