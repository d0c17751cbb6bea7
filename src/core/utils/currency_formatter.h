#pragma once

#include <QString>

namespace quorvalin {

// Money with one fixed style in every language: 1.234,50 (callers append the unit, " TL").
class CurrencyFormatter {
public:
    static QString format(double value);
};

} // namespace quorvalin
