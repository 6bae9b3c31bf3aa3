// netsim: a server role and client roles holding the small replicated test
// world, over the emulated loopback or real UDP sockets on 127.0.0.1, with
// simulated loss, latency and jitter on every role. The server makes moving
// objects and lockstep calls; the clients send requests; at the end each
// client's world and call log are compared with the server's.
//
//   netsim [options]                  server and clients in this process
//   netsim serve --port P [options]   the server alone, for --seconds
//   netsim join --address A [options] one client that joins 127.x.y.z:port
//
// Options: --clients N, --transport emulated|udp, --loss F, --latency S,
// --jitter S, --calls N (lockstep calls), --objects N (moving objects),
// --rate R (lockstep calls a second), --seconds S (the longest run),
// --seed N (the process-wide generator, which draws the losses and delays).
//
// Everything stays on 127.0.0.0/8, and every run ends within --seconds of
// its clock. The exit status is 0 only when every client equals the server;
// each client that does not is named with why: DIVERGED (the first
// checkpoint that differs), STALLED (connected, but the final checkpoint not
// reached: what waits to be put in order and the oldest missing sequence),
// DROPPED (timed out or disconnected, and when) or NEVER CONNECTED.

#include "ReplicationWorld.h"

#include "core/ByteBuffer.h"
#include "core/GlobalRandom.h"
#include "core/MemoryIniFile.h"
#include "core/TimeKeeper.h"
#include "core/Utf8.h"
#include "net/KivNetwork.h"
#include "net/NetConnection.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"
#include "platform/MonotonicSleeper.h"
#include "shell/GameAssembly.h"
#include "text/Language.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One frame of the simulation: the roles are ticked this often.
constexpr double kFrameSeconds = 0.005;

struct Options {
    std::string mode = "run";
    int clients = 2;
    bool bUdp = false;
    LineConditions line;
    int calls = 200;
    int objects = 0;
    double rate = 400.0;
    double seconds = 60.0;
    uint16_t port = 0;
    std::string address;
    std::optional<uint32_t> seed;
};

[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr,
                 "netsim: %s\n"
                 "usage: netsim [serve --port P | join --address 127.x.y.z:P] [--clients N]\n"
                 "              [--transport emulated|udp] [--loss F] [--latency S] [--jitter S]\n"
                 "              [--calls N] [--objects N] [--rate R] [--seconds S] [--seed N]\n",
                 why);
    std::exit(2);
}

double number(const char* text, double low, double high, const char* option)
{
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != 0 || !(value >= low && value <= high))
        usage((std::string("bad value for ") + option).c_str());
    return value;
}

Options parse(int argc, char** argv)
{
    Options options;
    int i = 1;
    if (i < argc && (std::string_view(argv[i]) == "serve" || std::string_view(argv[i]) == "join"))
        options.mode = argv[i++];
    for (; i < argc; ++i) {
        std::string_view option = argv[i];
        if (i + 1 >= argc)
            usage("an option lacks its value");
        const char* value = argv[++i];
        if (option == "--clients")
            options.clients = int(number(value, 1, 32, "--clients"));
        else if (option == "--transport") {
            if (std::string_view(value) != "udp" && std::string_view(value) != "emulated")
                usage("--transport is emulated or udp");
            options.bUdp = std::string_view(value) == "udp";
        } else if (option == "--loss")
            options.line.loss = number(value, 0.0, 0.9, "--loss");
        else if (option == "--latency")
            options.line.latency = number(value, 0.0, 1.0, "--latency");
        else if (option == "--jitter")
            options.line.jitter = number(value, 0.0, 1.0, "--jitter");
        else if (option == "--calls")
            options.calls = int(number(value, 0, 1000000, "--calls"));
        else if (option == "--objects")
            options.objects = int(number(value, 0, 2000, "--objects"));
        else if (option == "--rate")
            options.rate = number(value, 1.0, 20000.0, "--rate");
        else if (option == "--seconds")
            options.seconds = number(value, 0.1, 3600.0, "--seconds");
        else if (option == "--port")
            options.port = uint16_t(number(value, 1, 65535, "--port"));
        else if (option == "--address")
            options.address = value;
        else if (option == "--seed")
            options.seed = uint32_t(number(value, 0, 4294967295.0, "--seed"));
        else
            usage("unknown option");
    }
    if (options.mode == "serve" && options.port == 0)
        usage("serve needs --port");
    if (options.mode == "join" && options.address.empty())
        usage("join needs --address");
    if (options.mode != "run" && !options.bUdp)
        usage("serve and join run over --transport udp");
    return options;
}

