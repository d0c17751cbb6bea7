/*
 * Checks how a failure while creating a user's account becomes the key of a message. The code can
 * come as plain text or inside an exception pointer; for an exception the result is optional, and
 * nullopt leaves the failure to someone else.
 */
#include "features/settings/utils/user_form_provisioning_error_mapper.h"

#include "features/auth/services/user_provisioning_service.h"
#include "features/settings/models/user_edit_policy_exception.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/cloud_exception.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(UserFormProvisioningErrorMapperTest, EachCodeOfTheAuthenticationServiceHasItsMessage)
{
    // Three codes have a key of their own; the other rows share the general
    // user_create_auth_error.
    const struct {
        const char *code;
        const char *key;
    } cases[] = {
        {"email-already-in-use", "user_create_auth_email_in_use"},
        {"weak-password", "password_min_length"},
        {"invalid-email", "invalid_email"},
        {"too-many-requests", "user_create_auth_error"},
        {"network-request-failed", "user_create_auth_error"},
        {"", "user_create_auth_error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(UserFormProvisioningErrorMapper::messageKey(QString::fromLatin1(c.code)), QString::fromLatin1(c.key));
        // The same code wrapped in an AuthException must give the same key, so the two ways in
        // can't drift apart.
        EXPECT_EQ(UserFormProvisioningErrorMapper::messageKeyOf(std::make_exception_ptr(AuthException(c.code))), QString::fromLatin1(c.key));
    }
}

TEST(UserFormProvisioningErrorMapperTest, OnlyFailuresOfTheAccountStepAreExplainedHere)
{
    // This exception is built without a code, so it can only get the general key.
    EXPECT_EQ(UserFormProvisioningErrorMapper::messageKeyOf(std::make_exception_ptr(UserProvisioningFailedException())),
              QStringLiteral("user_create_auth_error"));
    // A cloud error carries a code too, but it is no answer of the authentication service: it
    // goes on to the error handler.
    EXPECT_EQ(UserFormProvisioningErrorMapper::messageKeyOf(std::make_exception_ptr(CloudException::permissionDenied())), std::nullopt);
    // An unavailable service and a refusal by the edit policy give nullopt too, so neither is
    // shown as a failed account step.
    EXPECT_EQ(UserFormProvisioningErrorMapper::messageKeyOf(std::make_exception_ptr(UserProvisioningUnavailableException())),
              std::nullopt);
    EXPECT_EQ(UserFormProvisioningErrorMapper::messageKeyOf(
                  std::make_exception_ptr(UserEditPolicyException(UserEditBlockReason::CannotEditRoot))),
              std::nullopt);
}
