/*
 * Exercises the create-offer controller against fakes: it turns page input and configurator state
 * into an offer record, saves it, delivers or previews its PDF, and builds revision offers for an
 * order. The store and both PDF fakes write to one shared journal, so a test can check which steps
 * ran and in which order. The configurator is a process-wide instance that the fixture installs
 * before a test and drops afterwards. Its exclusion flags are the state to watch: a successful
 * save clears them, while a failed save or a preview leaves them set.
 */
#include "features/offers/controllers/create_offer_controller.h"

#include "core/app/deployment_settings.h"
#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "features/offers/services/offer_deliverables_service.h"
#include "features/offers/services/offer_pdf/offer_pdf_document.h"
#include "features/offers/services/pdf_generation_service.h"
#include "features/offers/utils/revision_offer_conflict_exception.h"
#include "platform/errors/argument_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/offer_edit_fakes.h"
#include "support/offer_pdf_samples.h"
#include "support/offer_record_samples.h"
#include "support/poppler_output.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const AppUser kCreateManager =
    AppUser(QStringLiteral("manager-1"), QStringLiteral("Mina"), QStringLiteral("mina@firma.test")).copyWith({.isManager = true});

// The PDF delivery as a journal entry: which offer, whether the detail opens on exit, and
// whether the configurator's exclusions were already cleared when it started.
class JournalingDeliverables final : public OfferDeliverablesService {
public:
    // The journal is borrowed, not owned, so it has to outlive this object.
    explicit JournalingDeliverables(QStringList *journal) : m_journal(journal) {}

    QCoro::Task<Offer> generatePdfAndArchive(QQuickItem *context, Offer offer, GenerateOptions options) override
    {
        contexts.append(context);
        // The last part reads the live configurator when delivery starts. An expected entry
        // without " excluded" therefore proves that a shipping exclusion set by the test was
        // cleared before this call, not after it.
        m_journal->append(QStringLiteral("deliver %1%2%3")
                              .arg(offer.id(), options.navigateToOfferDetailOnExit ? QStringLiteral(" to detail") : QString(),
                                   TankConfiguratorController::instance().isShippingExcluded() ? QStringLiteral(" excluded")
                                                                                               : QString()));
        co_return offer;
    }

    QList<QQuickItem *> contexts;

private:
    QStringList *m_journal;
};

// The preview side of the journal: one entry per call with the page ignored, so the first word
// tells a preview from a delivery.
class JournalingPdfGeneration final : public PdfGenerationService {
public:
    explicit JournalingPdfGeneration(QStringList *journal) : m_journal(journal) {}

    QCoro::Task<void> generateAndOpenPdf(Offer offer, QQuickItem *) override
    {
        m_journal->append(QStringLiteral("preview ") + offer.id());
        co_return;
    }

private:
    QStringList *m_journal;
};

// The store of the tests; lists fail while failLists is set, and a creation stores its offer
// but answers "deadline-exceeded" while loseCreateAnswer is set.
class CreateOfferStore final : public JournalingOfferRepository {
public:
    using JournalingOfferRepository::JournalingOfferRepository;

    bool failLists = false;
    bool loseCreateAnswer = false;

    QCoro::Task<void> createOffer(Offer offer) override
    {
        // The base creation completes first, so the offer is already stored when the lost answer
        // is reported. If the base refuses, its own exception leaves here and the flag is not
        // looked at.
        auto creating = JournalingOfferRepository::createOffer(std::move(offer));
        co_await creating;
        if (loseCreateAnswer)
            throw CloudException::deadlineExceeded(QStringLiteral("answer lost"));
    }

    QCoro::Task<std::vector<Offer>> getOffers(std::optional<AppUser> viewer) override
    {
        if (failLists)
            throw StateError(QStringLiteral("offers unavailable"));
        auto listing = JournalingOfferRepository::getOffers(std::move(viewer));
        const std::vector<Offer> listed = co_await listing;
        co_return listed;
    }
};

// Starts from the sample offer with the given id and lets the caller edit the plain fields before
// the Offer is built, so a test names just the fields it cares about.
Offer createOfferRecordWith(const QString &id, const std::function<void(Offer::Fields &)> &change)
{
    Offer::Fields fields = sampleOffer(id).fields();
    change(fields);
    return Offer(std::move(fields));
}

