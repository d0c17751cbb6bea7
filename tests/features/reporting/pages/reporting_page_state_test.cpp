/*
 * Checks what ReportingPageState hands to the reporting page: which sections show, the card and
 * row texts, the chart data and the period navigation. Most tests go one way: fixture options
 * enter through present(), become page inputs, and the state's getters are then read back. The
 * last test takes the other path, where a change on the controller replaces the presented inputs.
 * The clock is installed globally and stands at 17 March 2026, so "current period" has a fixed
 * meaning, and it has to be in place before the controller and the state are built.
 */
#include "features/reporting/pages/reporting_page_state.h"

#include "core/stores/app_settings_test_support.h"
#include "core/utils/label_translation.h"
#include "features/reporting/controllers/reporting_controller.h"
#include "platform/clock/clock.h"
#include "platform/clock/virtual_clock.h"
#include "support/coroutines.h"
#include "support/reporting_page_fixtures.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace quorvalin;

namespace {

// Holds one controller and one state per test. The state is built on the controller's raw pointer,
// so the controller has to outlive it.
class ReportingPageStateTest : public test::ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        test::ProcessWideSettingsTest::SetUp();
        // Fixes the application language first, because several tests compare translated labels
        // and English number texts that would otherwise follow the machine's locale.
        test::run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
        clock = std::make_shared<VirtualClock>();
        Clock::setInstance(clock);
        // A Tuesday in the middle of a month, so the current week, month and year are three
        // different ranges. The clock is already installed here; moving it works because the
        // fixture and Clock share the same object.
        clock->setNow(QDateTime(QDate(2026, 3, 17), QTime(9, 0), Qt::UTC));
        controller = std::make_unique<ReportingController>(ReportingController::Dependencies());
        state = std::make_unique<ReportingPageState>(controller.get());
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of SetUp: the state goes before the controller it
        // points to, and the global clock is detached before the base class finishes.
        state.reset();
        controller.reset();
        Clock::setInstance(nullptr);
        test::ProcessWideSettingsTest::TearDown();
    }

    // Builds a complete new set of inputs on each call. A loop case therefore does not inherit
    // options from the case before it, and present({}) gives the fixture's default page.
    void present(const QVariantMap &options) { state->present(test::ReportingPageFixtures::inputsOf(options)); }

    // Flattens cards to their "value" texts in display order. A card without a value still adds an
    // empty text, so it shows up as a mismatch at its position instead of shifting the later ones.
    static QStringList values(const QVariantList &cards)
    {
        QStringList texts;
        for (const QVariant &card : cards)
            texts << card.toMap().value(QStringLiteral("value")).toString();
        return texts;
    }

    // Shared, as Clock is given the same instance. The declaration order also matters: members are
    // destroyed in reverse, so the state would still go before the controller without the explicit
    // resets.
    std::shared_ptr<VirtualClock> clock;
    std::unique_ptr<ReportingController> controller;
    std::unique_ptr<ReportingPageState> state;
};

// The first three fields choose the fixture's options and the rest are the expectations. The
// skeleton flags are listed one by one because they do not follow from the sections: with
// "noMoney" the manager loses the profitability section but keeps the financial skeleton.
struct ReportingVisibilityCase {
    const char *user;
    const char *data;
    const char *type;
    QStringList sections;
    const char *toolbar;
    bool skeletonCommercial;
    bool skeletonProduction;
    bool skeletonFinancial;
};

// googletest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of the struct. A failing case is then named in the trace as, for example,
// "manager/costOnly/month".
void PrintTo(const ReportingVisibilityCase &c, std::ostream *out)
{
    *out << c.user << "/" << c.data << "/" << c.type;
}

// Lists are compared with their order, so this is also the expected order of the sections on the
// page.
const QStringList kReportingAllSections{QStringLiteral("offers"),     QStringLiteral("orders"),        QStringLiteral("conversion"),
                                        QStringLiteral("trend"),      QStringLiteral("volume"),        QStringLiteral("production"),
                                        QStringLiteral("profitability"), QStringLiteral("cost")};
