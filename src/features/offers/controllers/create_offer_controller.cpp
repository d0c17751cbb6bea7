/*
 * Turns the configurator's current tank and the typed customer data into an Offer, then stores,
 * previews or delivers it. buildOffer only reads and yields the offer that a caller passes on to
 * generateOffer, persistOfferOnly or previewOfferPdf. Both ordinary saves run through
 * persistOffer, which picks create or replace from the ids held in State, while revision offers
 * are decorated and checked against the stored record before they are written. The coroutines hold
 * State through a shared pointer, so they can finish after the controller is gone. Successful
 * saves clear the configurator's shipping and assembly exclusions.
 */
#include "features/offers/controllers/create_offer_controller.h"

#include "core/app/app_repository_registry.h"
#include "core/stores/app_settings.h"
#include "core/utils/label_translation.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/services/offer_deliverables_service.h"
#include "features/offers/services/offer_price_adjustment_snapshot.h"
#include "features/offers/services/pdf_generation_service.h"
#include "features/offers/services/revision_offer_attachment.h"
#include "features/offers/utils/create_offer_customer_validation.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/revision_offer_write_guard.h"
#include "features/orders/models/order.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/argument_error.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"

#include <QDebug>
#include <QPointer>
#include <QQuickItem>
#include <QSet>

#include <exception>
#include <utility>

namespace quorvalin {

namespace {

// The bound is repeated as text in buildOffer's error message, so the two must change together.
constexpr std::int64_t kCreateOfferMaxQuantity = 999;

// The rates of the configurator alone: a full snapshot would price a bill for a manual price.
OfferPriceAdjustmentSnapshot::Inputs createOfferRates(const TankConfiguratorController &configurator)
{
    OfferPriceAdjustmentSnapshot::Inputs inputs;
    inputs.displayCurrency = configurator.displayCurrency();
    inputs.displayUsdRate = configurator.displayUsdRate();
    inputs.displayEurRate = configurator.displayEurRate();
    return inputs;
}

// A page counts as shown while it exists and stands in the item tree: a navigator takes a page
// it removes out of its tree before it destroys it.
bool createOfferPageShown(const QPointer<QQuickItem> &page)
{
    return page && page->parentItem() != nullptr;
}

} // namespace

// Lives as long as the controller or a running save that copied the pointer. storedIds starts
// empty for each controller, so an id stored by another controller is first tried as a creation
// here.
struct CreateOfferController::State {
    Dependencies dependencies;
    std::vector<Offer> suggestionOffers;
    // Ids this controller has stored: their next save replaces.
    QSet<QString> storedIds;

