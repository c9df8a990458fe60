// The one source that reads Beast's and Asio's headers, which are long to compile.
#include "server/http/HttpServer.h"

#include <sys/resource.h>

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <limits>
#include <optional>
#include <regex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "server/http/BodyBudget.h"
#include "server/http/Workers.h"

namespace tw::Server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

/// The threads that read and write the connections, each with a context of its own and the connections given to it:
/// they only move bytes, so a few serve thousands, and an answer that comes back wakes no thread but its connection's.
constexpr unsigned kIoThreads = 4;
/// How many new connections may wait to be taken up: the kernel drops those of a burst beyond it (a client retrying
/// what it gave up on), whose requests are then lost.
constexpr int kListenQueue = 1024;
/// The files that the process keeps for itself beside its connections: the store, the content, the logs.
constexpr rlim_t kOwnFiles = 256;
/// How long a connection refused from its head is still read, and what it sends thrown away, after its answer: closed
/// with unread bytes, it would be reset, and the peer could lose the answer before reading it.
constexpr std::chrono::seconds kLingerTime{1};
/// How long the door waits before it takes connections again when it could not take one (the process's files ran
/// out).
constexpr std::chrono::milliseconds kAcceptPause{100};
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

using Parser = http::request_parser<http::string_body>;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The path of a target, its escapes decoded and its query left off. A plus stays a plus, as in a path it is one.
std::string PathOf(std::string_view target) {
    const std::string_view path = target.substr(0, target.find('?'));
    std::string decoded;
    decoded.reserve(path.size());
    for (size_t at = 0; at < path.size(); ++at) {
        const int high = path[at] == '%' && at + 2 < path.size() ? HexValue(path[at + 1]) : -1;
        const int low = high >= 0 ? HexValue(path[at + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            at += 2;
        } else {
            decoded += path[at];
        }
    }
    return decoded;
}

/// Raises the process's open files to the most that the system lets it have; returns how many connections that
/// leaves room for.
size_t RoomForConnections() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return 1024;
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &files) != 0) getrlimit(RLIMIT_NOFILE, &files);
    }
    return files.rlim_cur > 2 * kOwnFiles ? static_cast<size_t>(files.rlim_cur - kOwnFiles)
                                          : static_cast<size_t>(files.rlim_cur / 2);
}

}  // namespace

struct HttpServer::Core {
    struct Route {
        std::string method;
        std::regex pattern;
        HttpHandler handler;
    };
    std::vector<Route> routes;
    BodyLimit bodyLimit;
    HttpHandler tooLarge;
    BodyBudget budget{kBodyBytesPerPeer, kBodyBytesInAll};
    std::atomic<size_t> open = 0;
    /// Set as the server stops: the connections that the I/O ends then give their bodies back, and no other may
    /// be woken to take them.
    std::atomic<bool> isStopping = false;
    size_t mostOpen = 0;
    // Destroyed before the I/O, whose connections they may still hold.
    std::unique_ptr<Workers> workers = std::make_unique<Workers>();
    std::vector<std::unique_ptr<asio::io_context>> ios = OneContextEach();
    // Of the first context, and gone before it.
    std::optional<tcp::acceptor> acceptor{std::in_place, *ios.front()};
    std::optional<asio::steady_timer> acceptPause{std::in_place, *ios.front()};
    /// The context of the next connection taken: each has its share, in turn.
    size_t nextIo = 0;
    std::vector<std::thread> threads;

    static std::vector<std::unique_ptr<asio::io_context>> OneContextEach() {
        std::vector<std::unique_ptr<asio::io_context>> ios;
        for (unsigned thread = 0; thread < kIoThreads; ++thread) ios.push_back(std::make_unique<asio::io_context>(1));
        return ios;
    }

    void Accept();
    /// The answer of the route that the request's path matches.
    HttpResponse Answer(HttpRequest& request) const;
};