// The engine parts the roles run on, found as the program's assembly
// connects them. The emulated loopback runs on a clock the simulation moves
// itself, as fast as the machine goes; real UDP on the real clock.
struct Engine {
    explicit Engine(bool bUdp)
        : sleeper(bUdp ? static_cast<Sleeper&>(MonotonicSleeper::instance()) : manualSleeper)
    {
        network.bEmulateLocalhost = !bUdp;
        language.setCurrentLanguage(LANGUAGE_ENGLISH);
    }

    double now() { return timeKeeper.getTime(); }
    void nextFrame() { timeKeeper.sleep(kFrameSeconds); }

    EngineServicesConnection engineServices;
    ManualClock manualClock;
    ManualSleeper manualSleeper{manualClock};
    Sleeper& sleeper;
    bool bTickWhilePaused = false;
    TimeKeeper timeKeeper{sleeper, bTickWhilePaused};
    MemoryIniFile configuration{ByteBuffer()};
    KivNetwork network{configuration, timeKeeper};
    Language language;
};

ReplicaScript scriptOf(const Options& options)
{
    ReplicaScript script;
    script.movingObjects = options.objects;
    script.stepCalls = options.calls;
    script.stepCallsPerTick = options.rate * kReplicaTickPeriod;
    script.clientsToWaitFor = options.clients;
    script.requestEvery = 4;
    return script;
}

struct Traffic {
    double upDatagrams = 0, upBytes = 0, downDatagrams = 0, downBytes = 0;
    int resends = 0;
};

// Everything a connection has counted (its closed buckets and the open one),
// per second of the run.
Traffic trafficOf(NetConnection& connection, double seconds)
{
    ConnectionStats sum;
    sum.add(connection.totalStats);
    sum.add(*connection.getStats());
    return {sum.packetsOut / seconds, sum.bytesOut / seconds, sum.packetsIn / seconds, sum.bytesIn / seconds,
            sum.resends};
}

void printClient(int number, const ClientVerdict& verdict, const Traffic& traffic)
{
    std::printf("client %d: %s; in %.1f datagrams/s %.0f B/s, out %.1f datagrams/s %.0f B/s, resends %d\n", number,
                verdict.text.c_str(), traffic.downDatagrams, traffic.downBytes, traffic.upDatagrams, traffic.upBytes,
                traffic.resends);
}

// CPU time of the process, which runs its roles on one thread.
double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

