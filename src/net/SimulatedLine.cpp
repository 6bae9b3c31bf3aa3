/*
 * Turns the test variable's text into a SimulatedLine and applies it. parse walks the three fields
 * in order, each ending at a comma except the last. It reads each field as a plain fixed-notation
 * decimal within its range and stores it through a member pointer. The first failure sets refusal
 * and gives none. fromEnvironment logs a refusal, and applyTo copies the three values onto the
 * connection.
 */
#include "net/SimulatedLine.h"

#include "core/Logger.h"
#include "core/Utf8.h"
#include "net/NetConnection.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// One plain decimal number filling the whole field, within [0, maximum].
bool readField(std::string_view field, double maximum, double& value)
{
    const char* end = field.data() + field.size();
    // chars_format::fixed stops at an exponent and the end check rejects trailing text, so "3e-1"
    // and "0.3x" both fail, as does a leading space or plus sign.
    const auto [stop, error] = std::from_chars(field.data(), end, value, std::chars_format::fixed);
    return error == std::errc() && stop == end && std::isfinite(value) && value >= 0.0 && value <= maximum;
}

}  // namespace

std::optional<SimulatedLine> SimulatedLine::parse(std::string_view text, std::u16string& refusal)
{
    struct Field {
        double SimulatedLine::*value;
        double maximum;
        const char16_t* what;
    };
    static constexpr std::array<Field, 3> kFields{{{&SimulatedLine::loss, 1.0, u"a loss from 0 to 1"},
                                                   {&SimulatedLine::latency, kMaxDelay, u"a latency from 0 to 10 s"},
                                                   {&SimulatedLine::jitter, kMaxDelay, u"a jitter from 0 to 10 s"}}};
    SimulatedLine line;
    std::string_view rest = text;
    for (size_t i = 0; i < kFields.size(); ++i) {
        const bool bLast = i + 1 == kFields.size();
        const size_t comma = rest.find(',');
        // A comma must follow every field but the last, and the last must have none. "0.3,0.1"
        // fails at the second field for lack of a comma, and "0.3,0.1,0.2,0" fails at the third
        // for having one.
        if (bLast != (comma == std::string_view::npos)) {
            refusal = u"three numbers separated by commas expected";
            return std::nullopt;
        }
        if (!readField(rest.substr(0, comma), kFields[i].maximum, line.*kFields[i].value)) {
            refusal = formatString(u"%s expected", kFields[i].what);
            return std::nullopt;
        }
        rest = bLast ? std::string_view() : rest.substr(comma + 1);
    }
    return line;
}

std::optional<SimulatedLine> SimulatedLine::fromEnvironment()
{
    const char* value = std::getenv(kEnvironmentVariable);
    if (!value)
        return std::nullopt;
    std::u16string refusal;
    std::optional<SimulatedLine> line = parse(value, refusal);
    if (!line)
        KIV_LOG(u"%s=\"%s\" refused: %s; the line is not simulated.", utf8ToWide(kEnvironmentVariable),
                utf8ToWide(value), refusal);
    return line;
}

void SimulatedLine::applyTo(NetConnection& connection) const
{
    connection.simulatedLossRate = loss;
    connection.simulatedLatency = latency;
    connection.simulatedJitter = jitter;
    KIV_LOG(u"Simulating a poor line: loss %.3f, latency %.3f s, jitter %.3f s.", loss, latency, jitter);
}
