/*
 * Checks how an offer's tank turns into metres, into text and into the parameters the engine
 * takes. One builder makes offers with full and half module counts per axis, the other makes
 * offers that carry plain sizes in metres and no counts. The same 3½ × 2 × 2½ tank comes back in
 * each test, so its expected figures can be compared from one to the next. The first test passes
 * the module sizes explicitly, while the fixture test leaves them out and so depends on the
 * process-wide settings.
 */
#include "features/offers/utils/offer_tank_dimensions.h"

#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/offers/utils/offer_rules_test_support.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The arguments alternate full and half for each axis, so (3, 1, 2, 0, 2, 1) reads 3½ × 2 × 2½.
// Both flags are set so that the engine conversion test can see them carried over.
Offer modulesOffer(std::int64_t aFull, std::int64_t aHalf, std::int64_t bFull, std::int64_t bHalf, std::int64_t hFull,
                   std::int64_t hHalf)
{
    return ruleOffer([&](Offer::Fields &f) {
        f.aFull = aFull;
        f.aHalf = aHalf;
        f.bFull = bFull;
        f.bHalf = bHalf;
        f.hFull = hFull;
        f.hHalf = hHalf;
        f.isStainless = true;
        f.isOfficial = true;
    });
}

// The full counts are zeroed so that a size found in a result can only come from length, width and
// height.
Offer legacyOffer(std::optional<double> length, std::optional<double> width, std::optional<double> height)
{
    return ruleOffer([&](Offer::Fields &f) {
        f.hasModuleConfiguration = false;
        f.aFull = f.bFull = f.hFull = 0;
        f.length = length;
        f.width = width;
        f.height = height;
    });
}

} // namespace

TEST(OfferTankDimensionsTest, sizesComeFromModuleCountsAndSizesOrFromALegacyRecord)
{
    const OfferTankDimensions::ModuleSizes defaults;
    // Length and width share the first size, height uses the second, and a half module adds the
    // third: 3 × 1200 + 600 = 4200 mm, 2 × 1200 = 2400 mm and 2 × 1000 + 600 = 2600 mm.
    const OfferTankDimensions::ModuleSizes wide{1200, 1000, 600};
    const struct {
        const char *name;
        Offer offer;
        OfferTankDimensions::ModuleSizes sizes;
        double length;
        double width;
        double height;
        std::optional<QString> sizeTr;
    } cases[] = {
        {"3½ × 2 × 2½ modules", modulesOffer(3, 1, 2, 0, 2, 1), defaults, 3.78, 2.16, 2.70, QString::fromUtf8("3,78 × 2,16 × 2,70 m")},
        {"other module sizes", modulesOffer(3, 1, 2, 0, 2, 1), wide, 4.2, 2.4, 2.6, QString::fromUtf8("4,20 × 2,40 × 2,60 m")},
        {"no height", modulesOffer(2, 0, 2, 0, 0, 0), defaults, 2.16, 2.16, 0, std::nullopt},
        {"legacy with sizes", legacyOffer(4.5, 3, 2.25), defaults, 4.5, 3, 2.25, QString::fromUtf8("4,50 × 3,00 × 2,25 m")},
        {"legacy without sizes", legacyOffer(std::nullopt, std::nullopt, std::nullopt), defaults, 0, 0, 0, std::nullopt},
        {"legacy with a negative size", legacyOffer(2, -1, 2), defaults, 2, -1, 2, std::nullopt},
    };
    // The numeric getters hand back a zero or negative size as it is, but the text is absent as
    // soon as one axis is not positive.
    for (const auto &c : cases) {
        EXPECT_NEAR(OfferTankDimensions::lengthM(c.offer, c.sizes), c.length, 1e-9) << c.name;
        EXPECT_NEAR(OfferTankDimensions::widthM(c.offer, c.sizes), c.width, 1e-9) << c.name;
        EXPECT_NEAR(OfferTankDimensions::heightM(c.offer, c.sizes), c.height, 1e-9) << c.name;
        EXPECT_EQ(OfferTankDimensions::formatTankSizeM(c.offer, QStringLiteral("tr"), c.sizes), c.sizeTr) << c.name;
    }
    EXPECT_EQ(OfferTankDimensions::formatTankSizeM(modulesOffer(3, 1, 2, 0, 2, 1), QStringLiteral("en"), defaults),
              QString::fromUtf8("3.78 × 2.16 × 2.70 m"));
}

TEST(OfferTankDimensionsTest, theModuleConfigurationCountsAHalfModuleAsHalf)
{
    // A half count of 2 adds the same 0.5 as a count of 1, hence 2.5 for (2, 2). The 1200 modules
    // show that the language sets the grouping sign as well as the decimal sign.
    const struct {
        const char *language;
        Offer offer;
        const char *text;
    } cases[] = {
        {"en", modulesOffer(3, 1, 2, 0, 2, 1), "3.5 × 2 × 2.5"},
        {"tr", modulesOffer(3, 1, 2, 0, 2, 1), "3,5 × 2 × 2,5"},
        {"de", modulesOffer(1200, 0, 1, 1, 0, 0), "1.200 × 1,5 × 0"},
        {"en", modulesOffer(2, 2, 0, 0, 1, 0), "2.5 × 0 × 1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OfferTankDimensions::formatModuleConfiguration(c.offer, QString::fromLatin1(c.language)), QString::fromUtf8(c.text)) << c.text;
}

TEST(OfferTankDimensionsTest, theTankForTheEngineKeepsTheCountsAndFlags)
{
    const TankParametersModel tank = OfferTankDimensions::toTankParameters(modulesOffer(3, 1, 2, 0, 2, 1));
    EXPECT_EQ(tank, TankParametersModel(TankParametersModel::Fields{
                        .aFull = 3, .bFull = 2, .hFull = 2, .aHalf = 1, .bHalf = 0, .hHalf = 1, .isOfficial = true, .isStainless = true}));
    // A legacy offer has sizes but no modules, so the engine gets a tank of zero modules, not
    // counts worked back from 4 × 3 × 2 m.
    const TankParametersModel legacy = OfferTankDimensions::toTankParameters(legacyOffer(4, 3, 2));
    EXPECT_EQ(legacy.lengthInModules() + legacy.widthInModules() + legacy.heightInModules(), 0);
}

class OfferTankDimensionsSettingsTest : public ProcessWideSettingsTest {};

TEST_F(OfferTankDimensionsSettingsTest, changedModuleSizesInTheSettingsChangeTheSizesOfStoredOffers)
{
    const Offer offer = modulesOffer(3, 1, 2, 0, 2, 1);
    // Without a sizes argument the sizes come from the settings, so this line needs them still at
    // their defaults when the test starts.
    EXPECT_EQ(OfferTankDimensions::formatTankSizeM(offer, QStringLiteral("en")), QString::fromUtf8("3.78 × 2.16 × 2.70 m"));
    AppSettings &settings = AppSettings::instance();
    // The save has to finish before the next reads. The offer itself is untouched; its height
    // becomes 2 × 1080 + 600 = 2760 mm because the sizes are looked up at call time.
    run(settings.saveDimensionAndRateParameters({1200, 1080, 600, 600, settings.kdvRate(), 46, 53}));
    EXPECT_NEAR(OfferTankDimensions::lengthM(offer), 4.2, 1e-9);
    EXPECT_EQ(OfferTankDimensions::formatTankSizeM(offer, QStringLiteral("en")), QString::fromUtf8("4.20 × 2.40 × 2.76 m"));
}
