/*
 * Builds the help page. HelpKeys::boundIn copies both players' bindings, the chat key and the
 * mouse buttons out of the configuration. makeHelpPage hands them, with a language, to a
 * PageWriter, which appends the head, a key table and a tip list to one string. Every language
 * text passes through escaped, which swaps the font's icon codes for ordinary characters, converts
 * to UTF-8 and escapes HTML's special characters. Key codes become names through the language's
 * key-name table.
 */
#include "shell/HelpPage.h"

#include "app/GameConfiguration.h"
#include "core/FormatString.h"
#include "core/Utf8.h"
#include "text/Language.h"

#include <iterator>
#include <memory>

namespace {

// Control numbers index each player's row of HelpKeys::controls, in the configuration's order:
// left, right, up, down, fire, alternative fire.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kUp = 2;
constexpr int kDown = 3;
constexpr int kFire = 4;
constexpr int kMissile = 5;
// The Escape key: it opens the game menu and cannot be rebound.
constexpr int32_t kGameMenuKey = 1;

// The rows of the key table in the order of the key-binding page.
struct ControlRow {
    StringId caption;
    int control;
};
// Each row pairs a caption with the control whose keys fill its two player cells.
constexpr ControlRow kControlRows[] = {
    {STR_CONTROLSUP, kUp},       {STR_CONTROLSDOWN, kDown}, {STR_CONTROLSLEFT, kLeft},
    {STR_CONTROLSRIGHT, kRight}, {STR_CONTROLSFIRE, kFire}, {STR_CONTROLSALTFIRE, kMissile},
};

// Tips that stand as they are, each one or two lines of the game's tips.
struct Tip {
    StringId first;
    StringId second;
};
constexpr Tip kPlainTips[] = {
    {STR_TIPAUTOFIRE1, STR_TIPAUTOFIRE2}, {STR_TIPSLOWFIRE1, STR_TIPSLOWFIRE2},
    {STR_TIPOVERHEAT1, STR_TIPOVERHEAT2}, {STR_TIPWEAKNESS1, STR_TIPWEAKNESS2},
};

// The game's fonts draw icons at the control code points 1 to 13; a web
// page shows the same shapes as characters.
constexpr char16_t kIconCharacters[] = {
    0,       u'\u2713', u'\u2715', u'\u2190', u'\u2192', u'\u2191', u'\u2193',
    u'\u25C0', u'\u25B6', u'\u21A9', u'\u21AA', u'\u25BC', u'\u25B2', u'?',
};

std::u16string withIconCharacters(std::u16string_view text)
{
    std::u16string shown(text);
    // Units 1 to 13 go through the table, so unit 3 becomes a left arrow; 0 and every unit from 14
    // on stay as they are.
    for (char16_t& unit : shown)
        if (unit > 0 && unit < std::size(kIconCharacters))
            unit = kIconCharacters[unit];
    return shown;
}

std::string escaped(std::u16string_view text)
{
    std::string html;
    // Escaping works byte by byte; multi-byte UTF-8 sequences never contain these ASCII bytes, so
    // other characters pass through unchanged.
    for (char c : wideToUtf8(withIconCharacters(text))) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        default: html += c;
        }
    }
    return html;
}

class PageWriter {
public:
    PageWriter(const Language& language, const HelpKeys& keys) : language(language), keys(keys)
    {
        // The key-name table is filled once, here, and lives on the heap for the writer's
        // lifetime.
        language.fillKeyNames(*keyNames);
    }

    std::string write()
    {
        const std::string title = text(STR_HELPTITLE);
        // The page's lang attribute is the language's own ISO code text, escaped like every other
        // text.
        page += "<!DOCTYPE html>\n<html lang=\"" + text(STR_LANGUAGEISOCODE) + "\">\n<head>\n<meta charset=\"utf-8\">\n";
        page += "<title>" + title + "</title>\n</head>\n<body>\n<h1>" + title + "</h1>\n";
        writeKeyTable();
        writeTips();
        page += "</body>\n</html>\n";
        return page;
    }

private:
    std::string text(StringId id) const { return escaped(language.getText(id)); }
    std::u16string keyName(int32_t code) const
    {
        // Code 0, negative codes and codes past the table give an empty name, so an unbound key
        // leaves an empty cell.
        return code > 0 && code < int32_t(keyNames->size()) ? (*keyNames)[size_t(code)] : std::u16string();
    }

