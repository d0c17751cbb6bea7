/*
 * Produces an offer's PDF, shows it, and then sends it to the archive. The two delivery methods
 * differ in how they build and open the PDF, but both end in the same archive step, which sends
 * the e-mail, stamps the offer, saves it and updates the offers list in that order. Every outside
 * service is reached through replaceable functions. The caller gets an offer back and should carry
 * on with that one, since it may hold the new stamp.
 */
#include "features/offers/services/offer_deliverables_service.h"

#include "core/app/app_repository_registry.h"
#include "core/utils/ui_yield.h"
#include "features/offers/controllers/offers_list_controller.h"
#include "features/offers/models/offer_copy_with.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/services/offer_archive_email_service.h"
#include "features/offers/services/pdf_generation_service.h"
#include "features/offers/utils/build_offer_share_pdf_file_name.h"
#include "features/offers/utils/offer_tank_dimensions.h"
#include "platform/clock/clock.h"
#include "platform/errors/state_error.h"

#include <QPointer>
#include <QQuickItem>

#include <optional>
#include <utility>

namespace quorvalin {

namespace {

std::shared_ptr<OfferDeliverablesService> &installedOfferDeliverablesService()
{
    static std::shared_ptr<OfferDeliverablesService> service;
    return service;
}

} // namespace

OfferDeliverablesService::OfferDeliverablesService() : OfferDeliverablesService(Dependencies{}) {}

// Fills each empty member, so the methods can call all of them without a check. The defaults look
// up their targets when called, not here, so building this service does not create the others.
OfferDeliverablesService::OfferDeliverablesService(Dependencies dependencies) : m_dependencies(std::move(dependencies))
{
    Dependencies &d = m_dependencies;
    if (!d.pdf)
        d.pdf = []() -> PdfGenerationService & { return PdfGenerationService::current(); };
    if (!d.sendArchiveEmail) {
        d.sendArchiveEmail = [](Offer offer, QByteArray pdf, QString attachmentName) {
            return OfferArchiveEmailService::instance().sendArchiveEmailIfConfigured(std::move(offer), std::move(pdf),
                                                                                     std::move(attachmentName));
        };
    }
    if (!d.offerRepository)
        d.offerRepository = [] { return AppRepositoryRegistry::offerRepository(); };
    if (!d.replaceInOffersList)
        d.replaceInOffersList = [](const Offer &offer) { OffersListController::instance().replaceOffer(offer); };
    if (!d.now)
        d.now = [] { return Clock::instance().nowUtc().toLocalTime(); };
    if (!d.waitForUi)
        d.waitForUi = [] { return yieldToUi(); };
}

QCoro::Task<Offer> OfferDeliverablesService::generatePdfAndArchive(QQuickItem *context, Offer offer, GenerateOptions options)
{
    // The item may be destroyed during a wait. The guarded pointer then turns null, the viewer is
    // skipped and the e-mail still goes out.
    QPointer<QQuickItem> asking = context;
    // The copy lives in the coroutine frame, so the steps below do not read the member after a
    // wait. The service itself must still exist when sendArchiveEmailOnce is called at the end.
    const Dependencies dependencies = m_dependencies;
    PdfGenerationService &pdf = dependencies.pdf();
    auto generating = pdf.generatePdfBytes(offer);
    const QByteArray bytes = co_await generating;
    auto waiting = dependencies.waitForUi();
    co_await waiting;
    if (options.openPdfViewer && asking) {
        auto opening = pdf.saveAndOpenPdf(asking.data(), offer, bytes, {options.navigateToOfferDetailOnExit, true});
        const bool opened = co_await opening;
        // The user was told; an archive of a PDF they never saw would be the only trace of it.
        if (!opened)
            co_return offer;
    }
    auto archiving = sendArchiveEmailOnce(std::move(offer), bytes);
    Offer archived = co_await archiving;
    co_return archived;
}

QCoro::Task<Offer> OfferDeliverablesService::openPdfWithArchiveOnce(QQuickItem *context, Offer offer)
{
    QPointer<QQuickItem> asking = context;
    const Dependencies dependencies = m_dependencies;
    PdfGenerationService &pdf = dependencies.pdf();
    // Unlike generatePdfAndArchive, this passes tank parameters taken from the offer, and the
    // viewer is not optional: it opens whenever the item still exists.
    auto generating = pdf.generatePdfBytes(offer, OfferTankDimensions::toTankParameters(offer));
    const QByteArray bytes = co_await generating;
    auto waiting = dependencies.waitForUi();
    co_await waiting;
    if (asking) {
        auto opening = pdf.saveAndOpenPdf(asking.data(), offer, bytes, {});
        const bool opened = co_await opening;
        if (!opened)
            co_return offer;
    }
    auto archiving = sendArchiveEmailOnce(std::move(offer), bytes);
    Offer archived = co_await archiving;
    co_return archived;
}

QCoro::Task<Offer> OfferDeliverablesService::sendArchiveEmailOnce(Offer offer, QByteArray bytes)
{
    // Only the passed copy is examined, not the store. A caller that keeps using an older,
    // unstamped copy after a send would send again.
    if (offer.archiveEmailSentAt())
        co_return offer;
    const Dependencies dependencies = m_dependencies;
    // The attachment carries the name of the file the user sees, in the document's language.
    const QString attachmentName = buildOfferSharePdfFileName(offer, dependencies.pdf().documentLanguage());
    auto sending = dependencies.sendArchiveEmail(offer, std::move(bytes), attachmentName);
    const bool sent = co_await sending;
    // The offer goes back without a stamp, which is what lets a later delivery try again.
    if (!sent)
        co_return offer;
    Offer stamped = OfferCopyWith::withArchiveEmailSentAt(offer, dependencies.now());
    OfferRepository *repository = dependencies.offerRepository();
    if (!repository)
        throw StateError(QStringLiteral("No offer repository to store the archive stamp of ") + offer.id());
    // Saving comes before the list update: if it throws, the list is not given a stamp that was
    // not stored, and the error reaches the caller.
    auto saving = repository->saveOffer(stamped);
    co_await saving;
    dependencies.replaceInOffersList(stamped);
    co_return stamped;
}

OfferDeliverablesService &OfferDeliverablesService::current()
{
    // The reference is valid only while the installed object lives. Do not keep it across
    // setCurrent, which may release the last owner.
    if (const std::shared_ptr<OfferDeliverablesService> &installed = installedOfferDeliverablesService())
        return *installed;
    // Created the first time nothing is installed, then kept and reused whenever the installed
    // service is reset to null.
    static OfferDeliverablesService fallback;
    return fallback;
}

void OfferDeliverablesService::setCurrent(std::shared_ptr<OfferDeliverablesService> service)
{
    installedOfferDeliverablesService() = std::move(service);
}

} // namespace quorvalin
