/*
 * Registers two factories, each of which builds the callbacks a settings controller uses to fetch
 * and save its data. Registration happens while static objects are initialised, but the services
 * are made only when a factory runs. A callback starts one of the coroutines below and passes it
 * the service, so the service lives until the last callback and the last running call have let go
 * of it.
 */
#include "core/app/settings_offer_services.h"

#include "features/network/controllers/network_controller.h"
#include "features/offers/services/firestore_offer_archive_email_config_service.h"
#include "features/offers/services/firestore_offer_company_profile_service.h"
#include "features/offers/services/offer_company_logo_service.h"
#include "features/settings/controllers/offer_archive_email_controller.h"
#include "features/settings/controllers/offer_company_profile_controller.h"

#include <memory>
#include <utility>

namespace quorvalin {

namespace {

// The services are shared with the calls that run, which may outlive the controller.
QCoro::Task<std::optional<OfferArchiveEmailConfig>> fetchArchiveEmailConfig(std::shared_ptr<const FirestoreOfferArchiveEmailConfigService> service)
{
    // The by-value parameter sits in the coroutine frame and keeps the service alive across the
    // co_await; a reference to the lambda's capture could dangle once the controller is gone.
    auto fetching = service->fetch();
    const std::optional<OfferArchiveEmailConfig> config = co_await fetching;
    co_return config;
}

QCoro::Task<void> saveArchiveEmailConfig(std::shared_ptr<const FirestoreOfferArchiveEmailConfigService> service, OfferArchiveEmailConfig config)
{
    // The config belongs to this coroutine, so the caller's copy may change or go away during the
    // save. A failed save is rethrown by the co_await and reaches whoever awaits this task.
    auto saving = service->save(std::move(config));
    co_await saving;
}

QCoro::Task<std::optional<OfferCompanyProfile>> fetchCompanyProfile(std::shared_ptr<const FirestoreOfferCompanyProfileService> service)
{
    auto fetching = service->fetch();
    const std::optional<OfferCompanyProfile> profile = co_await fetching;
    co_return profile;
}

QCoro::Task<void> saveCompanyProfile(std::shared_ptr<const FirestoreOfferCompanyProfileService> service, OfferCompanyProfile profile)
{
    auto saving = service->save(std::move(profile));
    co_await saving;
}

QCoro::Task<QString> encodeCompanyLogoBase64(QByteArray pictureBytes)
{
    auto encoding = OfferCompanyLogoService::instance().encodeLogoBase64(std::move(pictureBytes));
    const QString base64 = co_await encoding;
    co_return base64;
}

bool installSettingsOfferServices()
{
    // The constant below needs a value to be initialised with, and computing it is what runs
    // install(). The order against statics of other source files is not fixed, so install() only
    // hands over lambdas; they look up the network controller and the logo service when called.
    SettingsOfferServices::install();
    return true;
}

// Filled as the library loads: tests run without the start-up.
[[maybe_unused]] const bool settingsOfferServicesInstalled = installSettingsOfferServices();

} // namespace

void SettingsOfferServices::install()
{
    OfferArchiveEmailController::setServiceFactory([] {
        // One service per controller, as the page makes its own.
        const auto service = std::make_shared<const FirestoreOfferArchiveEmailConfigService>();
        OfferArchiveEmailController::Service result;
        // Both lambdas hold the same service, so a fetch and a save of one controller go through
        // one object.
        result.fetch = [service] { return fetchArchiveEmailConfig(service); };
        result.save = [service](OfferArchiveEmailConfig config) { return saveArchiveEmailConfig(service, std::move(config)); };
        result.retryBlockedState = [] { NetworkController::instance().retry(); };
        return result;
    });
    OfferCompanyProfileController::setServiceFactory([] {
        const auto service = std::make_shared<const FirestoreOfferCompanyProfileService>();
        OfferCompanyProfileController::Service result;
        result.fetch = [service] { return fetchCompanyProfile(service); };
        result.save = [service](OfferCompanyProfile profile) { return saveCompanyProfile(service, std::move(profile)); };
        result.encodeLogo = [](QByteArray pictureBytes) { return encodeCompanyLogoBase64(std::move(pictureBytes)); };
        return result;
    });
}

} // namespace quorvalin