// The application's configurator and settings (VAT 20 %, USD 40, EUR 50, display in TL), a
// signed-in manager, an offer store, and the PDF services as journal entries.
class CreateOfferControllerTest : public ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        // The configurator built below is handed the settings instance, so the base set-up comes
        // first. The rates are saved through those same settings once everything is in place.
        ProcessWideSettingsTest::SetUp();
        DeploymentSettings::setInstanceForTests(&deployment);
        user = std::make_shared<const AppUser>(kCreateManager);
        TankConfiguratorController::replaceInstanceForTests(std::make_unique<TankConfiguratorController>(
            TankConfiguratorController::Dependencies{.settings = &AppSettings::instance(),
                                                     .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user),
                                                     .preferences = &preferencesService}));
        setRates(40, 50);
    }
    void TearDown() override
    {
        // Runs in the reverse order of SetUp. The configurator was given pointers to the settings,
        // the user and the preferences service, so it has to go while they still exist; fixture
        // members are destroyed after TearDown returns.
        TankConfiguratorController::replaceInstanceForTests(nullptr);
        DeploymentSettings::setInstanceForTests(nullptr);
        ProcessWideSettingsTest::TearDown();
    }

    AppSettings &settings() { return AppSettings::instance(); }
    TankConfiguratorController &configurator() { return TankConfiguratorController::instance(); }

    void setRates(double usd, double eur)
    {
        // Dimensions, VAT and rates are saved in one call, so the module sizes are given again
        // even when a test changes just a rate. Keeping them fixed keeps the tank the same across
        // cases.
        run(settings().saveDimensionAndRateParameters({.fullModuleWidth = 1080,
                                                       .fullModuleLength = 1080,
                                                       .halfModuleWidth = 540,
                                                       .halfModuleLength = 1080,
                                                       .kdvRate = 20,
                                                       .usdRate = usd,
                                                       .eurRate = eur}));
    }

    std::unique_ptr<CreateOfferController> makeController(double finalPriceTl)
    {
        // finalPriceTl is the price of one unit in TL without VAT. Repository and user are passed
        // as functions, so they are looked up when called; the user is dereferenced there and must
        // be set. The two services are plain pointers to fixture members, so a controller must not
        // be used after the fixture is gone.
        CreateOfferController::Dependencies dependencies;
        dependencies.offerRepository = [this]() -> OfferRepository * { return &store; };
        dependencies.currentUser = [this]() -> std::optional<AppUser> { return *user.value(); };
        dependencies.deliverables = &deliverables;
        dependencies.pdfGeneration = &pdfGeneration;
        return std::make_unique<CreateOfferController>(finalPriceTl, std::move(dependencies));
    }

    static CreateOfferController::OfferInput input(const QString &currency, std::int64_t quantity = 1,
                                                   const QString &number = QStringLiteral("18F2A3C4B10"))
    {
        // The customer fields carry outer spaces, double spaces, a tab and lower case, so
        // buildOffer's clean-up is visible in the record. The offer number becomes the record's id
        // as well.
        CreateOfferController::OfferInput values;
        values.customerTitle = QStringLiteral("  acme   water\tltd ");
        values.city = QStringLiteral("izmir  karşıyaka");
        values.contactName = QStringLiteral(" jane  doe ");
        values.contactPhone = QStringLiteral("  +90 532 000 00 00 ");
        values.currency = currency;
        values.offerNumber = number;
        values.paymentType = QStringLiteral("Havale");
        values.quantity = quantity;
        values.specialNotes = QStringLiteral("  delivery in May \n");
        return values;
    }

    // The configurator's price with VAT in the display currency before any adjustment.
    double basePriceInclVat() { return configurator().displayPriceInclVat(); }

    DeploymentSettings deployment;
    QProperty<std::shared_ptr<const AppUser>> user;
    PreferenceStore preferenceStore{std::make_shared<MemoryPreferenceBackend>()};
    TankConfiguratorPreferencesService preferencesService{&preferenceStore};
    // Declared before the three fakes that take its address: members are built in declaration
    // order and destroyed in reverse.
    QStringList journal;
    CreateOfferStore store{&journal};
    JournalingDeliverables deliverables{&journal};
    JournalingPdfGeneration pdfGeneration{&journal};
};

