/*
 * Checks the texts shown for single plan items: weekday and day labels, order titles and
 * addresses, reservation titles and the detail lines beneath them. The display functions take no
 * language argument, so each test sets the application language first and then compares the
 * wording. Sample builders fill only the fields that matter for the texts, with absent, empty and
 * blank values kept apart. Across the tests the rule is the same: texts are trimmed, and a blank
 * one counts as missing.
 */
#include "features/assembly_plan/utils/assembly_plan_item_display.h"

#include "core/stores/app_settings_test_support.h"
#include "support/assembly_plan_rule_samples.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

class AssemblyPlanItemDisplayTest : public test::ProcessWideSettingsTest {
protected:
    // Changes the shared application setting, so it must be called before the texts are requested,
    // and the language stays in force until the next call.
    void useLanguage(QLocale::Language language) { test::run(AppSettings::instance().setLocale(QLocale(language))); }
};

// An empty number stands for an order that has no work order number yet, and revision 0 for one
// without a revision to show. Customer and city are read as UTF-8 because the samples contain
// Turkish letters.
Order itemDisplayOrder(std::optional<std::int64_t> number, int revision, const char *customer, const char *city = "")
{
    Order::Fields f = test::planRuleOrder("o-display", {"2026-03-12"}).fields();
    f.workOrderNumber = number;
    f.activeRevisionNumber = revision;
    f.customerTitle = QString::fromUtf8(customer);
    f.city = QString::fromUtf8(city);
    return Order(std::move(f));
}

// Optional texts let a case tell a missing value from an empty or blank one, although the display
// is expected to treat them alike.
AssemblyReservation itemDisplayReservation(AssemblyReservationType type, std::optional<QString> customer, std::optional<QString> tank,
                                           std::optional<QString> note)
{
    return test::planRuleWith(test::planRuleReservation("r-display", type, "2026-03-12"), [&](AssemblyReservation::Fields &f) {
        f.customerName = customer;
        f.tankInfoText = tank;
        f.note = note;
    });
}

TEST_F(AssemblyPlanItemDisplayTest, WeekdaysAndDaysOfTheMonthInEveryLanguage)
{
    // A full week from Monday to Sunday, in the same order as the names in each case, so one index
    // serves both.
    const char *const keys[] = {"2026-03-02", "2026-03-03", "2026-03-04", "2026-03-05", "2026-03-06", "2026-03-07", "2026-03-08"};
    struct Case {
        QLocale::Language language;
        const char *names[7];
    };
    const Case cases[] = {
        {QLocale::English, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
        {QLocale::Turkish, {"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"}},
        {QLocale::German, {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}},
    };
    for (const Case &c : cases) {
        useLanguage(c.language);
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(c.names[i]);
            EXPECT_EQ(AssemblyPlanItemDisplay::shortWeekdayLabel(QString::fromLatin1(keys[i])), QString::fromUtf8(c.names[i]));
            // Weekday numbers run from 1 for Monday to 7 for Sunday, hence the index plus one.
            EXPECT_EQ(AssemblyPlanItemDisplay::shortWeekdayName(i + 1), QString::fromUtf8(c.names[i]));
        }
    }
    // Zero lies outside the weekday numbers and gives empty text.
    EXPECT_EQ(AssemblyPlanItemDisplay::shortWeekdayName(0), QString());
    // The day loses its leading zero, so "07" becomes "7".
    EXPECT_EQ(AssemblyPlanItemDisplay::dayOfMonthLabel(QStringLiteral("2026-03-07")), QStringLiteral("7"));
    EXPECT_EQ(AssemblyPlanItemDisplay::dayOfMonthLabel(QStringLiteral("2026-03-21")), QStringLiteral("21"));
    // The weekday is the key's own date on every device.
    useLanguage(QLocale::German);
    // 29 March and 25 October 2026 are the days on which Berlin changes its clocks, and the other
    // two zones lie on either side of it. A label derived from an instant instead of from the key
    // could slip to a neighbouring day.
    for (const char *zoneName : {"Europe/Berlin", "America/New_York", "Asia/Tokyo"}) {
        const test::ScopedLocalTimeZone zone(zoneName);
        EXPECT_EQ(AssemblyPlanItemDisplay::shortWeekdayLabel(QStringLiteral("2026-03-29")), QStringLiteral("So")) << zoneName;
        EXPECT_EQ(AssemblyPlanItemDisplay::dayOfMonthLabel(QStringLiteral("2026-10-25")), QStringLiteral("25")) << zoneName;
    }
}

