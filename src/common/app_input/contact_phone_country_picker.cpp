/*
 * Starts the country picker's QML presenter, handing it the caller's brightness, callback and
 * current selection as named values.
 */
#include "common/app_input/contact_phone_country_picker.h"

#include "common/widgets/qml_presenter_launch.h"

#include <QQuickItem>
#include <QVariant>

namespace quorvalin {

QObject *ContactPhoneCountryPicker::show(QQuickItem *context, bool isDark, const QJSValue &selectAction, const QString &selected)
{
    // The callback is wrapped with fromValue so that the QVariant holds the QJSValue itself.
    return QmlPresenterLaunch::start(context, kPresenterUrl,
                              {{QStringLiteral("isDark"), isDark},
                               {QStringLiteral("selectAction"), QVariant::fromValue(selectAction)},
                               {QStringLiteral("selected"), selected}});
}

} // namespace quorvalin
