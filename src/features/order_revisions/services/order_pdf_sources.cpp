/*
 * Completes a set of functions for the order PDF services, giving each empty member the
 * application's default. The user and language defaults ask their singletons when they are called,
 * not when completed() runs, so a later change of user or setting is seen.
 */
#include "features/order_revisions/services/order_pdf_sources.h"

#include "common/services/local_pdf_file_service.h"
#include "core/stores/app_settings.h"
#include "core/utils/ui_yield.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/order_revisions/services/order_workshop_sheet_service.h"
#include "platform/files/asset_directory.h"

#include <utility>

namespace quorvalin {

namespace {

// Gives the service's member call the shape writeFile needs. The name and the bytes live in this
// coroutine's frame, so they last until the awaited write has ended.
QCoro::Task<QString> orderPdfWriteGeneratedFile(QString fileName, QByteArray bytes)
{
    auto writing = LocalPdfFileService::instance().writeGeneratedFile(fileName, bytes);
    const QString path = co_await writing;
    co_return path;
}

} // namespace

OrderPdfSources OrderPdfSources::completed() const
{
    // Works on a copy: the set it is called on keeps its gaps, and completing a completed set
    // changes no member.
    OrderPdfSources sources = *this;
    if (!sources.currentUser)
        sources.currentUser = [] { return AuthController::instance().currentUser(); };
    // The document language follows the number setting and the interface language its own, so the
    // two can differ and must not be swapped.
    if (!sources.documentLanguage)
        sources.documentLanguage = [] { return AppSettings::instance().numberLangCode(); };
    if (!sources.interfaceLanguage)
        sources.interfaceLanguage = [] { return AppSettings::instance().languageCode(); };
    if (!sources.loadAsset)
        sources.loadAsset = AssetDirectory::readBundled;
    if (!sources.loadBranding)
        sources.loadBranding = [] { return OfferPdfBranding::loadForActiveTenant(); };
    if (!sources.loadSheet)
        sources.loadSheet = [](Order order) { return OrderWorkshopSheetService::load(std::move(order)); };
    if (!sources.buildAccountingDisplay)
        sources.buildAccountingDisplay = AccountingDetailDisplay::build;
    if (!sources.renderIsometric)
        sources.renderIsometric = TankIsometricPngRenderer::render;
    if (!sources.waitForUi)
        sources.waitForUi = [] { return yieldToUi(); };
    if (!sources.buildWorkshopDocument)
        sources.buildWorkshopDocument = OrderWorkshopPdfDocument::build;
    if (!sources.buildAccountingDocument)
        sources.buildAccountingDocument = OrderAccountingPdfDocument::build;
    if (!sources.writeFile)
        sources.writeFile = orderPdfWriteGeneratedFile;
    return sources;
}

} // namespace quorvalin
