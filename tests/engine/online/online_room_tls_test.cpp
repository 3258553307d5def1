// wss: the room client checks the server's certificate and its name before it sends anything.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/online_room.h"
#include "tests/engine/online/fake_room_server.h"

namespace ts {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::FakeRoomServer;

// A self-signed certificate for the address 127.0.0.1 only, made for this run.
struct TestCertificate {
    // The process id in the directory name keeps test programs running at the same time from
    // overwriting each other's files. `-nodes` leaves the key without a passphrase, so nothing has
    // to be typed in to load it. `made` stays false if the command fails, for example where
    // openssl is not installed, and the test is then skipped.
    TestCertificate() {
        dir = fs::temp_directory_path() / ("ts-online-tls-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
            " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
            key() + "' -out '" + cert() + "' >/dev/null 2>&1";
        made = std::system(command.c_str()) == 0;
    }
    ~TestCertificate() { fs::remove_all(dir); }
    std::string cert() const { return (dir / "cert.pem").string(); }
    std::string key() const { return (dir / "key.pem").string(); }
    fs::path dir;
    bool made = false;
};

// Returns the events up to the first Message or Closed, or what came within 10 s. After joining it
// sends one echo, so a good connection ends with Message and a refused one with Closed: the last
// event tells the outcome. An empty `caFile` means that the test certificate is not given to the
// client as trusted.
std::vector<RoomEvent> joinOnce(const std::string& url, const std::string& caFile) {
    OnlineLimits limits;
    limits.connectTimeoutMs = 2000;
    limits.handshakeTimeoutMs = 2000;
    limits.caFile = caFile;
    OnlineRoom room(url, limits);
    room.create("match", OnlineValue::map({{"buildKey", "tls"}}));
    std::vector<RoomEvent> seen;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        while (auto event = room.poll()) {
            seen.push_back(*event);
            if (event->kind == RoomEventKind::Joined) {
                EXPECT_TRUE(room.send("echo", OnlineValue("over tls")));
            }
            if (event->kind == RoomEventKind::Message || event->kind == RoomEventKind::Closed)
                return seen;
        }
        std::this_thread::sleep_for(1ms);
    }
    return seen;
}

TEST(OnlineRoomTls, OnlyAVerifiedCertificateForTheRightNameGetsIn) {
    TestCertificate certificate;
    if (!certificate.made) GTEST_SKIP() << "the openssl command could not make a test certificate";
    struct Case {
        const char* name;
        const char* host;
        bool trusted;
        bool joins;
    };
    for (const Case& c : {Case{"trusted, right name", "127.0.0.1", true, true},
                          Case{"self-signed, not trusted", "127.0.0.1", false, false},
                          Case{"trusted, another name", "localhost", true, false}}) {
        SCOPED_TRACE(c.name);
        FakeRoomServer server;
        server.useTls(certificate.cert(), certificate.key());
        const auto events = joinOnce(server.secureUrl(c.host), c.trusted ? certificate.cert() : "");
        ASSERT_FALSE(events.empty());
        if (c.joins) {
            EXPECT_EQ(events.back().kind, RoomEventKind::Message);
            EXPECT_EQ(events.back().body.text(), "over tls");
        } else {
            EXPECT_EQ(events.back().kind, RoomEventKind::Closed);
            // A client that joined first and checked afterwards would have taken a seat by now.
            EXPECT_EQ(server.seatsGiven(), 0) << "nothing reached the server's matchmaking";
            // Closed alone could also come from a refused connection or a timeout. The word TLS in
            // the error ties the failure to the certificate.
            const bool tlsError = std::any_of(events.begin(), events.end(), [](const RoomEvent& e) {
                return e.kind == RoomEventKind::Error && e.text.find("TLS") != std::string::npos;
            });
            EXPECT_TRUE(tlsError);
        }
    }
}

}  // namespace
}  // namespace ts
