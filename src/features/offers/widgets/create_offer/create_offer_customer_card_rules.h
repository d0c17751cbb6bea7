#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

// The customer card's field rules for QML: each check gives an error key, or "" when the text
// passes (a form validator turns "" into null: AppFormField takes any text as an error).
class CreateOfferCustomerCardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int fieldMaxLength READ fieldMaxLength CONSTANT)

public:
    // Each field's input limit.
    static constexpr int maxFieldLength = 160;
    // Footer lines at most.
    static constexpr int maxFooterMessages = 3;

    explicit CreateOfferCustomerCardRules(QObject *parent = nullptr) : QObject(parent) {}

    int fieldMaxLength() const { return maxFieldLength; }

    Q_INVOKABLE static QString customerTitleError(const QString &text);
    Q_INVOKABLE static QString cityError(const QString &text);
    // With requireContactDetails the contact name is required; otherwise it has no rule.
    Q_INVOKABLE static QString contactNameError(const QString &text, bool requireContactDetails);
    Q_INVOKABLE static QString phoneError(const QString &text, const QString &country, bool requireContactDetails);
    Q_INVOKABLE static QStringList filterOptions(const QStringList &options, const QString &typed);
    // The footer's lines: the translated errors of title, city, contact name and phone, each
    // once, at most maxFooterMessages. The language argument only makes bindings follow it.
    Q_INVOKABLE static QStringList footerMessages(const QString &customerTitle, const QString &city, const QString &contactName,
                                                  const QString &phone, const QString &country, bool requireContactDetails,
                                                  const QString &language);

    // Error keys in the footer's order become its lines: present, not empty and not
    // "required_field", translated, repeated texts dropped, the first maxFooterMessages kept.
    static QStringList footerMessagesOf(const std::vector<std::optional<QString>> &errorKeys,
                                        const std::function<QString(const QString &)> &translate);
};

} // namespace quorvalin
