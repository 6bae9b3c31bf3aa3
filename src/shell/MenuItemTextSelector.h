#pragma once
// An option selector that shows its value as a word: either the language's
// text at a base slot plus the value, or an entry of a list of its own.

#include "shell/MenuItemOptionSelector.h"
#include "text/StringId.h"

#include <string>
#include <vector>

class MenuItemTextSelector : public MenuItemOptionSelector {
public:
    // Values minValue..maxValue name the texts textBase + value.
    MenuItemTextSelector(float x, float y, float z, int32_t* value, int32_t minValue, int32_t maxValue,
                         StringId textBase, std::u16string caption, std::u16string hint);
    // Values name the entries of the list, which outlives the item.
    MenuItemTextSelector(float x, float y, float z, int32_t* value, int32_t minValue, int32_t maxValue,
                         const std::vector<std::u16string>* values, std::u16string caption, std::u16string hint);

    void renderValue(const Vec3& at) override;
    // The text the value is shown as; empty for a value that names nothing.
    std::u16string valueText() const;

    StringId textBase = StringId(0);
    const std::vector<std::u16string>* pValues = nullptr;
};
