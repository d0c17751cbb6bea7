/*
 * Starts the picker's QML presenter with the caller's labels, options and callbacks, and hands
 * back the object the launcher returns.
 */
#include "common/widgets/app_enum_picker.h"

#include "common/widgets/qml_presenter_launch.h"

#include <QQuickItem>
#include <QVariant>

namespace quorvalin {

QObject *AppEnumPicker::show(QQuickItem *context, const QJSValue &labelOf, const QJSValue &selectAction,
                         const QJSValue &selected, const QString &title, const QJSValue &options,
                         bool extendUnderBottomSafeArea, bool isDark)
{
    // Anything but a non-empty array gives null and starts no presenter, so callers must expect a
    // null result.
    if (!options.isArray() || options.property(QStringLiteral("length")).toInt() == 0)
        return nullptr;
    // The map's keys are the names under which the presenter gets its values. Script values are
    // wrapped with fromValue because QVariant has no constructor for QJSValue.
    return QmlPresenterLaunch::start(context, kPresenterUrl,
                              {{QStringLiteral("labelOf"), QVariant::fromValue(labelOf)},
                               {QStringLiteral("selectAction"), QVariant::fromValue(selectAction)},
                               {QStringLiteral("selected"), QVariant::fromValue(selected)},
                               {QStringLiteral("title"), title},
                               {QStringLiteral("options"), QVariant::fromValue(options)},
                               {QStringLiteral("extendUnderBottomSafeArea"), extendUnderBottomSafeArea},
                               {QStringLiteral("isDark"), isDark}});
}

} // namespace quorvalin
