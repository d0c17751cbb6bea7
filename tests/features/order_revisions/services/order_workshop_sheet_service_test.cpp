/*
 * Covers how a workshop sheet is loaded for an order: finding the name of whoever prepared it,
 * then building the layout with the settings in force. Resolving the name and loading the sheet
 * are tested side by side because they treat trouble differently. The resolver hands back the raw
 * name or throws, while a load puts a dash in place of a missing name and carries on. The sheet's
 * numbers follow the device's language and its wording follows the application's.
 */
#include "core/stores/app_settings_test_support.h"
#include "features/order_revisions/services/order_workshop_sheet_service.h"
#include "features/orders/utils/order_tank_dimensions.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/order_record_samples.h"
#include "support/record_access_fakes.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

Order sheetServiceOrderCreatedBy(std::optional<QString> userId)
{
    Order::Fields fields = newOrderFields();
    fields.createdByUserId = std::move(userId);
    return Order(std::move(fields));
}

// The application language is fixed to English, and the user list holds a normal member, the
// creator and one whose name is just spaces.
class OrderWorkshopSheetServiceTest : public ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        ProcessWideSettingsTest::SetUp();
        run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
        users.members = {AppUser("uid-other", "Ece", "ece@x.com"), AppUser("uid-creator", "Can Demir", "can@x.com"),
                         AppUser("uid-blank", "  ", "blank@x.com")};
    }

    RecordAccessFakeMembers users;
};

TEST_F(OrderWorkshopSheetServiceTest, ThePreparedByNameIsTheCreatorsNameInTheUserList)
{
    // The two expected names differ for the same order: resolved is what the lookup returns, shown
    // is what the sheet prints. For uid-blank the lookup returns the two spaces unchanged, and the
    // load turns them into a dash.
    const struct {
        const char *name;
        std::optional<QString> creator;
        const char *resolved;
        const char *shown;
    } cases[] = {
        {"the creator", QStringLiteral("uid-creator"), "Can Demir", "Can Demir"},
        {"a creator no longer listed", QStringLiteral("uid-gone"), "", "-"},
        {"a creator with a blank name", QStringLiteral("uid-blank"), "  ", "-"},
        {"no creator", std::nullopt, "", "-"},
        // The id alone decides: a name that looks like an id matches nothing.
        {"a name is no id", QStringLiteral("Ece"), "", "-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Order order = sheetServiceOrderCreatedBy(c.creator);
        EXPECT_EQ(run(OrderWorkshopSheetService::resolvePreparedByName(order, &users)), QString::fromUtf8(c.resolved));
        EXPECT_EQ(run(OrderWorkshopSheetService::load(order, &users)).layout.preparedByName, QString::fromUtf8(c.shown));
    }
}

// The same failure is an exception for a direct caller but must not cost the workshop its sheet,
// so the load logs it once and still fills the material list.
TEST_F(OrderWorkshopSheetServiceTest, AUserListThatCannotBeReadLeavesTheNameOutAndStillLoads)
{
    users.failLoads = true;
    const Order order = sheetServiceOrderCreatedBy(QStringLiteral("uid-creator"));
    EXPECT_THROW(run(OrderWorkshopSheetService::resolvePreparedByName(order, &users)), CloudException);

    // Capturing starts after the direct call, so the single line counted belongs to the load.
    DebugLogCapture log;
    const OrderWorkshopSheetData data = run(OrderWorkshopSheetService::load(order, &users));
    EXPECT_EQ(data.layout.preparedByName, QStringLiteral("-"));
    EXPECT_FALSE(data.materialList.empty());
    EXPECT_EQ(log.lines().filter(QStringLiteral("Work order:")).size(), 1) << log.lines().join('\n').toStdString();
}

TEST_F(OrderWorkshopSheetServiceTest, ALoadUsesTheDevicesNumberLanguageAndTheSettingsAsTheyAreNow)
{
    const Order order = sheetServiceOrderCreatedBy(QStringLiteral("uid-creator"));
    const OrderWorkshopSheetData data = run(OrderWorkshopSheetService::load(order, &users));
    EXPECT_EQ(data.tankParameters, OrderTankDimensions::toTankParameters(order));
    EXPECT_EQ(data, OrderWorkshopSheetService::build(order, QStringLiteral("en"), QStringLiteral("Can Demir")));

    // From here the device is Turkish while the application stays English. The volume then reads
    // 12,00 with a decimal comma, yet the title remains Work Order.
    m_installation.deviceLocale = QStringLiteral("tr_TR");
    m_installation.makeSettings();
    installProcessWideSettings(m_installation);
    // The settings were just replaced by new ones, so the language has to be chosen again.
    run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
    const OrderWorkshopSheetData turkish = run(OrderWorkshopSheetService::load(order, &users));
    EXPECT_EQ(turkish.layout.volumeText, QStringLiteral("12,00 m³"));
    EXPECT_EQ(turkish.layout.documentTitle, QStringLiteral("Work Order"));
    EXPECT_EQ(turkish, OrderWorkshopSheetService::build(order, QStringLiteral("tr"), QStringLiteral("Can Demir")));
}

TEST_F(OrderWorkshopSheetServiceTest, WithoutAUserListTheNameIsLeftOut)
{
    // With no list to look in, the creator's id is not used as a substitute for the name. QString
    // treats null and empty as equal, so this accepts either.
    EXPECT_EQ(run(OrderWorkshopSheetService::resolvePreparedByName(sheetServiceOrderCreatedBy(QStringLiteral("uid-creator")), nullptr)), QString());
    EXPECT_EQ(run(OrderWorkshopSheetService::load(sheetServiceOrderCreatedBy(QStringLiteral("uid-creator")), nullptr)).layout.preparedByName,
              QStringLiteral("-"));
}

} // namespace
