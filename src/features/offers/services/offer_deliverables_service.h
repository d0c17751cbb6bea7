#pragma once

#include "features/offers/models/offer.h"

#include <QByteArray>

#include <QCoroTask>

#include <memory>

class QQuickItem;

namespace quorvalin {

// What an offer delivery does besides archiving.
struct OfferDeliverablesGenerateOptions {
    bool navigateToOfferDetailOnExit = false;
    bool openPdfViewer = true;
};

// An offer's PDF with its archive e-mail, which goes out at most once per offer: only while the
// offer carries no archive stamp; a sent e-mail stamps the offer, stores it and replaces it in
// the offers list. One object per process; tests put a fake in its place.
class OfferDeliverablesService {
public:
    using GenerateOptions = OfferDeliverablesGenerateOptions;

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
};

} // namespace quorvalin
