/*
 * Checks the texts that the order list and detail show for an order: its status, its priority
 * badge and the line under a finished stage. Small helpers shape a sample order, each row sets the
 * application language, and the display functions are then compared with the exact text. The
 * language lives in the shared settings instance, so it has to be set before a label is asked for.
 * Several rows set conditions that compete, to fix which one wins.
 */
#include "features/orders/utils/order_status_display.h"

#include "core/stores/app_settings_test_support.h"
#include "features/orders/utils/order_production_stage_display.h"
#include "support/coroutines.h"
#include "support/order_record_samples.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

class OrderStatusDisplayTest : public test::ProcessWideSettingsTest {};

// Starts from the pending sample order, so a change that does nothing yields "Pending Approval".
Order statusDisplayOrder(const std::function<void(Order::Fields &)> &change)
{
    Order::Fields f = test::newOrderFields();
    change(f);
    return Order(std::move(f));
}

// Overwrites the status and the completed stages, so it must run before a row's own changes to
// them. `done` may be at most 3, the number of stages listed here.
void statusDisplayStages(Order::Fields &f, int done)
{
    f.status = OrderStatus::approved;
    f.productionStageSnapshot = {"Sac Kesim", "Büküm", "Montaj"};
    f.completedProductionStages.clear();
    for (int i = 0; i < done; ++i)
        f.completedProductionStages.push_back(OrderProductionStageEntry({f.productionStageSnapshot.at(i), {}, {}, {}, {}}));
}

// The rules apply in this order: cancelled, on hold, the label of the last finished stage, then
// plain "Approved". An order with two stages done that is held shows "On Hold", and once it is
// cancelled as well, "Cancelled".
TEST_F(OrderStatusDisplayTest, TheFirstRuleThatAppliesNamesTheStatus)
{
    struct Case {
        const char *name;
        Order order;
        QLocale::Language language;
        const char *label;
    };
    const Case cases[] = {
        {"pending", statusDisplayOrder([](Order::Fields &) {}), QLocale::English, "Pending Approval"},
        {"pending, tr", statusDisplayOrder([](Order::Fields &) {}), QLocale::Turkish, "Onay Bekliyor"},
        {"approved, nothing done", statusDisplayOrder([](Order::Fields &f) { statusDisplayStages(f, 0); }), QLocale::English, "Approved"},
        {"two stages done", statusDisplayOrder([](Order::Fields &f) { statusDisplayStages(f, 2); }), QLocale::German, "Büküm"},
        {"on hold", statusDisplayOrder([](Order::Fields &f) {
             statusDisplayStages(f, 2);
             f.isOnHold = true;
         }),
         QLocale::English, "On Hold"},
        {"cancelled while on hold", statusDisplayOrder([](Order::Fields &f) {
             statusDisplayStages(f, 2);
             f.isOnHold = true;
             // Has to follow statusDisplayStages(), which sets the status to approved.
             f.status = OrderStatus::cancelled;
         }),
         QLocale::English, "Cancelled"},
        {"blank stage label", statusDisplayOrder([](Order::Fields &f) {
             statusDisplayStages(f, 1);
             // Swaps the finished entry for one with a blank label; such a label must not leave
             // the status empty, so "Approved" is shown.
             f.completedProductionStages = {OrderProductionStageEntry({"  ", {}, {}, {}, {}})};
         }),
         QLocale::English, "Approved"},
        {"padded stage label", statusDisplayOrder([](Order::Fields &f) {
             statusDisplayStages(f, 1);
             // The outer blanks are cut off before the label is shown.
             f.completedProductionStages = {OrderProductionStageEntry({" Kaynak ", {}, {}, {}, {}})};
         }),
         QLocale::English, "Kaynak"},
    };
    for (const Case &c : cases) {
        // Runs the coroutine to its end, so the new language is in place when label() is called.
        // Stage names are the order's own data and stay as they are: "Büküm" under German comes
        // from the stage list.
        test::run(AppSettings::instance().setLocale(QLocale(c.language)));
        EXPECT_EQ(OrderStatusDisplay::label(c.order), QString::fromUtf8(c.label)) << c.name;
    }
}

