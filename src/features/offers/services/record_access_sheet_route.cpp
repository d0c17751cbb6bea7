/*
 * Keeps one opener function for the process and forwards open() to it, waiting until the opener's
 * task completes.
 */
#include "features/offers/services/record_access_sheet_route.h"

#include <QDebug>

#include <utility>

namespace quorvalin::RecordAccessSheetRoute {

namespace {

Opener &registeredRecordAccessSheetOpener()
{
    static Opener opener;
    return opener;
}

} // namespace

void setOpener(Opener opener)
{
    registeredRecordAccessSheetOpener() = std::move(opener);
}

void clear()
{
    // An empty function is the state open() tests for, the same as before the first setOpener.
    registeredRecordAccessSheetOpener() = nullptr;
}

QCoro::Task<void> open(RecordAccessSheetConfig config, QQuickItem *context)
{
    // A copy: the opener may be replaced while its sheet is shown.
    const Opener opener = registeredRecordAccessSheetOpener();
    if (!opener) {
        qDebug().noquote() << "No record access sheet is registered; nothing opened.";
        co_return;
    }
    auto opening = opener(std::move(config), context);
    co_await opening;
}

} // namespace quorvalin::RecordAccessSheetRoute
