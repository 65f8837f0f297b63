// Join codes: what the host shows reads back as the same addresses and key,
// however it is typed, and a mistyped one is caught before anything is sent.

#include <gtest/gtest.h>

#include "platform/net/join_code.h"

namespace {

using namespace platform::net;

// Writes keys and addresses as join codes and reads them back, from the exact text and from sloppy
// typing, and checks that damaged codes are refused with the right message. The tests share this
// fixed 16-byte key, while CodeWith adds the addresses a case needs. A reading holds either a code
// or an error text.
const SessionKey kKey = {0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xFF};

// Every address must be one that ParseAddress accepts, as the result is dereferenced unchecked.
JoinCode CodeWith(std::initializer_list<const char*> addresses) {
    JoinCode code;
    code.key = kKey;
    for (const char* a : addresses) code.addresses.push_back(*ParseAddress(a));
    return code;
}

TEST(JoinCode, ReadsBackWhatItHolds) {
    for (const JoinCode& code : {CodeWith({}), CodeWith({"192.0.2.7:27190"}),
                                 CodeWith({"[2001:db8::7]:4000", "192.0.2.7:27190", "10.0.0.2:1"})}) {
        const std::string text = FormatJoinCode(code);
        const JoinCodeReading read = ParseJoinCode(text);
        ASSERT_TRUE(read.code) << text << ": " << read.error;
        EXPECT_EQ(read.code->key, code.key);
        // Compares the order as well as the addresses, with both families mixed in the last case.
        EXPECT_EQ(read.code->addresses, code.addresses) << text;
    }
}

TEST(JoinCode, IsShortGroupedAndOfDistinctCharacters) {
    const std::string keyOnly = FormatJoinCode(CodeWith({}));
    const std::string oneAddress = FormatJoinCode(CodeWith({"192.0.2.7:27190"}));
    // The alphabet has 32 characters, five bits each, so 32 of them carry 160 bits, of which the
    // key takes 128.
    EXPECT_EQ(keyOnly.size(), 32u + 7u);      // 8 groups of 4
    // Ten characters more are 50 bits, enough for the 48 of an IPv4 address with its port.
    EXPECT_EQ(oneAddress.size(), 42u + 10u);  // 11 groups, the last of 2
    for (char c : oneAddress) {
        EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << c;
        EXPECT_EQ(std::string("ILOU").find(c), std::string::npos) << c;
    }
    // Dashes stand at 4, 9, 14 and so on up to 49, of 52 characters.
    for (size_t i = 4; i < oneAddress.size(); i += 5) EXPECT_EQ(oneAddress[i], '-');
}

TEST(JoinCode, ReadsInLowerCaseWithoutDashesAndWithLookalikes) {
    const std::string text = FormatJoinCode(CodeWith({"192.0.2.7:27190"}));
    std::string typed;
    for (char c : text) {
        if (c == '-') continue;
        // The letters o and l stand in for the digits they resemble; the other characters only
        // change case.
        if (c == '0') c = 'o';
        else if (c == '1') c = 'l';
        else c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        typed += c;
    }
    const JoinCodeReading read = ParseJoinCode("  " + typed + "\n");
    ASSERT_TRUE(read.code) << read.error;
    EXPECT_EQ(read.code->key, kKey);
}

TEST(JoinCode, AnyOneMistypedCharacterIsCaught) {
    const std::string text = FormatJoinCode(CodeWith({"192.0.2.7:27190"}));
    int caught = 0, tried = 0;
    // Tries each of the 42 characters with the 31 others of the alphabet, 1302 codes in all.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '-') continue;
        for (char c : std::string("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
            if (c == text[i]) continue;
            std::string typo = text;
            typo[i] = c;
            ++tried;
            // Adds one when the reading holds no code.
            caught += !ParseJoinCode(typo).code;
        }
    }
    EXPECT_EQ(caught, tried);
}

TEST(JoinCode, RefusesWhatIsNoCode) {
    const std::string text = FormatJoinCode(CodeWith({"192.0.2.7:27190"}));
    struct Case {
        std::string text;
        const char* error;
    };
    const char* mistyped = "The join code is mistyped or incomplete";
    // A wrong length or checksum gives one message and a character outside the alphabet the other.
    // Index 10 is no dash, so the U replaces a real character and the length stays the same.
    for (const Case& c : {Case{"", mistyped}, Case{text.substr(0, text.size() - 1), mistyped},
                          Case{text + "A", mistyped}, Case{text + "0000", mistyped},
                          Case{"KQ:" + text, "A join code holds only letters, digits and dashes"},
                          Case{text.substr(0, 10) + "U" + text.substr(11), "A join code holds only letters, digits and dashes"},
                          Case{std::string(400, '0'), mistyped}}) {
        const JoinCodeReading read = ParseJoinCode(c.text);
        EXPECT_FALSE(read.code) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
    }
}

// A key that was constant would fail here.
TEST(JoinCode, NewKeysDiffer) { EXPECT_NE(MakeSessionKey(), MakeSessionKey()); }

}  // namespace
