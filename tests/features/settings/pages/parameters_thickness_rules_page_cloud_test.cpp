/*
 * Checks what the thickness page does when the cloud refuses its save: the failure is reported as
 * an exception, no message or exit follows, and the drafts survive while the settings keep their
 * old rules. The fixture seeds two companies, adds u4 to c1 and loads that member's settings
 * through a connection signed in as u4. The test then edits one slot, starts the save and pumps
 * both clocks until it ends.
 */
#include "features/settings/pages/parameters_thickness_rules_page/parameters_thickness_rules_page_state.h"

#include "core/app/cloud_server_side.h"
#include "core/stores/app_settings_test_support.h"
#include "core/stores/organization_settings_not_saved_exception.h"
#include "features/settings/controllers/settings_effects_recorder.h"
#include "platform/cloud/cloud_test_support.h"
#include "support/coroutines.h"
#include "support/timed_task.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// A member without the manager right saves the thickness page: the company refuses the change.
class ThicknessPageRefusedStoreTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide());
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("global_users/u4", {{"companyId", "c1"}, {"email", "d@x.com"}, {"isActive", true}})
            .set("companies/c1/users/u4", {{"companyId", "c1"}, {"email", "d@x.com"}, {"isActive", true}, {"createQuotes", true}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
        member = std::make_unique<Installation>();
        member->database = backend->connect([this] { return signedIn(QStringLiteral("u4")); });
        run(member->company->resolve("c1", ""));
        run(member->service->loadInto(*member->settings));
    }
    void TearDown() override
    {
        // The member's database was connected through the backend, so it is released before the
        // base fixture takes its part down.
        member.reset();
        CloudDatabaseTest::TearDown();
    }

    std::unique_ptr<Installation> member;
};

TEST_F(ThicknessPageRefusedStoreTest, IsAFailedSaveAndThePageStays)
{
    auto record = std::make_shared<test::SettingsEffectsRecord>();
    QQuickItem page;
    ParametersThicknessRulesPageState state(*member->settings, test::recordingSettingsEffects(record));
    state.setView(&page);
    state.applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(2.5));
    ASSERT_TRUE(state.canSave());

    test::TimedTask<bool> saving(state.save());
    // Each round moves the test clock by 250 ms and gives the Qt event loop 10 ms of real time.
    // The save thus gets up to 40 x 250 ms = 10 s of test time, and the loop stops early once it
    // has finished.
    for (int i = 0; i < 40 && !saving.finished(); ++i) {
        clock->advance(std::chrono::milliseconds(250));
        QTest::qWait(10);
    }
    ASSERT_TRUE(saving.finished());
    EXPECT_EQ(saving.outcome->value, std::optional<bool>(false));
    ASSERT_EQ(record->failures.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(record->failures[0]), OrganizationSettingsNotSavedException);
    EXPECT_TRUE(record->snackBars.empty());
    EXPECT_TRUE(record->leaves.empty());
    EXPECT_FALSE(state.isSaving());
    EXPECT_TRUE(state.canSave()) << "the drafts stay";
    // The refused value of 2.5 must not linger in the local settings either.
    EXPECT_EQ(member->settings->thicknessRules(), ThicknessRules::defaults());
}

} // namespace
