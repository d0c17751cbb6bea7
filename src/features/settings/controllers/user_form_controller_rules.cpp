// The member form's field rules and the tests of Save and of changes: pure functions of the form.
#include "features/settings/controllers/user_form_controller.h"

#include "core/utils/text_parsing_helpers.h"
#include "features/auth/utils/password_validator.h"

namespace quorvalin {

namespace {

constexpr qsizetype kUserFormNameMaxLength = 25;

} // namespace

QString UserFormController::validateName(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return QStringLiteral("required_field");
    if (name.size() > kUserFormNameMaxLength)
        return QStringLiteral("user_name_max_length");
    return {};
}

QString UserFormController::validateEmail(const QString &text)
{
    const QString email = text.trimmed();
    if (email.isEmpty())
        return QStringLiteral("required_field");
    if (!TextParsingHelpers::isValidEmail(email))
        return QStringLiteral("invalid_email");
    return {};
}

QString UserFormController::validateTemporaryPassword(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("required_field");
    if (text.size() < PasswordValidator::kMinimumLength)
        return QStringLiteral("password_min_length");
    return {};
}

QString UserFormController::validatePasswordConfirmation(const QString &password, const QString &confirmation)
{
    if (confirmation.isEmpty())
        return QStringLiteral("required_field");
    if (!PasswordValidator::confirmationMatches(confirmation, password))
        return QStringLiteral("password_mismatch");
    return {};
}

bool UserFormController::isFormValid(const UserFormController &form, const UserFormInputs &inputs)
{
    if (!validateName(inputs.name).isEmpty() || !validateEmail(inputs.email).isEmpty())
        return false;
    if (!form.requiresAuthProvisioning())
        return true;
    return validateTemporaryPassword(inputs.temporaryPassword).isEmpty()
           && validatePasswordConfirmation(inputs.temporaryPassword, inputs.confirmation).isEmpty();
}

bool UserFormController::_canSaveUserForm(const UserFormController &form, const UserFormInputs &inputs)
{
    if (inputs.name.trimmed().isEmpty() || !form.canEditName())
        return false;
    if (!TextParsingHelpers::isValidEmail(inputs.email.trimmed()))
        return false;
    if (form.permissions() == UserFormPermissions())
        return false;
    if (form.requiresAuthProvisioning())
        return inputs.temporaryPassword.size() >= PasswordValidator::kMinimumLength
               && PasswordValidator::confirmationMatches(inputs.confirmation, inputs.temporaryPassword);
    return _hasUserFormChanges(form, inputs);
}

bool UserFormController::_hasUserFormChanges(const UserFormController &form, const UserFormInputs &inputs)
{
    const std::optional<AppUser> &edited = form.editedUser();
    if (!edited)
        return !inputs.name.trimmed().isEmpty() || !inputs.email.trimmed().isEmpty() || !inputs.temporaryPassword.isEmpty()
               || !inputs.confirmation.isEmpty() || inputs.hasPendingPhoto() || form.permissions() != UserFormPermissions();
    if (inputs.hasPendingPhoto() || inputs.removalRequested)
        return true;
    if (inputs.name != edited->name())
        return true;
    if (!form.canEditPermissions())
        return false;
    return inputs.email != edited->email() || form.permissions() != UserFormPermissions::fromUser(edited);
}

} // namespace quorvalin
