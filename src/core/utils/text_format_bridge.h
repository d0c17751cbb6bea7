#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Text lookup and casing for QML in a language named by the caller. Screens call them through
// the QML singleton LabelTranslation, which passes AppSettings.locale, so a binding that shows a
// text depends on the language and follows it at once.
class TextFormatBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // localeName: "tr_TR", "de", ...; only its language counts. The results and the debug lines
    // are LabelTranslation's.
    Q_INVOKABLE static QString translate(const QString &localeName, const QString &key);
    Q_INVOKABLE static QString translateUpper(const QString &localeName, const QString &key);
    Q_INVOKABLE static QString translateTitleCase(const QString &localeName, const QString &key);
    Q_INVOKABLE static QString normalizedCapitalWords(const QString &localeName, const QString &text);
    Q_INVOKABLE static QString toUpperLocale(const QString &text, const QString &language);
    Q_INVOKABLE static QString toLowerLocale(const QString &text, const QString &language);
    Q_INVOKABLE static QString toTitleCaseLocale(const QString &text, const QString &language);
};

} // namespace quorvalin