// The same list without its last two entries, profitability and cost: what users without a view of
// the money get.
const QStringList kReportingCommercialSections{QStringLiteral("offers"), QStringLiteral("orders"), QStringLiteral("conversion"),
                                               QStringLiteral("trend"), QStringLiteral("volume"), QStringLiteral("production")};

TEST_F(ReportingPageStateTest, SectionsToolbarAndPlaceholdersFollowTheUserAndThePeriodsData)
{
    // Each row varies the user, the data or the period type. The "viewAll" row with "costOnly"
    // shows that a user without financial sections gets the same page whatever money figures
    // exist.
    const ReportingVisibilityCase cases[] = {
        {"manager", "full", "month", kReportingAllSections, "profitability", true, true, true},
        {"financial", "full", "month", kReportingAllSections, "profitability", true, true, true},
        {"viewAll", "full", "month", kReportingCommercialSections, "", true, true, false},
        {"sales", "full", "month", kReportingCommercialSections, "", true, true, false},
        // Operations rights: production and delivery alone, whatever the data.
        {"production", "full", "month", {QStringLiteral("production")}, "", false, true, false},
        {"none", "full", "month", {}, "", false, false, false},
        // Costs without revenue: the profitability block (with its note) carries the toolbar.
        {"manager", "costOnly", "month", kReportingAllSections, "profitability", true, true, true},
        // No money figure at all: the cost block alone, without a toolbar.
        {"manager", "noMoney", "month",
         {QStringLiteral("offers"), QStringLiteral("orders"), QStringLiteral("conversion"), QStringLiteral("trend"),
          QStringLiteral("volume"), QStringLiteral("production"), QStringLiteral("cost")},
         "", true, true, true},
        // A custom period has no trend.
        {"manager", "full", "custom",
         {QStringLiteral("offers"), QStringLiteral("orders"), QStringLiteral("conversion"), QStringLiteral("volume"),
          QStringLiteral("production"), QStringLiteral("profitability"), QStringLiteral("cost")},
         "profitability", true, true, true},
        {"viewAll", "costOnly", "year", kReportingCommercialSections, "", true, true, false},
    };
    for (const ReportingVisibilityCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        present({{QStringLiteral("user"), QString::fromLatin1(c.user)},
                 {QStringLiteral("data"), QString::fromLatin1(c.data)},
                 {QStringLiteral("type"), QString::fromLatin1(c.type)}});
        EXPECT_EQ(state->sections(), c.sections);
        EXPECT_EQ(state->toolbarSection(), QString::fromLatin1(c.toolbar));
        EXPECT_EQ(state->skeletonCommercial(), c.skeletonCommercial);
        EXPECT_EQ(state->skeletonProduction(), c.skeletonProduction);
        EXPECT_EQ(state->skeletonFinancial(), c.skeletonFinancial);
        // Access is worked out from the user rather than listed in the table: "none" is the one
        // user here who is refused.
        EXPECT_EQ(state->canAccess(), QString::fromLatin1(c.user) != QLatin1String("none"));
    }
}

TEST_F(ReportingPageStateTest, AnEmptyPeriodHasNoDataAndAMissingSummaryReadsAsEmpty)
{
    present({{QStringLiteral("data"), QStringLiteral("empty")}});
    EXPECT_FALSE(state->hasData());
    ReportingPageInputs inputs = test::ReportingPageFixtures::inputsOf({});
    // Takes the summary away altogether, which differs from the "empty" data above, where the
    // fixture decides what the summary holds. The inputs go straight to the state because the
    // options cannot be edited after they are converted.
    inputs.summary.reset();
    state->present(inputs);
    EXPECT_FALSE(state->hasData());
    // Shows that the default inputs do have data, so the two checks above are not passing for a
    // state that never reports any, and that the state recovers after a missing summary.
    present({});
    EXPECT_TRUE(state->hasData());
}

