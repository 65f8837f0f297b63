// Finding games on the LAN, here on 127.0.0.1: the host's responder answers
// the probes sent to its port.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/discovery.h"
#include "platform/steady_clock.h"

namespace {

using namespace platform::net;

// Responders answering on a thread of their own while the test looks for
// them; bounded to a few seconds.
class Answering {
public:
    // The responders are borrowed, so they must outlive this object.
    explicit Answering(std::vector<DiscoveryResponder*> responders)
        : thread_([this, responders] {
              platform::SteadyClock clock;
              // Each round sleeps at least 1 ms, so the 3000 rounds cover at least three seconds
              // unless the destructor ends them sooner.
              for (int i = 0; i < 3000 && !stop_; ++i) {
                  for (DiscoveryResponder* r : responders) r->Poll(clock.Milliseconds());
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    // Joining here means that no Poll is running once the object is gone, and the test may then
    // touch or destroy the responders.
    ~Answering() {
        stop_ = true;
        thread_.join();
    }

private:
    // Declared before the thread because members are built in this order: the thread reads the
    // flag as soon as it starts.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Leaves playing at its default; a test that wants a running game sets it afterwards.
Announcement Game(const char* name, uint8_t players, uint16_t port) {
    Announcement a;
    a.name = name;
    a.players = players;
    a.gamePort = port;
    return a;
}

TEST(Discovery, FindsTheGamesThatAnswerWithTheirNamesPlayersAndJoinAddresses) {
    DiscoveryResponder first, second;
    // Port 0 lets the system choose a free port, so tests do not collide. LocalAddress then tells
    // which one it was.
    ASSERT_EQ(first.Open(Address::Loopback(0)), "");
    ASSERT_EQ(second.Open(Address::Loopback(0)), "");
    first.Announce(Game("Attic shaft", 3, 4001));
    Announcement playing = Game("Cellar", 8, 4002);
    playing.playing = true;
    second.Announce(playing);
    const std::vector<Address> targets = {*first.LocalAddress(), *second.LocalAddress()};
    std::vector<FoundGame> found;
    {
        // The inner block ends the answering thread as soon as the search is over, before the
        // results are checked.
        Answering answering({&first, &second});
        found = FindGames(400, 32, targets);
    }
    ASSERT_EQ(found.size(), 2u);
    // Answers may arrive in either order, so they are sorted by port before being compared one by
    // one.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.address.port < b.address.port; });
    // The port to join is the announced game port, 4001, and not the one the responder was probed
    // on.
    EXPECT_EQ(found[0].address, Address::Loopback(4001));
    EXPECT_EQ(found[0].announcement.name, "Attic shaft");
    EXPECT_EQ(found[0].announcement.players, 3);
    EXPECT_FALSE(found[0].announcement.playing);
    EXPECT_EQ(found[1].address, Address::Loopback(4002));
    EXPECT_TRUE(found[1].announcement.playing);
}

TEST(Discovery, WithNobodyThereTheListIsEmptyWhenTheTimeIsUp) {
    DiscoveryResponder silent;  // open, but never answering
    ASSERT_EQ(silent.Open(Address::Loopback(0)), "");
    // The socket is bound, so probes reach it, but nobody calls Poll and they stay unanswered.
    const std::vector<Address> targets = {*silent.LocalAddress()};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(FindGames(200, 32, targets).empty());
    const auto spent = std::chrono::steady_clock::now() - start;
    // The search has to use up its 200 ms; 10 ms are allowed for clock differences. The upper
    // bound is wide so that a busy machine still passes.
    EXPECT_GE(spent, std::chrono::milliseconds(190));
    EXPECT_LT(spent, std::chrono::milliseconds(1500));
}

TEST(Discovery, AnswersAreNeverLargerThanProbesAndOnlyForTheirProbe) {
    const std::array<uint8_t, 8> nonce = {1, 2, 3, 4, 5, 6, 7, 8}, other = {8, 7, 6, 5, 4, 3, 2, 1};
    const std::vector<uint8_t> probe = ProbePacket(nonce);
    EXPECT_EQ(ReadProbe(probe), nonce);
    // The name of 100 bytes is cut to kMaxGameNameBytes, so the size is compared for the longest
    // name an answer can carry.
    const std::vector<uint8_t> answer = AnswerPacket(nonce, Game(std::string(100, 'x').c_str(), 1, 5));
    EXPECT_LE(answer.size(), probe.size());
    const std::optional<Announcement> read = ReadAnswer(answer, nonce);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, std::string(kMaxGameNameBytes, 'x'));
    // An answer counts only for the probe whose nonce it repeats.
    EXPECT_FALSE(ReadAnswer(answer, other));
    // Probes of another size or kind, and broken answers, are nothing.
    std::vector<uint8_t> shortProbe = probe;
    shortProbe.pop_back();
    EXPECT_FALSE(ReadProbe(shortProbe));
    std::vector<uint8_t> cut = answer;
    cut.pop_back();
    EXPECT_FALSE(ReadAnswer(cut, nonce));
    // Nine players are one too many: the first test has a game of eight accepted. AnswerPacket
    // writes the nine all the same, and it is the reader that refuses them, as with the control
    // character below.
    std::vector<uint8_t> tooMany = AnswerPacket(nonce, Game("g", 9, 5));
    EXPECT_FALSE(ReadAnswer(tooMany, nonce));
    EXPECT_FALSE(ReadAnswer(AnswerPacket(nonce, Game("bell\a", 1, 5)), nonce));
}

TEST(Discovery, AHostAnswersAtMostTwentyProbesASecond) {
    DiscoveryResponder responder;
    ASSERT_EQ(responder.Open(Address::Loopback(0)), "");
    // A plain UDP socket sends the probes, since FindGames would not give control over their
    // number.
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(responder.LocalAddress()->port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::vector<uint8_t> probe = ProbePacket({});
    for (int i = 0; i < 30; ++i) sendto(fd, probe.data(), probe.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    int answered = 0;
    // The five polls share one time, so the limit holds across calls and not for each call alone:
    // 20 of the 30 probes are answered.
    for (int i = 0; i < 5; ++i) answered += responder.Poll(1000);
    EXPECT_EQ(answered, 20);
    for (int i = 0; i < 30; ++i) sendto(fd, probe.data(), probe.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    answered = 0;
    // A thousand milliseconds later a full twenty are allowed again.
    for (int i = 0; i < 5; ++i) answered += responder.Poll(2000);
    EXPECT_EQ(answered, 20);
    close(fd);
}

}  // namespace
