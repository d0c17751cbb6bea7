#include "features/settings/controllers/user_form_change_password_controller.h"

#include "features/auth/models/auth_exceptions.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/cloud_exception.h"
#include "support/coroutines.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;

namespace {

// The own-password section with a password change the test answers, and the messages it gave.
class UserFormChangePasswordControllerTest : public ::testing::Test {
protected:
    std::unique_ptr<UserFormChangePasswordController> makeSection()
    {
        UserFormChangePasswordController::Dependencies dependencies;
        dependencies.changePassword = [this](QString currentPassword, QString newPassword) -> QCoro::Task<void> {
            changes.append(currentPassword + QStringLiteral(" -> ") + newPassword);
            if (duringChange)
                duringChange();
            if (failure)
                std::rethrow_exception(failure);
            co_return;
        };
        dependencies.showMessage = [this](QQuickItem *, const QString &key, AppSnackBarType type) {
            messages.append((type == AppSnackBarType::Info ? QStringLiteral("info ") : QStringLiteral("alert ")) + key);
        };
        auto section = std::make_unique<UserFormChangePasswordController>(std::move(dependencies));
        QObject::connect(section.get(), &UserFormChangePasswordController::succeeded, [this] { ++successes; });
        return section;
    }

    std::exception_ptr failure;
    std::function<void()> duringChange;
    QStringList changes;
    QStringList messages;
    int successes = 0;
};

} // namespace

TEST_F(UserFormChangePasswordControllerTest, TheButtonNeedsACurrentPasswordAndANewConfirmedDifferentOne)
{
    const struct {
        const char *name;
        const char *current;
        const char *next;
        const char *confirmation;
        bool enabled;
    } cases[] = {
        {"all given", "old pass", "new pass", "new pass", true},
        {"no current password", "", "new pass", "new pass", false},
        {"a new password of 5 characters", "old pass", "12345", "12345", false},
        {"a new password of 6 characters", "old pass", "123456", "123456", true},
        {"a confirmation in other letter case", "old pass", "new pass", "New pass", false},
        {"the current password again", "same pass", "same pass", "same pass", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserFormChangePasswordController::canSubmit(QString::fromUtf8(c.current), QString::fromUtf8(c.next),
                                                              QString::fromUtf8(c.confirmation)),
                  c.enabled);
    }
}

TEST_F(UserFormChangePasswordControllerTest, EachFailureHasItsMessageAndTheFieldsStay)
{
    const struct {
        const char *name;
        std::exception_ptr failure;
        const char *message;
    } cases[] = {
        {"wrong password", std::make_exception_ptr(AuthException(AuthException::kWrongPassword)), "alert change_password_error_wrong_current"},
        {"invalid credential", std::make_exception_ptr(AuthException(AuthException::kInvalidCredential)),
         "alert change_password_error_wrong_current"},
        {"weak password", std::make_exception_ptr(AuthException(AuthException::kWeakPassword)), "alert password_min_length"},
        {"another code", std::make_exception_ptr(AuthException(AuthException::kTooManyRequests)), "alert change_password_error_generic"},
        {"no signed-in session", std::make_exception_ptr(AuthSessionMissingException()), "alert change_password_error_generic"},
        {"a cloud error", std::make_exception_ptr(CloudException::unavailable()), "alert change_password_error_generic"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        failure = c.failure;
        const auto section = makeSection();
        EXPECT_FALSE(test::run(section->runSubmit(true, QStringLiteral("old pass"), QStringLiteral("new pass"))));
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_FALSE(section->busy());
    }
    EXPECT_EQ(successes, 0) << "the fields keep their contents";
}

TEST_F(UserFormChangePasswordControllerTest, ASuccessClearsTheSectionOnlyWhileItIsShown)
{
    auto section = makeSection();
    EXPECT_TRUE(test::run(section->runSubmit(true, QStringLiteral("old pass"), QStringLiteral("new pass"))));
    EXPECT_EQ(changes, QStringList{"old pass -> new pass"});
    EXPECT_EQ(messages, QStringList{"info change_password_success"});
    EXPECT_EQ(successes, 1);

    // Invalid: nothing is asked.
    EXPECT_FALSE(test::run(section->runSubmit(false, QStringLiteral("old pass"), QStringLiteral("new pass"))));
    EXPECT_EQ(changes.size(), 1);

    // Gone in the middle: the password changed, but nothing is said.
    messages.clear();
    duringChange = [&section] { section->markGone(); };
    EXPECT_TRUE(test::run(section->runSubmit(true, QStringLiteral("new pass"), QStringLiteral("newer pass"))));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(section->busy());
}