TEST_F(ReportingPageStateTest, VolumeAndProductionCardsInTheNumberLanguage)
{
    // Offer cards come in three groups of count, total volume and average volume. The average is
    // the total over the count, to one decimal: 1,386.5 / 24 = 57.77, shown as 57.8, and 612.3 / 9
    // = 68.03, shown as 68.0.
    present({{QStringLiteral("lang"), QStringLiteral("en")}});
    EXPECT_EQ(values(state->offerCards()),
              (QStringList{"24", "1,386.5 m³", "57.8 m³", "9", "612.3 m³", "68.0 m³", "15", "774.3 m³", "51.6 m³"}));
    // Cards carry the key of their label, not its translation, so these checks hold in any
    // language. Index 3 opens the second group of three.
    EXPECT_EQ(state->offerCards().at(0).toMap().value(QStringLiteral("labelKey")), QStringLiteral("reporting_offers_count"));
    EXPECT_EQ(state->orderCards().at(3).toMap().value(QStringLiteral("labelKey")),
              QStringLiteral("reporting_orders_stainless_count"));
    // Production cards come in pairs of count and volume, without an average.
    EXPECT_EQ(values(state->productionCards()), (QStringList{"8", "472.5 m³", "6", "318.0 m³"}));

    // The same figures with the separators swapped: the number language comes from the inputs,
    // while the application locale stays English. The first group is enough to show it.
    present({{QStringLiteral("lang"), QStringLiteral("tr")}});
    EXPECT_EQ(values(state->offerCards()).mid(0, 3), (QStringList{"24", "1.386,5 m³", "57,8 m³"}));

    // Averages over no quotes read "—".
    present({{QStringLiteral("data"), QStringLiteral("noQuotes")}});
    // Indexes 2 and 5 are the averages of the first two groups. With a count of zero there is
    // nothing to divide by, so a dash stands in place of a number.
    EXPECT_EQ(values(state->offerCards()).at(2), QStringLiteral("—"));
    EXPECT_EQ(values(state->offerCards()).at(5), QStringLiteral("—"));
    EXPECT_FALSE(state->conversion().value(QStringLiteral("hasQuotes")).toBool());
}

TEST_F(ReportingPageStateTest, ConversionSlicesClampTheConvertedCount)
{
    // The slices are doubles although the counts are integers, because the chart values are read
    // back as doubles.
    struct Case {
        std::int64_t quotes;
        std::int64_t converted;
        double convertedSlice;
        double otherSlice;
    };
    // The second slice is what remains of the quotes: 24 - 9 = 15. In the last case 30 conversions
    // exceed the 24 quotes, so the first slice stops at 24 and the other at 0 instead of going to
    // -6.
    const Case cases[] = {{24, 9, 9, 15}, {24, 0, 0, 24}, {24, 30, 24, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.converted);
        ReportingPageInputs inputs = test::ReportingPageFixtures::inputsOf({});
        inputs.summary->offers.count = c.quotes;
        inputs.summary->offersConverted = c.converted;
        state->present(inputs);
        const QVariantList slices = state->conversion().value(QStringLiteral("slices")).toList();
        // Stops the test before at() is called on a list that is too short. The other list checks
        // made with ASSERT do the same.
        ASSERT_EQ(slices.size(), 2);
        EXPECT_EQ(slices.at(0).toMap().value(QStringLiteral("value")).toDouble(), c.convertedSlice);
        // Colours belong to the slot, not to the size of the slice, so they are checked in the
        // zero and clamped cases too.
        EXPECT_EQ(slices.at(0).toMap().value(QStringLiteral("color")).value<QColor>(), QColor(QStringLiteral("#10B981")));
        EXPECT_EQ(slices.at(1).toMap().value(QStringLiteral("value")).toDouble(), c.otherSlice);
        EXPECT_EQ(slices.at(1).toMap().value(QStringLiteral("color")).value<QColor>(), QColor(QStringLiteral("#94A3B8")));
    }
}

