#pragma once

#include "features/auth/models/app_user.h"
#include "features/calculator/pages/bom_and_cost/bom_line_rows_model.h"
#include "features/calculator/services/bom_calculator_service.h"

#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace quorvalin {

// What the bill-of-materials page shows, for the tank of the configurator at the moment the
// page opened: access is decided then, and the calculator taken then is kept, so later edits
// of the configuration do not reach an open page. The lines follow the USD rate, the number
// language and the interface language (which regroups them); the rows of each section are
// models updated in place.
class BomAndCostPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool canView READ canView CONSTANT)
    Q_PROPERTY(bool showZeroLines READ showZeroLines WRITE setShowZeroLines NOTIFY showZeroLinesChanged)
    Q_PROPERTY(bool isStainless READ isStainless CONSTANT)
    Q_PROPERTY(bool isOfficial READ isOfficial CONSTANT)
    Q_PROPERTY(QString volumeLine READ volumeLine NOTIFY figuresChanged)
    Q_PROPERTY(QString dimensionsLine READ dimensionsLine NOTIFY figuresChanged)
    Q_PROPERTY(QString sheetWeightText READ sheetWeightText NOTIFY figuresChanged)
    Q_PROPERTY(int steelPartCount READ steelPartCount NOTIFY figuresChanged)
    Q_PROPERTY(int inUseCount READ inUseCount NOTIFY figuresChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY figuresChanged)
    Q_PROPERTY(int notInUseCount READ notInUseCount NOTIFY figuresChanged)
    Q_PROPERTY(QString totalCostText READ totalCostText NOTIFY figuresChanged)

public:
    // Where a page model takes its tank, user and settings from; the bindables are followed and
    // must outlive the model.
    struct Sources {
        BomCalculatorService calculator;
        std::optional<AppUser> user;
        QBindable<double> usdRate;
        QBindable<QString> numberLanguage;
    };

    // The configurator's calculator and rate, the signed-in user and the settings' number
    // language of now.
    explicit BomAndCostPageModel(QObject *parent = nullptr);
    explicit BomAndCostPageModel(Sources sources, QObject *parent = nullptr);

    bool canView() const { return m_canView; }
    bool showZeroLines() const { return m_showZeroLines; }
    void setShowZeroLines(bool show);
    bool isStainless() const { return m_calculator.tankParameters().isStainless(); }
    bool isOfficial() const { return m_calculator.tankParameters().isOfficial(); }
    QString volumeLine() const { return m_volumeLine; }
    QString dimensionsLine() const { return m_dimensionsLine; }
    QString sheetWeightText() const { return m_sheetWeightText; }
    int steelPartCount() const { return m_steelPartCount; }
    int inUseCount() const { return m_inUseCount; }
    int totalCount() const { return m_totalCount; }
    int notInUseCount() const { return m_notInUseCount; }
    QString totalCostText() const { return m_totalCostText; }

    // The rows of a section (0 modules, 1 steel, 2 consumables, 3 labour and shipping).
    Q_INVOKABLE quorvalin::BomLineRowsModel *sectionRows(int section) const;

    // Computes the lines again with the current rate and languages; nothing without access.
    void refresh();

Q_SIGNALS:
    void showZeroLinesChanged();
    void figuresChanged();

private:
    void follow();

    BomCalculatorService m_calculator;
    bool m_canView = false;
    QBindable<double> m_usdRate;
    QBindable<QString> m_numberLanguage;
    QPropertyNotifier m_usdRateNotifier;
    QPropertyNotifier m_numberLanguageNotifier;
    bool m_showZeroLines = false;
    std::array<BomLineRowsModel *, 4> m_sections{};

    QString m_volumeLine;
    QString m_dimensionsLine;
    QString m_sheetWeightText;
    int m_steelPartCount = 0;
    int m_inUseCount = 0;
    int m_totalCount = 0;
    int m_notInUseCount = 0;
    QString m_totalCostText;
};

} // namespace quorvalin
