#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

class UserRepository;

// The state of one opening of the discount request create sheet: the eligible managers once
// loaded (the first one chosen), the chosen manager, the reason text and whether a request is
// being sent. Rows reach QML as maps { id, name, email }. The session may go while its load or
// its submission still waits: the wait then ends without touching it.
class DiscountRequestCreateSheetSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each opening of the discount request sheet makes its own session.")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool submitting READ isSubmitting NOTIFY submittingChanged)
    Q_PROPERTY(QVariantList managerRows READ managerRows NOTIFY managersChanged)
    Q_PROPERTY(bool hasNoManager READ hasNoManager NOTIFY managersChanged)
    Q_PROPERTY(QString selectedManagerId READ selectedManagerId NOTIFY selectedManagerChanged)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY reasonChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(int maxReasonLength READ maxReasonLength CONSTANT)

public:
    using Creator = std::function<QCoro::Task<DiscountRequest>(AppUser manager, Offer offer, QString reason,
                                                               bool requestedFromExistingOfferDetail, AppUser requester)>;
    using FailureHandler = std::function<void(std::exception_ptr)>;

    // users may be null (a process without the member store): the load then fails. A failed
    // load goes to onLoadFailure, by default the application's error handler, and the sheet
    // keeps loading. Without a creator the controller's createRequest sends the request.
    DiscountRequestCreateSheetSession(Offer offer, AppUser requester, bool fromExistingOfferDetail, UserRepository *users,
                                      Creator create = {}, FailureHandler onLoadFailure = {}, QObject *parent = nullptr);
    ~DiscountRequestCreateSheetSession() override;

    bool isLoading() const { return m_loading; }
    bool isSubmitting() const { return m_submitting; }
    QVariantList managerRows() const;
    bool hasNoManager() const { return !m_loading && m_managers.empty(); }
    QString selectedManagerId() const;
    const QString &reason() const { return m_reason; }
    void setReason(const QString &reason);
    // Loaded, not sending, a manager chosen and an acceptable reason.
    bool canSubmit() const;
    static int maxReasonLength();

    // Starts the manager load the first time; later calls do nothing.
    Q_INVOKABLE void ensureLoaded();
    // Chooses the manager with that id; ignored while sending or for an id not offered.
    Q_INVOKABLE void selectManager(const QString &id);

    // Sends the request; none when it may not be sent now (or one is already on its way).
    // Failures reach the caller; the sending flag is cleared either way.
    QCoro::Task<std::optional<DiscountRequest>> submit();

Q_SIGNALS:
    void loadingChanged();
    void submittingChanged();
    void managersChanged();
    void selectedManagerChanged();
    void reasonChanged();
    void canSubmitChanged();

private:
    QCoro::Task<void> load();
    void setSubmitting(bool submitting);

    Offer m_offer;
    AppUser m_requester;
    bool m_fromExistingOfferDetail = false;
    UserRepository *m_users = nullptr;
    Creator m_create;
    FailureHandler m_onLoadFailure;
    std::vector<AppUser> m_managers;
    std::optional<AppUser> m_selectedManager;
    QString m_reason;
    bool m_loadStarted = false;
    bool m_loading = true;
    bool m_submitting = false;
};

} // namespace quorvalin
