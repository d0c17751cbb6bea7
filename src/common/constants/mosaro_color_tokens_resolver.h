#pragma once

#include "common/constants/mosaro_color_tokens.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// QML's door to the token sets: MosaroColorTokens.resolve(isDark) gives the set as a value.
class MosaroColorTokensResolver : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MosaroColorTokens)
    QML_SINGLETON

public:
    Q_INVOKABLE static quorvalin::MosaroColorTokens resolve(bool isDark) { return MosaroColorTokens::resolve(isDark); }
};

} // namespace quorvalin