TEST_F(CreateOfferControllerTest, PricesAreTheUnitPriceInTheOfferCurrencyTimesTheQuantityWithVatEvenWhenVatFree)
{
    struct Case {
        const char *name;
        QString currency;
        double usdRate;
        bool isVatFree;
        std::int64_t quantity;
        std::optional<double> rate;
        double exclVat;
        double inclVat;
    };
    // The rate is rounded to two decimals before use: 92920 / 46.46 = 2000, and 2000 * 1.2 = 2400.
    // In EUR 92920 / 50 = 1858.4 and 1858.4 * 1.2 = 2230.08, although the offer is VAT-free: the
    // flag is stored but does not change the price. Three units give 5575.2 and 6690.24.
    const Case cases[] = {
        {"TL has no rate", QStringLiteral("TL"), 40, false, 1, std::nullopt, 92920, 111504},
        {"USD at 46.456 divides by 46.46", QStringLiteral("USD"), 46.456, false, 1, 46.46, 2000, 2400},
        {"VAT-free EUR still carries VAT", QStringLiteral("EUR"), 40, true, 1, 50, 1858.4, 2230.08},
        {"three units multiply both prices", QStringLiteral("EUR"), 40, true, 3, 50, 5575.2, 6690.24},
    };
    for (const Case &c : cases) {
        setRates(c.usdRate, 50);
        const auto controller = makeController(92920);
        configurator().setDiscountAmountInclVat(600);
        CreateOfferController::OfferInput values = input(c.currency, c.quantity);
        values.isVatFree = c.isVatFree;
        const Offer offer = controller->buildOffer(values);
        EXPECT_EQ(offer.currency(), c.currency) << c.name;
        EXPECT_EQ(offer.isVatFree(), c.isVatFree) << c.name;
        EXPECT_EQ(offer.exchangeRate(), c.rate) << c.name;
        EXPECT_NEAR(offer.priceExclVat(), c.exclVat, 1e-6) << c.name;
        EXPECT_NEAR(offer.priceInclVat(), c.inclVat, 1e-6) << c.name;
        EXPECT_EQ(offer.quantity(), c.quantity) << c.name;
        // 600 TL with VAT: 500 TL without, in the offer currency with VAT again, never times the quantity.
        const double expectedAmount = c.rate ? 500 / *c.rate * 1.2 : 600;
        // In EUR this is 500 / 50 * 1.2 = 12, for one unit as for three. In TL the 600 is stored
        // as typed.
        EXPECT_NEAR(offer.discountAmountInclVat(), expectedAmount, 1e-9) << c.name;
        // This getter answers for one unit, so the expected total is divided by the quantity:
        // 5575.2 / 3 = 1858.4.
        EXPECT_NEAR(controller->priceExclVatForCurrency(c.currency), c.exclVat / double(c.quantity), 1e-6) << c.name;
    }
}

TEST_F(CreateOfferControllerTest, TheRecordTakesTheCustomerNormalisedAndTheTankAndFlagsFromTheConfigurator)
{
    // The half setters take a bool, while the record holds 1 or 0; bHalf is left alone here and is
    // expected as 0.
    configurator().setAFull(3);
    configurator().setAHalf(true);
    configurator().setBFull(2);
    configurator().setHFull(2);
    configurator().setHHalf(true);
    configurator().setIsStainless(true);
    configurator().setIsOfficial(true);
    configurator().setIsAssemblyExcluded(true);
    configurator().setPaymentTypeAdjustmentPercent(-3);
    const auto controller = makeController(50000);

    const Offer offer = controller->buildOffer(input(QStringLiteral("TL"), 2));

    EXPECT_EQ(offer.id(), QStringLiteral("18F2A3C4B10"));
    EXPECT_EQ(offer.offerNumber(), QStringLiteral("18F2A3C4B10"));
    // In the title, city and contact name, runs of blanks and tabs collapse to one space and the
    // words are capitalised. Phone and notes lose their outer whitespace.
    EXPECT_EQ(offer.customerTitle(), QStringLiteral("Acme Water Ltd"));
    EXPECT_EQ(offer.city(), QStringLiteral("Izmir Karşıyaka"));
    EXPECT_EQ(offer.contactName(), QStringLiteral("Jane Doe"));
    EXPECT_EQ(offer.contactPhone(), QStringLiteral("+90 532 000 00 00"));
    EXPECT_EQ(offer.specialNotes(), QStringLiteral("delivery in May"));
    EXPECT_EQ(offer.paymentType(), QStringLiteral("Havale"));
    EXPECT_DOUBLE_EQ(offer.paymentTypeAdjustmentPercent(), -3);
    // Exact equality holds only if the clock gives the same instant at the build and here.
    EXPECT_EQ(offer.date(), Clock::instance().nowUtc().toLocalTime());
    EXPECT_EQ(offer.aFull(), 3);
    EXPECT_EQ(offer.aHalf(), 1);
    EXPECT_EQ(offer.bFull(), 2);
    EXPECT_EQ(offer.bHalf(), 0);
    EXPECT_EQ(offer.hFull(), 2);
    EXPECT_EQ(offer.hHalf(), 1);
    EXPECT_TRUE(offer.isStainless());
    EXPECT_TRUE(offer.isOfficial());
    EXPECT_TRUE(offer.hasModuleConfiguration());
    EXPECT_DOUBLE_EQ(offer.volume(), configurator().volumeM3());
    EXPECT_EQ(offer.material(), QStringLiteral("AISI 304 Stainless Steel"));
    EXPECT_EQ(offer.thicknessSnapshot(), configurator().effectiveThicknessSnapshot());
    EXPECT_EQ(offer.createdByUserId(), QStringLiteral("manager-1"));
    EXPECT_FALSE(offer.isShippingExcluded());
    EXPECT_TRUE(offer.isAssemblyExcluded());
    // An offer built from page input is a first version: revision number 1, no revision cost, and
    // no link to another offer or an order.
    EXPECT_FALSE(offer.isRevision());
    EXPECT_EQ(offer.revisionNumber(), 1);
    EXPECT_DOUBLE_EQ(offer.revisionOperationalCostInclVat(), 0);
    EXPECT_TRUE(offer.visibleToUserIds().isEmpty());
    EXPECT_FALSE(offer.length() || offer.width() || offer.height());
    EXPECT_FALSE(offer.rootOfferId() || offer.parentOfferId() || offer.linkedOrderId());
    EXPECT_FALSE(offer.revisionOperationalCostBearer() || offer.lastEditedAt() || offer.lastEditedByUserId());
    EXPECT_FALSE(offer.lastEditReason() || offer.archiveEmailSentAt());
    EXPECT_EQ(CreateOfferController::offerMaterialLabel(false), QStringLiteral("Pregalvanized Steel"));

    // Read at the call: a later configurator change does not reach a built offer.
    configurator().setIsAssemblyExcluded(false);
    EXPECT_TRUE(offer.isAssemblyExcluded());
}

