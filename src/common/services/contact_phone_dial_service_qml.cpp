/*
 * Forwards QML calls to the dial service and turns a failed launch into an alert on the row that
 * asked. The overload with a service parameter does the work; the QML one supplies the shared
 * instance.
 */
#include "common/services/contact_phone_dial_service_qml.h"

#include "common/services/contact_phone_dial_service.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvalin {

bool ContactPhoneDialServiceQml::canDial(const QString &number)
{
    return ContactPhoneDialService::canDial(number);
}

void ContactPhoneDialServiceQml::launchDialer(QQuickItem *row, const QString &number)
{
    launchDialer(row, number, ContactPhoneDialService::instance());
}

void ContactPhoneDialServiceQml::launchDialer(QQuickItem *row, const QString &number,
                                              const ContactPhoneDialService &service)
{
    // The phone handler may take a while to answer; the row may be gone by then.
    const QPointer<QQuickItem> watched(row);
    // The row is examined only after a failed launch, and through the QPointer, which reads null
    // once the item is destroyed.
    if (service.launchDialer(number) || !rowStillShown(watched.data()))
        return;
    AppSnackBar::instance().show(watched.data(), LabelTranslation::translate(QStringLiteral("contact_phone_dial_unavailable")),
                                 AppSnackBarType::Alert);
}

bool ContactPhoneDialServiceQml::rowStillShown(const QQuickItem *row)
{
    // The null tests come first because the later calls go through the row and its window.
    return row && row->window() && row->isVisible() && row->window()->isVisible();
}

} // namespace quorvalin
