/*
 * Checks the file name given to a shared offer PDF: customer, volume, K for stainless or G
 * otherwise, R if the offer is official, then the offer number. The language decides the decimal
 * sign, and the whole name must fit a limit counted in bytes.
 */
#include "features/offers/utils/build_offer_share_pdf_file_name.h"
#include "support/edit_offer_fixtures.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using quorvalin::test::editableOfferWith;

namespace {

TEST(BuildOfferSharePdfFileNameTest, NamesCustomerVolumeMaterialOfficialMarkAndNumber)
{
    struct Case {
        const char *customer;
        double volume;
        bool stainless;
        const char *material;
        bool official;
        const char *number;
        const char *language;
        const char *expected;
    };
    // Volume 12.5 reads 12.5 in English and 12,5 in Turkish, while a whole 8 shows no decimals.
    // Blanks left by replaced characters are merged and trimmed: the colon and the space after
    // Depo become one blank, and the outer spaces go.
    const Case cases[] = {
        {"Acme", 12.5, true, "AISI 304 Stainless Steel", true, "18F2A3", "en", "Acme 12.5 K R 18F2A3.pdf"},
        {"Acme", 12.5, false, "Pregalvanized Steel", false, "18F2A3", "en", "Acme 12.5 G 18F2A3.pdf"},
        {"Acme", 12.5, false, "Pregalvanized Steel", false, "18F2A3", "tr", "Acme 12,5 G 18F2A3.pdf"},
        {"Acme", 8, false, "Pregalvanized Steel", false, "18F2A3", "en", "Acme 8 G 18F2A3.pdf"},
        // A stainless material text marks the offer stainless also without the flag.
        {"Acme", 8, false, "Paslanmaz Çelik", false, "18F2A3", "en", "Acme 8 K 18F2A3.pdf"},
        {"Acme", 8, false, "Edelstahl", false, "18F2A3", "de", "Acme 8 K 18F2A3.pdf"},
        // Path and reserved characters become blanks; "#" leaves the number.
        {" Su/Depo: A.Ş. ", 8, false, "Pregalvanized Steel", false, "#18F2A3", "en", "Su Depo A.Ş. 8 G 18F2A3.pdf"},
        {"A*B?C", 8, false, "Pregalvanized Steel", true, " 18F2A3-R2 ", "en", "A B C 8 G R 18F2A3-R2.pdf"},
    };
    for (const Case &c : cases) {
        const Offer offer = editableOfferWith([&](Offer::Fields &f) {
            f.customerTitle = QString::fromUtf8(c.customer);
            f.volume = c.volume;
            f.isStainless = c.stainless;
            f.material = QString::fromUtf8(c.material);
            f.isOfficial = c.official;
            f.offerNumber = QString::fromUtf8(c.number);
        });
        EXPECT_EQ(buildOfferSharePdfFileName(offer, QString::fromLatin1(c.language)), QString::fromUtf8(c.expected)) << c.expected;
    }
}

TEST(BuildOfferSharePdfFileNameTest, AVeryLongCustomerStillGivesANameOfAtMost255Bytes)
{
    // This letter takes two bytes in UTF-8, so 300 of them make 600 bytes. A limit counted in
    // characters could let through a name of up to 510 bytes. The extension must survive the
    // shortening.
    const Offer offer = editableOfferWith([](Offer::Fields &f) { f.customerTitle = QString(300, QChar(0x015E)); });
    const QString name = buildOfferSharePdfFileName(offer, QStringLiteral("en"));
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.startsWith(QChar(0x015E)));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf")));
}

} // namespace