// Every priority except normal earns a badge, low included, as long as a stage is still open. With
// 3 of 3 stages done even an urgent order shows none.
TEST_F(OrderStatusDisplayTest, ThePriorityBadgeShowsForUrgencyUntilProductionEnds)
{
    struct Case {
        OrderPriority priority;
        int done;
        QLocale::Language language;
        bool shown;
        const char *label;
    };
    const Case cases[] = {
        {OrderPriority::urgent, 0, QLocale::English, true, "Priority: Urgent"},
        {OrderPriority::high, 2, QLocale::Turkish, true, "Öncelik: Yüksek"},
        {OrderPriority::low, 0, QLocale::German, true, "Priorität: Niedrig"},
        {OrderPriority::normal, 0, QLocale::English, false, "Priority: Normal"},
        {OrderPriority::urgent, 3, QLocale::English, false, "Priority: Urgent"},
    };
    for (const Case &c : cases) {
        test::run(AppSettings::instance().setLocale(QLocale(c.language)));
        // Capturing the row by reference is fine here because the helper calls the lambda before
        // it returns.
        const Order order = statusDisplayOrder([&c](Order::Fields &f) {
            statusDisplayStages(f, c.done);
            f.priority = c.priority;
        });
        EXPECT_EQ(OrderPriorityDisplay::showsListBadge(order), c.shown) << c.label;
        // The text is built even when the badge is hidden, so showing it must be decided by
        // showsListBadge() and not by an empty label.
        EXPECT_EQ(OrderPriorityDisplay::listBadgeLabel(order), QString::fromUtf8(c.label));
    }
}

// Name, user id and time must all be present, otherwise the line is empty, even when there are
// notes. Notes get a second line only if something is left after trimming.
TEST_F(OrderStatusDisplayTest, StageMetadataNamesWhoAndWhenAndTheTrimmedNotes)
{
    // Seconds and fractions are set to show that they are dropped: the line ends in 21:40. Day 4
    // and month 3 differ, which tells the English 03/04/2025 from 04.03.2025.
    const LocalDateTime evening(2025, 3, 4, 21, 40, 5, 123, 456);
    struct Case {
        const char *name;
        OrderProductionStageEntry entry;
        QLocale::Language language;
        // Passed to metadataLine() as an argument, while the language above goes through the
        // settings; each row keeps the two in step.
        const char *numberLanguage;
        const char *line;
    };
    const Case cases[] = {
        {"with notes", test::stageEntry("Kesim", evening, "uid-1", "Mehmet", QStringLiteral("  two sheets bent  ")), QLocale::English, "en",
         "Mehmet · 03/04/2025 21:40\nCompletion notes: two sheets bent"},
        {"turkish", test::stageEntry("Kesim", evening, "uid-1", "Mehmet", QStringLiteral("tamam")), QLocale::Turkish, "tr",
         "Mehmet · 04.03.2025 21:40\nTamamlama notları: tamam"},
        {"blank notes", test::stageEntry("Kesim", evening, "uid-1", "Mehmet", QStringLiteral("   ")), QLocale::German, "de",
         "Mehmet · 04.03.2025 21:40"},
        {"no name, with notes", OrderProductionStageEntry({"Kesim", evening, QStringLiteral("uid-1"), std::nullopt, QStringLiteral("x")}),
         QLocale::English, "en", ""},
        {"empty name", test::stageEntry("Kesim", evening, "uid-1", "", std::nullopt), QLocale::English, "en", ""},
        {"no user id", OrderProductionStageEntry({"Kesim", evening, std::nullopt, QStringLiteral("Mehmet"), std::nullopt}),
         QLocale::English, "en", ""},
        {"no time", OrderProductionStageEntry({"Kesim", std::nullopt, QStringLiteral("uid-1"), QStringLiteral("Mehmet"), std::nullopt}),
         QLocale::English, "en", ""},
    };
    for (const Case &c : cases) {
        test::run(AppSettings::instance().setLocale(QLocale(c.language)));
        EXPECT_EQ(OrderProductionStageDisplay::metadataLine(c.entry, QString::fromLatin1(c.numberLanguage)), QString::fromUtf8(c.line))
            << c.name;
    }
}

} // namespace