// Turkish capitals typed with the interface in English: the record and the document keep the
// letters, without a combining dot that the PDF would draw over the letter before it.
TEST_F(CreateOfferControllerTest, TurkishCapitalsTypedInEnglishKeepTheirLettersInTheRecordAndThePdf)
{
    run(settings().setLocale(QLocale(QLocale::English)));
    CreateOfferController::OfferInput values = input(QStringLiteral("TL"));
    values.customerTitle = QStringLiteral("İSTANBUL SANAYİ");
    values.city = QStringLiteral("KOCAELİ");
    values.contactName = QStringLiteral("ÇAĞRI ŞİMŞEK");
    const Offer offer = makeController(50000)->buildOffer(values);

    // By the general Unicode rule, lower-casing İ gives i followed by U+0307. The expected names
    // have a plain i instead, even with the interface in English.
    EXPECT_EQ(offer.customerTitle(), QStringLiteral("İstanbul Sanayi"));
    EXPECT_EQ(offer.city(), QStringLiteral("Kocaeli"));
    EXPECT_EQ(offer.contactName(), QStringLiteral("Çağrı Şimşek"));

    // The document is in the device's language. A Turkish one shows what was typed, and so does
    // any other for a text with a Turkish-only letter; the stored "Kocaeli" has none left, so an
    // English or German document raises its i the English way.
    const struct {
        const char *language;
        QStringList shown;
    } documents[] = {
        {"tr", {QStringLiteral("İSTANBUL SANAYİ"), QStringLiteral("KOCAELİ"), QStringLiteral("ÇAĞRI ŞİMŞEK")}},
        {"en", {QStringLiteral("İSTANBUL SANAYİ"), QStringLiteral("KOCAELI"), QStringLiteral("ÇAĞRI ŞİMŞEK")}},
        {"de", {QStringLiteral("İSTANBUL SANAYİ"), QStringLiteral("KOCAELI"), QStringLiteral("ÇAĞRI ŞİMŞEK")}},
    };
    for (const auto &document : documents) {
        const QString text = pdfText(OfferPdfDocument::build(offerPdfPayload(offer, QString::fromLatin1(document.language))));
        for (const QString &shown : document.shown)
            EXPECT_TRUE(text.contains(shown)) << document.language << ": " << shown.toStdString() << "\n" << text.toStdString();
        // Searches the whole document text, not just the three customer fields, so a stray dot
        // anywhere in it fails the test.
        EXPECT_FALSE(text.contains(QChar(0x0307))) << document.language << ": a combining dot\n" << text.toStdString();
    }
}

