#pragma once

#include "features/settings/pages/parameters_lists/parameters_list_page_state.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The volume pricing page: its tiles' texts and the tier sheet. Every add, edit and delete goes
// to the controller, which changes the list at once; the sheet waits for the store and stays
// open when it fails. A list the validator refuses is shown as an alert and the page goes back
// to the stored tiers. Without a base tier (a stored empty list) Add makes the base tier.
class ParametersVolumePricingPageState : public ParametersListPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY tiersChanged)

public:
    explicit ParametersVolumePricingPageState(QObject *parent = nullptr);

    bool canAdd() const;
    // lang and localeName are the number and interface languages the binding follows.
    Q_INVOKABLE QString tileTitle(int index, const QString &lang, const QString &localeName) const;
    Q_INVOKABLE QString tileSubtitle(int index, const QString &lang, const QString &localeName) const;

    // The sheet's presentation; null when nothing opens.
    Q_INVOKABLE QObject *openAdd(QQuickItem *context, bool isDark);
    Q_INVOKABLE QObject *openEdit(QQuickItem *context, int index, bool isDark);

Q_SIGNALS:
    void tiersChanged();

private:
    void showRefusal(const QString &messageKey);
};

} // namespace quorvalin