TEST_F(ReportingPageStateTest, MoneyTextsFollowTheDisplayCurrencyAndItsRate)
{
    // An invalid QVariant in rate means that no rate is to be shown. That holds for TL, which
    // needs no conversion, and for USD when its rate is zero.
    struct Case {
        const char *currency;
        double usdRate;
        const char *averageRevenue;
        QVariant rate;
    };
    // 3,480,000 TL over 9 approved orders.
    const Case cases[] = {
        {"TL", 38.45, "386,666.67 TL", QVariant()},
        {"USD", 38.45, "10,056.35 USD", QVariant(38.45)},
        {"USD", 0, "—", QVariant()},
    };
    // The average is first taken in TL and then converted: 3,480,000 / 9 = 386,666.67, and over
    // 38.45 that gives 10,056.35 USD. A zero rate cannot divide, so the text becomes a dash while
    // the currency code stays USD.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currency);
        present({{QStringLiteral("currency"), QString::fromLatin1(c.currency)}, {QStringLiteral("usdRate"), c.usdRate}});
        EXPECT_EQ(state->currencyCode(), QString::fromLatin1(c.currency));
        EXPECT_EQ(state->currencyRate(), c.rate);
        const QVariantList rows = state->profitability().value(QStringLiteral("rows")).toList();
        ASSERT_EQ(rows.size(), 4);
        // Row 1 is the number of orders the average in row 2 is taken over. It is a count, so it
        // stays "9" in every currency.
        EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("9"));
        EXPECT_EQ(rows.at(2).toMap().value(QStringLiteral("labelKey")).toString(), QStringLiteral("reporting_average_revenue"));
        EXPECT_EQ(rows.at(2).toMap().value(QStringLiteral("value")).toString(), QString::fromUtf8(c.averageRevenue));
    }
}

TEST_F(ReportingPageStateTest, CostRowsCarryTheirShareAndColour)
{
    present({});
    const QVariantMap cost = state->costBreakdown();
    EXPECT_TRUE(cost.value(QStringLiteral("show")).toBool());
    EXPECT_TRUE(cost.value(QStringLiteral("showDonut")).toBool());
    const QVariantList rows = cost.value(QStringLiteral("rows")).toList();
    ASSERT_EQ(rows.size(), 4);
    // The share is part of the label, so the expectation is put together from the translated title
    // and the percentage with one decimal.
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("label")).toString(),
              LabelTranslation::translateTitleCase(QStringLiteral("reporting_cost_material")) + QStringLiteral(" (70.6%)"));
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("1,840,000.00 TL"));
    // In row order; the colours are tied to the position of the row.
    const char *colours[] = {"#F97316", "#8B5CF6", "#EC4899", "#06B6D4"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows.at(i).toMap().value(QStringLiteral("color")).value<QColor>(), QColor(QString::fromLatin1(colours[i])));

    present({{QStringLiteral("data"), QStringLiteral("noMoney")}});
    // The section list still names the cost section for this data, so these two flags are what
    // tells the page that there are no figures to draw.
    EXPECT_FALSE(state->costBreakdown().value(QStringLiteral("show")).toBool());
    EXPECT_FALSE(state->costBreakdown().value(QStringLiteral("showDonut")).toBool());
}

TEST_F(ReportingPageStateTest, ForwardStepsAndTheCurrentPeriodButtonStopAtTheCurrentPeriod)
{
    // back counts whole periods before the one that holds the clock's date, so 0 is the current
    // period.
    struct Case {
        const char *type;
        int back;
        bool nextAllowed;
        bool atCurrent;
        const char *labelKey;
    };
    // nextAllowed and atCurrent are opposites for these three types: at the current period a step
    // forward would lead into the future. The label depends on the type alone and is the same at
    // any distance back.
    const Case cases[] = {
        {"week", 0, false, true, "reporting_go_to_this_week"},  {"week", 1, true, false, "reporting_go_to_this_week"},
        {"month", 0, false, true, "reporting_go_to_this_month"}, {"month", 3, true, false, "reporting_go_to_this_month"},
        {"year", 0, false, true, "reporting_go_to_this_year"},   {"year", 1, true, false, "reporting_go_to_this_year"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " back " + std::to_string(c.back));
        present({{QStringLiteral("type"), QString::fromLatin1(c.type)}, {QStringLiteral("back"), c.back}});
        EXPECT_EQ(state->nextAllowed(), c.nextAllowed);
        EXPECT_EQ(state->atCurrentPeriod(), c.atCurrent);
        EXPECT_EQ(state->currentPeriodLabel(), LabelTranslation::translate(QString::fromLatin1(c.labelKey)));
        EXPECT_FALSE(state->isCustom());
    }
    // A custom range has no neighbouring period to step to, so the forward step is off and the
    // label of the return button is empty.
    present({{QStringLiteral("type"), QStringLiteral("custom")}});
    EXPECT_TRUE(state->isCustom());
    EXPECT_FALSE(state->nextAllowed());
    EXPECT_TRUE(state->currentPeriodLabel().isEmpty());
}

