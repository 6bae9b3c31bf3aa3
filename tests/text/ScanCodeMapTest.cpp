#include "platform/ScanCodeMap.h"

#include "text/KeyNameRows.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Keyboard rows whose keys no PC keyboard that SDL knows of has: the PC-98
// and J-3100 keys, the AX key and Wake.
const std::set<int> kKeysWithoutSystemKey = {0x91, 0x92, 0x93, 0x94, 0x96, 0x97, 0xB3, 0xE3};

}  // namespace

TEST(ScanCodeMapTest, EveryKeyboardRowIsReachedExceptTheKeysNoPcKeyboardHas)
{
    std::set<int> reached;
    for (const ScanCodeMap::Pair& pair : ScanCodeMap::pairs())
        reached.insert(pair.scanCode);
    for (uint8_t row : kKeyboardRowScanCodes)
        EXPECT_EQ(reached.count(row) == 1, kKeysWithoutSystemKey.count(row) == 0) << "scan code " << int(row);
    // Nothing outside the rows: every key the game sees has a name.
    for (int code : reached)
        EXPECT_NE(std::find(kKeyboardRowScanCodes.begin(), kKeyboardRowScanCodes.end(), code),
                  kKeyboardRowScanCodes.end())
            << "scan code " << code;
}

TEST(ScanCodeMapTest, EachSystemKeyAppearsOnceAndLooksUpItsCode)
{
    std::set<int> seen;
    for (const ScanCodeMap::Pair& pair : ScanCodeMap::pairs()) {
        EXPECT_TRUE(seen.insert(pair.systemKey).second) << "system key " << pair.systemKey;
        EXPECT_EQ(ScanCodeMap::toScanCode(pair.systemKey), pair.scanCode) << "system key " << pair.systemKey;
    }
}

TEST(ScanCodeMapTest, KeysLandOnTheGamesCodes)
{
    struct Case {
        int systemKey;
        int scanCode;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},      {SDL_SCANCODE_TAB, 0x0F},       {SDL_SCANCODE_Q, 0x10},
        {SDL_SCANCODE_A, 0x1E},           {SDL_SCANCODE_Z, 0x2C},         {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_KP_ENTER, 0x9C},    {SDL_SCANCODE_LCTRL, 0x1D},     {SDL_SCANCODE_RCTRL, 0x9D},
        {SDL_SCANCODE_LALT, 0x38},        {SDL_SCANCODE_RALT, 0xB8},      {SDL_SCANCODE_LSHIFT, 0x2A},
        {SDL_SCANCODE_RSHIFT, 0x36},      {SDL_SCANCODE_F9, 0x43},        {SDL_SCANCODE_F10, 0x44},
        {SDL_SCANCODE_F11, 0x57},         {SDL_SCANCODE_F12, 0x58},       {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_DOWN, 0xD0},        {SDL_SCANCODE_LEFT, 0xCB},      {SDL_SCANCODE_RIGHT, 0xCD},
        {SDL_SCANCODE_KP_DIVIDE, 0xB5},   {SDL_SCANCODE_NONUSHASH, 0x2B}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
        {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_PAUSE, 0xC5},     {SDL_SCANCODE_LGUI, 0xDB},
        // Keys the game has no code for, and numbers that are no key at all.
        {SDL_SCANCODE_F24, 0},            {SDL_SCANCODE_UNKNOWN, 0},      {-1, 0},
        {SDL_NUM_SCANCODES, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanCodeMap::toScanCode(c.systemKey), c.scanCode) << "system key " << c.systemKey;
}
