/*
 * Builds the crawl from TextLabels under the single child pLines. addLine and addCaption stack
 * rows downward from nextLineY, stepping it down by 1.15 font heights each time. addEntry makes
 * the label for one caption, and addAllCredits fills the whole list in order. Each tick moves
 * every label by scrollVelocity and sets its alpha from its height relative to the camera's
 * visible top and bottom. A label that rises well past the top is marked dead.
 */
#include "shell/ContextCredits.h"

#include "app/GameConfiguration.h"
#include "app/Global.h"
#include "engine/Kiv.h"
#include "media/Camera.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/TextAlignment.h"
#include "media/TextLabel.h"
#include "shell/GUItheme.h"
#include "text/Language.h"

#include <algorithm>

namespace {

// Lines fade in over this rise from the bottom edge plus 32, and out over it below the top.
constexpr float kFadeSpan = 128.0f;
constexpr float kFadeInStart = 32.0f;
constexpr float kFadeInEnd = 160.0f;
// A line this far above the top edge is gone for good.
constexpr float kGoneAbove = 64.0f;
constexpr int32_t kCentred = 4;
constexpr int32_t kFromXVerticallyCentred = 18;

// Falls back to 480 when there is no graphics device, so the layout can still be computed.
float displayHeight()
{
    return kiv && kiv->pKivGraphics ? float(kiv->pKivGraphics->designHeight) : 480.0f;
}

float lineHeight(const char16_t* fontName)
{
    return float(GUItheme::findFont(fontName)->fontHeight);
}

}  // namespace

// The first row starts kFirstLineRise above the bottom edge. For a design height of 480, nextLineY
// starts at 32 - 240 = -208.
ContextCredits::ContextCredits() : pLines(new KivBase), nextLineY(kFirstLineRise - displayHeight() / 2.0f)
{
    bDeleteWhenClosed = true;
    addChild(pLines);
    pCamera->position.y = -displayHeight() / 2.0f;
}

void ContextCredits::addLine(const std::u16string& text)
{
    FontQuad* font = GUItheme::findFont(u"fontLarge");
    struct Copy {
        float z;
        uint32_t colour;
        bool bShadow;
    };
    // All three copies share one y and differ only in z and colour. Only the white copy at z 0 has
    // no shadow.
    for (const Copy& copy : {Copy{10.0f, 0xFFC0C0C0, true}, Copy{5.0f, 0xFF808080, true},
                             Copy{0.0f, 0xFFFFFFFF, false}}) {
        auto* label = new TextLabel({0.0f, nextLineY, copy.z}, text, font, copy.colour);
        label->bShadow = copy.bShadow;
        pLines->addChild(label);
    }
    // Each row steps down by 1.15 font heights: a 40-unit font moves the next row 46 units down.
    nextLineY -= kLineSpacing * lineHeight(u"fontLarge");
}

void ContextCredits::addCaption(const std::u16string& first, const std::u16string& second)
{
    const Global* global = Global::active();
    // The grey copy at z 5 is added only above detail level 0; the white one is always added.
    if (global && global->configuration.detailLevel > 0)
        addEntry(0xFF808080, first, second, 5.0f);
    addEntry(0xFFFFFFFF, first, second, 0.0f);
    nextLineY -= kLineSpacing * lineHeight(u"fontMedium");
}

void ContextCredits::addEntry(uint32_t colour, const std::u16string& first, const std::u16string& second, float z)
{
    FontQuad* font = GUItheme::findFont(u"fontMedium");
    TextLabel* label = nullptr;
    // Blank rows still add an empty label, so every caption leaves a node under pLines.
    if (first.empty() && second.empty()) {
        label = new TextLabel({0.0f, nextLineY, z}, u"", font, colour);
    } else if (second.empty()) {
        label = new TextLabel({0.0f, nextLineY, z}, first, font, colour);
        label->flags = kCentred;
    } else {
        std::u16string left = first;
        std::u16string right = second;
        const Language* language = Language::active();
        if (language && language->isRightToLeft())
            std::swap(left, right);
        // The label is placed at minus the width of the left text plus three spaces. With six
        // spaces between the texts, the gap straddles x 0 when the text is laid out from its x.
        const float width = font->measureText(left + u"   ", true).x;
        label = new TextLabel({-width, nextLineY, z}, left + u"      " + right, font, colour);
        label->flags = kFromXVerticallyCentred;
    }
    label->bShadow = false;
    pLines->addChild(label);
}