TEST_F(CreateOfferControllerTest, AManualPriceIsStoredAsOnePercentAndAnAmountWinsOverItsPercent)
{
    struct Case {
        const char *name;
        double manualOfBase; // 0: no manual price
        double discountPercent;
        double marginPercent;
    };
    // The manual price is stored as its distance from the base price: 0.75 of it is a 25 percent
    // discount, 1.25 a 25 percent margin, and 1.0 neither. The field on the other side is 0 in
    // each case.
    const Case cases[] = {
        {"manual price below the base price", 0.75, 25, 0},
        {"manual price above the base price", 1.25, 0, 25},
        {"manual price equal to the base price", 1.0, 0, 0},
    };
    for (const Case &c : cases) {
        // The configurator is shared by the cases, so the manual price of the previous one has to
        // go before the base is read again.
        configurator().resetPriceAdjustments();
        configurator().setIsShippingExcluded(true);
        configurator().setPaymentTypeAdjustmentPercent(10);
        // Read after the shipping exclusion and the payment adjustment but before the amounts,
        // because the manual price is set as a fraction of it and the percent is expected against
        // this same figure.
        const double base = basePriceInclVat();
        ASSERT_GT(base, 0) << c.name;
        configurator().setDiscountAmountInclVat(500);
        configurator().setAdditionalAmountInclVat(300);
        configurator().setDiscountPercent(4);
        // Set last, on top of two amounts and a 4 percent discount. None of them survives: the
        // amounts are stored as 0 and the percent is the one derived from the manual price.
        configurator().setManualPriceInclVat(base * c.manualOfBase);
        const Offer offer = makeController(10000)->buildOffer(input(QStringLiteral("TL")));
        EXPECT_NEAR(offer.discountPercent(), c.discountPercent, 1e-7) << c.name;
        EXPECT_NEAR(offer.additionalMarginPercent(), c.marginPercent, 1e-7) << c.name;
        EXPECT_DOUBLE_EQ(offer.discountAmountInclVat(), 0) << c.name;
        EXPECT_DOUBLE_EQ(offer.additionalAmountInclVat(), 0) << c.name;
    }

    // 100 EUR with VAT typed at 50 TL, on an offer in USD at 40 TL: 125 USD, and no percent.
    configurator().resetPriceAdjustments();
    // Has to come before the amounts, which are typed in the display currency.
    run(settings().setDisplayCurrency(QStringLiteral("EUR")));
    configurator().setDiscountAmountInclVat(100);
    configurator().setDiscountPercent(5);
    configurator().setAdditionalAmountInclVat(40);
    const Offer inUsd = makeController(10000)->buildOffer(input(QStringLiteral("USD"), 3));
    EXPECT_NEAR(inUsd.discountAmountInclVat(), 125, 1e-9);
    EXPECT_DOUBLE_EQ(inUsd.discountPercent(), 0);
    // 40 EUR at 50 TL is 2000 TL, which at 40 TL is 50 USD. The quantity of 3 does not enter. For
    // the discount above, the amount wins and the 5 percent is stored as 0.
    EXPECT_NEAR(inUsd.additionalAmountInclVat(), 50, 1e-9);
    EXPECT_DOUBLE_EQ(inUsd.additionalMarginPercent(), 0);
}

TEST_F(CreateOfferControllerTest, AQuantityOutsideOneTo999IsRefusedBeforeAnythingIsBuilt)
{
    const auto controller = makeController(1000);
    // 0 and 1000 are the first values outside the range and -2 is a negative one, while 999 is
    // still accepted. buildOffer itself throws, so a bad quantity never becomes an offer that
    // could be saved.
    for (const std::int64_t quantity : {std::int64_t(0), std::int64_t(-2), std::int64_t(1000)})
        EXPECT_THROW(controller->buildOffer(input(QStringLiteral("TL"), quantity)), ArgumentError) << quantity;
    EXPECT_EQ(controller->buildOffer(input(QStringLiteral("TL"), 999)).quantity(), 999);
}

TEST_F(CreateOfferControllerTest, TheInitialCurrencyAndPaymentTypeComeFromTheConfiguratorThenTheSettings)
{
    const auto controller = makeController(1000);
    // The controller already exists when the setting changes, so the initial currency has to be
    // read at the call and not at construction.
    run(settings().setDisplayCurrency(QStringLiteral("USD")));
    EXPECT_EQ(controller->initialCurrency(), QStringLiteral("USD"));

    run(settings().setPaymentTypes({PaymentTypeConfig(QStringLiteral("Peşin"), 0), PaymentTypeConfig(QStringLiteral("Vadeli"), 5)}));
    // The configurator's choice wins even though it is not among the two configured types. Once it
    // is empty, the first configured type is used, and with no types left the result is an empty
    // string.
    configurator().setPaymentType(QStringLiteral("Kredi Kartı"));
    EXPECT_EQ(controller->initialPaymentType(), QStringLiteral("Kredi Kartı"));
    configurator().setPaymentType(QString());
    EXPECT_EQ(controller->initialPaymentType(), QStringLiteral("Peşin"));
    run(settings().setPaymentTypes({}));
    EXPECT_EQ(controller->initialPaymentType(), QString());

    // The validators return an error key, or nullopt for valid input. A title of spaces counts as
    // missing, just like an absent one.
    EXPECT_EQ(CreateOfferController::validateCustomerTitle(QStringLiteral("  ")), QStringLiteral("create_offer_customer_title_required"));
    EXPECT_EQ(CreateOfferController::validateCustomerTitle(std::nullopt), QStringLiteral("create_offer_customer_title_required"));
    EXPECT_EQ(CreateOfferController::validateCustomerTitle(QStringLiteral(" Acme ")), std::nullopt);
    EXPECT_EQ(CreateOfferController::validateCity(QString()), QStringLiteral("create_offer_city_required"));
    EXPECT_EQ(CreateOfferController::validateCity(QStringLiteral("İzmir")), std::nullopt);
}

