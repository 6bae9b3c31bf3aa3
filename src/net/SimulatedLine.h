#pragma once
// A poor network for a tester to play through the real program: with
// QZ7_SIMULATED_LINE="loss,latency,jitter" in the environment (for example
// "0.3,0.1,0.2": three datagrams in ten lost, the others arriving 100 to
// 300 ms late) every connection the program opens drops and delays what it
// receives as NetConnection's simulation does. A test tool only: players
// never set it, and without it nothing changes.

#include <optional>
#include <string>
#include <string_view>

class NetConnection;

struct SimulatedLine {
    static constexpr const char* kEnvironmentVariable = "QZ7_SIMULATED_LINE";
    // Beyond this a delay (in seconds) is a typing error, not a network.
    static constexpr double kMaxDelay = 10.0;

    // "loss,latency,jitter": the chance in [0, 1] that a datagram is lost,
    // then the delay and the most added to it at random, in seconds from 0
    // to kMaxDelay. Anything else gives none and why in refusal.
    static std::optional<SimulatedLine> parse(std::string_view text, std::u16string& refusal);
    // The line the environment asks for; none when the variable is unset,
    // and none with a log line when its value is refused.
    static std::optional<SimulatedLine> fromEnvironment();
    // The connection drops and delays what it receives as this line does.
    void applyTo(NetConnection& connection) const;

    double loss = 0.0;
    double latency = 0.0;
    double jitter = 0.0;
};
