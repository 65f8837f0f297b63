#include "platform/net/join_code.h"

#include <sodium.h>

#include <algorithm>

#include "platform/net/sodium_start.h"

namespace platform::net {

namespace {

constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr uint8_t kFormat = 1;
constexpr size_t kCheckBytes = 3;
// The longest code: header, four addresses of each family, key, check.
constexpr size_t kMaxBytes = 1 + 4 * 6 + 4 * 18 + kSessionKeyBytes + kCheckBytes;

std::array<uint8_t, kCheckBytes> Check(const std::vector<uint8_t>& bytes) {
    std::array<uint8_t, crypto_generichash_BYTES_MIN> hash{};
    crypto_generichash(hash.data(), hash.size(), bytes.data(), bytes.size(), nullptr, 0);
    return {hash[0], hash[1], hash[2]};
}

int DigitValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    for (int i = 0; i < 32; ++i)
        if (kDigits[i] == c) return i;
    return -1;
}

void PutPort(std::vector<uint8_t>& bytes, uint16_t port) {
    bytes.push_back(static_cast<uint8_t>(port >> 8));
    bytes.push_back(static_cast<uint8_t>(port));
}

}  // namespace

SessionKey MakeSessionKey() {
    StartSodium();
    SessionKey key;
    randombytes_buf(key.data(), key.size());
    return key;
}

std::string FormatJoinCode(const JoinCode& code) {
    StartSodium();
    std::vector<const Address*> v4, v6;
    for (const Address& address : code.addresses) {
        auto& list = address.family == Family::kIpv4 ? v4 : v6;
        if (list.size() < kMaxJoinCodeAddresses) list.push_back(&address);
    }
    std::vector<uint8_t> bytes;
    bytes.push_back(static_cast<uint8_t>(kFormat << 6 | v6.size() << 3 | v4.size()));
    for (const Address* address : v4) {
        bytes.insert(bytes.end(), address->bytes.begin(), address->bytes.begin() + 4);
        PutPort(bytes, address->port);
    }
    for (const Address* address : v6) {
        bytes.insert(bytes.end(), address->bytes.begin(), address->bytes.end());
        PutPort(bytes, address->port);
    }
    bytes.insert(bytes.end(), code.key.begin(), code.key.end());
    const auto check = Check(bytes);
    bytes.insert(bytes.end(), check.begin(), check.end());

    std::string text;
    uint32_t buffer = 0;
    int bits = 0;
    auto put = [&text](int value) {
        if (!text.empty() && text.size() % 5 == 4) text += '-';
        text += kDigits[value];
    };
    for (uint8_t byte : bytes) {
        buffer = buffer << 8 | byte;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            put(static_cast<int>(buffer >> bits & 31));
        }
    }
    if (bits > 0) put(static_cast<int>(buffer << (5 - bits) & 31));
    return text;
}

JoinCodeReading ParseJoinCode(std::string_view text) {
    StartSodium();
    const char* const kMistyped = "The join code is mistyped or incomplete";
    std::vector<uint8_t> bytes;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        const int value = DigitValue(c);
        if (value < 0) return {std::nullopt, "A join code holds only letters, digits and dashes"};
        buffer = (buffer << 5 | static_cast<uint32_t>(value)) & 0xFFFF;
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            if (bytes.size() == kMaxBytes) return {std::nullopt, kMistyped};
            bytes.push_back(static_cast<uint8_t>(buffer >> bits));
        }
    }
    // What is left over is padding: less than a byte, and zero.
    if (bits >= 5 || (buffer & ((1u << bits) - 1)) != 0) return {std::nullopt, kMistyped};
    if (bytes.size() < 1 + kSessionKeyBytes + kCheckBytes) return {std::nullopt, kMistyped};
    const uint8_t header = bytes[0];
    const size_t v4 = header & 7, v6 = header >> 3 & 7;
    if (header >> 6 != kFormat || v4 > kMaxJoinCodeAddresses || v6 > kMaxJoinCodeAddresses ||
        bytes.size() != 1 + v4 * 6 + v6 * 18 + kSessionKeyBytes + kCheckBytes)
        return {std::nullopt, kMistyped};
    const std::vector<uint8_t> body(bytes.begin(), bytes.end() - kCheckBytes);
    if (!std::equal(bytes.end() - kCheckBytes, bytes.end(), Check(body).begin())) return {std::nullopt, kMistyped};

    JoinCode code;
    size_t at = 1;
    auto port = [&bytes, &at] {
        const uint16_t value = static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
        at += 2;
        return value;
    };
    for (size_t i = 0; i < v4; ++i) {
        Address address;
        std::copy(bytes.begin() + at, bytes.begin() + at + 4, address.bytes.begin());
        at += 4;
        address.port = port();
        code.addresses.push_back(address);
    }
    for (size_t i = 0; i < v6; ++i) {
        Address address;
        address.family = Family::kIpv6;
        std::copy(bytes.begin() + at, bytes.begin() + at + 16, address.bytes.begin());
        at += 16;
        address.port = port();
        code.addresses.push_back(address);
    }
    std::copy(bytes.begin() + at, bytes.begin() + at + kSessionKeyBytes, code.key.begin());
    // The IPv6 addresses are tried first.
    std::stable_partition(code.addresses.begin(), code.addresses.end(),
                          [](const Address& a) { return a.family == Family::kIpv6; });
    return {std::move(code), {}};
}

}  // namespace platform::net
