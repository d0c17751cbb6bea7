/*
 * Checks who may go on to pricing with a tank that is too tall for its footprint, and which
 * warnings they see. The fixture installs process-wide settings and a deployment with a known root
 * address, because the policy reads both besides the tank and user it is given. The tests set the
 * manager flag and then ask the policy about a tall narrow tank, a plain one and one that is too
 * long. A height-area problem can be bypassed by some users, but a size error cannot.
 */
#include "features/calculator/utils/tank_height_area_policy.h"

#include "core/app/deployment_settings.h"
#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "core/utils/translation_language.h"
#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const char *const kPolicyTallOnNarrow = "Tanks higher than 3 floors must have at least a 2x2 footprint.";
const char *const kPolicyAnchor = "The tank must be secured because there is a risk of collapse.";

// The process-wide settings on a memory store, with the manager flag the test sets, and a
// deployment whose root address is root@example.com.
class TankHeightAreaPolicyTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the settings on their memory store. English is set
        // because the expected warnings are compared as English texts.
        VirtualTimeTest::SetUp();
        installation = std::make_unique<Installation>();
        installProcessWideSettings(*installation);
        deployment.rootUserEmail = QStringLiteral("root@example.com");
        DeploymentSettings::setInstanceForTests(&deployment);
        TranslationLanguage::set(QStringLiteral("en"));
    }
    void TearDown() override
    {
        // Both process-wide instances are cleared before the objects behind them go away, so no
        // global pointer is left to the deployment member or to the freed installation.
        DeploymentSettings::setInstanceForTests(nullptr);
        AppSettings::replaceInstanceForTests(nullptr);
        installation.reset();
        VirtualTimeTest::TearDown();
    }

    // Writes through the process-wide settings, so the flag lasts until the next call. Each case
    // must set it anew, or it would inherit the value of the case before.
    void setManagerFlag(bool value) { run(AppSettings::instance().setIsManager(value)); }

    std::unique_ptr<Installation> installation;
    DeploymentSettings deployment;
};

// One module by one and four high: over three floors on less than a 2x2 footprint, which brings up
// the tall-on-narrow warning.
const TankModuleCounts kPolicyTallNarrowTank{1, 0, 1, 0, 4, 0};
const TankModuleCounts kPolicyPlainTank{2, 0, 2, 0, 2, 0};
// Too long for a tank, but only two high, so the height-area rule has nothing to report.
const TankModuleCounts kPolicyTooLongTank{30, 1, 2, 0, 2, 0};

AppUser policyMember()
{
    return AppUser(QStringLiteral("m"), QStringLiteral("Member"), QStringLiteral("member@example.com"));
}

} // namespace

TEST_F(TankHeightAreaPolicyTest, managersAndTheRootUserMayGoOnWithATallNarrowTank)
{
    struct Case {
        const char *name;
        bool managerFlag;
        std::optional<AppUser> user;
        bool mayBypass;
    };
    // Any one of three things lets a user pass: the settings' manager flag, the user's root flag,
    // or the root address. The address case has blanks around it and capitals, so it matches only
    // if both are ignored.
    const Case cases[] = {
        {"no user, flag off", false, std::nullopt, false},
        {"no user, manager flag on", true, std::nullopt, true},
        {"plain member", false, policyMember(), false},
        {"member with the manager flag on", true, policyMember(), true},
        {"root by flag", false, policyMember().copyWith({.isRoot = true}), true},
        {"root by address", false, AppUser(QStringLiteral("r"), QStringLiteral("Root"), QStringLiteral(" Root@Example.com ")), true},
        // The settings' flag decides, not the member record's own manager permission.
        {"manager permission, flag off", false, policyMember().copyWith({.isManager = true}), false},
    };
    for (const Case &c : cases) {
        setManagerFlag(c.managerFlag);
        EXPECT_EQ(TankHeightAreaPolicy::mayBypassHardBlock(c.user), c.mayBypass) << c.name;
        EXPECT_EQ(TankHeightAreaPolicy::hardBlocksPricing(kPolicyTallNarrowTank, c.user), !c.mayBypass) << c.name;
        EXPECT_EQ(TankHeightAreaPolicy::canProceedToPricing(kPolicyTallNarrowTank, c.user), c.mayBypass) << c.name;
        // The footprint warning is shown to everybody. Those who may go on also get the anchoring
        // warning, second in the list.
        QStringList warnings{QString::fromUtf8(kPolicyTallOnNarrow)};
        if (c.mayBypass)
            warnings.append(QString::fromUtf8(kPolicyAnchor));
        EXPECT_EQ(TankHeightAreaPolicy::warningMessages(kPolicyTallNarrowTank, c.user), warnings) << c.name;
        // A tank without a height-area problem is never blocked and warns nobody.
        EXPECT_FALSE(TankHeightAreaPolicy::hardBlocksPricing(kPolicyPlainTank, c.user)) << c.name;
        EXPECT_TRUE(TankHeightAreaPolicy::canProceedToPricing(kPolicyPlainTank, c.user)) << c.name;
        EXPECT_TRUE(TankHeightAreaPolicy::warningMessages(kPolicyPlainTank, c.user).isEmpty()) << c.name;
    }
}

TEST_F(TankHeightAreaPolicyTest, aSizeErrorStopsPricingWithoutHardBlockingIt)
{
    // Being not hard-blocked does not mean pricing may go ahead. The size error stops it even with
    // the manager flag on, and the policy gives no warning text for it.
    for (const bool managerFlag : {false, true}) {
        setManagerFlag(managerFlag);
        EXPECT_FALSE(TankHeightAreaPolicy::hardBlocksPricing(kPolicyTooLongTank, policyMember())) << managerFlag;
        EXPECT_FALSE(TankHeightAreaPolicy::canProceedToPricing(kPolicyTooLongTank, policyMember())) << managerFlag;
        EXPECT_TRUE(TankHeightAreaPolicy::warningMessages(kPolicyTooLongTank, policyMember()).isEmpty()) << managerFlag;
    }
}
