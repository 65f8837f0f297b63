// Asking the router for a port: with no router the answer comes quickly and
// says what to forward by hand; a router on 127.0.0.1 that speaks UPnP maps
// the port and gives it back.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/net/port_mapping.h"

namespace {

using namespace platform::net;
using Clock = std::chrono::steady_clock;

// A TCP port of 127.0.0.1 where nobody listens.
uint16_t ClosedPort() {
    // bind gets port 0 from the zeroed address, so the kernel picks a free one and getsockname
    // reads back which. Once the socket is closed nothing listens there, and a connection is
    // refused at once instead of hanging.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

TEST(PortMapping, WithoutANetworkTheAnswerIsQuickAndSaysWhatToForward) {
    // A network of this thread's own, with no router in it (and no link).
    PortMappingResult result;
    // Stays false when unshare is refused, for instance to a process without the privilege for it;
    // the test is then skipped, not failed.
    bool isolated = false;
    Clock::duration spent{};
    // unshare moves only the calling thread into the new namespace, so a thread made for this
    // leaves the other tests on the usual network. The join comes before the results are read,
    // which is why they need no lock.
    std::thread([&] {
        if (unshare(CLONE_NEWNET) != 0) return;
        isolated = true;
        const auto start = Clock::now();
        PortMapper mapper;
        result = mapper.Map(27190, RouterSearch{300, {}});
        spent = Clock::now() - start;
    }).join();
    if (!isolated) GTEST_SKIP() << "no network namespace of its own can be made here";
    EXPECT_FALSE(result.mapped);
    EXPECT_EQ(result.text, "forward UDP port 27190 to this machine");
    EXPECT_LT(spent, std::chrono::seconds(2));
}

TEST(PortMapping, ARouterThatDoesNotAnswerIsTheSame) {
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/rootDesc.xml";
    const auto start = Clock::now();
    PortMapper mapper;
    const PortMappingResult result = mapper.Map(4000, RouterSearch{300, url});
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(result.mapped);
    // The text is checked against ForwardPortText and also spelled out, so a change of wording in
    // the helper alone still fails here.
    EXPECT_EQ(result.text, ForwardPortText(4000));
    EXPECT_EQ(result.text, "forward UDP port 4000 to this machine");
}

// An Internet gateway of its own on 127.0.0.1: its description, and SOAP
// answers to the three actions asked of it, one connection at a time.
class FakeRouter {
public:
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns: it waits in the backlog until Serve takes it. port_ is set by then and
    // stays as it is, so Url needs no lock.
    FakeRouter() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread polls listener_ until it ends, so the descriptor is closed only after the join.
    // An idle thread sees stop_ within one 50 ms poll.
    ~FakeRouter() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/rootDesc.xml"; }
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        for (int i = 0; i < 100 && !stop_; ++i) {  // at most 5 s
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            Answer(fd, Read(fd));
            close(fd);
        }
    }
    // Collects one HTTP request, which may arrive in several pieces. After 50 ms of silence, a
    // closed connection or an error it returns whatever has come so far.
    static std::string Read(int fd) {
        std::string request;
        char buffer[4096];
        for (int i = 0; i < 100; ++i) {
            pollfd waiting{fd, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0) break;
            const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
            const size_t head = request.find("\r\n\r\n");
            if (head == std::string::npos) continue;
            const size_t length = request.find("Content-Length: ");
            // 16 is the length of the header's name with its colon and space. With the blank line
            // at offset 120 and a length of 300, the request is whole at 120 + 4 + 300 = 424
            // bytes; without the header, as in a GET, it ends at the blank line.
            const size_t body = length == std::string::npos ? 0 : std::stoul(request.substr(length + 16));
            if (request.size() >= head + 4 + body) break;
        }
        return request;
    }
    void Answer(int fd, const std::string& request) {
        std::string body;
        const char* service = "urn:schemas-upnp-org:service:WANIPConnection:1";
        auto soap = [&](const std::string& inner) {
            return std::string("<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                               "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>") +
                   inner + "</s:Body></s:Envelope>";
        };
        // Searching from offset 5 skips the space after GET or POST, so "GET /rootDesc.xml
        // HTTP/1.1" becomes "GET /rootDesc.xml".
        std::string action = request.substr(0, request.find(' ', 5));
        if (request.rfind("GET /rootDesc.xml", 0) == 0) {
            body = std::string("<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\">"
                               "<specVersion><major>1</major><minor>0</minor></specVersion><device>"
                               "<deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType><deviceList><device>"
                               "<deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType><deviceList><device>"
                               "<deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType><serviceList><service>"
                               "<serviceType>") +
                   service +
                   "</serviceType><serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId>"
                   "<controlURL>/ctl</controlURL><eventSubURL>/evt</eventSubURL><SCPDURL>/scpd.xml</SCPDURL>"
                   "</service></serviceList></device></deviceList></device></deviceList></device></root>";
        } else {
            // The SOAPAction header puts the action's name after a "#", which is what the search
            // looks for. A request with none of these names keeps its method and path as its label
            // and gets an empty body.
            for (const char* name : {"GetExternalIPAddress", "AddPortMapping", "DeletePortMapping"}) {
                if (request.find(std::string("#") + name) == std::string::npos) continue;
                action = name;
                const std::string inner = action == "GetExternalIPAddress"
                                              ? "<NewExternalIPAddress>203.0.113.5</NewExternalIPAddress>"
                                              : "";
                body = soap("<u:" + action + "Response xmlns:u=\"" + service + "\">" + inner + "</u:" + action +
                            "Response>");
            }
            // What was asked, with the ports and protocol it named.
            for (const char* field : {"NewExternalPort", "NewInternalPort", "NewProtocol"}) {
                // at is the offset of the tag's opening bracket. For NewProtocol, 11 characters,
                // at offset 200 the value starts at 213; with the next bracket at 216 its length
                // is 216 - 200 - 11 - 2 = 3, "UDP". An absent field adds nothing, hence the single
                // port in the label of a delete.
                const size_t at = request.find(std::string("<") + field + ">");
                if (at != std::string::npos)
                    action += " " + request.substr(at + strlen(field) + 2,
                                                   request.find('<', at + 1) - at - strlen(field) - 2);
            }
        }
        {
            // Recorded before the response goes out, so a client that has its answer can count on
            // its request being in the list.
            std::lock_guard lock(mutex_);
            requests_.push_back(action);
        }
        const std::string response = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        // With MSG_NOSIGNAL a client that has hung up means a failed send; otherwise SIGPIPE could
        // end the whole test program.
        send(fd, response.data(), response.size(), MSG_NOSIGNAL);
    }

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

TEST(PortMapping, ARouterThatSpeaksUpnpMapsThePortAndGetsItBack) {
    FakeRouter router;
    {
        // The mapper has a scope of its own because its destruction gives the port back: the
        // delete must be in the list before the requests are read, with the router still running.
        PortMapper mapper;
        const PortMappingResult result = mapper.Map(4123, RouterSearch{300, router.Url()});
        EXPECT_TRUE(result.mapped);
        EXPECT_EQ(result.externalAddress, "203.0.113.5");
        EXPECT_EQ(result.text, "UDP port 4123 mapped on the router: players join at 203.0.113.5:4123");
    }
    const std::vector<std::string> requests = router.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0], "GET /rootDesc.xml");
    EXPECT_EQ(requests[1], "GetExternalIPAddress");
    EXPECT_EQ(requests[2], "AddPortMapping 4123 4123 UDP");
    EXPECT_EQ(requests[3], "DeletePortMapping 4123 UDP");
}

TEST(PortMapping, InTheBackgroundTheResultComesWithoutWaiting) {
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/rootDesc.xml";
    BackgroundPortMapper mapper(4001, RouterSearch{300, url});
    std::optional<PortMappingResult> result;
    // Result is empty until the background work is done, so it is asked up to 400 times, 5 ms
    // apart: about two seconds at the most.
    for (int i = 0; i < 400 && !result; ++i) {
        result = mapper.Result();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, "forward UDP port 4001 to this machine");
}

}  // namespace