TEST_F(CreateOfferControllerTest, TheFirstSaveOnlyCreatesAndLaterSavesFromTheSameControllerReplace)
{
    // This record was not created by the controller under test, so a save under its id must be
    // refused rather than overwrite the customer Kept.
    store.offers.push_back(createOfferRecordWith(QStringLiteral("TAKEN"), [](Offer::Fields &f) { f.customerTitle = QStringLiteral("Kept"); }));
    configurator().setIsShippingExcluded(true);
    const auto controller = makeController(1000);

    // An id that belongs to a stored offer: refused, the record and the exclusions as they were.
    EXPECT_EQ(codeOf(controller->persistOfferOnly(controller->buildOffer(input(QStringLiteral("TL"), 1, QStringLiteral("TAKEN"))))),
              QStringLiteral("already-exists"));
    ASSERT_EQ(store.offers.size(), 1u);
    EXPECT_EQ(store.offers.front().customerTitle(), QStringLiteral("Kept"));
    EXPECT_TRUE(configurator().isShippingExcluded());
    EXPECT_TRUE(journal.isEmpty());
    // Being refused does not make the record this controller's.
    EXPECT_EQ(codeOf(controller->persistOfferOnly(controller->buildOffer(input(QStringLiteral("TL"), 1, QStringLiteral("TAKEN"))))),
              QStringLiteral("already-exists"));

    CreateOfferController::OfferInput values = input(QStringLiteral("TL"), 1, QStringLiteral("NEW1"));
    // A first success does two things: it clears the shipping exclusion, and it makes the id this
    // controller's own, which lets the second save under NEW1 replace the record.
    run(controller->persistOfferOnly(controller->buildOffer(values)));
    EXPECT_FALSE(configurator().isShippingExcluded());
    values.customerTitle = QStringLiteral("second title");
    run(controller->persistOfferOnly(controller->buildOffer(values)));
    // Two records, NEW1 and TAKEN: the second save replaced the first one instead of adding to it.
    // The store holds NEW1 in front of the older record.
    ASSERT_EQ(store.offers.size(), 2u);
    EXPECT_EQ(store.offers.front().id(), QStringLiteral("NEW1"));
    EXPECT_EQ(store.offers.front().customerTitle(), QStringLiteral("Second Title"));
    EXPECT_EQ(journal, (QStringList{"save NEW1", "save NEW1"}));

    // Another page's controller does not replace what this one created.
    const auto other = makeController(1000);
    // Ownership of an id lives in the controller, not in the store, so a fresh controller is
    // refused even for a record that a sibling has just saved.
    EXPECT_EQ(codeOf(other->persistOfferOnly(other->buildOffer(input(QStringLiteral("TL"), 1, QStringLiteral("NEW1"))))),
              QStringLiteral("already-exists"));
    EXPECT_EQ(store.offers.front().customerTitle(), QStringLiteral("Second Title"));
}

TEST_F(CreateOfferControllerTest, ARetryAfterALostAnswerReplacesWhatTheLostCreationMayHaveStored)
{
    const auto controller = makeController(1000);
    // The creation stores L1 and then throws, so the controller cannot know whether the record
    // exists. Unlike already-exists, this failure must count as possibly its own write; otherwise
    // the retry would be refused because of the record it left behind.
    store.loseCreateAnswer = true;
    EXPECT_EQ(codeOf(controller->persistOfferOnly(controller->buildOffer(input(QStringLiteral("TL"), 1, QStringLiteral("L1"))))),
              QStringLiteral("deadline-exceeded"));
    store.loseCreateAnswer = false;
    CreateOfferController::OfferInput values = input(QStringLiteral("TL"), 1, QStringLiteral("L1"));
    values.customerTitle = QStringLiteral("retried");
    run(controller->persistOfferOnly(controller->buildOffer(values)));
    ASSERT_EQ(store.offers.size(), 1u);
    EXPECT_EQ(store.offers.front().customerTitle(), QStringLiteral("Retried"));
}

TEST_F(CreateOfferControllerTest, GeneratingSavesClearsTheExclusionsThenDeliversOnlyWhileThePageIsShown)
{
    // shownPage is a child of navigator and removedPage has no parent, which is what separates the
    // first two cases. The navigator is declared first so that the child on the stack is destroyed
    // before it; in the other order the parent would try to delete the child itself.
    QQuickItem navigator;
    QQuickItem shownPage(&navigator);
    QQuickItem removedPage;
    struct Case {
        const char *name;
        QQuickItem *page;
        QStringList journal;
    };
    // The offer is saved and the exclusions are cleared in all three cases; the page decides just
    // whether delivery follows.
    const Case cases[] = {
        {"a shown page", &shownPage, {"save G1", "deliver G1 to detail"}},
        {"a page out of the navigator", &removedPage, {"save G2"}},
        {"no page", nullptr, {"save G3"}},
    };
    int index = 0;
    for (const Case &c : cases) {
        journal.clear();
        deliverables.contexts.clear();
        configurator().setIsShippingExcluded(true);
        configurator().setIsAssemblyExcluded(true);
        const auto controller = makeController(1000);
        const QString id = QStringLiteral("G%1").arg(++index);
        run(controller->generateOffer(controller->buildOffer(input(QStringLiteral("TL"), 1, id)), c.page));
        EXPECT_EQ(journal, c.journal) << c.name;
        EXPECT_FALSE(configurator().isShippingExcluded()) << c.name;
        EXPECT_FALSE(configurator().isAssemblyExcluded()) << c.name;
        // Two journal entries mean that delivery ran, and it must have been handed the caller's
        // page.
        if (c.journal.size() == 2) {
            EXPECT_EQ(deliverables.contexts, QList<QQuickItem *>{c.page}) << c.name;
        }
    }

    // A failed save: no PDF, the exclusions stay, the failure reaches the caller.
    journal.clear();
    // The page used below is a shown one, so the missing delivery can come from nothing but the
    // failed save.
    store.failSaves = true;
    configurator().setIsShippingExcluded(true);
    const auto controller = makeController(1000);
    EXPECT_THROW(run(controller->generateOffer(controller->buildOffer(input(QStringLiteral("TL"), 1, QStringLiteral("G9"))), &shownPage)),
                 StateError);
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_TRUE(configurator().isShippingExcluded());
}