int runAll(const Options& options)
{
    Engine engine(options.bUdp);
    ReplicationSession session(options.clients, scriptOf(options), options.line);
    double start = engine.now();
    double serverCpu = 0.0;
    int serverTicks = 0;
    double time = start;
    // Runs until every client has settled: equal, failed a checkpoint or
    // dropped. A world that differs with every checkpoint passed may only
    // lack what is on its way (a newcomer's reseed), so it runs on.
    auto settled = [&] {
        if (!session.server->getReplicaRoot()->bFinalSent)
            return false;
        for (auto& client : session.clients) {
            ReplicaRoot* root = client->getReplicaRoot();
            bool bSettled = client->droppedAt || (root && root->checkpointsFailed > 0) ||
                            judgeClient(*client, session.server.get(), start).kind == ClientVerdict::EQUAL;
            if (!bSettled)
                return false;
        }
        return true;
    };
    while (time - start < options.seconds && !(session.server->bTicked && settled())) {
        double before = cpuSeconds();
        session.server->tick(time, 0.0);
        if (session.server->bTicked) {
            serverCpu += cpuSeconds() - before;
            serverTicks++;
        }
        for (auto& client : session.clients)
            client->tick(time, 0.0);
        engine.nextFrame();
        time = engine.now();
    }
    double elapsed = std::max(time - start, kFrameSeconds);

    ReplicaRoot* serverRoot = session.server->getReplicaRoot();
    bool bAllEqual = serverRoot->bFinalSent;
    Traffic sum;
    for (size_t i = 0; i < session.clients.size(); ++i) {
        ReplicaClient& client = *session.clients[i];
        ClientVerdict verdict = judgeClient(client, session.server.get(), start);
        bAllEqual = bAllEqual && verdict.kind == ClientVerdict::EQUAL;
        Traffic traffic = trafficOf(*client.connection, elapsed);
        printClient(int(i + 1), verdict, traffic);
        sum.upBytes += traffic.upBytes;
        sum.downBytes += traffic.downBytes;
    }
    double clients = double(session.clients.size());
    std::printf("netsim: %d clients, %s, %d objects, %d calls (%d made) in %.2f s; per client up %.0f B/s, down "
                "%.0f B/s; server CPU %.3f ms per network tick (%d ticks)\n",
                options.clients, options.bUdp ? "udp" : "emulated", options.objects, options.calls,
                serverRoot->stepsMade, elapsed, sum.upBytes / clients, sum.downBytes / clients,
                serverTicks ? 1000.0 * serverCpu / serverTicks : 0.0, serverTicks);
    return bAllEqual ? 0 : 1;
}

int serve(const Options& options)
{
    Engine engine(true);
    ReplicaScript script = scriptOf(options);
    ReplicaServer server(options.clients, &script);
    server.connection = openLoopbackConnection(options.port, options.line);
    server.bOwnsConnection = true;
    if (server.connection->address.getPort() != options.port) {
        std::fprintf(stderr, "netsim: cannot serve on 127.0.0.1:%d\n", int(options.port));
        return 2;
    }
    server.start();
    double start = engine.now();
    double time = start;
    while (time - start < options.seconds) {
        server.tick(time, 0.0);
        engine.nextFrame();
        time = engine.now();
    }
    ReplicaRoot* root = server.getReplicaRoot();
    Traffic traffic = trafficOf(*server.connection, time - start);
    std::printf("server: %d calls made, final checkpoint %s; in %.0f B/s, out %.0f B/s, resends %d\n",
                root->stepsMade, root->bFinalSent ? "sent" : "NOT sent", traffic.downBytes, traffic.upBytes,
                traffic.resends);
    return root->bFinalSent ? 0 : 1;
}

int join(const Options& options)
{
    NetAddress address(utf8ToWide(options.address));
    if (address.getIP() >> 24 != 127 || address.getPort() == 0)
        usage("--address must be 127.x.y.z:port");
    Engine engine(true);
    ReplicaScript script = scriptOf(options);
    ReplicaClient client(&script);
    client.connection = openLoopbackConnection(0, options.line);
    client.bOwnsConnection = true;
    client.start(address);
    double start = engine.now();
    double time = start;
    auto finished = [&] {
        ReplicaRoot* root = client.getReplicaRoot();
        return root && root->bFinalReached;
    };
    while (time - start < options.seconds && !finished()) {
        client.tick(time, 0.0);
        engine.nextFrame();
        time = engine.now();
    }
    // Apart from the server, only its checkpoints (digests of its world and
    // log at points of the stream) tell whether this world equals it.
    ClientVerdict verdict = judgeClient(client, nullptr, start);
    printClient(1, verdict, trafficOf(*client.connection, std::max(time - start, kFrameSeconds)));
    return verdict.kind == ClientVerdict::EQUAL ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options = parse(argc, argv);
    if (options.seed)
        randomSeed = *options.seed;
    if (options.mode == "serve")
        return serve(options);
    if (options.mode == "join")
        return join(options);
    return runAll(options);
}
