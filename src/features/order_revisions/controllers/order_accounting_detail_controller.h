#pragma once

#include "common/utils/page_presence.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_pdf_export.h"
#include "features/order_revisions/services/order_document_services.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QObject>
#include <QProperty>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvalin {

// The accounting page's state: the order, its financial record (given or read once) and the
// record's offer, the display currency the page converts to (the record's at first; this page's
// own choice, never the application's setting) and the PDF export's busy flag. A member who may
// not see the order's financial record reads nothing. Nothing is published once the page has
// gone.
class OrderAccountingDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)
    Q_PROPERTY(bool isExportingPdf READ isExportingPdf NOTIFY isExportingPdfChanged BINDABLE bindableIsExportingPdf)
    Q_PROPERTY(QString displayCurrency READ displayCurrency WRITE setDisplayCurrency NOTIFY displayCurrencyChanged BINDABLE
                   bindableDisplayCurrency)
    Q_PROPERTY(bool isAccessDenied READ isAccessDenied NOTIFY displayChanged)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY displayChanged)
    Q_PROPERTY(QString workOrderText READ workOrderText NOTIFY displayChanged)
    Q_PROPERTY(QVariantList summaryRows READ summaryRowValues NOTIFY displayChanged)
    Q_PROPERTY(QVariantList tankAndCostRows READ tankAndCostRowValues NOTIFY displayChanged)
    Q_PROPERTY(QVariantList pricingRows READ pricingRowValues NOTIFY displayChanged)
    Q_PROPERTY(QVariantList termsRows READ termsRowValues NOTIFY displayChanged)
    // The TL rates the page converts with; 0 without a record.
    Q_PROPERTY(double usdRate READ usdRate NOTIFY displayChanged)
    Q_PROPERTY(double eurRate READ eurRate NOTIFY displayChanged)
    Q_PROPERTY(bool canGeneratePdf READ canGeneratePdf NOTIFY displayChanged)

public:
    explicit OrderAccountingDetailController(QObject *parent = nullptr);
    ~OrderAccountingDetailController() override;

    // Takes the order and the record the caller holds, if any. Once.
    void begin(Order order, std::optional<FinancialRecord> record);
    // The page's start: begin() with the QML values (an Order, a FinancialRecord or nothing),
    // then the load.
    Q_INVOKABLE void start(const QVariant &order, const QVariant &record);
    Q_INVOKABLE void markGone();
    Q_INVOKABLE void generatePdf();

    // Refused: reads nothing. Failures reach the caller after the flag is cleared.
    QCoro::Task<void> load();
    // None without a record, while an export runs, or when the policy refused.
    QCoro::Task<std::optional<OrderPdfExport>> exportPdf();
    void completePdfExport();
    QCoro::Task<void> generatePdfFlow();

    QQuickItem *view() const { return m_presence.view(); }
    void setView(QQuickItem *view);
    bool isShown() const { return m_presence.isShown(); }

    bool isLoading() const { return m_isLoading.value(); }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }
    bool isExportingPdf() const { return m_isExportingPdf.value(); }
    QBindable<bool> bindableIsExportingPdf() { return &m_isExportingPdf; }
    QString displayCurrency() const { return m_displayCurrency.value(); }
    void setDisplayCurrency(const QString &code) { m_displayCurrency = code; }
    QBindable<QString> bindableDisplayCurrency() { return &m_displayCurrency; }
    std::optional<FinancialRecord> financialRecord() const { return m_financialRecord.value(); }
    QBindable<std::optional<FinancialRecord>> bindableFinancialRecord() { return &m_financialRecord; }
    std::optional<Offer> offer() const { return m_offer.value(); }
    QBindable<std::optional<Offer>> bindableOffer() { return &m_offer; }

    bool isAccessDenied() const;
    bool hasRecord() const { return m_financialRecord.value().has_value(); }
    QString workOrderText() const;
    QVariantList summaryRowValues() const;
    QVariantList tankAndCostRowValues() const;
    QVariantList pricingRowValues() const;
    QVariantList termsRowValues() const;
    double usdRate() const;
    double eurRate() const;
    bool canGeneratePdf() const;

Q_SIGNALS:
    void viewChanged();
    void isLoadingChanged();
    void isExportingPdfChanged();
    void displayCurrencyChanged();
    void financialRecordChanged();
    void offerChanged();
    void displayChanged();

private:
    enum class RowList { Tank, Pricing, Terms };
    QVariantList rowsOf(RowList list) const;

    OrderDocumentServices m_services;
    std::optional<Order> m_order;
    PagePresence m_presence;
    bool m_started = false;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderAccountingDetailController, bool, m_isLoading, true,
                                         &OrderAccountingDetailController::isLoadingChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderAccountingDetailController, bool, m_isExportingPdf, false,
                                         &OrderAccountingDetailController::isExportingPdfChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderAccountingDetailController, QString, m_displayCurrency, QStringLiteral("TL"),
                                         &OrderAccountingDetailController::displayCurrencyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderAccountingDetailController, std::optional<FinancialRecord>, m_financialRecord,
                               &OrderAccountingDetailController::financialRecordChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderAccountingDetailController, std::optional<Offer>, m_offer, &OrderAccountingDetailController::offerChanged)
};

} // namespace quorvalin