    TankConfiguratorController &configurator() const
    {
        return dependencies.configurator ? *dependencies.configurator : TankConfiguratorController::instance();
    }
    AppSettings &settings() const { return dependencies.settings ? *dependencies.settings : AppSettings::instance(); }
    OfferRepository &repository() const
    {
        OfferRepository *repository =
            dependencies.offerRepository ? dependencies.offerRepository() : AppRepositoryRegistry::offerRepository();
        if (!repository)
            throw StateError(QStringLiteral("No offer store"));
        return *repository;
    }
    std::optional<AppUser> currentUser() const
    {
        return dependencies.currentUser ? dependencies.currentUser() : AuthController::instance().currentUser();
    }
    OfferDeliverablesService &deliverables() const
    {
        return dependencies.deliverables ? *dependencies.deliverables : OfferDeliverablesService::current();
    }
    PdfGenerationService &pdfGeneration() const
    {
        return dependencies.pdfGeneration ? *dependencies.pdfGeneration : PdfGenerationService::current();
    }
    void resetExclusionFlags() const
    {
        TankConfiguratorController &state = configurator();
        state.setIsShippingExcluded(false);
        state.setIsAssemblyExcluded(false);
    }
};

QCoro::Task<void> CreateOfferController::persistOffer(std::shared_ptr<State> state, Offer offer)
{
    OfferRepository &repository = state->repository();
    // Copied before the offer is moved into the repository call, as the id is still needed
    // afterwards for storedIds.
    const QString id = offer.id();
    // Replacing is right only for a record this controller has stored or may have stored.
    if (state->storedIds.contains(id)) {
        auto replacing = repository.saveOffer(std::move(offer));
        co_await replacing;
        co_return;
    }
    // attempt turns the exception into a value, so the id can be recorded before the failure is
    // passed on. After already-exists the id stays out of storedIds, and a retry is again a
    // creation; after deadline-exceeded it is in, and the retry takes the saveOffer branch above.
    auto creating = attempt(repository.createOffer(std::move(offer)));
    const Attempt<void> created = co_await creating;
    // A creation whose answer was lost may have been stored: the retry must replace our own
    // record, not be refused by it.
    if (!created.failure || cloudErrorCodeOf(created.failure) == QStringLiteral("deadline-exceeded"))
        state->storedIds.insert(id);
    if (created.failure)
        std::rethrow_exception(created.failure);
}

QCoro::Task<void> CreateOfferController::persistOfferAndResetExclusions(std::shared_ptr<State> state, Offer offer)
{
    auto persisting = persistOffer(state, std::move(offer));
    co_await persisting;
    // Reached only after a successful save. When the save throws, the exclusions stay set, so an
    // offer rebuilt for the next try carries the same flags.
    state->resetExclusionFlags();
}

QCoro::Task<void> CreateOfferController::assertRevisionOfferWritable(std::shared_ptr<State> state, Offer offer,
                                                                     RevisionOfferContext context)
{
    // A failed read ends the task here, so the caller goes no further towards its write. With no
    // record under the id the guard receives an empty optional.
    auto reading = state->repository().getOfferById(offer.id());
    const std::optional<Offer> stored = co_await reading;
    RevisionOfferWriteGuard::assertCompatible(stored, context.groupedOrderIds, context.order.id());
}

CreateOfferController::CreateOfferController(double finalPriceTl, std::vector<Offer> suggestionOffers)
    : CreateOfferController(finalPriceTl, Dependencies{}, std::move(suggestionOffers))
{
}

CreateOfferController::CreateOfferController(double finalPriceTl, Dependencies dependencies,
                                             std::vector<Offer> suggestionOffers)
    : m_finalPriceTl(finalPriceTl),
      m_state(std::make_shared<State>(State{std::move(dependencies), std::move(suggestionOffers), {}}))
{
}

const std::vector<Offer> &CreateOfferController::suggestionOffers() const
{
    // loadCustomerSuggestions replaces the contents of this vector, so references to its elements
    // must not be kept across a load.
    return m_state->suggestionOffers;
}

// The unit price is converted first and then multiplied by the quantity. With a final price of
// 100000 TL, a rate of 40, a VAT factor of 1.2 and a quantity of 3, the unit price is 2500,
// priceExclVat is 7500 and priceInclVat is 9000.
Offer CreateOfferController::buildOffer(const OfferInput &input) const
{
    if (input.quantity < 1 || input.quantity > kCreateOfferMaxQuantity)
        throw ArgumentError(QStringLiteral("quantity"), QStringLiteral("must be 1 to 999"), QString::number(input.quantity));
    const TankConfiguratorController &configurator = m_state->configurator();
    const AppSettings &settings = m_state->settings();
    const OfferPriceAdjustmentSnapshot::Inputs adjustments = OfferPriceAdjustmentSnapshot::readInputs(configurator, settings);
    const std::optional<double> rate = OfferPriceAdjustmentSnapshot::rateOf(adjustments, input.currency);
    // priceExclVatForCurrency would answer 0 for such a rate, and an offer must not be built on
    // that price. An absent rate passes and leaves the price in TL.
    if (rate && *rate <= 0)
        throw ArgumentError(QStringLiteral("currency"), QStringLiteral("has no exchange rate"), input.currency);

    const double unitPrice = priceExclVatForCurrency(input.currency);
    const double vatFactor = OfferPriceAdjustmentSnapshot::vatFactor(adjustments);
    const auto quantity = static_cast<double>(input.quantity);
    const OfferPriceAdjustmentSnapshot::Capture discount =
        OfferPriceAdjustmentSnapshot::captureDiscount(adjustments, input.currency);
    const OfferPriceAdjustmentSnapshot::Capture margin = OfferPriceAdjustmentSnapshot::captureMargin(adjustments, input.currency);

    Offer::Fields fields;
    // The number doubles as the record id, so two offers with the same number meet on one record,
    // and the create-only rule of a first save decides between them.
    fields.id = input.offerNumber;
    fields.offerNumber = input.offerNumber;
    fields.customerTitle = LabelTranslation::normalizedCapitalWords(input.customerTitle);
    fields.city = LabelTranslation::normalizedCapitalWords(input.city);
    fields.contactName = LabelTranslation::normalizedCapitalWords(input.contactName);
    fields.contactPhone = input.contactPhone.trimmed();
    fields.currency = input.currency;
    fields.isVatFree = input.isVatFree;
    fields.priceExclVat = unitPrice * quantity;
    // With VAT also for a VAT-free offer: the document decides what it shows.
    fields.priceInclVat = vatFactor * unitPrice * quantity;
    fields.date = Clock::instance().nowUtc().toLocalTime();
    fields.aFull = configurator.aFull();
    fields.aHalf = configurator.aHalf() ? 1 : 0;
    fields.bFull = configurator.bFull();
    fields.bHalf = configurator.bHalf() ? 1 : 0;
    fields.hFull = configurator.hFull();
    fields.hHalf = configurator.hHalf() ? 1 : 0;
    fields.isStainless = configurator.isStainless();
    fields.isOfficial = configurator.isOfficial();
    fields.hasModuleConfiguration = true;
    fields.volume = configurator.volumeM3();
    fields.material = offerMaterialLabel(configurator.isStainless());
    fields.thicknessSnapshot = configurator.effectiveThicknessSnapshot();
    fields.createdByUserId = OfferOwnerIdentity::currentOwnerId(m_state->currentUser());
    fields.quantity = input.quantity;
    fields.isShippingExcluded = configurator.isShippingExcluded();
    fields.isAssemblyExcluded = configurator.isAssemblyExcluded();
    fields.specialNotes = input.specialNotes.trimmed();
    fields.paymentType = input.paymentType;
    fields.paymentTypeAdjustmentPercent = configurator.paymentTypeAdjustmentPercent();
    fields.exchangeRate = rate;
    fields.discountPercent = discount.percent;
    fields.discountAmountInclVat = discount.amountInclVat;
    fields.additionalMarginPercent = margin.percent;
    fields.additionalAmountInclVat = margin.amountInclVat;
    // Revisions pass through here as well: saveRevisionOfferFromContext builds its draft with
    // these first-offer values, and saveRevisionOffer then hands it to RevisionOfferAttachment.
    fields.isRevision = false;
    fields.revisionNumber = 1;
    fields.revisionOperationalCostInclVat = 0;
    return Offer(std::move(fields));
}

double CreateOfferController::priceExclVatForCurrency(const QString &currency) const
{
    // Without a rate the TL price is returned undivided; with a rate of 40, 100000 TL becomes
    // 2500.
    const std::optional<double> rate =
        OfferPriceAdjustmentSnapshot::rateOf(createOfferRates(m_state->configurator()), currency);
    if (!rate)
        return m_finalPriceTl;
    if (*rate <= 0) {
        qDebug().noquote() << QStringLiteral("Offer price left at 0: the %1 rate is not above 0").arg(currency);
        return 0;
    }
    return m_finalPriceTl / *rate;
}

QString CreateOfferController::initialCurrency() const
{
    return m_state->configurator().displayCurrency();
}

// The configurator's choice wins, then the label of the first configured payment type; with none
// configured the result is an empty string.
QString CreateOfferController::initialPaymentType() const
{
    const QString chosen = m_state->configurator().paymentType();
    if (!chosen.isEmpty())
        return chosen;
    const std::vector<PaymentTypeConfig> types = m_state->settings().paymentTypes();
    return types.empty() ? QString() : types.front().label();
}

QString CreateOfferController::offerMaterialLabel(bool isStainless)
{
    return LabelTranslation::translate(isStainless ? QStringLiteral("pdf_material_stainless_sac")
                                                   : QStringLiteral("pdf_material_galvanized_sac"));
}

std::optional<QString> CreateOfferController::validateCustomerTitle(const std::optional<QString> &text)
{
    return CreateOfferCustomerValidation::validateCustomerTitle(text);
}

std::optional<QString> CreateOfferController::validateCity(const std::optional<QString> &text)
{
    return CreateOfferCustomerValidation::validateCity(text);
}

QCoro::Task<void> CreateOfferController::loadCustomerSuggestions()
{
    // Taken before the first suspension, because the controller and its m_state may be gone when
    // the answer arrives.
    const std::shared_ptr<State> state = m_state;
    auto loading = state->repository().getOffers(state->currentUser());
    std::vector<Offer> offers = co_await loading;
    // Assigned only once the whole list has arrived, which is why a failed read leaves the earlier
    // suggestions alone.
    state->suggestionOffers = std::move(offers);
}

QCoro::Task<void> CreateOfferController::generateOffer(Offer offer, QQuickItem *page)
{
    const std::shared_ptr<State> state = m_state;
    // A raw pointer could dangle after the save; the QPointer turns null when the page is
    // destroyed.
    const QPointer<QQuickItem> shownPage = page;
    auto persisting = persistOfferAndResetExclusions(state, offer);
    co_await persisting;
    // Closing the page during the save skips the PDF without an error; the offer itself is already
    // stored.
    if (!createOfferPageShown(shownPage))
        co_return;
    auto delivering = state->deliverables().generatePdfAndArchive(shownPage.data(), std::move(offer),
                                                                  {.navigateToOfferDetailOnExit = true});
    co_await delivering;
}

QCoro::Task<void> CreateOfferController::persistOfferOnly(Offer offer)
{
    auto persisting = persistOfferAndResetExclusions(m_state, std::move(offer));
    co_await persisting;
}

// The page needs no QPointer here because nothing is awaited before it is handed on. Neither
// storedIds nor the exclusions change, so a preview does not affect whether a later save creates
// or replaces.
QCoro::Task<void> CreateOfferController::previewOfferPdf(Offer offer, QQuickItem *page)
{
    const std::shared_ptr<State> state = m_state;
    auto opening = state->pdfGeneration().generateAndOpenPdf(std::move(offer), page);
    co_await opening;
}

QCoro::Task<Offer> CreateOfferController::saveRevisionOfferFromContext(RevisionOfferContext context)
{
    const Offer &base = context.baseOffer;
    const QString chosenPaymentType = m_state->configurator().paymentType();
    OfferInput input;
    // The order's customer, not the base offer's: a contact captured when the order was made,
    // or edited on it later, lives on the order.
    const Order &order = context.order;
    input.customerTitle = order.customerTitle();
    input.city = order.city();
    input.contactName = order.contactName();
    input.contactPhone = order.contactPhone();
    // Currency and tank follow the configurator as it stands now, while VAT treatment and notes
    // come from the base offer.
    input.currency = m_state->configurator().displayCurrency();
    input.isVatFree = base.isVatFree();
    input.offerNumber = context.revisionOfferNumber();
    input.paymentType = chosenPaymentType.isEmpty() ? base.paymentType() : chosenPaymentType;
    input.quantity = context.revisionQuantity();
    input.specialNotes = base.specialNotes();
    const Offer draft = buildOffer(input);
    // The context is moved away here, so base and order, which refer into it, must not be read
    // after this line.
    auto saving = saveRevisionOffer(draft, std::move(context));
    const Offer saved = co_await saving;
    co_return saved;
}

QCoro::Task<Offer> CreateOfferController::saveRevisionOffer(Offer offer, RevisionOfferContext context)
{
    const std::shared_ptr<State> state = m_state;
    // Decorated first because the check and the save must use the id the decorated offer ends up
    // with.
    const Offer decorated = RevisionOfferAttachment::current().decorateDraft(offer, context);
    auto checking = assertRevisionOfferWritable(state, decorated, context);
    co_await checking;
    // The guard admitted any record under the id as this revision's own: replace it.
    auto saving = state->repository().saveOffer(decorated);
    co_await saving;
    // Recorded only after the save succeeded; persistOffer then replaces this id instead of trying
    // to create it.
    state->storedIds.insert(decorated.id());
    state->resetExclusionFlags();
    co_return decorated;
}

void CreateOfferController::resetExclusionFlags()
{
    m_state->resetExclusionFlags();
}

} // namespace quorvalin
