/*
 * Checks that the lookups from native and Qt keys to key codes agree with the name table. The
 * tests sweep ranges of input through KeyCodeOfNative and KeyCodeOfQtKey, treat a zero result as
 * no key, and pass the rest to KeyName. KnownKeyCodes is the list of codes on offer, and Known
 * searches it, so a key can be found to have a name and yet be missing from that list.
 */
#include "platform/qt/key_names.h"

#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/qt/key_codes.h"
#include "services/settings.h"

namespace {

using platform::KeyName;
using platform::KnownKeyCodes;

bool Known(uint8_t code) {
    const std::vector<uint8_t> codes = KnownKeyCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

TEST(KeyNamesTest, EveryKeyTheDesktopCanSendHasAName) {
    for (uint32_t native = 0; native < 256; ++native) {
        const uint8_t code = platform::KeyCodeOfNative(native);
        if (!code) continue;
        EXPECT_NE(KeyName(code), nullptr) << "X11 key code " << native << " gives " << int{code};
    }
    // Keys that come without a native code are looked up by their Qt name:
    // the Latin-1 keys and Qt's whole range of special keys.
    for (int qtKey = 0; qtKey < 0x2000; ++qtKey) {
        const uint8_t code = platform::KeyCodeOfQtKey(qtKey);
        if (!code) continue;
        EXPECT_NE(KeyName(code), nullptr) << "Qt key " << qtKey;
        EXPECT_TRUE(Known(code)) << "Qt key " << qtKey << " gives " << int{code} << ", which no list offers";
    }
    // Qt numbers its special keys from Key_Escape upwards, far above the Latin-1 keys, so they
    // need a sweep of their own.
    for (int qtKey = Qt::Key_Escape; qtKey < Qt::Key_Escape + 0x20000; ++qtKey) {
        const uint8_t code = platform::KeyCodeOfQtKey(qtKey);
        if (!code) continue;
        EXPECT_NE(KeyName(code), nullptr) << "Qt key " << std::hex << qtKey;
        EXPECT_TRUE(Known(code)) << "Qt key " << std::hex << qtKey << " gives " << std::dec << int{code}
                                 << ", which no list offers";
    }
}

TEST(KeyNamesTest, KnownCodesAreAscendingAndEachNameIsOnOneKeyOnly) {
    const std::vector<uint8_t> codes = KnownKeyCodes();
    ASSERT_FALSE(codes.empty());
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    // is_sorted accepts equal neighbours such as 5, 5. In a sorted list duplicates stand side by
    // side, so this search finds them.
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
    EXPECT_EQ(std::find(codes.begin(), codes.end(), 0), codes.end());
    std::map<std::string, int> seen;
    for (int code = 0; code < 256; ++code) {
        const char* name = KeyName(static_cast<uint8_t>(code));
        if (!name) continue;
        // emplace leaves an existing entry alone, so for a repeated name fresh is false and
        // where->second is still the first code that had it.
        const auto [where, fresh] = seen.emplace(name, code);
        EXPECT_TRUE(fresh) << '"' << name << "\" names both " << where->second << " and " << code;
    }
}

TEST(KeyNamesTest, TheDefaultKeysAreOfferedByTheNamesPeopleKnow) {
    const std::map<int, std::string> expected = {
        {203, "Left"}, {205, "Right"}, {200, "Up"},      {208, "Down"},       {157, "Right Ctrl"},
        {44, "Z"},     {46, "C"},      {31, "S"},        {45, "X"},           {29, "Left Ctrl"},
        {36, "J"},     {38, "L"},      {23, "I"},        {37, "K"},           {57, "Space"},
        {28, "Enter"}, {156, "Keypad Enter"}, {42, "Left Shift"}, {54, "Right Shift"}, {184, "Right Alt"},
    };
    for (const auto& [code, name] : expected) {
        // This has to stop the test on null, because the next line compares the characters behind
        // the pointer with a std::string.
        ASSERT_NE(KeyName(static_cast<uint8_t>(code)), nullptr) << code;
        EXPECT_EQ(KeyName(static_cast<uint8_t>(code)), name);
        EXPECT_TRUE(Known(static_cast<uint8_t>(code))) << name;
    }
    // The loop binds to a member of the temporary cSettings, which keeps that whole object alive
    // until the loop ends.
    for (const cKeySet& set : cSettings{}.keySets)
        for (const int key : {set.left, set.right, set.up, set.down, set.fire})
            EXPECT_TRUE(Known(static_cast<uint8_t>(key))) << key;
    EXPECT_EQ(KeyName(0), nullptr);
    EXPECT_EQ(KeyName(84), nullptr);
}

}  // namespace
