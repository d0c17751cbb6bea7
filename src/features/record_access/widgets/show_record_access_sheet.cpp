/*
 * Opens the sheet from C++ and offers that opener to other screens through a route, so they need
 * not call it directly. Each call builds its own session, which present() takes over.
 */
#include "features/record_access/widgets/show_record_access_sheet.h"

#include "common/widgets/app_popup_presenter.h"
#include "core/app/app_repository_registry.h"
#include "features/offers/services/record_access_sheet_route.h"
#include "features/record_access/controllers/record_access_sheet_session.h"
#include "features/record_access/services/record_access_service.h"
#include "features/record_access/widgets/record_access_sheet.h"

#include <utility>

namespace quorvalin {

QCoro::Task<void> showRecordAccessSheet(RecordAccessSheetConfig config, QQuickItem *context)
{
    auto *session =
        new RecordAccessSheetSession(std::move(config), AppRepositoryRegistry::userRepository(), &RecordAccessService::instance());
    AppPopupPresentation *presentation = RecordAccessSheet::present(session, context);
    // The wait ends with the presentation, whether or not anything was saved; no result is
    // returned here.
    auto waiting = AppPopupPresenter::finished(presentation);
    co_await waiting;
}

void registerRecordAccessSheetRoute()
{
    RecordAccessSheetRoute::setOpener(&showRecordAccessSheet);
}

} // namespace quorvalin
