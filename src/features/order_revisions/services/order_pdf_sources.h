#pragma once

#include "features/auth/models/app_user.h"
#include "features/calculator/widgets/tank_isometric_png_renderer.h"
#include "features/offers/models/offer.h"
#include "features/offers/models/offer_pdf_branding.h"
#include "features/order_revisions/models/order_workshop_sheet_data.h"
#include "features/order_revisions/utils/accounting_detail_display.h"
#include "features/order_revisions/utils/order_accounting_pdf_document.h"
#include "features/order_revisions/utils/order_workshop_pdf_document.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvalin {

// What the order PDF services reach outside themselves. Empty members take the application's
// own (completed()); tests give their own.
struct OrderPdfSources {
    // The signed-in user, or nothing.
    std::function<std::optional<AppUser>()> currentUser = {};
    // "tr", "de" or "en": the device's number language, in which the PDFs are written.
    std::function<QString()> documentLanguage = {};
    // "tr", "de" or "en": the interface language, in which the work order's labels are written.
    std::function<QString()> interfaceLanguage = {};
    // The bytes of an asset by its bundle path ("assets/fonts/Inter-Regular.ttf"), or nothing.
    std::function<std::optional<QByteArray>(const QString &assetPath)> loadAsset = {};
    std::function<QCoro::Task<OfferPdfBranding>()> loadBranding = {};
    std::function<QCoro::Task<OrderWorkshopSheetData>(Order order)> loadSheet = {};
    std::function<AccountingDetailDisplay(const QString &displayCurrency, const QString &language, const std::optional<Offer> &offer,
                                          const Order &order, const FinancialRecord &record)>
        buildAccountingDisplay = {};
    std::function<QCoro::Task<QByteArray>(double heightModules, double lengthModules, double widthModules,
                                          TankIsometricPngRenderer::Options options)>
        renderIsometric = {};
    // Lets the screen draw the caller's busy state before the layout starts.
    std::function<QCoro::Task<void>()> waitForUi = {};
    // Lay the page out and serialise it. Called on a worker thread: they may read nothing but
    // the input.
    std::function<QByteArray(const OrderWorkshopPdfInput &input)> buildWorkshopDocument = {};
    std::function<QByteArray(const OrderAccountingPdfInput &input)> buildAccountingDocument = {};
    // Writes the file into the private temporary folder, replacing one of the same name, and
    // gives its path.
    std::function<QCoro::Task<QString>(QString fileName, QByteArray bytes)> writeFile = {};

    OrderPdfSources completed() const;
};

} // namespace quorvalin
