/*
 * Turns the raw text of a filled-in offer form into an offer input and checks the values that come
 * out. Two tests call the parsing helpers directly with typed and blank text. The last one sends a
 * whole form through collect, so the fallbacks and the phone conversion are also seen working
 * together.
 */
#include "features/offers/pages/create_offer/create_offer_value_collector.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(CreateOfferValueCollectorTest, TheQuantityIsTheTypedWholeNumberElseOne)
{
    struct Case {
        const char *text;
        std::int64_t expected;
    };
    // Text that is not a plain run of digits gives 1 as a whole: "1a" and "1.5" do not keep their
    // leading digit. A typed "0" stays 0, so zero is not treated as a missing quantity.
    const Case cases[] = {
        {"1", 1}, {"12", 12}, {"999", 999}, {"007", 7}, {" 3 ", 3}, {"0", 0}, {"", 1}, {"  ", 1}, {"abc", 1}, {"1a", 1}, {"-2", 1}, {"1.5", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CreateOfferValueCollector::parseQuantity(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(CreateOfferValueCollectorTest, TheNumberAndPaymentTypeFallBackWhenBlank)
{
    EXPECT_EQ(CreateOfferValueCollector::offerNumber(QStringLiteral(" 19A2B "), QStringLiteral("GEN")), QStringLiteral("19A2B"));
    EXPECT_EQ(CreateOfferValueCollector::offerNumber(QStringLiteral("   "), QStringLiteral("GEN")), QStringLiteral("GEN"));
    EXPECT_EQ(CreateOfferValueCollector::paymentType(QStringLiteral("Cash"), QStringLiteral("Default")), QStringLiteral("Cash"));
    EXPECT_EQ(CreateOfferValueCollector::paymentType(QString(), QStringLiteral("Default")), QStringLiteral("Default"));
}

TEST(CreateOfferValueCollectorTest, CollectedValuesKeepNamesAsTypedAndStoreAValidPhoneInInternationalForm)
{
    CreateOfferFormValues values;
    values.customerTitle = QStringLiteral("  acme ltd ");
    values.city = QStringLiteral("Ankara");
    values.contactName = QStringLiteral("ada");
    values.contactPhone = QStringLiteral("532 123 45 67");
    values.phoneCountry = QStringLiteral("TR");
    values.quantityText = QStringLiteral("3");
    values.offerNumberText = QString();
    values.generatedOfferNumber = QStringLiteral("19A2B3C4D5E");
    values.currency = QStringLiteral("USD");
    values.isVatFree = true;
    values.specialNotes = QStringLiteral("Delivery in May");
    values.initialPaymentType = QStringLiteral("Default");

    const CreateOfferController::OfferInput input = CreateOfferValueCollector::collect(values);
    // Blanks and lower case survive collect; tidying the names is not its job. The phone is the
    // contact field it rewrites.
    EXPECT_EQ(input.customerTitle, QStringLiteral("  acme ltd "));
    EXPECT_EQ(input.contactName, QStringLiteral("ada"));
    EXPECT_EQ(input.contactPhone, QStringLiteral("+905321234567"));
    EXPECT_EQ(input.offerNumber, QStringLiteral("19A2B3C4D5E"));
    EXPECT_EQ(input.quantity, 3);
    EXPECT_EQ(input.currency, QStringLiteral("USD"));
    EXPECT_TRUE(input.isVatFree);
    EXPECT_EQ(input.paymentType, QStringLiteral("Default"));
    EXPECT_EQ(input.specialNotes, QStringLiteral("Delivery in May"));

    values.contactPhone = QStringLiteral(" 12 ");
    EXPECT_EQ(CreateOfferValueCollector::collect(values).contactPhone, QStringLiteral("12")) << "not a valid number: trimmed";
    // The country picks the prefix: with DE, "151 12345678" loses its blank and gains +49.
    values.contactPhone = QStringLiteral("151 12345678");
    values.phoneCountry = QStringLiteral("DE");
    EXPECT_EQ(CreateOfferValueCollector::collect(values).contactPhone, QStringLiteral("+4915112345678"));
}
