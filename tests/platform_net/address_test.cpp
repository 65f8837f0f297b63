// Addresses as players type them.

#include <gtest/gtest.h>

#include "platform/net/address.h"

namespace {

using namespace platform::net;

// Checks how typed text becomes an address, how an address is written out, and how names are
// resolved. Parsing gives an empty optional for text that is no address, while resolving gives a
// list, empty on failure.
TEST(Address, ReadsAndWritesIpv4AndIpv6WithOrWithoutAPort) {
    struct Case {
        const char* text;
        const char* written;
    };
    // Without a port, 27190 is filled in. A bare IPv6 address has no room for a port, as its own
    // colons would be ambiguous, so the written form puts it in brackets.
    for (const Case& c : {Case{"192.0.2.7:4000", "192.0.2.7:4000"}, Case{"192.0.2.7", "192.0.2.7:27190"},
                          Case{"[2001:db8::7]:4000", "[2001:db8::7]:4000"}, Case{"2001:db8::7", "[2001:db8::7]:27190"},
                          Case{"[::1]", "[::1]:27190"}, Case{"127.0.0.1:65535", "127.0.0.1:65535"}}) {
        const std::optional<Address> address = ParseAddress(c.text);
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(FormatAddress(*address), c.written);
        EXPECT_EQ(ParseAddress(FormatAddress(*address)), address);
    }
    EXPECT_EQ(ParseAddress("10.1.2.3:9")->family, Family::kIpv4);
    EXPECT_EQ(ParseAddress("::1")->family, Family::kIpv6);
}

TEST(Address, RefusesWhatIsNone) {
    // Among these are ports just outside 1 to 65535, an octet of 256, an unclosed bracket and a
    // host name, which ParseAddress does not look up.
    for (const char* text : {"", "192.0.2.7:", "192.0.2.7:0", "192.0.2.7:65536", "192.0.2.7:12a", "192.0.2.256",
                             "[2001:db8::7", "[2001:db8::7]4000", "[2001:db8::7]:", "host.example:4000", "1.2.3.4:5:6",
                             "[1.2.3.4]:5"}) {
        EXPECT_FALSE(ParseAddress(text)) << text;
    }
}

TEST(Address, ResolvesNumbersAtOnceAndLocalhostToLoopback) {
    EXPECT_EQ(ResolveAddress("192.0.2.7:5"), std::vector<Address>{Address::Ipv4(192, 0, 2, 7, 5)});
    const std::vector<Address> local = ResolveAddress("localhost:6");
    ASSERT_FALSE(local.empty());
    for (const Address& a : local) {
        EXPECT_EQ(a.port, 6);
        // The system may give localhost as IPv4, IPv6 or both.
        EXPECT_TRUE(a == Address::Loopback(6) || a == *ParseAddress("[::1]:6")) << FormatAddress(a);
    }
    EXPECT_TRUE(ResolveAddress("localhost:0").empty());
}

TEST(Address, SameHostIgnoresThePort) {
    EXPECT_TRUE(Address::Loopback(1).SameHost(Address::Loopback(2)));
    // The ports agree here and the last octet differs.
    EXPECT_FALSE(Address::Loopback(1).SameHost(Address::Ipv4(127, 0, 0, 2, 1)));
}

}  // namespace