namespace {

/// One connection, from its first byte to its close. Everything it does runs on the one thread of its context; it holds
/// a buffer and a parser only while a request comes in, and nothing but its socket and its timer while it waits.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(HttpServer::Core& core, tcp::socket socket, std::string peer)
        : m_core(core), m_socket(std::move(socket)), m_deadline(m_socket.get_executor()), m_peer(std::move(peer)) {}
    Connection(const Connection&) = delete;
    ~Connection() {
        GiveBackBody();
        --m_core.open;
    }

    void Start() { AwaitRequest(); }
    tcp::socket::executor_type Executor() { return m_socket.get_executor(); }

private:
    void AwaitRequest() {
        // Bytes of the next request may have come with the last one.
        if (m_buffer && m_buffer->size() > 0) return ReadHead();
        m_buffer.reset();
        SetDeadline(kIdleTime);
        m_socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](const ErrorCode& error) {
            if (error) return self->Close();
            self->ReadHead();
        });
    }

    void ReadHead() {
        if (!m_buffer) m_buffer = std::make_unique<beast::flat_buffer>();
        m_parser = std::make_unique<Parser>();
        m_parser->header_limit(kMostHeadBytes);
        // The route's limit is set once the head is known; the parser's own would refuse a long body first.
        m_parser->body_limit(std::numeric_limits<uint64_t>::max());
        SetDeadline(kHeadTime);
        http::async_read_header(m_socket, *m_buffer, *m_parser,
                                [self = shared_from_this()](const ErrorCode& error, size_t) { self->OnHead(error); });
    }

    void OnHead(const ErrorCode& error) {
        if (error.category() == http::make_error_code(http::error::bad_target).category() &&
            error != http::error::end_of_stream && error != http::error::partial_message)
            return RefuseHead(error == http::error::header_limit ? 431 : 400);
        if (error) return Close();
        const auto& head = m_parser->get();
        m_request = std::make_shared<HttpRequest>();
        m_request->method = std::string(head.method_string());
        m_request->target = std::string(head.target());
        m_request->path = PathOf(m_request->target);
        m_request->peer = m_peer;
        for (const auto& field : head) {
            m_request->headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        }
        m_version = head.version();
        m_isKeptAlive = m_parser->keep_alive();
        const size_t most = m_core.bodyLimit ? m_core.bodyLimit(*m_request) : 0;
        const boost::optional<uint64_t> length = m_parser->content_length();
        if ((length && *length > most) || (m_parser->chunked() && most == 0)) return RefuseTooLarge();
        if (m_parser->is_done()) return Dispatch();
        m_parser->body_limit(most);
        SetDeadline(kBodyTime);
        // A chunked body is given its limit, as it may come to that.
        m_wantedBytes = length ? static_cast<size_t>(*length) : most;
        TakeBudget();
    }

    void TakeBudget() {
        if (m_isClosed) return;
        const auto retry = [&core = m_core, weak = weak_from_this(), executor = m_socket.get_executor()] {
            if (core.isStopping) return;
            asio::post(executor, [weak] {
                if (const auto self = weak.lock()) self->TakeBudget();
            });
        };
        if (m_wantedBytes > kSmallBodyBytes) {
            if (!m_core.budget.Take(m_peer, m_wantedBytes, retry)) return;
            m_heldBytes = m_wantedBytes;
        }
        if (HeaderOf(m_request->headers, "Expect") == "100-continue") {
            asio::async_write(m_socket, asio::buffer(kContinue.data(), kContinue.size()),
                              [self = shared_from_this()](const ErrorCode& error, size_t) {
                                  if (error) return self->Close();
                                  self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        http::async_read(m_socket, *m_buffer, *m_parser, [self = shared_from_this()](const ErrorCode& error, size_t) {
            if (error == http::error::body_limit) return self->RefuseTooLarge();
            if (error) return self->Close();
            self->Dispatch();
        });
    }

    /// Runs the request's handler on a worker; the connection waits for nothing meanwhile, and a peer that goes is
    /// noticed when the answer is written.
    void Dispatch() {
        m_deadline.cancel();
        m_request->body = std::move(m_parser->get().body());
        m_parser.reset();
        m_core.workers->Run([self = shared_from_this(), request = std::move(m_request)]() mutable {
            auto response = std::make_shared<HttpResponse>(self->m_core.Answer(*request));
            // The body is given back once it is gone from memory.
            request.reset();
            asio::post(self->m_socket.get_executor(), [self, response] {
                self->GiveBackBody();
                self->Write(*response);
            });
        });
    }

    /// Answers a head that HTTP does not allow, as one with a control byte in its target, and closes the connection.
    void RefuseHead(int status) {
        m_parser.reset();
        m_isKeptAlive = false;
        m_isLingering = true;
        HttpResponse response;
        response.status = status;
        Write(response);
    }

    /// Answers a body over its limit from the head, and closes the connection without reading the body.
    void RefuseTooLarge() {
        HttpResponse response;
        response.status = 413;
        if (m_core.tooLarge) m_core.tooLarge(*m_request, response);
        m_request.reset();
        m_parser.reset();
        m_isKeptAlive = false;
        m_isLingering = true;
        Write(response);
    }

    void Write(HttpResponse& answer) {
        if (m_isClosed) return;
        m_response = std::make_unique<http::response<http::string_body>>();
        m_response->version(m_version);
        m_response->result(static_cast<unsigned>(answer.status));
        for (const auto& [name, value] : answer.headers) m_response->set(name, value);
        m_response->body() = std::move(answer.body);
        m_response->keep_alive(m_isKeptAlive);
        m_response->prepare_payload();
        SetDeadline(kWriteTime);
        http::async_write(m_socket, *m_response, [self = shared_from_this()](const ErrorCode& error, size_t) {
            self->m_response.reset();
            if (!error && self->m_isLingering) return self->Linger();
            if (error || !self->m_isKeptAlive) return self->Close();
            self->AwaitRequest();
        });
    }

    /// Reads and throws away what the peer still sends, until it closes or the linger's time is up.
    void Linger() {
        ErrorCode ignored;
        m_socket.shutdown(tcp::socket::shutdown_send, ignored);
        m_buffer.reset();
        m_drain.resize(4096);
        SetDeadline(kLingerTime);
        Drain();
    }
    void Drain() {
        m_socket.async_read_some(asio::buffer(m_drain), [self = shared_from_this()](const ErrorCode& error, size_t) {
            if (error) return self->Close();
            self->Drain();
        });
    }

    /// Closes the connection when the time is up, whatever it is doing then; the next deadline replaces this one.
    void SetDeadline(std::chrono::steady_clock::duration time) {
        m_deadline.expires_after(time);
        m_deadline.async_wait([self = shared_from_this()](const ErrorCode& error) {
            // A deadline that ran out as it was replaced is not the one that counts.
            if (!error && self->m_deadline.expiry() <= std::chrono::steady_clock::now()) self->Close();
        });
    }

    /// Ends what the connection is doing. An operation that it cancels may still be about to use the buffer and the
    /// parser, so they go with the connection, once the last of its operations has ended.
    void Close() {
        if (m_isClosed) return;
        m_isClosed = true;
        m_deadline.cancel();
        ErrorCode ignored;
        m_socket.shutdown(tcp::socket::shutdown_both, ignored);
        m_socket.close(ignored);
        GiveBackBody();
    }

    void GiveBackBody() {
        if (m_heldBytes == 0) return;
        m_core.budget.Give(m_peer, m_heldBytes);
        m_heldBytes = 0;
    }

    HttpServer::Core& m_core;
    tcp::socket m_socket;
    asio::steady_timer m_deadline;
    const std::string m_peer;
    std::unique_ptr<beast::flat_buffer> m_buffer;
    std::unique_ptr<Parser> m_parser;
    std::shared_ptr<HttpRequest> m_request;
    std::unique_ptr<http::response<http::string_body>> m_response;
    std::vector<char> m_drain;
    unsigned m_version = 11;
    size_t m_wantedBytes = 0;
    size_t m_heldBytes = 0;  ///< Of the budget of bodies.
    bool m_isKeptAlive = true;
    bool m_isLingering = false;
    bool m_isClosed = false;
};

}  // namespace

void HttpServer::Core::Accept() {
    asio::io_context& io = *ios[nextIo++ % ios.size()];
    acceptor->async_accept(io, [this](const ErrorCode& error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (error) {
            acceptPause->expires_after(kAcceptPause);
            acceptPause->async_wait([this](const ErrorCode& paused) {
                if (!paused) Accept();
            });
            return;
        }
        ErrorCode unknown;
        const tcp::endpoint peer = socket.remote_endpoint(unknown);
        if (!unknown && open < mostOpen) {
            ++open;
            socket.set_option(tcp::no_delay(true), unknown);
            // It starts on its own context's thread, where all that it does runs.
            auto connection = std::make_shared<Connection>(*this, std::move(socket), peer.address().to_string());
            asio::post(connection->Executor(), [connection] { connection->Start(); });
        }
        Accept();
    });
}

HttpResponse HttpServer::Core::Answer(HttpRequest& request) const {
    HttpResponse response;
    for (const Route& route : routes) {
        std::smatch matched;
        if (route.method != request.method || !std::regex_match(request.path, matched, route.pattern)) continue;
        for (const auto& group : matched) request.matches.push_back(group.str());
        try {
            route.handler(request, response);
        } catch (const std::exception& error) {
            Log::Error("{} failed: {}", request.path, error.what());
            response = {};
            response.status = 500;
        }
        return response;
    }
    response.status = 404;
    return response;
}

HttpServer::HttpServer() : m_core(std::make_unique<Core>()) {}

HttpServer::~HttpServer() {
    Stop();
}

void HttpServer::Get(const std::string& pattern, HttpHandler handler) {
    m_core->routes.push_back({"GET", std::regex(pattern), std::move(handler)});
}

void HttpServer::Post(const std::string& pattern, HttpHandler handler) {
    m_core->routes.push_back({"POST", std::regex(pattern), std::move(handler)});
}

void HttpServer::LimitBodies(BodyLimit limit) {
    m_core->bodyLimit = std::move(limit);
}

void HttpServer::RefuseTooLarge(HttpHandler refusal) {
    m_core->tooLarge = std::move(refusal);
}

int HttpServer::Listen(const std::string& address, int port) {
    Core& core = *m_core;
    core.mostOpen = RoomForConnections();
    try {
        const tcp::endpoint endpoint(asio::ip::make_address(address), static_cast<uint16_t>(port));
        core.acceptor->open(endpoint.protocol());
        core.acceptor->set_option(tcp::acceptor::reuse_address(true));
        core.acceptor->bind(endpoint);
        core.acceptor->listen(kListenQueue);
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", address, port, error.what()));
    }
    core.Accept();
    for (const auto& io : core.ios) {
        // A context runs until it is stopped, though it has no connection yet.
        core.threads.emplace_back([&io = *io, work = asio::make_work_guard(*io)] { io.run(); });
    }
    return core.acceptor->local_endpoint().port();
}

void HttpServer::Stop() {
    Core& core = *m_core;
    if (core.ios.empty()) return;
    core.isStopping = true;
    for (const auto& io : core.ios) io->stop();
    for (std::thread& thread : core.threads) thread.join();
    core.threads.clear();
    // The handlers that are running end before the connections that they answer go.
    core.workers.reset();
    core.acceptor.reset();
    core.acceptPause.reset();
    core.ios.clear();
}

}  // namespace tw::Server
