#pragma once

#include "common/utils/page_presence.h"
#include "features/calculator/models/tank_parameters_model.h"
#include "features/order_revisions/models/order_pdf_export.h"
#include "features/order_revisions/models/order_work_order_material_row.h"
#include "features/order_revisions/models/order_workshop_pdf_sheet_layout.h"
#include "features/order_revisions/models/order_workshop_sheet_data.h"
#include "features/order_revisions/services/order_document_services.h"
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
#include <vector>

namespace quorvalin {

// The work order page's state: the order it was opened with, the sheet (given by the caller or
// loaded once), and the PDF export's busy flag, which holds from the tap until the viewer has
// closed. What the screen shows is derived from these and from the signed-in member at every
// change. Nothing is published once the page has gone.
class OrderWorkOrderDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)
    Q_PROPERTY(bool isExportingPdf READ isExportingPdf NOTIFY isExportingPdfChanged BINDABLE bindableIsExportingPdf)
    Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY displayChanged)
    // The content is shown once the sheet is in; the placeholder until then.
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY displayChanged)
    Q_PROPERTY(QString workOrderLabel READ workOrderLabel NOTIFY displayChanged)
    Q_PROPERTY(QVariantList summaryRows READ summaryRowValues NOTIFY displayChanged)
    // { label, thicknessText, quantityText, unitLabel } per row.
    Q_PROPERTY(QVariantList materialRows READ materialRowValues NOTIFY displayChanged)
    Q_PROPERTY(QString totalSteelWeightLabel READ totalSteelWeightLabel NOTIFY displayChanged)
    Q_PROPERTY(QString totalSteelWeightText READ totalSteelWeightText NOTIFY displayChanged)
    // The tank's extents in modules, a half module counting 0.5.
    Q_PROPERTY(double widthModules READ widthModules NOTIFY displayChanged)
    Q_PROPERTY(double lengthModules READ lengthModules NOTIFY displayChanged)
    Q_PROPERTY(double heightModules READ heightModules NOTIFY displayChanged)
    Q_PROPERTY(bool canGeneratePdf READ canGeneratePdf NOTIFY displayChanged)

public:
    explicit OrderWorkOrderDetailController(QObject *parent = nullptr);
    ~OrderWorkOrderDetailController() override;

    // Takes the order and, when the caller loaded it, the sheet (applied at once). Once.
    void begin(Order order, std::optional<OrderWorkshopSheetData> sheetData);
    // The page's start: begin() with the QML values (an Order, and an OrderWorkshopSheetData or
    // nothing), then the load when no sheet was given.
    Q_INVOKABLE void start(const QVariant &order, const QVariant &sheetData);
    // The page has left its navigator.
    Q_INVOKABLE void markGone();
    // The PDF tile's tap: export, show the viewer, then clear the busy flag.
    Q_INVOKABLE void generatePdf();

    // Nothing when the sheet is there already; failures reach the caller.
    QCoro::Task<void> load();
    // None at once while an export runs; none when the policy refused. The busy flag stays set
    // with an export, for completePdfExport.
    QCoro::Task<std::optional<OrderPdfExport>> exportPdf();
    void completePdfExport();
    // generatePdf's work: a failed export is told in a snack bar, nothing is opened.
    QCoro::Task<void> generatePdfFlow();

    QQuickItem *view() const { return m_presence.view(); }
    void setView(QQuickItem *view);
    bool isShown() const { return m_presence.isShown(); }
    const std::optional<Order> &order() const { return m_order; }

    bool isLoading() const { return m_isLoading.value(); }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }
    bool isExportingPdf() const { return m_isExportingPdf.value(); }
    QBindable<bool> bindableIsExportingPdf() { return &m_isExportingPdf; }
    std::optional<TankParametersModel> tankParameters() const { return m_tankParameters.value(); }
    QBindable<std::optional<TankParametersModel>> bindableTankParameters() { return &m_tankParameters; }
    std::optional<OrderWorkshopPdfSheetLayout> layout() const { return m_layout.value(); }
    QBindable<std::optional<OrderWorkshopPdfSheetLayout>> bindableLayout() { return &m_layout; }
    std::vector<OrderWorkOrderMaterialRow> materialList() const { return m_materialList.value(); }
    QBindable<std::vector<OrderWorkOrderMaterialRow>> bindableMaterialList() { return &m_materialList; }

    bool hasOrder() const { return m_order.has_value(); }
    bool hasContent() const;
    QString workOrderLabel() const;
    QVariantList summaryRowValues() const;
    QVariantList materialRowValues() const;
    QString totalSteelWeightLabel() const;
    QString totalSteelWeightText() const;
    double widthModules() const;
    double lengthModules() const;
    double heightModules() const;
    bool canGeneratePdf() const;

Q_SIGNALS:
    void viewChanged();
    void isLoadingChanged();
    void isExportingPdfChanged();
    void tankParametersChanged();
    void layoutChanged();
    void materialListChanged();
    void displayChanged();

private:
    void apply(const OrderWorkshopSheetData &data);

    OrderDocumentServices m_services;
    std::optional<Order> m_order;
    PagePresence m_presence;
    bool m_started = false;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderWorkOrderDetailController, bool, m_isLoading, true,
                                         &OrderWorkOrderDetailController::isLoadingChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderWorkOrderDetailController, bool, m_isExportingPdf, false,
                                         &OrderWorkOrderDetailController::isExportingPdfChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderWorkOrderDetailController, std::optional<TankParametersModel>, m_tankParameters,
                               &OrderWorkOrderDetailController::tankParametersChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderWorkOrderDetailController, std::optional<OrderWorkshopPdfSheetLayout>, m_layout,
                               &OrderWorkOrderDetailController::layoutChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderWorkOrderDetailController, std::vector<OrderWorkOrderMaterialRow>, m_materialList,
                               &OrderWorkOrderDetailController::materialListChanged)
};

} // namespace quorvalin
