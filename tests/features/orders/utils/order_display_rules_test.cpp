/*
 * Checks three sets of display and input rules used around orders: module counts per tank axis,
 * the date order per language, and the contact fields required to create an order. The functions
 * are called directly with their language or country as an argument, so the tests share no state
 * and need no setup. The contact checks return a message key as the error and nullopt for accepted
 * input.
 */
#include "features/offers/utils/create_order_contact_validation.h"
#include "features/orders/utils/order_detail_display.h"
#include "features/orders/utils/order_tank_dimensions_display.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

namespace {

TEST(OrderTankDimensionsDisplayTest, AxisModulesCountAHalfModuleAsOneHalfInTheNumberLanguage)
{
    struct Case {
        std::int64_t full;
        std::int64_t half;
        const char *language;
        const char *expected;
    };
    // The full and half counts are joined into one decimal: 3 and 1 give 3.5, written 3,5 in
    // Turkish and German. Whole numbers carry no decimals, and the Turkish 1.200 is twelve hundred
    // with a grouping dot.
    const Case cases[] = {
        {3, 0, "en", "3"},
        {3, 1, "en", "3.5"},
        {3, 1, "tr", "3,5"},
        {3, 1, "de", "3,5"},
        {0, 1, "en", "0.5"},
        // A half count above 1 is still one half module.
        {2, 2, "en", "2.5"},
        {1200, 0, "tr", "1.200"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OrderTankDimensionsDisplay::formatAxisModules(c.full, c.half, QString::fromLatin1(c.language)),
                  QString::fromUtf8(c.expected))
            << c.full << "+" << c.half << " " << c.language;
    }
}

TEST(OrderDetailDisplayTest, DatesPutTheMonthFirstOnlyInEnglishWithTwoDigitDayAndMonth)
{
    // 4 March tells day and month apart and needs both padded, while 31 December already has two
    // digits in each.
    const QDateTime fourthOfMarch(QDate(2025, 3, 4), QTime(21, 40));
    const QDateTime lateDecember(QDate(2024, 12, 31), QTime(23, 59));
    EXPECT_EQ(OrderDetailDisplay::formatDate(fourthOfMarch, QStringLiteral("en")), QStringLiteral("03/04/2025"));
    EXPECT_EQ(OrderDetailDisplay::formatDate(fourthOfMarch, QStringLiteral("tr")), QStringLiteral("04.03.2025"));
    EXPECT_EQ(OrderDetailDisplay::formatDate(fourthOfMarch, QStringLiteral("de")), QStringLiteral("04.03.2025"));
    EXPECT_EQ(OrderDetailDisplay::formatDate(lateDecember, QStringLiteral("en")), QStringLiteral("12/31/2024"));
    // The calendar fields the value holds, whatever its zone.
    const QDateTime utcEvening(QDate(2025, 3, 4), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(OrderDetailDisplay::formatDate(utcEvening, QStringLiteral("tr")), QStringLiteral("04.03.2025"));
}

TEST(CreateOrderContactValidationTest, RequiredContactsRefuseBlanksAndCheckThePhoneForItsCountry)
{
    struct Case {
        std::optional<QString> name;
        std::optional<QString> nameError;
    };
    // Missing, empty and blank names share one error key, and a tab counts as blank. Spaces around
    // a real name are accepted.
    const Case names[] = {
        {std::nullopt, QStringLiteral("order_create_contact_name_required")},
        {QString(), QStringLiteral("order_create_contact_name_required")},
        {QStringLiteral("  \t "), QStringLiteral("order_create_contact_name_required")},
        {QStringLiteral(" Ada "), std::nullopt},
    };
    for (const Case &c : names)
        EXPECT_EQ(CreateOrderContactValidation::validateRequiredContactName(c.name), c.nameError) << c.name.value_or("<none>").toStdString();

    struct PhoneCase {
        std::optional<QString> phone;
        const char *country;
        std::optional<QString> error;
    };
    // Blank input is reported as required and not as badly formatted. A number without a prefix is
    // read as one of the given country, whereas +90 carries its own country code and passes even
    // with DE.
    const PhoneCase phones[] = {
        {std::nullopt, "TR", QStringLiteral("order_create_phone_required")},
        {QStringLiteral("   "), "TR", QStringLiteral("order_create_phone_required")},
        {QStringLiteral("532 123 45 67"), "TR", std::nullopt},
        {QStringLiteral("+90 532 123 45 67"), "DE", std::nullopt},
        {QStringLiteral("12"), "TR", QStringLiteral("create_offer_phone_format_error")},
        {QStringLiteral("not a number"), "TR", QStringLiteral("create_offer_phone_format_error")},
    };
    for (const PhoneCase &c : phones) {
        EXPECT_EQ(CreateOrderContactValidation::validateRequiredPhone(c.phone, QString::fromLatin1(c.country)), c.error)
            << c.phone.value_or("<none>").toStdString() << " " << c.country;
    }
}

} // namespace
