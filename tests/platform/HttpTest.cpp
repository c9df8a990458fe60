/*
 * Sends requests through Http to a stub server in the same process and checks the response, the
 * error and what the server received. A Transfer starts when it is made and moves on while
 * WaitUntilIdle runs; its result is read after that. The transfers in flight and the trusted
 * certificates are shared by the program, so a test must finish or drop its transfers and put the
 * certificates back.
 */
#include "platform/Http.h"

#include <gmock/gmock.h>

#include "platform/ChildProcess.h"
#include "support/StubServer.h"
#include "support/TemporaryFolder.h"

namespace tw {
namespace {

Http::Response Fetch(Http::Request request) {
    Http::Transfer transfer(std::move(request));
    // Waits for all transfers, not this one alone, so another that is stalled would use up the 30
    // seconds. ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(Http::WaitUntilIdle(std::chrono::seconds(30)));
    return transfer.Result();
}

void Echo(const httplib::Request& request, httplib::Response& response) {
    response.set_header("X-Mixed-CASE", "kept");
    response.set_content(request.method + request.body, "text/plain");
}

TEST(Http, PostsLargeBinaryBodiesAndKeepsTheCaseOfHeaders) {
    const StubServer server(Echo);
    // Two million zero bytes and a last x: a body handled as a C string would arrive empty, and
    // one cut short would lack the x.
    std::string body(2'000'000, '\0');
    body.back() = 'x';

    const Http::Response response = Fetch({server.Url("/a/../b?c=%2F"), body, {{"X-Own", "1"}}});

    EXPECT_EQ(response.error, std::nullopt);
    EXPECT_TRUE(response.body == "POST" + body);
    EXPECT_THAT(response.headers, testing::Contains(testing::Pair("X-Mixed-CASE", "kept")));
    // The path must arrive as it was written, with neither the ".." resolved nor the %2F decoded.
    EXPECT_EQ(server.Requests().at(0).target, "/a/../b?c=%2F");
    EXPECT_EQ(server.Requests().at(0).get_header_value("X-Own"), "1");
    // A request without a body goes out as GET, one with a body as POST.
    EXPECT_EQ(Fetch({server.Url()}).body, "GET");
}

TEST(Http, ErrorStatusesAndRedirectsFailWithTheirBody) {
    const StubServer server([](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.path.substr(1));
        response.set_header("Location", "/200");
        response.set_content("why", "text/plain");
    });
    for (const int status : {302, 403, 500}) {
        const Http::Response response = Fetch({server.Url(fmt::format("/{}", status))});
        EXPECT_EQ(response.status, status);
        EXPECT_TRUE(response.error);
        EXPECT_EQ(response.body, "why");
    }
    // Three requests for three statuses: following the 302 to /200 would have made a fourth.
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST(Http, UnsafeRequestsNeverStart) {
    // The second and third addresses start with the loopback digits but lead to another host. The
    // last two would carry a line break into the request's head.
    const Http::Request requests[] = {
        {"http://example.com/"},
        {"http://127.0.0.1.example.com/"},
        {"http://127.0.0.1@example.com/"},
        {"http://192.0.2.1/"},
        {"file:///etc/passwd"},
        {"127.0.0.1/"},
        {"http://127.0.0.1/a\r\nB: c"},
        {"http://127.0.0.1/", "", {{"A", "b\r\nC: d"}}},
    };
    for (const Http::Request& request : requests) {
        Http::Transfer transfer(request);
        // Nothing waits here: the transfer must be done, with its error, as soon as it is made.
        EXPECT_TRUE(transfer.IsDone() && transfer.Result().error) << request.url;
    }
}

TEST(Http, AStalledDownloadShowsItsProgressAndCanBeDropped) {
    StubServer server([&](const httplib::Request&, httplib::Response& response) {
        // Eight bytes are promised and two sent, a progress of 0.25. After the stall, false ends
        // the body there.
        response.set_content_provider(8, "text/plain", [&](size_t, size_t, httplib::DataSink& sink) {
            sink.write("12", 2);
            server.Stall();
            return false;
        });
    });
    Http::Transfer cut({server.Url()});
    {
        const Http::Transfer dropped({server.Url()});
        while (cut.DownloadProgress() == 0 || dropped.DownloadProgress() == 0)
            EXPECT_FALSE(Http::WaitUntilIdle(std::chrono::milliseconds(20)));
        EXPECT_EQ(dropped.DownloadProgress(), 0.25f);
        EXPECT_EQ(Http::InFlightCount(), 2);
    }
    // Leaving the block destroyed one transfer while its server still stalled; the other goes on.
    EXPECT_EQ(Http::InFlightCount(), 1);

    server.Resume();
    EXPECT_TRUE(Http::WaitUntilIdle(std::chrono::seconds(30)));
    EXPECT_TRUE(cut.Result().error) << "A body that ends early is no success.";
}

TEST(Http, HttpsNeedsATrustedCertificateForThatHost) {
    const TemporaryFolder folder;
    const std::string certificate = folder / "certificate.pem";
    const std::string key = folder / "key.pem";
    ASSERT_EQ(ChildProcess({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=test", "-addext",
                            "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate})
                  .Wait(),
              0);
    const StubServer server(Echo, std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str()));
    const auto fetchFrom = [&](const char* host) {
        return Fetch({fmt::format("https://{}:{}/", host, server.Port())});
    };

    EXPECT_THAT(fetchFrom("127.0.0.1").error, testing::Optional(testing::HasSubstr("certificate")));
    Http::SetTrustedCertificates(certificate);
    EXPECT_THAT(fetchFrom("localhost").error, testing::Optional(testing::HasSubstr("certificate")));
    // Both refusals came before any request was sent.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(fetchFrom("127.0.0.1").body, "GET");
    Http::SetTrustedCertificates("");
}

}  // namespace
}  // namespace tw