TEST_F(AssemblyPlanItemDisplayTest, OrderTitlesAndAddresses)
{
    struct Case {
        QLocale::Language language;
        Order order;
        const char *title;
    };
    // The parts drop out separately: a blank customer takes the " - " with it, and revision 0
    // removes the bracket. Without a work order number the title is just the word for a
    // reservation, even though a customer is given.
    const Case cases[] = {
        {QLocale::English, itemDisplayOrder(1042, 2, " ABC Ltd. "), "1042 (Rev.2) - ABC Ltd."},
        {QLocale::English, itemDisplayOrder(1042, 2, "   "), "1042 (Rev.2)"},
        {QLocale::English, itemDisplayOrder(1042, 0, "Deniz Su"), "1042 - Deniz Su"},
        {QLocale::English, itemDisplayOrder(std::nullopt, 0, "ABC Ltd."), "Reservation"},
        {QLocale::Turkish, itemDisplayOrder(std::nullopt, 0, "ABC Ltd."), "Rezervasyon"},
        {QLocale::Turkish, itemDisplayOrder(77, 1, "İnci Yapı"), "77 (Rev.1) - İnci Yapı"},
        {QLocale::German, itemDisplayOrder(std::nullopt, 0, "ABC Ltd."), "Reservierung"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        useLanguage(c.language);
        EXPECT_EQ(AssemblyPlanItemDisplay::orderActionDialogTitle(c.order), QString::fromUtf8(c.title));
    }
    EXPECT_EQ(AssemblyPlanItemDisplay::orderAddressLine(itemDisplayOrder(1, 0, "A", "  İzmir ")), QStringLiteral("İzmir"));
    // A blank city gives no line at all, so the caller can tell it from a line with text.
    EXPECT_EQ(AssemblyPlanItemDisplay::orderAddressLine(itemDisplayOrder(1, 0, "A", "   ")), std::nullopt);
    EXPECT_EQ(AssemblyPlanItemDisplay::orderAddressLine(itemDisplayOrder(1, 0, "A", "")), std::nullopt);
}

TEST_F(AssemblyPlanItemDisplayTest, ReservationTypesAndTitles)
{
    struct Case {
        QLocale::Language language;
        const char *dayBlock;
        const char *placeholder;
        const char *closedTitle;
    };
    const Case cases[] = {
        {QLocale::English, "DAY BLOCK", "RESERVATION", "Day closed"},
        {QLocale::Turkish, "GÜN KAPATMA", "REZERVASYON", "Gün kapalı"},
        {QLocale::German, "TAGESSPERRE", "RESERVIERUNG", "Tag geschlossen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dayBlock);
        useLanguage(c.language);
        EXPECT_EQ(AssemblyPlanItemDisplay::reservationTypeLabel(AssemblyReservationType::DayBlock), QString::fromUtf8(c.dayBlock));
        EXPECT_EQ(AssemblyPlanItemDisplay::reservationTypeLabel(AssemblyReservationType::Placeholder), QString::fromUtf8(c.placeholder));
        // A note of spaces and tabs counts as no note, so the title falls back to the closed-day
        // text just as it does for a missing note.
        EXPECT_EQ(AssemblyPlanItemDisplay::reservationTitle(
                      itemDisplayReservation(AssemblyReservationType::DayBlock, std::nullopt, std::nullopt, QStringLiteral("  \t "))),
                  QString::fromUtf8(c.closedTitle));
        EXPECT_EQ(AssemblyPlanItemDisplay::reservationTitle(
                      itemDisplayReservation(AssemblyReservationType::DayBlock, std::nullopt, std::nullopt, std::nullopt)),
                  QString::fromUtf8(c.closedTitle));
    }
    useLanguage(QLocale::English);
    // A real note takes the place of the closed-day text, trimmed at both ends.
    EXPECT_EQ(AssemblyPlanItemDisplay::reservationTitle(
                  itemDisplayReservation(AssemblyReservationType::DayBlock, std::nullopt, std::nullopt, QStringLiteral(" Weather conditions "))),
              QStringLiteral("Weather conditions"));
    // Only day blocks use the note as their title. A placeholder keeps the general word, and its
    // note appears among the detail lines instead.
    EXPECT_EQ(AssemblyPlanItemDisplay::reservationTitle(
                  itemDisplayReservation(AssemblyReservationType::Placeholder, std::nullopt, std::nullopt, QStringLiteral("Call first"))),
              QStringLiteral("Reservation"));
}

// A linked order takes over the whole detail: one line with its number and revision replaces the
// reservation's own texts, and applies to day blocks too. The customer is left out of that line,
// unlike in the order's dialog title.
TEST_F(AssemblyPlanItemDisplayTest, DetailLinesNameTheLinkedOrderOrThePlaceholdersOwnTexts)
{
    const Order linked = itemDisplayOrder(1042, 2, "ABC Ltd.");
    const AssemblyReservation placeholder =
        itemDisplayReservation(AssemblyReservationType::Placeholder, QStringLiteral("  Deniz Su  "), QStringLiteral(""), QStringLiteral("Call first "));
    // All three texts are filled in on purpose, so the empty result expected without a linked
    // order shows that the kind of reservation suppresses them, not missing data.
    const AssemblyReservation dayBlock =
        itemDisplayReservation(AssemblyReservationType::DayBlock, QStringLiteral("Deniz Su"), QStringLiteral("3x2x2"), QStringLiteral("Holiday"));
    struct Case {
        QLocale::Language language;
        std::optional<Order> linked;
        AssemblyReservation reservation;
        QStringList lines;
    };
    // In the first case the customer and the note are trimmed and the empty tank text between them
    // leaves no blank line. The last case keeps only the tank text, since the customer is missing
    // and the note is blank.
    const Case cases[] = {
        {QLocale::English, std::nullopt, placeholder, {"Deniz Su", "Call first"}},
        {QLocale::English, linked, placeholder, {"Work Order: 1042 (Rev.2)"}},
        {QLocale::Turkish, linked, placeholder, {"İş Emri: 1042 (Rev.2)"}},
        {QLocale::German, linked, dayBlock, {"Arbeitsauftrag: 1042 (Rev.2)"}},
        {QLocale::English, std::nullopt, dayBlock, {}},
        {QLocale::English, std::nullopt,
         itemDisplayReservation(AssemblyReservationType::Placeholder, std::nullopt, QStringLiteral(" 3x2x2 "), QStringLiteral("  ")), {"3x2x2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString());
        useLanguage(c.language);
        EXPECT_EQ(AssemblyPlanItemDisplay::reservationDetailLines(c.linked, c.reservation), c.lines);
    }
}

} // namespace
