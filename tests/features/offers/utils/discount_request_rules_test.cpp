/*
 * Checks three rules for discount requests: whose requests a user may read, which managers a
 * requester can choose from, and which reason texts are accepted. Root users are recognised by a
 * flag or by a configured email address, which the first two tests set up before any user is
 * judged.
 */
#include "features/auth/root_user_email_scope.h"
#include "features/offers/utils/discount_request_manager_picker_service.h"
#include "features/offers/utils/discount_request_query_scope.h"
#include "features/offers/utils/discount_request_reason_validation.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using quorvalin::test::RootUserEmailScope;

namespace {

// The email is derived from the id, so users who must match the root address by email alone are
// built directly in the tests.
AppUser rulesMember(const char *id, const char *name, AppUserChanges flags = {})
{
    return AppUser(QLatin1String(id), QString::fromUtf8(name), QLatin1String(id) + QStringLiteral("@firma.test")).copyWith(flags);
}

QStringList rulesIds(const std::vector<AppUser> &users)
{
    QStringList ids;
    for (const AppUser &user : users)
        ids.append(user.id());
    return ids;
}

TEST(DiscountRequestQueryScope, ManagersAndRootReadEveryRequestOthersTheirOwn)
{
    const test::RootUserEmailScope root(QStringLiteral("kurucu@firma.test"));
    struct Case {
        std::optional<AppUser> user;
        std::optional<QString> filter;
    };
    // An unset filter has two meanings: no user at all, or a user who reads everything.
    // canReadAllRequests() tells them apart. The address with capitals and outer blanks must still
    // match root, and viewAllRecords alone does not lift the filter.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt},
        {rulesMember("m", "Müdür", {.isManager = true}), std::nullopt},
        {rulesMember("r", "Kök", {.isRoot = true}), std::nullopt},
        {AppUser("kurucu", "Kurucu", " Kurucu@Firma.test "), std::nullopt},
        {rulesMember("s", "Satış", {.viewAllRecords = true, .createQuotes = true}), QStringLiteral("s")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DiscountRequestQueryScope::requesterFilterUserId(c.user), c.filter);
        EXPECT_EQ(DiscountRequestQueryScope::canReadAllRequests(c.user), c.user.has_value() && !c.filter);
    }
}

TEST(DiscountRequestManagerPicker, OffersManagersByNameNeverTheRequesterAndRootOnlyWithoutManagers)
{
    const test::RootUserEmailScope root(QStringLiteral("kurucu@firma.test"));
    const AppUser requester = rulesMember("s", "Satış", {.isManager = true, .createQuotes = true});
    const AppUser rootManager = rulesMember("r", "Ahmet", {.isRoot = true, .isManager = true});
    const AppUser rootByEmail = AppUser("k", "Kurucu", "kurucu@firma.test");
    const AppUser zeynep = rulesMember("z", "Zeynep", {.isManager = true});
    const AppUser cem = rulesMember("c", "Çelik", {.isManager = true});
    const AppUser staff = rulesMember("t", "Tuna", {.createQuotes = true});

    // The root user is left out despite the manager flag, because ordinary managers are present.
    // Çelik must come before Zeynep, although a plain comparison of character codes would put Ç
    // after Z.
    EXPECT_EQ(rulesIds(DiscountRequestManagerPickerService::eligibleManagers(requester, {requester, zeynep, rootManager, cem, staff})),
              (QStringList{"c", "z"}));
    // With no ordinary manager besides the requester, root users step in, whether known by flag or
    // by email, and are sorted by name: Ahmet, then Kurucu.
    EXPECT_EQ(rulesIds(DiscountRequestManagerPickerService::eligibleManagers(requester, {requester, rootManager, rootByEmail, staff})),
              (QStringList{"r", "k"}));
    // The requester is a manager too, so an empty result shows that nobody is offered their own
    // request, even when no one else is left.
    EXPECT_TRUE(DiscountRequestManagerPickerService::eligibleManagers(requester, {requester, staff}).empty());
    EXPECT_TRUE(DiscountRequestManagerPickerService::eligibleManagers(zeynep, {zeynep}).empty());
}

TEST(DiscountRequestReasonValidation, TrimmedReasonsOfOneTo500Characters)
{
    const QString padding = QStringLiteral("  \n");
    struct Case {
        QString text;
        bool hasContent;
        bool acceptable;
    };
    // Length is counted after trimming: 500 letters with three padding characters on each side
    // make 506 and still pass. 501 letters have content but are too long, so the two checks differ
    // there.
    const std::vector<Case> cases{
        {QString(), false, false},
        {QStringLiteral(" \t\n "), false, false},
        {QStringLiteral("x"), true, true},
        {padding + QString(500, QLatin1Char('a')) + padding, true, true},
        {QString(501, QLatin1Char('a')), true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DiscountRequestReasonValidation::hasValidContent(c.text), c.hasContent) << c.text.size();
        EXPECT_EQ(DiscountRequestReasonValidation::isAcceptable(c.text), c.acceptable) << c.text.size();
    }
}

} // namespace
