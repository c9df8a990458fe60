// tarnwick-server: the game's server for local play and for tests, on the loopback address only.

#include <malloc.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "server/LocalServer.h"

int main(int argc, char** argv) {
    tw::Server::Options options;
    options.contentFolder = tw::Paths::Content();
    options.dataFolder = tw::Paths::Data() + "/server";

    CLI::App app("The local Tarnwick game server");
    app.add_option("--port", options.port, "The port on 127.0.0.1; 0 picks a free one");
    app.add_option("--data", options.dataFolder, "Where the server keeps its state");
    app.add_option("--content", options.contentFolder, "The packed content");
    app.add_flag("--test", options.isTestMode, "Opens the test routes: clock, faults and stocked accounts");
    CLI11_PARSE(app, argc, argv);

    // The signals are taken by this thread alone, so every thread that the server starts must block them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // A request's body of a megabyte or more is memory of its own from the system, given back as soon as the body
    // goes; the allocator would otherwise keep the memory of a burst of long bodies for the next ones.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // Below that, memory freed stays with the allocator, up to a megabyte of each of its heaps: given back at every
    // free of a request's records, it was asked for again at the next request, and each return stopped every core that
    // ran the server to forget the pages.
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);

    try {
        tw::Files::CreateFolder(options.dataFolder);
        tw::Server::LocalServer server(options);
        const int port = server.Start();
        std::cout << "listening on " << port << std::endl;

        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    } catch (const std::exception& error) {
        std::cerr << "tarnwick-server: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