    void writeKeyTable()
    {
        page += "<h2>" + text(STR_CONTROLS0) + "</h2>\n<table>\n";
        page += "<tr><th></th><th>" + text(STR_CONTROLS1) + "</th><th>" + text(STR_CONTROLS2) + "</th></tr>\n";
        for (const ControlRow& row : kControlRows)
            page += "<tr><td>" + text(row.caption) + "</td><td>" + firstPlayerCell(row.control) + "</td><td>" +
                    escaped(keyName(keys.controls[1][row.control])) + "</td></tr>\n";
        writeFixedRow(STR_CONTROLSCHAT, keyName(keys.chatKey), u"");
        // The game-menu key is the fixed code, named through the same table, with its hint below
        // it.
        writeFixedRow(STR_CONTROLSINGAMEMENU, keyName(kGameMenuKey), language.getText(STR_CONTROLSINGAMEMENUHINT));
        // The emergency row shows a key combination that the language gives as text, not a key
        // code.
        writeFixedRow(STR_CONTROLSEMERGENCY, language.getText(STR_CONTROLSEMERGENCYCOMBO),
                      language.getText(STR_CONTROLSEMERGENCYHINT));
        page += "</table>\n";
    }
    // The first player's key, and the mouse button for the same action below it.
    std::string firstPlayerCell(int control) const
    {
        std::string cell = escaped(keyName(keys.controls[0][control]));
        // Only fire and alternative fire can carry a mouse button; every other control gets
        // kNoMouseButton, which isMouseButton rejects.
        const int32_t button = control == kFire      ? keys.fireMouseButton
                               : control == kMissile ? keys.missileMouseButton
                                                     : HelpKeys::kNoMouseButton;
        if (isMouseButton(button))
            cell += "<br>" + escaped(mouseButtonName(button));
        return cell;
    }
    static bool isMouseButton(int32_t button) { return button >= 0 && button < HelpKeys::kNoMouseButton; }
    const char16_t* mouseButtonName(int32_t button) const
    {
        // Button names are consecutive strings from STR_DIK_MOUSEBUTTON0, so button 2 takes the
        // third.
        return language.getText(static_cast<StringId>(STR_DIK_MOUSEBUTTON0 + button));
    }

    void writeFixedRow(StringId caption, std::u16string_view key, std::u16string_view hint)
    {
        page += "<tr><td>" + text(caption) + "</td><td colspan=\"2\">" + escaped(key);
        // An empty hint adds nothing, as for the chat row.
        if (!hint.empty())
            page += "<br><small>" + escaped(hint) + "</small>";
        page += "</td></tr>\n";
    }

    void writeTips()
    {
        const auto& player = keys.controls[0];
        page += "<h2>" + text(STR_TUTORIAL) + "</h2>\n<ul>\n";
        // The tips use only the first player's keys; the flying tip fills its format with the up,
        // down, left and right names, in that order.
        writeTip(formatString(language.getText(STR_TIPFLYAROUND), keyName(player[kUp]), keyName(player[kDown]),
                              keyName(player[kLeft]), keyName(player[kRight])));
        for (const Tip& tip : kPlainTips)
            writeTip(std::u16string(language.getText(tip.first)) + u" " + language.getText(tip.second));
        writeTip(std::u16string(language.getText(STR_TIPMISSILES1)) + u" " + missileLaunchTip(player[kMissile]));
        writeTip(formatString(language.getText(STR_TIPCHAT), keyName(keys.chatKey)));
        page += "</ul>\n";
    }
    // How to launch a missile, with the mouse button the player chose, if any.
    std::u16string missileLaunchTip(int32_t key) const
    {
        // The mouse wording is used whenever the first player's missile mouse button is set; it
        // still names the key as well.
        if (isMouseButton(keys.missileMouseButton))
            return formatString(language.getText(STR_TIPMISSILESMOUSE), mouseButtonName(keys.missileMouseButton),
                                keyName(key));
        return formatString(language.getText(STR_TIPMISSILESKEY), keyName(key));
    }
    // The whole tip is escaped once, after formatting, so key names inserted into it are escaped
    // exactly once.
    void writeTip(const std::u16string& tip) { page += "<li>" + escaped(tip) + "</li>\n"; }

    const Language& language;
    const HelpKeys& keys;
    std::unique_ptr<Language::KeyNames> keyNames = std::make_unique<Language::KeyNames>();
    std::string page;
};

}  // namespace

HelpKeys HelpKeys::boundIn(GameConfiguration& configuration)
{
    // Compilation fails unless the configuration has exactly as many controls as HelpKeys.
    static_assert(kControls == GameConfiguration::kControlCount);
    HelpKeys keys;
    for (int player = 0; player < 2; ++player)
        for (int control = 0; control < kControls; ++control)
            keys.controls[size_t(player)][size_t(control)] = configuration.keyBinding(player, control);
    keys.chatKey = configuration.chatKey;
    keys.fireMouseButton = configuration.fireMouseButton;
    keys.missileMouseButton = configuration.missileMouseButton;
    return keys;
}

std::string makeHelpPage(const Language& language, const HelpKeys& keys)
{
    return PageWriter(language, keys).write();
}
