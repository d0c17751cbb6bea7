#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace quorvalin {

// The message the user form shows when the new member's sign-in account could not be made.
namespace UserFormProvisioningErrorMapper {

// The text-table key for a code of the authentication service.
QString messageKey(const QString &code);
// The key for a failure of the account step: an error of the authentication service by its
// code, an account made without an id as "user_create_auth_error"; nothing for any other failure.
std::optional<QString> messageKeyOf(const std::exception_ptr &failure);
// The translated message for a code of the authentication service.
QString map(const QString &code);

} // namespace UserFormProvisioningErrorMapper

} // namespace quorvalin
