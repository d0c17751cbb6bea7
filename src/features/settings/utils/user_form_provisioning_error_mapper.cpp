#include "features/settings/utils/user_form_provisioning_error_mapper.h"

#include "core/utils/label_translation.h"
#include "features/auth/services/user_provisioning_service.h"
#include "platform/cloud/auth/auth_exception.h"

namespace quorvalin::UserFormProvisioningErrorMapper {

QString messageKey(const QString &code)
{
    if (code == QLatin1String(AuthException::kEmailAlreadyInUse))
        return QStringLiteral("user_create_auth_email_in_use");
    if (code == QLatin1String(AuthException::kWeakPassword))
        return QStringLiteral("password_min_length");
    if (code == QLatin1String(AuthException::kInvalidEmail))
        return QStringLiteral("invalid_email");
    return QStringLiteral("user_create_auth_error");
}

std::optional<QString> messageKeyOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AuthException &error) {
        return messageKey(error.code());
    } catch (const UserProvisioningFailedException &) {
        return QStringLiteral("user_create_auth_error");
    } catch (...) {
        return std::nullopt; // not the account step's: the caller passes it on
    }
}

QString map(const QString &code)
{
    return LabelTranslation::translate(messageKey(code));
}

} // namespace quorvalin::UserFormProvisioningErrorMapper