void ContextCredits::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    const float distance = -pCamera->position.z;
    const float halfHeight = pCamera->aspect * distance;
    const float top = pCamera->target.y + halfHeight;
    const float bottom = pCamera->target.y - halfHeight;
    // Every child is cast to TextLabel, so pLines must hold only labels; addLine and addEntry add
    // nothing else.
    for (KivBase* child = pLines->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext)) {
        auto* label = static_cast<TextLabel*>(child);
        Vec3 position = label->position;
        // scrollVelocity is per second, so the default rises 20 units each second whatever the
        // frame rate.
        position.x += scrollVelocity.x * float(dt);
        position.y += scrollVelocity.y * float(dt);
        position.z += scrollVelocity.z * float(dt);
        label->setPosition(position);
        label->updateXform();
        float alpha = 1.0f;
        // Example with top 300 and bottom -300. A label at y 200 gets alpha 100/128 ≈ 0.78, and
        // one at -200 gets (-200 + 268)/128 ≈ 0.53.
        if (position.y > top - kFadeSpan)
            alpha = (top - position.y) / kFadeSpan;
        else if (position.y < bottom + kFadeInEnd)
            alpha = (position.y - (bottom + kFadeInStart)) / kFadeSpan;
        alpha = std::clamp(alpha, 0.0f, 1.0f);
        // Only the top byte changes, so each label keeps its own RGB and the fade is recomputed
        // from position every frame.
        label->color = (label->color & 0x00FFFFFF) | (uint32_t(int(alpha * 255.0f)) << 24);
        // A label is hidden once its alpha truncates to 0, that is, below 1/255.
        label->bHidden = (label->color >> 24) == 0;
        if (position.y - kGoneAbove > top)
            label->bDead = true;
    }
}

void ContextCredits::addAllCredits()
{
    // Expects kiv and its language to be set.
    const Language& language = *kiv->pLanguage;
    auto text = [&](StringId id) { return std::u16string(language.getText(id)); };
    addLine(text(STR_PELLORINETITLE));
    addCaption(text(STR_QUENTARISCAPS), u"");
    addCaption(u"", u"");
    addCaption(text(STR_COPYRIGHT), u"");
    addCaption(u"", u"");
    // Roles with nothing visible on the right.
    addCaption(text(STR_CREDITS1A1), u" ");
    addCaption(text(STR_CREDITS1A2), u" ");
    addCaption(text(STR_CREDITS1A3), text(STR_CREDITS1B));
    addCaption(text(STR_CREDITS2A), text(STR_CREDITS2B1));
    addCaption(text(STR_CREDITS3A), text(STR_CREDITS3B));
    addCaption(text(STR_CREDITS4A), text(STR_CREDITS4B));
    addCaption(text(STR_CREDITS5A), text(STR_CREDITS5B1));
    for (StringId name : {STR_CREDITS5B2, STR_CREDITS5B3, STR_CREDITS5B4})
        addCaption(u"", text(name));
    addCaption(text(STR_CREDITS6A), text(STR_CREDITS6B));
    addCaption(text(STR_CREDITS10A), text(STR_CREDITS10B1));
    // The names of the last role follow one another in the tables, 2 to 44.
    for (int32_t id = STR_CREDITS10B2; id <= STR_CREDITS10B44; ++id)
        addCaption(u"", text(StringId(id)));
}