TEST_F(CreateOfferControllerTest, APreviewOpensThePdfAndSavesNothing)
{
    configurator().setIsShippingExcluded(true);
    const auto controller = makeController(1000);
    QQuickItem page;
    // A preview has neither effect of a save: the store stays empty, and the shipping exclusion is
    // still set for the offer that may follow.
    run(controller->previewOfferPdf(controller->buildOffer(input(QStringLiteral("TL"), 1, QStringLiteral("P1"))), &page));
    EXPECT_EQ(journal, QStringList{"preview P1"});
    EXPECT_TRUE(store.offers.empty());
    EXPECT_TRUE(configurator().isShippingExcluded());
}

TEST_F(CreateOfferControllerTest, SuggestionsAreTheViewersOffersAndAFailedLoadKeepsTheEarlierOnes)
{
    store.offers = {sampleOffer(QStringLiteral("S1")), sampleOffer(QStringLiteral("S2"))};
    const auto controller = makeController(1000);
    EXPECT_TRUE(controller->suggestionOffers().empty());
    run(controller->loadCustomerSuggestions());
    ASSERT_EQ(controller->suggestionOffers().size(), 2u);

    // Emptied before the failing load, so a list of two afterwards has to be the one loaded
    // earlier.
    store.offers.clear();
    store.failLists = true;
    EXPECT_THROW(run(controller->loadCustomerSuggestions()), StateError);
    EXPECT_EQ(controller->suggestionOffers().size(), 2u);
}

// Order order-7, unit 2 of a three-unit offer T-100, revision 2.
RevisionOfferContext createOfferRevisionContext(const QStringList &groupedOrderIds = {})
{
    // Customer data is set on the order; VAT flag, payment type, notes and creator are set on the
    // base offer. This lets the tests tell from which of the two a field of the revision was
    // taken.
    Order::Fields order;
    order.id = QStringLiteral("order-7");
    order.sourceOfferQuantity = 3;
    order.sourceOfferUnitIndex = 2;
    order.customerTitle = QStringLiteral("Order Customer Ltd");
    order.city = QStringLiteral("Ankara");
    order.contactName = QStringLiteral("Ayse Kaya");
    order.contactPhone = QStringLiteral("+905321112233");
    Offer::Fields base = sampleOffer(QStringLiteral("T-100")).fields();
    base.isVatFree = true;
    base.paymentType = QStringLiteral("Vadeli");
    base.specialNotes = QStringLiteral("crane on site");
    base.createdByUserId = QStringLiteral("offer-maker");
    RevisionOfferContext context;
    context.order = Order(order);
    context.baseOffer = Offer(base);
    context.offerRevisionNumber = 2;
    context.rootOfferNumber = QStringLiteral("T-100");
    context.groupedOrderIds = groupedOrderIds;
    context.operationalCostBearer = OrderRevisionOperationalCostBearer::customer;
    context.operationalCostInclVat = 1200;
    return context;
}

