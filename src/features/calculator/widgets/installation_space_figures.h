#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The installation space figures for QML ("3.20 m"); bindings pass the configurator's sizes,
// layer count and the number language, so they follow each.
class InstallationSpaceFigures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit InstallationSpaceFigures(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString lengthText(const QString &numberLanguage, double lengthCm, int layerCount);
    Q_INVOKABLE static QString widthText(const QString &numberLanguage, double widthCm, int layerCount);
    Q_INVOKABLE static QString heightText(const QString &numberLanguage, double heightCm);
};

} // namespace quorvalin
