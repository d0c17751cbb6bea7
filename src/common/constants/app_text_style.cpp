#include "common/constants/app_text_style.h"

namespace quorvalin {

QFont AppTextStyle::font() const
{
    QFont font(m_family);
    font.setPixelSize(qRound(m_size));
    font.setWeight(QFont::Weight(m_weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpacing);
    // Upper-case texts come cased from C++ (Turkish İ); the font never changes the case.
    font.setCapitalization(QFont::MixedCase);
    return font;
}

AppTextStyle AppTextStyle::withColor(const QColor &color) const
{
    AppTextStyle style = *this;
    style.m_color = color;
    return style;
}

AppTextStyle AppTextStyle::withHeightFactor(double factor) const
{
    AppTextStyle style = *this;
    style.m_heightFactor = factor;
    return style;
}

AppTextStyle AppTextStyle::withWeight(int weight) const
{
    AppTextStyle style = *this;
    style.m_weight = weight;
    return style;
}

} // namespace quorvalin
