/*
 * Supplies the text form of a selector's value and draws it. Both constructors step by 1. A set
 * pValues takes precedence over textBase as the source of the words.
 */
#include "shell/MenuItemTextSelector.h"

#include "text/Language.h"

MenuItemTextSelector::MenuItemTextSelector(float x, float y, float z, int32_t* value, int32_t minValue,
                                           int32_t maxValue, StringId textBase, std::u16string caption,
                                           std::u16string hint)
    : MenuItemOptionSelector(x, y, z, value, minValue, maxValue, 1, std::move(caption), std::move(hint)),
      textBase(textBase)
{
}

MenuItemTextSelector::MenuItemTextSelector(float x, float y, float z, int32_t* value, int32_t minValue,
                                           int32_t maxValue, const std::vector<std::u16string>* values,
                                           std::u16string caption, std::u16string hint)
    : MenuItemOptionSelector(x, y, z, value, minValue, maxValue, 1, std::move(caption), std::move(hint)),
      pValues(values)
{
}

// A stored value outside the range (a damaged file) must not reach past the
// list or into another text: it shows nothing until the next press clamps it.
std::u16string MenuItemTextSelector::valueText() const
{
    // The range check comes first, so no lookup is made for an out-of-range value.
    if (!pValue || *pValue < minValue || *pValue > maxValue)
        return {};
    if (pValues) {
        // The list check is separate because the range may be wider than the list: a range of 0..5
        // over a three-entry list makes 3, 4 and 5 show nothing.
        if (*pValue < 0 || size_t(*pValue) >= pValues->size())
            return {};
        return (*pValues)[size_t(*pValue)];
    }
    const Language* language = Language::active();
    // Text slots are reached by offset: textBase 100 with value 2 reads slot 102. Without an
    // active language the text is empty.
    return language ? std::u16string(language->getText(StringId(int32_t(textBase) + *pValue))) : std::u16string();
}

void MenuItemTextSelector::renderValue(const Vec3&)
{
    const std::u16string text = valueText();
    drawValueText(text, fitScale(text));
}
