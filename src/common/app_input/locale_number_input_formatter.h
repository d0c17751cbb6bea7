/*
 * Puts a QML-facing object around a LocaleNumberFormatter held by value. That member does the
 * formatting and is also the only store of the language, which both the getter and the setter's
 * comparison read from it.
 */
#pragma once

#include "common/app_input/app_text_input_formatter.h"
#include "core/utils/locale_number_formatter.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// LocaleNumberFormatter for the text fields: an amount typed in the style of numberLanguage.
class LocaleNumberInputFormatter : public QObject, public AppTextInputFormatter {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(quorvalin::AppTextInputFormatter)
    Q_PROPERTY(QString numberLanguage READ numberLanguage WRITE setNumberLanguage NOTIFY numberLanguageChanged)

public:
    explicit LocaleNumberInputFormatter(QObject *parent = nullptr) : QObject(parent) {}

    TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) const override;

    const QString &numberLanguage() const { return m_formatter.numberLanguage(); }
    void setNumberLanguage(const QString &language);

Q_SIGNALS:
    void numberLanguageChanged();

private:
    // The "en" style applies until numberLanguage is set to something else.
    LocaleNumberFormatter m_formatter{QStringLiteral("en")};
};

} // namespace quorvalin
