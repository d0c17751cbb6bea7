#pragma once

#include "core/utils/app_snack_bar_type.h"
#include "features/auth/models/app_user.h"
#include "features/offers/controllers/create_offer_controller.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"
#include "features/offers/widgets/discount_requests/discount_request_create_sheet_session.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QObject;
class QQuickItem;

namespace quorvalin {

// Everything the create offer page reaches outside itself: the number allocator, the user, the
// settings it reads and writes, its offer controller, the discount request sheet and the
// navigation after a request. One object per process; tests put a fake in its place.
class CreateOfferPageServices {
public:
    virtual ~CreateOfferPageServices() = default;

    virtual std::optional<AppUser> currentUser();
    virtual QCoro::Task<QString> allocateOfferNumber();
    // The last chosen supported country, else the device locale's.
    virtual QString initialPhoneCountry();
    virtual void saveLastPhoneCountry(QString country);
    // The display currency of the settings for this run only: nothing is stored.
    virtual void setDisplayCurrency(QString currency);
    virtual QString configuratorPaymentType();

    virtual QString initialCurrency(const CreateOfferController &controller);
    virtual QString initialPaymentType(const CreateOfferController &controller);
    // The offers that feed the customer suggestions.
    virtual QCoro::Task<std::vector<Offer>> loadCustomerSuggestions(CreateOfferController &controller);
    virtual Offer buildOffer(const CreateOfferController &controller, const CreateOfferController::OfferInput &input);
    virtual QCoro::Task<void> generateOffer(CreateOfferController &controller, Offer offer, QQuickItem *page);
    virtual QCoro::Task<void> persistOfferOnly(CreateOfferController &controller, Offer offer);
    virtual QCoro::Task<void> previewOfferPdf(CreateOfferController &controller, Offer offer, QQuickItem *page);
    virtual void resetExclusionFlags(CreateOfferController &controller);

    // The request as sent, or nothing when the sheet closed without one; sending runs create.
    virtual QCoro::Task<std::optional<DiscountRequest>> showDiscountRequestCreate(QQuickItem *context, Offer offer, AppUser requester,
                                                                                  DiscountRequestCreateSheetSession::Creator create);
    virtual QCoro::Task<DiscountRequest> createDiscountRequest(AppUser manager, Offer offer, QString reason,
                                                               bool requestedFromExistingOfferDetail, AppUser requester);
    // Replaces the navigation stack by the offer's detail on the offers tab and shows the
    // confirmation there; returns at once.
    virtual void openOfferDetailAfterDiscountRequest(QQuickItem *context, Offer offer);
    virtual void showSnackBar(QObject *context, QString text, AppSnackBarType type);

    static CreateOfferPageServices &current();
    // The same object, for work that outlives a replacement by a test.
    static std::shared_ptr<CreateOfferPageServices> shared();
    // Null puts the default back.
    static void setCurrent(std::shared_ptr<CreateOfferPageServices> services);
};

} // namespace quorvalin