TEST_F(CreateOfferControllerTest, ARevisionOfferIsBuiltFromTheContextDecoratedAndStored)
{
    struct Case {
        const char *name;
        QStringList groupedOrderIds;
        QString paymentType;
        QString expectedId;
        std::int64_t expectedQuantity;
        QString expectedPaymentType;
    };
    // For a lone unit the id is the root number, the unit index and the revision: T-100, 2 and R2
    // give T-100-2-R2. For a group the unit index is left out, giving T-100-R2. The quantity is
    // the number of grouped orders, here 2, not the three units of the source offer, and the unit
    // price of 10000 becomes 20000.
    const Case cases[] = {
        {"a lone unit, the base offer's payment type", {}, QString(), "T-100-2-R2", 1, "Vadeli"},
        {"two grouped orders, the chosen payment type", {"order-7", "order-8"}, "Peşin", "T-100-R2", 2, "Peşin"},
    };
    for (const Case &c : cases) {
        journal.clear();
        // An empty choice falls back to the base offer's Vadeli, while a chosen type replaces it.
        // It is set in each turn because the cases share the configurator.
        configurator().setPaymentType(c.paymentType);
        configurator().setIsAssemblyExcluded(true);
        const auto controller = makeController(10000);
        const Offer saved = run(controller->saveRevisionOfferFromContext(createOfferRevisionContext(c.groupedOrderIds)));
        EXPECT_EQ(saved.id(), c.expectedId) << c.name;
        EXPECT_EQ(saved.offerNumber(), c.expectedId) << c.name;
        EXPECT_EQ(saved.quantity(), c.expectedQuantity) << c.name;
        EXPECT_DOUBLE_EQ(saved.priceExclVat(), 10000.0 * double(c.expectedQuantity)) << c.name;
        EXPECT_EQ(saved.paymentType(), c.expectedPaymentType) << c.name;
        EXPECT_TRUE(saved.isVatFree()) << c.name;
        EXPECT_EQ(saved.specialNotes(), QStringLiteral("crane on site")) << c.name;
        // The customer comes from the order, never from the base offer.
        EXPECT_EQ(saved.customerTitle(), QStringLiteral("Order Customer Ltd")) << c.name;
        EXPECT_EQ(saved.city(), QStringLiteral("Ankara")) << c.name;
        EXPECT_EQ(saved.contactName(), QStringLiteral("Ayse Kaya")) << c.name;
        EXPECT_EQ(saved.contactPhone(), QStringLiteral("+905321112233")) << c.name;
        EXPECT_TRUE(saved.isRevision()) << c.name;
        EXPECT_EQ(saved.linkedOrderId(), QStringLiteral("order-7")) << c.name;
        EXPECT_EQ(saved.parentOfferId(), QStringLiteral("T-100")) << c.name;
        // The cost is stored as given and does not grow with the quantity.
        EXPECT_DOUBLE_EQ(saved.revisionOperationalCostInclVat(), 1200) << c.name;
        // The maker of the base offer can see the revision although another user, manager-1, saved
        // it.
        EXPECT_EQ(saved.visibleToUserIds(), QStringList{"offer-maker"}) << c.name;
        EXPECT_EQ(journal, QStringList{"save " + c.expectedId}) << c.name;
        // The returned offer has to equal the stored one, so a caller can go on with it without
        // reading it back.
        EXPECT_EQ(run(store.getOfferById(c.expectedId)), std::optional<Offer>(saved)) << c.name;
        EXPECT_FALSE(configurator().isAssemblyExcluded()) << c.name;
    }
}

TEST_F(CreateOfferControllerTest, ARevisionOfferNumberOfAnotherRecordWritesNothingAndItsOwnRevisionIsReplaced)
{
    struct Case {
        const char *name;
        Offer stored;
        bool conflicts;
    };
    // All three records hold the id that the new revision would get. One that is a revision linked
    // to the same order, order-7, may be replaced; an ordinary offer and a revision of order-9 are
    // conflicts.
    const Case cases[] = {
        {"an ordinary offer", createOfferRecordWith("T-100-2-R2", [](Offer::Fields &) {}), true},
        {"another order's revision", createOfferRecordWith("T-100-2-R2", [](Offer::Fields &f) {
             f.isRevision = true;
             f.linkedOrderId = QStringLiteral("order-9");
         }),
         true},
        {"this order's revision", createOfferRecordWith("T-100-2-R2", [](Offer::Fields &f) {
             f.isRevision = true;
             f.linkedOrderId = QStringLiteral("order-7");
         }),
         false},
    };
    for (const Case &c : cases) {
        journal.clear();
        store.offers = {c.stored};
        configurator().setIsShippingExcluded(true);
        const auto controller = makeController(10000);
        if (c.conflicts) {
            // The conflict has to be found before anything is written: no journal entry, the
            // stored record unchanged, and the exclusion still set.
            EXPECT_THROW(run(controller->saveRevisionOfferFromContext(createOfferRevisionContext())), RevisionOfferConflictException)
                << c.name;
            EXPECT_TRUE(journal.isEmpty()) << c.name;
            EXPECT_EQ(store.offers.front(), c.stored) << c.name;
            EXPECT_TRUE(configurator().isShippingExcluded()) << c.name;
        } else {
            const Offer saved = run(controller->saveRevisionOfferFromContext(createOfferRevisionContext()));
            // Still one record, so the old revision was replaced and not joined by a second one.
            ASSERT_EQ(store.offers.size(), 1u) << c.name;
            EXPECT_EQ(store.offers.front(), saved) << c.name;
            EXPECT_FALSE(configurator().isShippingExcluded()) << c.name;
        }
    }
}

} // namespace