TEST_F(ReportingPageStateTest, CustomRangeTilesShowTheInclusiveDates)
{
    struct Case {
        const char *lang;
        const char *start;
        const char *end;
    };
    // One and the same range, 5 January to 17 March 2026, in each language. The start day reads
    // differently when the order changes, 01/05 against 05.01, so a mix-up of month and day would
    // show.
    const Case cases[] = {{"en", "01/05/2026", "03/17/2026"}, {"tr", "05.01.2026", "17.03.2026"}, {"de", "05.01.2026", "17.03.2026"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lang);
        present({{QStringLiteral("type"), QStringLiteral("custom")}, {QStringLiteral("lang"), QString::fromLatin1(c.lang)}});
        EXPECT_EQ(state->customStartText(), QString::fromLatin1(c.start));
        EXPECT_EQ(state->customEndText(), QString::fromLatin1(c.end));
    }
}

TEST_F(ReportingPageStateTest, TrendChartsTakeTheTrendsCountsAndMoney)
{
    present({});
    const QVariantMap trend = state->quoteOrderTrend();
    // Six labels go with six values in a series; a chart matches them by index.
    EXPECT_EQ(trend.value(QStringLiteral("labels")).toStringList().size(), 6);
    const QVariantList series = trend.value(QStringLiteral("series")).toList();
    ASSERT_EQ(series.size(), 2);
    const QVariantList quotes = series.at(0).toMap().value(QStringLiteral("values")).toList();
    ASSERT_EQ(quotes.size(), 6);
    // The last point is the newest period. Its 24 quotes agree with the count on the first offer
    // card.
    EXPECT_EQ(quotes.at(5).toDouble(), 24.0);
    EXPECT_EQ(series.at(0).toMap().value(QStringLiteral("color")).value<QColor>(), QColor(QStringLiteral("#3B82F6")));
    EXPECT_EQ(series.at(1).toMap().value(QStringLiteral("color")).value<QColor>(), QColor(QStringLiteral("#10B981")));
    EXPECT_TRUE(series.at(1).toMap().value(QStringLiteral("filled")).toBool());
    EXPECT_EQ(series.at(1).toMap().value(QStringLiteral("values")).toList().at(5).toDouble(), 11.0);
    EXPECT_EQ(state->profitability().value(QStringLiteral("trendPoints")).toList().size(), 6);

    // The trend section is absent for a custom range, and the profitability block has no points
    // either.
    present({{QStringLiteral("type"), QStringLiteral("custom")}});
    EXPECT_TRUE(state->profitability().value(QStringLiteral("trendPoints")).toList().isEmpty());
}

TEST_F(ReportingPageStateTest, AControllerChangeAfterAPresentRebuildsFromTheController)
{
    present({});
    EXPECT_TRUE(state->hasData());
    // present() had put fixture data on the state without the controller knowing of it. This
    // change has to throw those inputs away, not merge the new currency into them.
    controller->setSelectedDisplayCurrency(PriceCurrency::Eur);
    // Gives a rebuild that is queued on the event loop the chance to run before the state is read.
    QCoreApplication::processEvents();
    // The controller has loaded nothing for its period: the no-data state in the chosen currency.
    EXPECT_EQ(state->currencyCode(), QStringLiteral("EUR"));
    EXPECT_FALSE(state->hasData());
}

} // namespace
