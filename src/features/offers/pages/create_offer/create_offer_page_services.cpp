/*
 * Forwards what the create offer page needs from outside to singletons, the offer controller and
 * the discount request sheet. Callers reach it through one process-wide pointer that setCurrent()
 * can swap, and the members are virtual, so the page's logic runs unchanged against a fake.
 * Controllers arrive by reference: whoever awaits a task from here has to keep the controller
 * alive until it ends.
 */
#include "features/offers/pages/create_offer/create_offer_page_services.h"

#include "common/services/contact_phone_preferences_service.h"
#include "common/widgets/app_popup_presentation.h"
#include "common/widgets/app_popup_presenter.h"
#include "core/app/app_repository_registry.h"
#include "core/stores/app_settings.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/offers/controllers/discount_request_controller.h"
#include "features/offers/services/offer_post_creation_navigation.h"
#include "features/offers/utils/offer_number_generator.h"
#include "features/offers/widgets/discount_requests/discount_request_sheets.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include <utility>

namespace quorvalin {

namespace {

// The slot behind current(), shared() and setCurrent(). It hands out the pointer itself by
// reference so that setCurrent() can assign to it; the default object is made on first use,
// outside the order of static initialisation.
std::shared_ptr<CreateOfferPageServices> &installedCreateOfferPageServices()
{
    static std::shared_ptr<CreateOfferPageServices> services = std::make_shared<CreateOfferPageServices>();
    return services;
}

} // namespace

std::optional<AppUser> CreateOfferPageServices::currentUser()
{
    return AuthController::instance().currentUser();
}

QCoro::Task<QString> CreateOfferPageServices::allocateOfferNumber()
{
    auto generating = OfferNumberGenerator::generate();
    const QString number = co_await generating;
    co_return number;
}

QString CreateOfferPageServices::initialPhoneCountry()
{
    return ContactPhonePreferencesService::instance().resolveInitialCountry(AppSettings::instance().deviceLocaleName());
}

void CreateOfferPageServices::saveLastPhoneCountry(QString country)
{
    ContactPhonePreferencesService::instance().saveLastCountry(country);
}

void CreateOfferPageServices::setDisplayCurrency(QString currency)
{
    // Through the bindable: the setter would store the choice as the installation's preference.
    AppSettings::instance().bindableDisplayCurrency().setValue(currency);
}

QString CreateOfferPageServices::configuratorPaymentType()
{
    // Read at the call and not cached, so a later change in the configurator shows in the next
    // call.
    return tankConfigController().paymentType();
}

QString CreateOfferPageServices::initialCurrency(const CreateOfferController &controller)
{
    return controller.initialCurrency();
}

QString CreateOfferPageServices::initialPaymentType(const CreateOfferController &controller)
{
    return controller.initialPaymentType();
}

QCoro::Task<std::vector<Offer>> CreateOfferPageServices::loadCustomerSuggestions(CreateOfferController &controller)
{
    auto loading = controller.loadCustomerSuggestions();
    co_await loading;
    // The load itself yields no list: the offers are read from the controller, and only after the
    // wait. The copy leaves the caller independent of the controller's own list.
    std::vector<Offer> offers = controller.suggestionOffers();
    co_return offers;
}

Offer CreateOfferPageServices::buildOffer(const CreateOfferController &controller, const CreateOfferController::OfferInput &input)
{
    return controller.buildOffer(input);
}

// The offer is taken by value and so lives in the coroutine frame. The page is a bare pointer,
// used here only before the first wait.
QCoro::Task<void> CreateOfferPageServices::generateOffer(CreateOfferController &controller, Offer offer, QQuickItem *page)
{
    auto generating = controller.generateOffer(std::move(offer), page);
    co_await generating;
}

QCoro::Task<void> CreateOfferPageServices::persistOfferOnly(CreateOfferController &controller, Offer offer)
{
    auto persisting = controller.persistOfferOnly(std::move(offer));
    co_await persisting;
}

QCoro::Task<void> CreateOfferPageServices::previewOfferPdf(CreateOfferController &controller, Offer offer, QQuickItem *page)
{
    auto previewing = controller.previewOfferPdf(std::move(offer), page);
    co_await previewing;
}

void CreateOfferPageServices::resetExclusionFlags(CreateOfferController &controller)
{
    controller.resetExclusionFlags();
}

QCoro::Task<std::optional<DiscountRequest>> CreateOfferPageServices::showDiscountRequestCreate(QQuickItem *context, Offer offer,
                                                                                               AppUser requester,
                                                                                               DiscountRequestCreateSheetSession::Creator create)
{
    auto *session = new DiscountRequestCreateSheetSession(std::move(offer), std::move(requester), false,
                                                          AppRepositoryRegistry::userRepository(), std::move(create));
    AppPopupPresentation *presentation = DiscountRequestSheets::presentCreate(session, context);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    // The sheet's result must hold exactly a DiscountRequest; an invalid QVariant or any other
    // type counts as closed without sending.
    if (result.userType() != qMetaTypeId<DiscountRequest>())
        co_return std::nullopt;
    co_return result.value<DiscountRequest>();
}

QCoro::Task<DiscountRequest> CreateOfferPageServices::createDiscountRequest(AppUser manager, Offer offer, QString reason,
                                                                            bool requestedFromExistingOfferDetail, AppUser requester)
{
    auto creating = DiscountRequestController::instance().createRequest(std::move(manager), std::move(offer), std::move(reason),
                                                                        requestedFromExistingOfferDetail, std::move(requester));
    const DiscountRequest created = co_await creating;
    co_return created;
}

// The order matters: the navigator is looked up while the context is still in place, then the
// detail opens, then the confirmation is shown on what survived.
void CreateOfferPageServices::openOfferDetailAfterDiscountRequest(QQuickItem *context, Offer offer)
{
    // The page goes with the stack: the confirmation stays on the navigator that shows the detail.
    QObject *shownFrom = OfferPostCreationNavigation::navigatorFor(context);
    // Without a navigator the page itself is the context, which the opening may destroy.
    if (!shownFrom)
        shownFrom = context;
    // Guarded because the next call changes the navigation; a bare pointer could dangle by the
    // time the confirmation is shown.
    QPointer<QObject> snackContext = shownFrom;
    // The task runs up to the detail's opening at once and then waits for its closing.
    auto opening = OfferPostCreationNavigation::openOfferDetailAfterCreation(context, std::move(offer));
    // Null when the object went away during the opening; the confirmation is then left out.
    if (snackContext)
        showSnackBar(snackContext, LabelTranslation::translate(QStringLiteral("discount_request_created_success")), AppSnackBarType::Info);
    // Only hands over a task that is already running, so that it can wait for the detail's closing
    // without holding up the caller.
    DetachedTask::start(std::move(opening));
}

void CreateOfferPageServices::showSnackBar(QObject *context, QString text, AppSnackBarType type)
{
    AppSnackBar::instance().show(context, text, type);
}

// For use at once: setCurrent() may destroy the object behind this reference, so code that waits
// in between holds shared() instead.
CreateOfferPageServices &CreateOfferPageServices::current()
{
    return *installedCreateOfferPageServices();
}

std::shared_ptr<CreateOfferPageServices> CreateOfferPageServices::shared()
{
    return installedCreateOfferPageServices();
}

// A replaced object lives on while a running task holds it from shared(), so that task ends with
// the services it began with.
void CreateOfferPageServices::setCurrent(std::shared_ptr<CreateOfferPageServices> services)
{
    installedCreateOfferPageServices() = services ? std::move(services) : std::make_shared<CreateOfferPageServices>();
}

} // namespace quorvalin
