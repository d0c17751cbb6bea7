#pragma once

#include "features/offers/models/offer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

class QQuickItem;

namespace quorvalin {

class OfferRepository;
class PdfGenerationService;

// What an offer delivery does besides archiving.
struct OfferDeliverablesGenerateOptions {
    bool navigateToOfferDetailOnExit = false;
    bool openPdfViewer = true;
};

// What the service reaches outside itself; empty members take the application's own.
struct OfferDeliverablesDependencies {
    std::function<PdfGenerationService &()> pdf = {};
    // True when the archive e-mail went out, with the PDF attached under the given name.
    std::function<QCoro::Task<bool>(Offer offer, QByteArray pdf, QString attachmentName)> sendArchiveEmail = {};
    std::function<OfferRepository *()> offerRepository = {};
    std::function<void(const Offer &offer)> replaceInOffersList = {};
    // The current local time.
    std::function<QDateTime()> now = {};
    std::function<QCoro::Task<void>()> waitForUi = {};
};

// An offer's PDF with its archive e-mail, which goes out at most once per offer: only while the
// offer carries no archive stamp; a sent e-mail stamps the offer, stores it and replaces it in
// the offers list. A PDF that could not be written or shown sends nothing. One object per
// process; tests put a fake in its place.
class OfferDeliverablesService {
public:
    using GenerateOptions = OfferDeliverablesGenerateOptions;
    using Dependencies = OfferDeliverablesDependencies;

    OfferDeliverablesService();
    explicit OfferDeliverablesService(Dependencies dependencies);
    virtual ~OfferDeliverablesService() = default;

    // The offer, stamped when the archive e-mail went out.
    virtual QCoro::Task<Offer> generatePdfAndArchive(QQuickItem *context, Offer offer, GenerateOptions options = {});
    // The offer detail's view-PDF action; the offer, stamped when the archive e-mail went out.
    virtual QCoro::Task<Offer> openPdfWithArchiveOnce(QQuickItem *context, Offer offer);
    // The offer, stamped when the e-mail went out now.
    virtual QCoro::Task<Offer> sendArchiveEmailOnce(Offer offer, QByteArray bytes);

    static OfferDeliverablesService &current();
    // Null puts the default back.
    static void setCurrent(std::shared_ptr<OfferDeliverablesService> service);

private:
    Dependencies m_dependencies;
};

} // namespace quorvalin
