#pragma once

#include <QString>

namespace quorvalin {

// Money with one fixed style in every language: 1.234,50 (callers append the unit, " TL").
namespace CurrencyFormatter {

QString format(double value);

} // namespace CurrencyFormatter

} // namespace quorvalin
